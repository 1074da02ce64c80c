/*
 * Checks how a type or name becomes a resource path, and how weighted tables are loaded through
 * such paths. A name in one of the common sets gives a plain folder and name; any other gets the
 * project prefix, so AK74 becomes Item/AK74 and AK74_Green becomes Harlowin/Item/AK74_Green. The
 * path tests need no files. The table tests write JSON into a temporary folder, load it through
 * the resource cache, and check both the parsed types and the answers for files that cannot be
 * used.
 */
#include "data/asset_path_tool.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "data/weighted_tables.h"
#include "engine/assets/resources.h"
#include "foundation/pool/resource_cache.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

using hw::AssetPathTool;
using Path = std::optional<std::string>;

// No AssetPathTool object exists in these tests: the name sets do not wait for one.
TEST(AssetPaths, CommonNamesTakeTheCommonFormAndOthersTheProjectForm) {
  // Both paths are optional, so a lookup that answers nothing fails against the expected text
  // instead of being read as an empty string.
  struct Case {
    const char* what;
    Path path;
    Path expected;
  };
  const Case cases[] = {
      {"White item", AssetPathTool::GetItemTypePath(hw::EItemType::AK74), "Item/AK74"},
      {"graded item", AssetPathTool::GetItemTypePath(hw::EItemType::AK74_Green), "Harlowin/Item/AK74_Green"},
      {"ungraded item", AssetPathTool::GetItemTypePath(hw::EItemType::WoodWindow2A2), "Item/WoodWindow2A2"},
      {"item of the game's own", AssetPathTool::GetItemTypePath(hw::EItemType::BronzeBullion),
       "Harlowin/Item/BronzeBullion"},
      {"common character", AssetPathTool::GetCharacterTypePath(hw::ECharacterType::Zombie), "Character/Zombie"},
      {"character of the game's own", AssetPathTool::GetCharacterTypePath(hw::ECharacterType::Soldier),
       "Harlowin/Character/Soldier"},
      {"vehicle (none is common)", AssetPathTool::GetVehicleTypePath(hw::EVehicleType::Tank), "Harlowin/Vehicle/Tank"},
      {"common panel", AssetPathTool::GetUITypePath(hw::EUIType::TalkPanel), "UI/TalkPanel"},
      {"panel of the game's own", AssetPathTool::GetUITypePath(hw::EUIType::ShopPanel), "Harlowin/UI/ShopPanel"},
      {"common projectile", AssetPathTool::GetProjectilePath("Bullet"), "Projectile/Bullet"},
      {"projectile of the game's own", AssetPathTool::GetProjectilePath("EnergyBullet"),
       "Harlowin/Projectile/EnergyBullet"},
      {"common asset", AssetPathTool::GetCommonPath("TreasureBox"), "Common/TreasureBox"},
      {"asset of the game's own", AssetPathTool::GetCommonPath("Flag"), "Harlowin/Common/Flag"},
      {"physics material", AssetPathTool::GetPhysicsMaterialPath(), "PhysicsMaterial/PlayerFriction"},
      {"item table (none is common)", AssetPathTool::ItemTablePath("Loot"), "Harlowin/ItemTable/Loot"},
      {"vehicle table", AssetPathTool::VehicleTablePath("Garage"), "Harlowin/VehicleTable/Garage"},
      {"character table", AssetPathTool::CharacterTablePath("Village"), "Harlowin/CharacterTable/Village"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.path, c.expected) << c.what;
}

// The answer is an empty optional, not a path with a blank name, so a caller can tell that there
// is nothing to load.
TEST(AssetPaths, TypesThatNameNoTemplateHaveNoPath) {
  EXPECT_FALSE(AssetPathTool::GetItemTypePath(hw::EItemType::None));
  EXPECT_FALSE(AssetPathTool::GetItemTypePath(hw::EItemType::End));
  EXPECT_FALSE(AssetPathTool::GetCharacterTypePath(hw::ECharacterType::None));
  EXPECT_FALSE(AssetPathTool::GetCharacterTypePath(hw::ECharacterType::End));
  EXPECT_FALSE(AssetPathTool::GetVehicleTypePath(hw::EVehicleType::None));
  EXPECT_FALSE(AssetPathTool::GetUITypePath(hw::EUIType::None));
  // The cast makes a value with no enumerator, which must be refused in the same way as None and
  // End.
  EXPECT_FALSE(AssetPathTool::GetItemTypePath(static_cast<hw::EItemType>(5000))) << "an undeclared value";
}

TEST(AssetPaths, TheSetsHoldTheCommonNames) {
  const AssetPathTool::CommonSets& s = AssetPathTool::Sets();
  // The exact sizes catch a name dropped or added by accident, which would move that asset to the
  // other path form.
  EXPECT_EQ(s.m_pUITypeCommonHashSet.size(), 14u);
  EXPECT_EQ(s.m_pCharacterTypeCommonSet.size(), 11u);
  EXPECT_EQ(s.m_pItemTypeCommonHashSet.size(), 195u);
  EXPECT_TRUE(s.m_pVehicleTypeCommonHashSet.empty());
  EXPECT_EQ(s.m_pProjectileTypeCommonHashSet.size(), 74u);
  EXPECT_EQ(s.m_pShaderCommonHashSet, (AssetPathTool::TextSet{"Translucent"}));
  EXPECT_EQ(s.m_pPhysicsMaterialCommonHashSet, (AssetPathTool::TextSet{"PlayerFriction"}));
  EXPECT_TRUE(s.m_pTableCommonHashSet.empty());
  EXPECT_EQ(s.m_pCommonHashSet, (AssetPathTool::TextSet{"Noise", "TreasureBox", "Empty"}));
  // A grade shows in the name as an underscore suffix, as in AK74_Green, so a common name must
  // contain no underscore.
  for (hw::EItemType t : s.m_pItemTypeCommonHashSet)
    EXPECT_EQ(hw::EnumName(t).find('_'), std::string_view::npos)
        << hw::EnumName(t) << ": graded kinds are never common";
}

// Weighted tables through the resource cache, from files of the content folder.
class WeightedTableAssetTest : public ::testing::Test {
 protected:
  // The table kinds must be registered before the first load, because each file states its kind as
  // text.
  WeightedTableAssetTest() : resources(dir.path()) { hw::RegisterWeightedTableKinds(resources); }
  // The destructor body runs before the members are destroyed, so the cache lets go of its assets
  // while the resources and the folder still exist. It also keeps a table of one test from being
  // found by the next.
  ~WeightedTableAssetTest() override { hw::ResourceCache::ReleaseAll(); }
  // Declared before the resources, which take its path when built and are destroyed first.
  testing_support::TempDir dir;
  eng::Resources resources;
};

TEST_F(WeightedTableAssetTest, ATableAnswersItsOwnEntriesWithTheirTypesParsed) {
  // The file sits where the path rule puts it: assets/, then the path for Village, then .json. The
  // three entries are a good name, a misspelt one and one without a name.
  dir.Write("assets/Harlowin/CharacterTable/Village.json", R"({"kind": "CharacterTable", "CharacterWeights": [
      {"m_sCharacterType": "Zombie", "m_fWeight": 2},
      {"m_sCharacterType": "Zombi", "m_fWeight": 1},
      {"m_fWeight": 0.5}]})");
  // Capture starts before the load, since that is when the unknown name is reported.
  testing_support::LogCapture log;
  const auto list = AssetPathTool::GetCharacterTable("Village");
  ASSERT_TRUE(list);
  // Entries with a bad or absent name stay in the list with type None, so indexes still match the
  // file.
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].m_eCharacterType, hw::ECharacterType::Zombie);
  EXPECT_FLOAT_EQ((*list)[0].m_fWeight, 2.f);
  EXPECT_EQ((*list)[1].m_eCharacterType, hw::ECharacterType::None) << "a name that names no type";
  EXPECT_EQ((*list)[1].m_sCharacterType, "Zombi");
  EXPECT_TRUE(log.Contains("ECharacterType has no value named 'Zombi'"));
  EXPECT_EQ((*list)[2].m_eCharacterType, hw::ECharacterType::None);
  EXPECT_EQ(AssetPathTool::GetCharacterTable("Village"), list) << "the cached asset's own list";
}

TEST_F(WeightedTableAssetTest, AMissingTableOrABadFileAnswersNone) {
  // One weight of the wrong type makes the whole table unavailable, unlike an unknown type name,
  // which costs only that entry its type.
  dir.Write("assets/Harlowin/ItemTable/Bad.json",
            R"({"kind": "ItemTable", "ItemWeights": [{"m_sItemType": "Bow", "m_fWeight": "heavy"}]})");
  // A well-formed file in the vehicle folder that declares itself an item table; the kind decides,
  // not the folder.
  dir.Write("assets/Harlowin/VehicleTable/Cars.json", R"({"kind": "ItemTable", "ItemWeights": []})");
  testing_support::LogCapture log;
  EXPECT_FALSE(AssetPathTool::GetItemTable("Missing"));
  EXPECT_FALSE(AssetPathTool::GetItemTable("Bad"));
  // The message names the file and the place inside it, counting entries from 0.
  EXPECT_TRUE(log.Contains("Bad.json: /ItemWeights/0/m_fWeight: expected a number"));
  EXPECT_FALSE(AssetPathTool::GetVehicleTable("Cars")) << "an asset of another kind";
}

TEST_F(WeightedTableAssetTest, VehicleAndItemTablesParseTheirTypesToo) {
  dir.Write("assets/Harlowin/VehicleTable/Garage.json",
            R"({"kind": "VehicleTable", "VehicleWeights": [{"m_sVehicleType": "Helicopter", "m_fWeight": 1}]})");
  dir.Write("assets/Harlowin/ItemTable/Loot.json",
            R"({"kind": "ItemTable", "ItemWeights": [{"m_sItemType": "AK74_Green", "m_fWeight": 3}]})");
  const auto vehicles = AssetPathTool::GetVehicleTable("Garage");
  ASSERT_TRUE(vehicles);
  EXPECT_EQ(vehicles->at(0).m_eVehicleType, hw::EVehicleType::Helicopter);
  const auto items = AssetPathTool::GetItemTable("Loot");
  ASSERT_TRUE(items);
  EXPECT_EQ(items->at(0).m_eItemType, hw::EItemType::AK74_Green);
}

}  // namespace

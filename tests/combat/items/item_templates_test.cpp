// The item templates made in code: one for every asset type of the item table, each a pooled
// item of its record's class on the item layer with its parts.
#include "combat/items/item_templates.h"

#include <set>

#include "combat/items/bag_item.h"
#include "combat/items/build.h"
#include "combat/items/shield.h"
#include "data/asset_path_tool.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "engine/assets/object_template.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "foundation/pool/resource_cache.h"
#include "items_fixture.h"

namespace {

using namespace hw;
using items_testing::ItemsTest;

TEST_F(ItemsTest, EveryItemAssetTypeHasATemplateAtItsPath) {
  std::set<EItemType> assets;
  // Several item types may share one asset type; the set counts it once. Asset types without a
  // path are left out.
  for (const auto& [type, record] : StaticInfo::Instance().m_pItemInitialData)
    if (record && AssetPathTool::GetItemTypePath(record->m_eAssetItemType)) assets.insert(record->m_eAssetItemType);
  // Guards the loop below, which would pass without checking anything if the item table were
  // empty.
  ASSERT_GT(assets.size(), 100u);
  for (EItemType asset : assets) {
    const auto path = AssetPathTool::GetItemTypePath(asset);
    EXPECT_TRUE(ResourceCache::Load<eng::ObjectTemplate>(*path)) << *path;
  }
  // An unknown path must give nothing; otherwise the loads above would prove little.
  EXPECT_FALSE(ResourceCache::Load<eng::ObjectTemplate>("Item/NoSuchItem"));
}

TEST_F(ItemsTest, ATemplateCarriesItsRecordsClassOnTheItemLayerWithItsParts) {
  struct Case {
    EItemType type;
    bool build;
    std::size_t sources;
  };
  // The gun has two audio sources so that a shot can sound while the one before still plays; the
  // other two make do with one.
  for (const Case c : {Case{EItemType::AK74, false, 2}, Case{EItemType::Sword, false, 1},
                       Case{EItemType::AdvancedWoodWall1A1, true, 1}}) {
    SCOPED_TRACE(EnumName(c.type));
    Item* item = TakeItemFromPool(c.type);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(dynamic_cast<Build*>(item) != nullptr, c.build);
    EXPECT_EQ(item->gameObject().layer(), StaticInfo::ItemLayer);
    ASSERT_TRUE(item->m_pCollider);
    // The collider may sit on another object than the item itself, so its layer is checked
    // separately.
    EXPECT_EQ(item->m_pCollider->gameObject().layer(), StaticInfo::ItemLayer);
    EXPECT_FALSE(item->m_bRigidbodyIsNull);
    EXPECT_TRUE(item->m_pLeftIkPos && item->m_pRightIkPos && item->m_pCastStart && item->m_pMeshRenderer);
    // The default start is what the attack's cast set-up falls back on when the body part names no
    // other origin.
    EXPECT_EQ(item->m_pDefaultCastStart, item->m_pCastStart);
    EXPECT_EQ(item->m_pAudioSourceList.size(), c.sources);
  }
}

TEST_F(ItemsTest, WornPiecesBagsAndShieldsComeAsTheirOwnClasses) {
  struct Case {
    EItemType type;
    bool equip, bag, shield;
  };
  // Bags and shields count as worn pieces too, so both flags are true for them. The sword is the
  // counter-case, where all three casts must fail.
  for (const Case c : {Case{EItemType::PotHat, true, false, false}, Case{EItemType::LeatherArm, true, false, false},
                       Case{EItemType::MilitaryArmor, true, false, false}, Case{EItemType::SpikeShoe, true, false, false},
                       Case{EItemType::HeavyBag, true, true, false}, Case{EItemType::SquareShield, true, false, true},
                       Case{EItemType::Sword, false, false, false}}) {
    SCOPED_TRACE(EnumName(c.type));
    Item* item = TakeItemFromPool(c.type);
    // Casting null gives null, so a missing item would otherwise pass the checks that expect
    // false.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(dynamic_cast<EquipItem*>(item) != nullptr, c.equip);
    EXPECT_EQ(dynamic_cast<BagItem*>(item) != nullptr, c.bag);
    EXPECT_EQ(dynamic_cast<Shield*>(item) != nullptr, c.shield);
  }
}

}  // namespace

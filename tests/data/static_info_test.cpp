/*
 * Checks what StaticInfo holds once Init has run: layer masks and layer numbers, item class masks,
 * animator hashes, the level-up table and the record dictionaries. The fixture resets the
 * singleton and the engine's layer table and runs Init before each test, so a test may add records
 * or run Init again without touching the next one. Masks, numbers and hashes are read as
 * class-level values, the tables through info(). Expected layer masks are built from layer names
 * through the engine's own table, so these tests hold for whatever numbers the layers have.
 */
#include "data/static_info.h"

#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <string_view>

#include "data/enums/character_types.h"
#include "data/static_info_fixture.h"
#include "engine/core/layers.h"
#include "engine/core/string_hash.h"

namespace {

using hw::StaticInfo;
using testing_support::StaticInfoTest;

// Looks each name up in the engine's layer table and sets the bit of that number, so layers 3 and
// 5 would give 8 | 32 = 40. A name the table answers with a negative number is reported by its
// text. Naming a layer twice changes nothing, and an empty list gives 0.
int Bits(std::initializer_list<std::string_view> layers) {
  int mask = 0;
  for (auto name : layers) {
    const int n = eng::Layers::NameToLayer(name);
    EXPECT_GE(n, 0) << name;
    mask |= 1 << n;
  }
  return mask;
}

TEST_F(StaticInfoTest, EveryLayerMaskIsTheUnionOfItsLayers) {
  // Deduced as an initializer_list of C strings; its backing array lives as long as this variable,
  // so the lambda below may walk it by reference on every call.
  const auto ivop = {"Item", "Vehicle", "Obstacle", "Prop"};
  // Adds the four layers above to the ones passed in. with({}) therefore gives exactly Item,
  // Vehicle, Obstacle and Prop.
  auto with = [&](std::initializer_list<std::string_view> more) {
    int m = Bits(more);
    for (auto n : ivop) m |= Bits({n});
    return m;
  };
  // A character is covered by two separate sets of layers: six for the head, spine and limbs of
  // both teams, and the two whole-body layers below. No row of the table mixes the two sets.
  const int character = Bits({"HeadTeamA", "HeadTeamB", "LimbTeamA", "LimbTeamB", "SpineTeamA", "SpineTeamB"});
  const int wholeBody = Bits({"WholeBodyA", "WholeBodyB"});
  // The field name travels with each row because a failed comparison of two masks prints only
  // their numbers.
  struct Case {
    const char* field;
    int actual;
    int expected;
  };
  // The actual values are copied when this array is built, which is inside the test body and so
  // after Init. At namespace scope the same table would be filled before the fixture had run.
  const Case cases[] = {
      {"HeadLayerMask", StaticInfo::HeadLayerMask, Bits({"HeadTeamA", "HeadTeamB"})},
      {"LimbLayerMask", StaticInfo::LimbLayerMask, Bits({"LimbTeamA", "LimbTeamB"})},
      {"CharacterTeamALayerMask", StaticInfo::CharacterTeamALayerMask, Bits({"HeadTeamA", "SpineTeamA", "LimbTeamA"})},
      {"CharacterTeamBLayerMask", StaticInfo::CharacterTeamBLayerMask, Bits({"HeadTeamB", "SpineTeamB", "LimbTeamB"})},
      {"CharacterLayerMask", StaticInfo::CharacterLayerMask, character},
      {"WholeBodyLayerMask", StaticInfo::WholeBodyLayerMask, wholeBody},
      {"GroundLayerMask", StaticInfo::GroundLayerMask, Bits({"Ground"})},
      {"LadderLayerMask", StaticInfo::LadderLayerMask, Bits({"Ladder"})},
      {"BulletBlockLayerMask", StaticInfo::BulletBlockLayerMask, Bits({"BulletBlock"})},
      {"VehicleLayerMask", StaticInfo::VehicleLayerMask, Bits({"Vehicle"})},
      {"PropLayerMask", StaticInfo::PropLayerMask, Bits({"Prop"})},
      {"RagdollLayerMask", StaticInfo::RagdollLayerMask, Bits({"Ragdoll"})},
      {"ObstacleLayerMask", StaticInfo::ObstacleLayerMask, Bits({"Obstacle"})},
      {"BuildLayerMask", StaticInfo::BuildLayerMask, Bits({"Build"})},
      {"ItemLayerMask", StaticInfo::ItemLayerMask, Bits({"Item"})},
      {"GroundPropLayerMask", StaticInfo::GroundPropLayerMask, Bits({"Ground", "Prop"})},
      {"GroundWholeBodyObstacleLadderLayerMask", StaticInfo::GroundWholeBodyObstacleLadderLayerMask,
       Bits({"Ground", "Obstacle", "Ladder"}) | wholeBody},
      {"ItemBulletBlockLayerMask", StaticInfo::ItemBulletBlockLayerMask, Bits({"BulletBlock", "Item"})},
      {"VehicleWholeBodyPropLayerMask", StaticInfo::VehicleWholeBodyPropLayerMask, Bits({"Vehicle", "Prop"}) | wholeBody},
      {"VehicleWholeBodyLayerMask", StaticInfo::VehicleWholeBodyLayerMask, Bits({"Vehicle"}) | wholeBody},
      {"GroundWholeBodyObstaclePropLadderLayerMask", StaticInfo::GroundWholeBodyObstaclePropLadderLayerMask,
       Bits({"Ground", "Obstacle", "Prop", "Ladder"}) | wholeBody},
      {"WholeBodyRagdollObstaclePropLayerMask", StaticInfo::WholeBodyRagdollObstaclePropLayerMask,
       Bits({"Ragdoll", "Obstacle", "Prop"}) | wholeBody},
      {"WholeBodyPropLayerMask", StaticInfo::WholeBodyPropLayerMask, Bits({"Prop"}) | wholeBody},
      {"WholeBodyRagdollLayerMask", StaticInfo::WholeBodyRagdollLayerMask, Bits({"Ragdoll"}) | wholeBody},
      {"SeatVehicleLayerMask", StaticInfo::SeatVehicleLayerMask, Bits({"Seat", "Vehicle"})},
      {"SeatVehicleItemLayerMask", StaticInfo::SeatVehicleItemLayerMask, Bits({"Seat", "Vehicle", "Item"})},
      {"SeatVehicleItemLadderWholeBodyPropLayerMask", StaticInfo::SeatVehicleItemLadderWholeBodyPropLayerMask,
       Bits({"Seat", "Vehicle", "Item", "Ladder", "Prop"}) | wholeBody},
      {"SeatVehicleLadderPropLayerMask", StaticInfo::SeatVehicleLadderPropLayerMask, Bits({"Seat", "Vehicle", "Ladder", "Prop"})},
      {"SeatVehicleItemLadderLayerMask", StaticInfo::SeatVehicleItemLadderLayerMask, Bits({"Seat", "Vehicle", "Item", "Ladder"})},
      {"CharacterItemVehicleObstaclePropBulletBlockLayerMask", StaticInfo::CharacterItemVehicleObstaclePropBulletBlockLayerMask,
       character | with({"BulletBlock"})},
      {"WholeBodyItemVehicleObstaclePropBulletBlockLayerMask", StaticInfo::WholeBodyItemVehicleObstaclePropBulletBlockLayerMask,
       wholeBody | with({"BulletBlock"})},
      {"CharacterItemVehicleObstaclePropLayerMask", StaticInfo::CharacterItemVehicleObstaclePropLayerMask, character | with({})},
      {"CharacterTeamAItemVehicleObstaclePropLayerMask", StaticInfo::CharacterTeamAItemVehicleObstaclePropLayerMask,
       with({"HeadTeamA", "SpineTeamA", "LimbTeamA"})},
      {"CharacterTeamBItemVehicleObstaclePropLayerMask", StaticInfo::CharacterTeamBItemVehicleObstaclePropLayerMask,
       with({"HeadTeamB", "SpineTeamB", "LimbTeamB"})},
      {"GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask",
       StaticInfo::GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask, character | with({"Ground", "BulletBlock"})},
      {"GroundCharacterTeamBItemVehicleObstaclePropLayerMask", StaticInfo::GroundCharacterTeamBItemVehicleObstaclePropLayerMask,
       with({"Ground", "HeadTeamB", "SpineTeamB", "LimbTeamB"})},
      {"GroundCharacterIgnoreLimbTeamAItemVehicleObstaclePropBulletBlockLayerMask",
       StaticInfo::GroundCharacterIgnoreLimbTeamAItemVehicleObstaclePropBulletBlockLayerMask,
       (character & ~Bits({"LimbTeamA"})) | with({"Ground", "BulletBlock"})},
      {"GroundWholeBodyBItemVehicleObstaclePropBulletBlockLayerMask",
       StaticInfo::GroundWholeBodyBItemVehicleObstaclePropBulletBlockLayerMask, with({"Ground", "WholeBodyB", "BulletBlock"})},
      {"GroundWholeBodyAItemVehicleObstaclePropBulletBlockLayerMask",
       StaticInfo::GroundWholeBodyAItemVehicleObstaclePropBulletBlockLayerMask, with({"Ground", "WholeBodyA", "BulletBlock"})},
      {"GroundWholeBodyItemVehicleObstaclePropBulletBlockLayerMask",
       StaticInfo::GroundWholeBodyItemVehicleObstaclePropBulletBlockLayerMask, wholeBody | with({"Ground", "BulletBlock"})},
      {"WholeBodyAItemVehicleObstaclePropLayerMask", StaticInfo::WholeBodyAItemVehicleObstaclePropLayerMask, with({"WholeBodyA"})},
      {"WholeBodyBItemVehicleObstaclePropLayerMask", StaticInfo::WholeBodyBItemVehicleObstaclePropLayerMask, with({"WholeBodyB"})},
      {"WholeBodyItemVehicleObstaclePropLayerMask", StaticInfo::WholeBodyItemVehicleObstaclePropLayerMask, wholeBody | with({})},
      {"GroundCharacterHeadObstaclePropLayerMask", StaticInfo::GroundCharacterHeadObstaclePropLayerMask,
       character | Bits({"Ground", "Obstacle", "Prop"})},
      {"ViewBlockLayerMask", StaticInfo::ViewBlockLayerMask, character | Bits({"Ground"})},
      {"UnitLayerMask", StaticInfo::UnitLayerMask, character | Bits({"Item", "Ragdoll"})},
  };
  // Pins the number of rows, so a row that is dropped by accident fails here. Whoever adds a mask
  // to the table raises this number with it.
  EXPECT_EQ(std::size(cases), 46u);
  for (const Case& c : cases) {
    EXPECT_EQ(c.actual, c.expected) << c.field;
    // Equality alone would pass if both sides were 0. Being above 0 also rules out bit 31, which
    // would make the int negative, so the layers in these masks have to stay at 30 or below.
    EXPECT_GT(c.actual, 0) << c.field << " must hold a layer and stay positive";
  }
}

// XOR keeps the bits in which the two masks differ, so a result of one single bit proves that
// every other layer is the same in both. It doesn't tell which of the two masks holds the bit; the
// union test above settles that.
TEST_F(StaticInfoTest, TheMaskWithoutLimbTeamADiffersByExactlyThatBit) {
  const int diff = StaticInfo::GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask ^
                   StaticInfo::GroundCharacterIgnoreLimbTeamAItemVehicleObstaclePropBulletBlockLayerMask;
  EXPECT_EQ(diff, 1 << StaticInfo::LimbTeamALayer);
}

// Ties each number held by StaticInfo to what the layer table answers for the name at run time.
// The two must move together, since masks are shifted from one and objects may be placed by the
// other.
TEST_F(StaticInfoTest, LayerNumbersAreTheEngineLayersOfTheSameName) {
  struct Case {
    int field;
    const char* name;
  };
  const Case cases[] = {{StaticInfo::RagdollLayer, "Ragdoll"},       {StaticInfo::VehicleLayer, "Vehicle"},
                        {StaticInfo::ItemLayer, "Item"},             {StaticInfo::PropLayer, "Prop"},
                        {StaticInfo::ObstacleLayer, "Obstacle"},     {StaticInfo::BuildLayer, "Build"},
                        {StaticInfo::WholeBodyALayer, "WholeBodyA"}, {StaticInfo::WholeBodyBLayer, "WholeBodyB"},
                        {StaticInfo::HeadTeamALayer, "HeadTeamA"},   {StaticInfo::SpineTeamALayer, "SpineTeamA"},
                        {StaticInfo::LimbTeamALayer, "LimbTeamA"},   {StaticInfo::HeadTeamBLayer, "HeadTeamB"},
                        {StaticInfo::SpineTeamBLayer, "SpineTeamB"}, {StaticInfo::LimbTeamBLayer, "LimbTeamB"}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.field, eng::Layers::NameToLayer(c.name)) << c.name;
    // A field still at 0 fails here, even if the table were to give 0 for that name as well.
    EXPECT_GT(c.field, 0) << c.name;
  }
}

TEST_F(StaticInfoTest, TheCharacterMaskUsedAsAHitLayerLandsOnABodyLayer) {
  // Area damage passes the mask as the hit layer; the hit reads its low five bits.
  const int layer = StaticInfo::CharacterLayerMask & 31;
  // The value is already 0 to 31 after the masking above, so the modulo leaves it as it is and the
  // shift stays within the width of an int. Only character layers numbered 0 to 4 can add to those
  // five bits, so renumbering one of them can turn this hit into a head or limb hit.
  const int bit = 1 << (static_cast<unsigned>(layer) % 32u);
  EXPECT_EQ(layer, StaticInfo::SpineTeamBLayer);
  EXPECT_EQ(bit & StaticInfo::HeadLayerMask, 0) << "not a head hit";
  EXPECT_EQ(bit & StaticInfo::LimbLayerMask, 0) << "not a limb hit";
}

// The combined values are sums of single bits: 6 is 2 + 4, 12 is 4 + 8, 24 is 8 + 16, 30 is all
// four of these and 18 is 2 + 16. Changing the bit of one class therefore changes several lines
// here.
TEST_F(StaticInfoTest, TheItemClassMasksHaveTheirValues) {
  EXPECT_EQ(StaticInfo::PrimaryMask, 2);
  EXPECT_EQ(StaticInfo::DeployMask, 128);
  EXPECT_EQ(StaticInfo::PrimarySecondaryMask, 6);
  EXPECT_EQ(StaticInfo::SecondaryMeleeMask, 12);
  EXPECT_EQ(StaticInfo::MeleeThrowMask, 24);
  EXPECT_EQ(StaticInfo::PrimarySecondaryMeleeThrowMask, 30);
  // 256 + 32 + 16, where 16 is the throw bit that the masks above share.
  EXPECT_EQ(StaticInfo::AmmoShieldThrowMask, 304);
  EXPECT_EQ(StaticInfo::PrimaryThrowMask, 18);
  // -513 is ~512: every bit is set except bit 9, so AND with it removes that one type and keeps
  // the rest.
  EXPECT_EQ(StaticInfo::TrunkItemTypeRemovePoleLayer, -513);
}

// The hashes are computed again from the names, so a field built from a misspelt name shows up
// here.
TEST_F(StaticInfoTest, AnimatorHashesHashTheirNames) {
  EXPECT_EQ(StaticInfo::DisableHash, eng::StringToHash("Disable"));
  EXPECT_EQ(StaticInfo::EnableHash, eng::StringToHash("Enable"));
  EXPECT_EQ(StaticInfo::CrouchHash, eng::StringToHash("Crouch"));
  EXPECT_EQ(StaticInfo::Gather, eng::StringToHash("Gather"));
  // Two different fields must not share a hash, or setting one would also drive the other.
  EXPECT_NE(StaticInfo::Jump, StaticInfo::JumpLeg);
}

// Both ends count, so levels 0 to 100 make 101 entries. The three values checked lie on one line,
// 150 + 80 * level: level 1 gives 230 and level 100 gives 8150.
TEST_F(StaticInfoTest, TheLevelUpTableRunsFromLevel0To100) {
  const auto& table = info().m_pLevelUpExpDict;
  ASSERT_EQ(table.size(), 101u);
  EXPECT_EQ(*table.Find(0), 150);
  EXPECT_EQ(*table.Find(1), 230);
  EXPECT_EQ(*table.Find(100), 8150);
  // Find answers a pointer, null for a level past the end, so a caller has to test it before
  // reading the value.
  EXPECT_EQ(table.Find(101), nullptr);
}

// Init fills the level-up table but adds no records to these containers. The test relies on the
// new instance from the fixture, as records registered by an earlier test would otherwise still be
// here.
TEST_F(StaticInfoTest, TheRecordDictionariesStartEmpty) {
  EXPECT_TRUE(info().m_pItemInitialData.empty());
  EXPECT_TRUE(info().m_pCharacterInitialData.empty());
  EXPECT_TRUE(info().m_pMagicInitialData.empty());
  EXPECT_TRUE(info().m_pVehicleInitialData.empty());
  EXPECT_TRUE(info().m_pTownInitialData.empty());
  EXPECT_TRUE(info().m_pArmyInitialData.empty());
  EXPECT_TRUE(info().m_pPropInitialData.empty());
  EXPECT_TRUE(info().m_pConsoleLevelBuildLimitList.empty());
}

// Init may run again on an instance in use: it must neither clear records added since the first
// run nor enter the level-up rows or mask bits a second time. One record goes in through the
// registry and one directly into the dictionary, so both ways are covered.
TEST_F(StaticInfoTest, ASecondInitKeepsTheFilledTables) {
  Register(hw::EItemType::Bow);
  info().m_pArmyInitialData.Add(hw::EArmyType::GolemRockRune, std::make_shared<hw::ArmyInitial>());
  const int mask = StaticInfo::CharacterLayerMask;
  info().Init();
  EXPECT_EQ(info().m_pItemInitialData.size(), 1u);
  EXPECT_EQ(info().m_pArmyInitialData.size(), 1u);
  EXPECT_EQ(info().m_pLevelUpExpDict.size(), 101u);
  EXPECT_EQ(StaticInfo::CharacterLayerMask, mask);
}

// Goes through the three cases in turn: no entry for the army, an entry holding a null record, and
// a real record. The first two both answer an empty list, so callers can loop over the result
// without a check of their own.
TEST_F(StaticInfoTest, AnArmyWithoutARecordHasNoTroops) {
  EXPECT_TRUE(info().ArmyCharacterTypesOf(hw::EArmyType::EnglandLevel3).empty());
  // The key now exists but its record is null, which a lookup that tests only for the key would go
  // on to dereference.
  info().m_pArmyInitialData.Add(hw::EArmyType::GolemRockRune, nullptr);
  EXPECT_TRUE(info().ArmyCharacterTypesOf(hw::EArmyType::GolemRockRune).empty());
  auto army = std::make_shared<hw::ArmyInitial>();
  army->m_pCharacterTypeList = {hw::ECharacterType::GolemRockRune, hw::ECharacterType::Zombie};
  info().m_pArmyInitialData.Add(hw::EArmyType::EnglandLevel0, army);
  const auto troops = info().ArmyCharacterTypesOf(hw::EArmyType::EnglandLevel0);
  // Stops the test on a wrong size, since the next line reads the second element.
  ASSERT_EQ(troops.size(), 2u);
  EXPECT_EQ(troops[1], hw::ECharacterType::Zombie);
}

}  // namespace

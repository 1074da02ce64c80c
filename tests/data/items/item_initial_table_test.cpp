/*
 * Checks the complete item table against expected numbers and texts. The fixture-based tests first
 * look at the registry as a whole (order, grade rules, shared presets, recipes) and then at one
 * case table per kind of record. The last two tests build the table themselves, one to pick a
 * language and one to register everything a second time. Expected values are those after the final
 * pass, so ranges are squared and pick-up counts are at least 1. The small helpers at the top turn
 * levels, kinds and recipes into values that can be compared directly.
 */
#include "data/items/item_initial_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/complex_param.h"
#include "data/game_util_builders.h"
#include "data/game_util_grades.h"
#include "data/game_util_item_texts.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/static_info.h"
#include "data/items/item_rows.h"
#include "data/items/item_table_fixture.h"
#include "log_capture.h"

namespace {

using hw::EEquipType;
using hw::EGrade;
using hw::EItemType;
using hw::ItemInitial;
using hw::StaticInfo;
using R = hw::ERootItemType;
using F = hw::ETrunkItemType;

constexpr EGrade kGrades[] = {EGrade::Gray,   EGrade::White, EGrade::Green, EGrade::Blue,
                              EGrade::Purple, EGrade::Red,   EGrade::Yellow};

// Levels run from 0 to 6, and level 1 is the White type itself: OfLevel(Bow, 0) is Bow_Gray,
// OfLevel(Bow, 1) is Bow and OfLevel(Bow, 6) is Bow_Yellow.
EItemType OfLevel(EItemType base, int level) { return hw::GameUtil::ItemTypeOfLevel(base, level); }
// Gives the mask form in which a record stores its root kinds, so a record of two kinds is
// compared with two results joined by |, as for the throwing axe.
int Root(R r) { return hw::GameUtil::MaskBit(static_cast<int>(r)); }
template <class... T>
int Families(T... f) {
  // The leading 0 is the start value of the fold, which keeps it valid for an empty argument list
  // and makes that case 0, the same value the tables use for records without a family.
  return (0 | ... | hw::GameUtil::MaskBit(static_cast<int>(f)));
}

using Recipe = std::vector<std::pair<EItemType, int>>;
// An absent recipe becomes nullopt and so stays distinct from an empty one. The entries are copied
// in their stored order without merging, so a comparison also checks the order of the materials
// and repeated entries.
std::optional<Recipe> RecipeOf(const ItemInitial& r) {
  if (!r.m_pFormulaItemTypeList) return std::nullopt;
  Recipe recipe;
  for (const hw::StackItem& s : *r.m_pFormulaItemTypeList) recipe.emplace_back(s.m_eItemType, s.m_iCount);
  return recipe;
}
// Violet is listed twice with one piece each. A single entry of two pieces would compare unequal,
// because RecipeOf does not add up equal materials.
const Recipe kTierRecipe{{EItemType::BronzeBullion, 3}, {EItemType::Violet, 1}, {EItemType::Violet, 1}};

class ItemInitialTableTest : public testing_support::ItemTableTest {
 protected:
  // Relies on the registry iterating in registration order; the fixed positions checked below mean
  // nothing without that.
  static std::vector<EItemType> Order() {
    std::vector<EItemType> order;
    for (const auto& [type, record] : StaticInfo::Instance().m_pItemInitialData) order.push_back(type);
    return order;
  }
  // Takes an underscore in the name as the sign of a grade suffix: Bow_Gray is graded, Bow is not.
  // A new type with an underscore for another reason would be taken for a graded one by the tests
  // that use this.
  static bool IsGraded(EItemType type) { return hw::EnumName(type).find('_') != std::string_view::npos; }
  // A White member of a family: its Gray kind is registered too.
  static bool IsFamilyBase(EItemType type) {
    const auto gray = hw::EnumFromName<EItemType>(std::string(hw::EnumName(type)) + "_Gray");
    // The name lookup can come back empty, so gray is tested before it is dereferenced. The
    // Contains check then leaves out names that exist in the enum but have no record.
    return !IsGraded(type) && gray && StaticInfo::Instance().m_pItemInitialData.Contains(*gray);
  }
  // The White members of all graded families, in registration order.
  static std::vector<EItemType> GradedFamilies() {
    // Tests that loop over this list pick up a new family without being edited, except for the
    // count of 105 and the sets of exceptions.
    std::vector<EItemType> families;
    for (EItemType t : Order())
      if (IsFamilyBase(t)) families.push_back(t);
    return families;
  }
};

// ---- The registry as a whole ---------------------------------------------------------------

TEST_F(ItemInitialTableTest, RegistersTheListedRecordsInOrderThenTheFarms) {
  const std::vector<EItemType> order = Order();
  // 831 is 6 kinds of ammunition, 105 * 7 = 735 graded records and 79 building blocks, plus 11
  // singles: as many as the two vehicle guns, six zombie hands, the golem hand and the two paws
  // tested below. It is an assert because the fixed indices that follow would read past the end of
  // a shorter vector.
  ASSERT_EQ(order.size(), 831u + hw::item_rows::FarmRows().size());
  EXPECT_EQ(order.front(), EItemType::AmmoArrow);
  EXPECT_EQ(order[5], EItemType::AmmoMagnum);
  EXPECT_EQ(order[6], EItemType::Bow_Gray) << "the bow's seven grades follow the ammunition";
  EXPECT_EQ(order[12], EItemType::Bow_Yellow);
  EXPECT_EQ(order[830], EItemType::VSS_Yellow);
  EXPECT_EQ(order[831], EItemType::Potato) << "the farm's records come after the listed order";
  EXPECT_EQ(order.back(), EItemType::Pot);

  // 105 families of seven, Gray first, each grade right after the one below.
  const std::vector<EItemType> families = GradedFamilies();
  EXPECT_EQ(families.size(), 105u);
  for (EItemType base : families) {
    // The search finds its target, since a type only counts as a family base when its Gray record
    // is registered.
    const auto at = std::find(order.begin(), order.end(), OfLevel(base, 0)) - order.begin();
    for (int level = 0; level < 7; ++level)
      EXPECT_EQ(order[static_cast<std::size_t>(at + level)], OfLevel(base, level)) << hw::EnumName(base);
  }
  // The building blocks, in one run of consecutive types between the staffs and the new guns.
  const auto blocks = std::find(order.begin(), order.end(), EItemType::AdvancedWoodWall1A1) - order.begin();
  EXPECT_EQ(order[static_cast<std::size_t>(blocks - 1)], EItemType::GuardStaff_Yellow);
  // The enum values are compared as numbers to prove that the run has no gap: i goes from 0 to 78,
  // so the types go from 889 to 967. The building block test loops over the same bounds, and a
  // block added to the enum changes both.
  for (int i = 0; i < 79; ++i)
    EXPECT_EQ(static_cast<int>(order[static_cast<std::size_t>(blocks + i)]), 889 + i);
  EXPECT_EQ(order[static_cast<std::size_t>(blocks + 79)], EItemType::AACHoneyBadger_Gray);
}

TEST_F(ItemInitialTableTest, EveryRecordCarriesItsOwnTypeAndTheGradeOfItsName) {
  for (const auto& [type, record] : StaticInfo::Instance().m_pItemInitialData) {
    EXPECT_EQ(record->m_eItemType, type);
    // Only members of graded families are held to the grade in their name, where a plain name such
    // as Bow counts as White. The singles would not fit that rule: ZombieHand3 has no suffix
    // either, yet its grade is Gray, so they are checked one by one after the loop.
    if (IsGraded(type) || IsFamilyBase(type)) {
      EXPECT_EQ(record->m_eGrade, hw::GameUtil::GradeOfName(hw::EnumName(type))) << hw::EnumName(type);
    }
  }
  EXPECT_EQ(Item(EItemType::TankCannon).m_eGrade, EGrade::None);
  EXPECT_EQ(Item(EItemType::HelicopterGun).m_eGrade, EGrade::None);
  for (EItemType single : {EItemType::ZombieHand3, EItemType::GolemRockRuneHand, EItemType::CrocodilePaw})
    EXPECT_EQ(Item(single).m_eGrade, EGrade::Gray);
}

TEST_F(ItemInitialTableTest, TheFinalPassSquaresRangesWithAFloorAndGivesEveryPickUpAtLeastOne) {
  // The maximum is worked out again from the records, so the stored value is checked against the
  // data as well as against the literal 1200.
  int maxPrice = 0;
  for (const auto& [type, record] : StaticInfo::Instance().m_pItemInitialData) {
    EXPECT_GE(record->m_fSqrRange, 1.5f) << hw::EnumName(type);
    EXPECT_GE(record->m_ustPickUpCount, 1) << hw::EnumName(type);
    maxPrice = std::max(maxPrice, record->m_iPrice);
  }
  EXPECT_EQ(StaticInfo::MaxItemPrice, maxPrice);
  EXPECT_EQ(StaticInfo::MaxItemPrice, 1200);
  // This is the record that sets the maximum: a White price of 200 times level 6 gives 1200.
  // Raising another price above that changes the maximum expected here and in the line before.
  EXPECT_EQ(Item(EItemType::HeavyBag_Yellow).m_iPrice, 1200);

  struct Case {
    EItemType type;
    float sqrRange;
  };
  // Each expected value is the square of the range in metres, so 36 stands for 6 m, 40000 for 200
  // m and 256 for 16 m. A range whose square is below 1.5 ends at 1.5.
  const Case cases[] = {
      {EItemType::Sword, 1.5f},            // never set: the floor
      {EItemType::ZombieHand0, 1.5f},      // pick-up never set either
      {EItemType::CrocodilePaw, 4.f},      // 2 m
      {EItemType::GolemRockRuneHand, 36.f},
      {EItemType::ConfessorStaff, 40000.f},
      {EItemType::GuardStaff_Yellow, 256.f},
      // The square of the cudgel's 1.2654 m, computed, above the floor.
      {EItemType::Cudgel, 1.2654f * 1.2654f},
  };
  for (const Case& c : cases) EXPECT_EQ(Item(c.type).m_fSqrRange, c.sqrRange) << hw::EnumName(c.type);
  // 1.2654 squared is about 1.60124, so a rounded literal such as 1.60115 must not be what the
  // record holds.
  EXPECT_NE(Item(EItemType::Cudgel).m_fSqrRange, 1.60115f);
  EXPECT_EQ(Item(EItemType::ZombieHand0).m_ustPickUpCount, 1);
  EXPECT_EQ(Item(EItemType::ConfessorStaff).m_ustPickUpCount, 1);
}

TEST_F(ItemInitialTableTest, GradedValuesFollowTheSinglePrecisionGradeRule) {
  // Weapons scale their attack and every family its price, unless listed otherwise; the factors
  // are applied in single precision, left to right.
  const std::set<EItemType> ownPrices{EItemType::SpikeShoe,     EItemType::PainKiller,    EItemType::ThrowingAxe,
                                      EItemType::Javelin,       EItemType::ConfessorStaff, EItemType::CureMageStaff,
                                      EItemType::GuardStaff};
  // The expected numbers are derived from each family's own White record, so this loop checks how
  // grades relate to each other and not whether the White values are right. Those are pinned by
  // the case tables further down.
  for (EItemType base : GradedFamilies()) {
    const ItemInitial& white = Item(base);
    // Equipment, medicine and shields are left out of the attack check. Their grades change other
    // fields, such as health, and where they do carry an attack it may follow a list of its own.
    const bool weapon = hw::GameUtil::HasAnyRootItemType(
        white.m_iRootItemType, Root(R::Primary) | Root(R::Secondary) | Root(R::Melee) | Root(R::Throw) | Root(R::Deploy));
    for (int level = 0; level < 7; ++level) {
      const ItemInitial& r = Item(OfLevel(base, level));
      const float a = white.m_fAttack;
      if (weapon) {
        // Each level is a quarter of the White attack away from the next. For the bow, 50 + 12.5 *
        // (0 - 1) = 37.5 in Gray and 50 + 12.5 * (6 - 1) = 112.5 in Yellow. The comparison is
        // exact, so regrouping the factors can round differently and fail for some weapons.
        EXPECT_EQ(r.m_fAttack, a + a * 0.25f * static_cast<float>(level - 1)) << hw::EnumName(r.m_eItemType);
      }
      if (!ownPrices.contains(base)) {
        // Gray costs half the White price, cut to an integer: 135 for the VSS gives 67.5 and so
        // 67. From White upwards the price is multiplied by the level, so 10 for the bow becomes
        // 20 in Green and 60 in Yellow.
        const int price = level == 0 ? static_cast<int>(static_cast<float>(white.m_iPrice) * 0.5f) : white.m_iPrice * level;
        EXPECT_EQ(r.m_iPrice, price) << hw::EnumName(r.m_eItemType);
      }
      // The grades share the asset type of their White record, which need not be the White type
      // itself; the gloves all point to LeatherArm.
      EXPECT_EQ(r.m_eAssetItemType, white.m_eAssetItemType);
      EXPECT_EQ(r.m_sName, hw::GameUtil::GradeName(white.m_sName, level));
    }
  }
  // Single precision: 37.8 less a quarter of it is 28.349998, not the single nearest 28.35.
  EXPECT_EQ(Item(EItemType::AACHoneyBadger_Gray).m_fAttack, 28.349998f);
  EXPECT_NE(Item(EItemType::AACHoneyBadger_Gray).m_fAttack, 28.35f);
}

TEST_F(ItemInitialTableTest, TheSharedPresetsAreOneObjectEach) {
  const auto& table = Table();
  EXPECT_EQ(table.m_pPresetA->m_fAnimationSpeed, 0.47f);
  EXPECT_EQ(table.m_pPresetB->m_fAnimationSpeed, 0.7f);
  EXPECT_EQ(table.m_pPresetC->m_fAnimationSpeed, 0.3f);
  // Returns the raw pointer so that the checks below compare identity, and two parameters with
  // equal fields still count as different. A missing key gives null, but the record must have a
  // dictionary, because the optional is dereferenced without a test.
  auto param = [](EItemType type, int key) -> const hw::ComplexParam* {
    const auto* found = Item(type).m_pComplexParamDict->Find(static_cast<hw::EMagicType>(key));
    return found ? found->get() : nullptr;
  };
  struct Case {
    EItemType type;
    int key;
    const hw::ComplexParam* preset;
  };
  // The cases mix families and grades on purpose: Sword and Spear_Red must lead to the very same
  // object. Changing a preset through one record would therefore change it for all the records
  // that share it.
  const Case cases[] = {
      {EItemType::Sword, 0, table.m_pPresetA.get()},           {EItemType::Spear_Red, 1, table.m_pPresetA.get()},
      {EItemType::TwoHandedSword_Gray, 2, table.m_pPresetB.get()}, {EItemType::Halberd_Yellow, 3, table.m_pPresetB.get()},
      {EItemType::Knife_Blue, 3, table.m_pPresetB.get()},      {EItemType::Axe, 6, table.m_pPresetC.get()},
      {EItemType::Bow_Purple, 3, table.m_pPresetB.get()},      {EItemType::Sword_Green, 6, table.m_pPresetC.get()},
  };
  for (const Case& c : cases) EXPECT_EQ(param(c.type, c.key), c.preset) << hw::EnumName(c.type) << " " << c.key;
  // Own parameters are made per record, and the zombie hands' 0.47 is not the preset.
  EXPECT_NE(param(EItemType::Katana, 0), param(EItemType::Katana_Green, 0));
  // Within one record, too, each key has its own object, so a change to one Katana move leaves the
  // other alone.
  EXPECT_NE(param(EItemType::Katana, 0), param(EItemType::Katana, 1));
  EXPECT_NE(param(EItemType::ZombieHand0, 0), table.m_pPresetA.get());
  // The empty record keeps the constructor defaults of 5 and 1 and lives outside the registry,
  // which is why looking up None still gives null.
  EXPECT_EQ(table.m_pEmptyItemInitial->m_fMakeTime, 5.f);
  EXPECT_EQ(table.m_pEmptyItemInitial->m_fStamina, 1.f);
  EXPECT_EQ(hw::FindItemInitial(EItemType::None), nullptr);
}

TEST_F(ItemInitialTableTest, GraysTakeTheTierRecipeAndHigherGradesTwoOfTheGradeBelow) {
  // None of the seven grades of these families has a recipe. The loop checks that and then moves
  // on, so the rules for the other families are not applied to them.
  const std::set<EItemType> noRecipe{EItemType::ThrowingAxe,      EItemType::Javelin,
                                     EItemType::SciFiLightingGun, EItemType::DoomsdayShotgun,
                                     EItemType::DoubleBarrelShotgun, EItemType::SciFiLaser};
  // Only the Gray recipe of these families differs from the common one; their higher grades still
  // follow the rule of two from the grade below. The Gray recipes themselves are spelled out in
  // the cases after the loop.
  const std::set<EItemType> ownGray{EItemType::Grenade, EItemType::LightBag, EItemType::HeavyBag};
  for (EItemType base : GradedFamilies()) {
    if (noRecipe.contains(base)) {
      for (int level = 0; level < 7; ++level) EXPECT_FALSE(RecipeOf(Item(OfLevel(base, level)))) << hw::EnumName(base);
      continue;
    }
    if (!ownGray.contains(base)) {
      EXPECT_EQ(RecipeOf(Item(OfLevel(base, 0))), kTierRecipe) << hw::EnumName(base);
    }
    for (int level = 1; level < 7; ++level) {
      // The grade below is level - 1 at every step: White (1) is made from two Gray, Green (2)
      // from two White and Yellow (6) from two Red. The two pieces are separate entries of one,
      // not one entry of two.
      const EItemType below = OfLevel(base, level == 1 ? 0 : level == 2 ? 1 : level - 1);
      EXPECT_EQ(RecipeOf(Item(OfLevel(base, level))), (Recipe{{below, 1}, {below, 1}})) << hw::EnumName(base) << level;
    }
  }
  struct Case {
    EItemType type;
    Recipe recipe;
  };
  const Case cases[] = {
      {EItemType::Grenade_Gray,
       {{EItemType::Gunpowder, 3}, {EItemType::BronzeBullion, 2}, {EItemType::IronBullion, 2},
        {EItemType::TitaniumBullion, 2}, {EItemType::SilverBullion, 2}}},
      {EItemType::LightBag_Gray, {{EItemType::BronzeBullion, 30}, {EItemType::WinterRoot, 2}}},
      {EItemType::HeavyBag_Gray, {{EItemType::BronzeBullion, 30}, {EItemType::Snapper, 2}}},
      {EItemType::AmmoArrow, {{EItemType::BronzeBullion, 3}, {EItemType::IronBullion, 1}}},
      {EItemType::WoodWallHD1A1, {{EItemType::IronBullion, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RecipeOf(Item(c.type)), c.recipe) << hw::EnumName(c.type);
  for (EItemType none : {EItemType::Ammo762, EItemType::TankCannon, EItemType::ZombieHand2, EItemType::CrocodilePaw})
    EXPECT_FALSE(RecipeOf(Item(none))) << hw::EnumName(none);
}

TEST_F(ItemInitialTableTest, TheRecipeMaterialsWithoutRecordAreTheBullionsGunpowderAndThreeFlowers) {
  // Recipes may name materials that have no record, and FindItemInitial gives null for them, so
  // code that walks a recipe has to expect null. The set holds each such type once. Registering
  // one of these materials, or using a new one without a record, changes the expected set.
  std::set<EItemType> missing;
  for (const auto& [type, record] : StaticInfo::Instance().m_pItemInitialData)
    if (record->m_pFormulaItemTypeList)
      for (const hw::StackItem& s : *record->m_pFormulaItemTypeList)
        if (!hw::FindItemInitial(s.m_eItemType)) missing.insert(s.m_eItemType);
  EXPECT_EQ(missing, (std::set<EItemType>{EItemType::BronzeBullion, EItemType::IronBullion, EItemType::TitaniumBullion,
                                          EItemType::SilverBullion, EItemType::Gunpowder, EItemType::Violet,
                                          EItemType::WinterRoot, EItemType::Snapper}));
}

// ---- One table per kind of record (White values unless a grade is named) -------------------

TEST_F(ItemInitialTableTest, AmmunitionRecords) {
  struct Case {
    EItemType type;
    const char* name;
    int price, stack, pickUp, preCreate;
    const char* description;
  };
  const Case cases[] = {
      {EItemType::AmmoArrow, "Arrow", 1, 30, 30, 1, "For Bow."},
      {EItemType::Ammo762, "7.62mm Ammo", 2, 90, 30, 3, "For Ak47 and Scar."},
      {EItemType::Ammo45, ".45 ACP Ammo", 1, 150, 30, 3, "For Kriss, UMP, UZI, USP and Glock."},
      {EItemType::Ammo556, "5.56mm Ammo", 2, 120, 30, 3, "For AUG, M4A1 and M60E4."},
      {EItemType::AmmoShotgun, "12 Gauge Ammo", 1, 70, 20, 3, "For Shotgun."},
      {EItemType::AmmoMagnum, "Explosive Ammo", 3, 50, 10, 3, "For AWM and Bazooka."},
  };
  for (const Case& c : cases) {
    const ItemInitial& r = Item(c.type);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r.m_sName, c.name);
    EXPECT_EQ(r.m_iPrice, c.price);
    EXPECT_EQ(r.m_iStackLimit, c.stack);
    EXPECT_EQ(r.m_ustPickUpCount, c.pickUp);
    EXPECT_EQ(r.m_byPreCreateCount, c.preCreate);
    EXPECT_EQ(r.m_sDescription, c.description);
    EXPECT_EQ(r.m_iRootItemType, Root(R::Ammo));
    EXPECT_EQ(r.m_eGrade, EGrade::White);
    // Ammunition has no graded family, so each kind is White and points to itself as its asset
    // type.
    EXPECT_EQ(r.m_eAssetItemType, c.type);
    // These five values are the same for all six kinds, so they are kept out of the case table and
    // compared in one go.
    EXPECT_EQ(std::make_tuple(r.m_fHealth, r.m_fReloadTime, r.m_fAttack, r.m_fFrequency, r.m_fFieldOfView),
              std::make_tuple(1.f, 1.f, 1.f, 1.f, 35.f));
  }
}

TEST_F(ItemInitialTableTest, BowAndGunRecords) {
  // The cases are filled by position, so a new member needs its column at the same place in every
  // row. Whole numbers may stand for float members because they are constants that convert
  // exactly.
  struct Case {
    EItemType type;
    float attack;
    int price, magazine;
    float reload;
    int totalAmmo;
    EItemType ammo;
    int bullets;
    float scatter, recoilY, recoilZ, view;
    int penetrate;
    float stiff, speed;
    int rootTypes, families, preCreate;
    float frequency;
  };
  const Case cases[] = {
      {EItemType::Bow, 50, 10, 30, 1, 30, EItemType::AmmoArrow, 0, 0, 0, 0, 35, 0, 1, 50, Root(R::Primary), Families(F::Bow, F::TwoHanded), 1, 1},
      {EItemType::AK47, 55, 70, 30, 3.3f, 160, EItemType::Ammo762, 1, 0.001f, 0.6f, 0.12f, 35, 2, 0.3f, 400, Root(R::Primary), 0, 1, 0},
      {EItemType::Shotgun, 27, 90, 8, 3, 40, EItemType::AmmoShotgun, 7, 2, 1, 0.2f, 35, 0, 0.6f, 300, Root(R::Primary), Families(F::Shotgun), 1, 0},
      {EItemType::Pistol1, 25, 14, 7, 2, 60, EItemType::Ammo45, 1, 0, 0.42f, 0.026f, 35, 0, 0.2f, 200, Root(R::Secondary), Families(F::Pistol), 1, 0},
      {EItemType::Sniper0, 160, 120, 9, 3, 50, EItemType::AmmoMagnum, 1, 0, 1.6f, 0.18f, 10, 50, 1, 400, Root(R::Primary), Families(F::Sniper), 1, 0},
      {EItemType::M2Browning, 60, 50, 300, 3, 0, EItemType::None, 1, 0, 0.6f, 0.03f, 35, 0, 0.2f, 400, Root(R::Deploy), 0, 1, 0.13f},
      {EItemType::DoomsdayShotgun, 32, 30, 9999999, 1.5f, 9999999, EItemType::None, 9, 5, 0, 0, 35, 0, 0, 50, Root(R::Primary), Families(F::Shotgun), 1, 0},
      {EItemType::Barrett, 220, 180, 5, 1.5f, 30, EItemType::AmmoMagnum, 1, 0, 2.2f, 0.35f, 8, 200, 1.2f, 900, Root(R::Primary), Families(F::Sniper), 0, 0},
      {EItemType::DesertEagle, 52, 105, 7, 2.5f, 35, EItemType::AmmoMagnum, 1, 0, 1.1f, 0.08f, 35, 10, 0.45f, 150, Root(R::Secondary), Families(F::Pistol), 0, 0},
      {EItemType::VSS, 19.8f, 135, 20, 2.6f, 360, EItemType::Ammo45, 1, 0.35f, 0.45f, 0.08f, 24.5f, 3, 0.55f, 280, Root(R::Primary), Families(F::Sniper), 0, 0},
      {EItemType::TankCannon, 350, 0, 50, 4, 0, EItemType::None, 1, 0, 0.3f, 0.1f, 35, 0, 0, 80, Root(R::Deploy), Families(F::Mounted), 1, 3},
      {EItemType::HelicopterGun, 80, 0, 100, 4, 0, EItemType::Ammo762, 1, 0, 0.3f, 0, 35, 0, 0, 300, Root(R::Deploy), 0, 1, 0.1f},
  };
  for (const Case& c : cases) {
    const ItemInitial& r = Item(c.type);
    SCOPED_TRACE(hw::EnumName(c.type));
    EXPECT_EQ(r.m_fAttack, c.attack);
    EXPECT_EQ(r.m_iPrice, c.price);
    EXPECT_EQ(r.m_iMagAmmo, c.magazine);
    EXPECT_EQ(r.m_fReloadTime, c.reload);
    EXPECT_EQ(r.m_iTotalAmmo, c.totalAmmo);
    EXPECT_EQ(r.m_eConsumeItemType, c.ammo);
    // For shotguns the attack is the damage of one pellet and this is the number of pellets, as
    // the description of the Shotgun shows: 27 damage, quantity 7.
    EXPECT_EQ(r.m_iBulletCount, c.bullets);
    EXPECT_EQ(r.m_fBulletScatter, c.scatter);
    EXPECT_EQ(r.m_fRecoilY, c.recoilY);
    EXPECT_EQ(r.m_fRecoilZ, c.recoilZ);
    EXPECT_EQ(r.m_fFieldOfView, c.view);
    EXPECT_EQ(r.m_byPenetrate, c.penetrate);
    EXPECT_EQ(r.m_fStiff, c.stiff);
    EXPECT_EQ(r.m_fBoltFlySpeed, c.speed);
    EXPECT_EQ(r.m_iRootItemType, c.rootTypes);
    EXPECT_EQ(r.m_iTrunkItemType, c.families);
    EXPECT_EQ(r.m_byPreCreateCount, c.preCreate);
    // This is not always the fire rate shown to the player: the AK47 has 0 here while its
    // description says 0.167. For the bow (1) and the M2Browning (0.13) the two agree.
    EXPECT_EQ(r.m_fFrequency, c.frequency);
    EXPECT_EQ(r.m_fHealth, 1.f);
    EXPECT_EQ(r.m_iStackLimit, 1);
    EXPECT_EQ(r.m_ustPickUpCount, 1);
  }
}

TEST_F(ItemInitialTableTest, TheBowItsGradesAndTheAK47AsTold) {
  // The numbers are written out rather than computed, so a mistake made both in the grade rule and
  // in the loop that checks it would still show up here.
  const float bowAttack[] = {37.5f, 50.f, 62.5f, 75.f, 87.5f, 100.f, 112.5f};
  const int bowPrice[] = {5, 10, 20, 30, 40, 50, 60};
  for (int level = 0; level < 7; ++level) {
    const ItemInitial& bow = Item(OfLevel(EItemType::Bow, level));
    EXPECT_EQ(bow.m_fAttack, bowAttack[level]);
    EXPECT_EQ(bow.m_iPrice, bowPrice[level]);
    EXPECT_EQ(bow.m_iEndure, 170);
    EXPECT_EQ(bow.m_iDirectionCount, 1);
    EXPECT_EQ(bow.m_pComplexParamDict->size(), 1u);
  }
  const ItemInitial& gray = Item(EItemType::Bow_Gray);
  EXPECT_EQ(gray.m_sName, "Bow gray");
  // The text is built from the graded attack, 37.5, and not from the White value of 50.
  EXPECT_EQ(gray.m_sDescription, "Damage 37.5\nFire rate 1");
  EXPECT_EQ(RecipeOf(gray), kTierRecipe);
  EXPECT_EQ(RecipeOf(Item(EItemType::Bow_Yellow)), (Recipe{{EItemType::Bow_Red, 1}, {EItemType::Bow_Red, 1}}));

  const ItemInitial& ak = Item(EItemType::AK47);
  EXPECT_EQ(ak.m_sDescription,
            "Damage 55\nMagazine size 30\nReload times 3.3\nFire rate 0.167\nRecoil 0.59\nUse 7.62mm Ammo");
  // 55 less a quarter of it is 41.25, and half of 70 is 35.
  EXPECT_EQ(Item(EItemType::AK47_Gray).m_fAttack, 41.25f);
  EXPECT_EQ(Item(EItemType::AK47_Gray).m_iPrice, 35);
  EXPECT_EQ(Item(EItemType::Shotgun).m_sDescription,
            "Shrapnel Damage 27\nShrapnel quantity 7\nMagazine size 8\nReload times 3\nFire rate 0.7\nRecoil 1.5\nUse 12 "
            "Gauge Ammo");
  EXPECT_EQ(Item(EItemType::M2Browning).m_sDescription,
            "Damage 60\nMagazine size 300\nReload times 3\nFire rate 0.13\nRecoil 0.1\nIt cannot be recycled after "
            "deployment.");
  // The guns without shown fire rate and recoil, and the vehicle guns, have none.
  for (EItemType quiet : {EItemType::SciFiLaser, EItemType::DoomsdayShotgun_Red, EItemType::TankCannon, EItemType::HelicopterGun})
    EXPECT_EQ(Item(quiet).m_sDescription, "") << hw::EnumName(quiet);
}

TEST_F(ItemInitialTableTest, MeleeRecords) {
  struct Case {
    EItemType type;
    float attack;
    int price, families, directions;
    float frequency;
    int directionCount;
    const char* description;
  };
  // Not every distance shown comes from the range. With the floor of 1.5 a derived distance cannot
  // be below 1.22, so the 1.1 of the TwoHandedSword and the 0.8 of the Katana are values of their
  // own. The Cudgel's 1.27 is its 1.2654 m shown with two decimals.
  const Case cases[] = {
      // The sword's attack distance is the effective one of its final squared range, sqrt(1.5).
      {EItemType::Sword, 70, 30, Families(F::Sword), 4, 1, 5, "Damage 70\nAttack speed 0.528\nAttack distance 1.22"},
      {EItemType::TwoHandedSword, 100, 50, Families(F::Sword, F::TwoHanded), 4, 1, 5, "Damage 100\nAttack speed 0.528\nAttack distance 1.1"},
      {EItemType::Katana, 140, 50, Families(F::TwoHanded), 0, 1, 5,
       "Damage 140\nAttack speed 0.5\nAttack distance 0.8\nHigh requirements for use skills"},
      {EItemType::Spear, 70, 20, Families(F::Spear), 8, 1, 5, "Damage 70\nAttack speed 0.528\nAttack distance 1.22"},
      {EItemType::Halberd, 100, 22, 0, 9, 1, 5, "Damage 100\nAttack speed 0.528\nAttack distance 2.05"},
      {EItemType::Knife, 80, 15, 0, 4, 0.1f, 4, "Damage 80\nAttack speed 0.485\nAttack distance 1.22"},
      {EItemType::Axe, 80, 45, 0, 4, 0.15f, 4, "Damage 80\nAttack speed 0.485\nAttack distance 1.22"},
      {EItemType::Cudgel, 40, 5, 0, 0, 1, 6, "Damage 40\nAttack speed 0.916667\nAttack distance 1.27"},
  };
  for (const Case& c : cases) {
    const ItemInitial& r = Item(c.type);
    SCOPED_TRACE(hw::EnumName(c.type));
    EXPECT_EQ(r.m_fAttack, c.attack);
    EXPECT_EQ(r.m_iPrice, c.price);
    EXPECT_EQ(r.m_iTrunkItemType, c.families);
    EXPECT_EQ(r.m_iAllowedAttackDirection, c.directions);
    EXPECT_EQ(r.m_fFrequency, c.frequency);
    // The attack speeds shown match the mean of the preset animation speeds over this count: (2 *
    // 0.47 + 2 * 0.7 + 0.3) / 5 = 0.528 for the Sword, and (2 * 0.47 + 0.7 + 0.3) / 4 = 0.485 for
    // the Knife. Changing a preset or a count therefore also affects the texts expected above.
    EXPECT_EQ(r.m_iDirectionCount, c.directionCount);
    EXPECT_EQ(r.m_sDescription, c.description);
    EXPECT_EQ(r.m_iRootItemType, Root(R::Melee));
    EXPECT_EQ(std::make_tuple(r.m_iMagAmmo, r.m_fBoltFlySpeed, r.m_fReloadTime, r.m_iEndure, r.m_fStiff),
              std::make_tuple(1, 1.f, 1.f, 99, 1.f));
  }
  const auto& katana = *Item(EItemType::Katana).m_pComplexParamDict;
  // Find gives a pointer to the stored smart pointer, hence the two steps to reach the parameter.
  // A missing key would be a null dereference and end the whole test program instead of failing
  // one check.
  EXPECT_EQ((*katana.Find(static_cast<hw::EMagicType>(3)))->m_fLoseControlTime, 0.2f);
  EXPECT_EQ((*katana.Find(static_cast<hw::EMagicType>(6)))->m_fLoseControlTime, 2.f);
}

TEST_F(ItemInitialTableTest, ShieldAndThrowableRecords) {
  struct Case {
    EItemType type;
    float health, attack, speed;
    int price, rootTypes, families, stack, pickUp;
    const char* description;
  };
  // Shield health grows like weapon attack: 200 becomes 150 in Gray and 450 in Yellow. The price
  // follows the common rule, so 50 becomes 25 and 300. The throwing axe and the javelin carry two
  // root kinds at once, so code must test for a bit there and not for equality.
  const Case cases[] = {
      {EItemType::SquareShield_Gray, 150, 0, -0.3f, 25, Root(R::Shield), Families(F::Shield), 1, 1, "Durable 150\nWidth 0.77\nHeight 1.25"},
      {EItemType::SquareShield, 200, 0, -0.3f, 50, Root(R::Shield), Families(F::Shield), 1, 1, "Durable 200\nWidth 0.77\nHeight 1.25"},
      {EItemType::SquareShield_Yellow, 450, 0, -0.3f, 300, Root(R::Shield), Families(F::Shield), 1, 1, "Durable 450\nWidth 0.77\nHeight 1.25"},
      {EItemType::CircularShield, 350, 0, -0.3f, 40, Root(R::Shield), Families(F::Shield), 1, 1, "Durable 350\nRadius 0.68"},
      {EItemType::Grenade, 0, 350, 1900, 6, Root(R::Throw), 0, 10, 3, "Damage 350"},
      {EItemType::Grenade_Gray, 0, 262.5f, 1900, 3, Root(R::Throw), 0, 10, 3, "Damage 262.5"},
      {EItemType::ThrowingAxe, 0, 30, 20, 30, Root(R::Throw) | Root(R::Deploy), Families(F::Axe), 10, 3, "Damage 30"},
      {EItemType::Javelin_Yellow, 0, 78.75f, 25, 78, Root(R::Throw) | Root(R::Deploy), 0, 10, 3, "Damage 78.75"},
  };
  for (const Case& c : cases) {
    const ItemInitial& r = Item(c.type);
    SCOPED_TRACE(hw::EnumName(c.type));
    EXPECT_EQ(r.m_fHealth, c.health);
    EXPECT_EQ(r.m_fAttack, c.attack);
    EXPECT_EQ(r.m_fBoltFlySpeed, c.speed);
    EXPECT_EQ(r.m_iPrice, c.price);
    EXPECT_EQ(r.m_iRootItemType, c.rootTypes);
    EXPECT_EQ(r.m_iTrunkItemType, c.families);
    EXPECT_EQ(r.m_iStackLimit, c.stack);
    EXPECT_EQ(r.m_ustPickUpCount, c.pickUp);
    EXPECT_EQ(r.m_sDescription, c.description);
  }
  EXPECT_EQ(Item(EItemType::SquareShield).m_eEquipType, EEquipType::Shield);
  // The throwing weapons cost the integer part of their attack.
  const int axePrices[] = {22, 30, 37, 45, 52, 60, 67};
  // For the javelin, with a White attack of 35, Gray is 26.25 and costs 26, and Yellow is 78.75
  // and costs 78. The common rule would give 17 and 210, which is why both families are excepted
  // in the test of graded values.
  const int javelinPrices[] = {26, 35, 43, 52, 61, 70, 78};
  for (int level = 0; level < 7; ++level) {
    EXPECT_EQ(Item(OfLevel(EItemType::ThrowingAxe, level)).m_iPrice, axePrices[level]);
    EXPECT_EQ(Item(OfLevel(EItemType::Javelin, level)).m_iPrice, javelinPrices[level]);
  }
}

TEST_F(ItemInitialTableTest, MedicineRecordsByGrade) {
  struct Case {
    EItemType type;
    // The meaning of these fields depends on the medicine. Health is a share of the full amount
    // for the Medkit (0.65 is 65%) but points for the Bandage (40). The second column is the upper
    // limit for the Bandage (0.6 is 60%) and the seconds between ticks for the Syringe and the
    // PainKiller.
    float health, secondOrMaxHealRate, healOrLossRate;
    int ticks, price, stack, pickUp;
    const char* description;
  };
  // The duration in the texts is ticks times interval, 60 * 5 = 300 seconds. The Syringe's 300
  // points at once sit in the third column and only happen to equal that number: in Yellow they
  // are 550 while the duration stays the same. The Gray PainKiller costs 13, not the 12 that
  // halving and cutting 25 would give.
  const Case cases[] = {
      {EItemType::Medkit, 0.65f, 0, 0, 0, 20, 1, 1, "Restore health to 65%"},
      {EItemType::Medkit_Yellow, 0.9f, 0, 0, 0, 120, 1, 1, "Restore health to 90%"},
      {EItemType::Bandage, 40, 0.6f, 0, 0, 4, 10, 10, "Restore 40 health, maximum 60%"},
      {EItemType::Bandage_Gray, 20, 0.55f, 0, 0, 2, 10, 10, "Restore 20 health, maximum 55%"},
      {EItemType::Syringe, -5, 5, 300, 60, 20, 1, 1,
       "HP restores 300 points immediately\nand then reduces 5 HP\nevery 5 seconds\nfor 300 seconds"},
      {EItemType::Syringe_Yellow, -5, 5, 550, 60, 120, 1, 1,
       "HP restores 550 points immediately\nand then reduces 5 HP\nevery 5 seconds\nfor 300 seconds"},
      {EItemType::PainKiller, 5, 5, 0, 60, 25, 1, 1, "Restore 5 health every 5 seconds for 300 seconds"},
      {EItemType::PainKiller_Gray, 2.5f, 5, 0, 60, 13, 1, 1, "Restore 2.5 health every 5 seconds for 300 seconds"},
  };
  for (const Case& c : cases) {
    const ItemInitial& r = Item(c.type);
    SCOPED_TRACE(hw::EnumName(c.type));
    EXPECT_EQ(r.m_fHealth, c.health);
    EXPECT_EQ(r.m_fSecondOrMaxHealRate, c.secondOrMaxHealRate);
    EXPECT_EQ(r.m_fHealOrLossRate, c.healOrLossRate);
    EXPECT_EQ(r.m_iHealOrInjuryCout, c.ticks);
    EXPECT_EQ(r.m_iPrice, c.price);
    EXPECT_EQ(r.m_iStackLimit, c.stack);
    EXPECT_EQ(r.m_ustPickUpCount, c.pickUp);
    EXPECT_EQ(r.m_sDescription, c.description);
    EXPECT_EQ(r.m_iRootItemType, Root(R::Medicine));
  }
}

TEST_F(ItemInitialTableTest, ArmourAndBagRecordsByGrade) {
  struct Case {
    EItemType type;
    EEquipType slot;
    float health, armor, speed, attack;
    int wear, price;
    const char* description;
  };
  // The damage figures follow from the armour value. For head pieces it is (2.5 - armour) * 100,
  // so 1.2 gives 130 and 1.7 gives 80; for the MilitaryArmor it is (1 - 0.25) * 100 = 75. A higher
  // armour value thus means a lower number in the text.
  const Case cases[] = {
      {EItemType::PotHat, EEquipType::Head, 60, 1.2f, -0.1f, 0, 225, 30,
       "Head damage reduced to 130 times\nHealth increased 60\nMove speed Reduce0.1"},
      // Health grows with the grade; armour and speed follow the family's own lists.
      {EItemType::PotHat_Yellow, EEquipType::Head, 135, 1.7f, -0.6f, 0, 225, 180,
       "Head damage reduced to 80 times\nHealth increased 135\nMove speed Reduce0.6"},
      {EItemType::PotHat_Gray, EEquipType::Head, 45, 1.1f, 0, 0, 225, 15,
       "Head damage reduced to 140 times\nHealth increased 45\nMove speed Reduce0"},
      {EItemType::GasMask, EEquipType::Head, 60, 0.5f, -0.15f, 0, 200, 20,
       "Head damage reduced to 200 times\nHealth increased 60\nMove Speed Reduce0.15\nReload times reduced 0.8"},
      {EItemType::BabyMask_Yellow, EEquipType::Head, 0, 0, -0.4f, 0, 75, 150,
       "Healing effect increased 33\nMove speed Reduce0.4\nWorks well with pain killers"},
      {EItemType::MilitaryHelmet_Yellow, EEquipType::Head, 0, 1.6f, -0.9f, 6, 350, 210,
       "Head damage reduced to 90 times\nAttack power increased 6\nMove speed Reduce0.9"},
      {EItemType::MilitaryArmor, EEquipType::Chest, 90, 0.25f, 0, 6, 550, 70,
       "Chest damage reduced to 75 times\nAttack power increased 6\nMove speed Reduce0\nHealth increased 90\nIt has "
       "protective effect against explosion injuries."},
      {EItemType::WindCoat_Gray, EEquipType::Chest, 450, 0, 0, 0, 225, 20, "Health increased 450"},
      {EItemType::LeatherShoe_Gray, EEquipType::Foot, 0, 0, 1.3f, 0, 175, 30, "Move speed increased 1.3"},
      {EItemType::SpikeShoe_Gray, EEquipType::Foot, 0, 0, 0.9f, 0, 0, 22, "Spring force increased 1.1\nMove speed Increase0.9"},
      {EItemType::GasShoe_Gray, EEquipType::Foot, -70, 0, 1.7f, 0, 250, 17,
       "Health reduced 70\nMove speed Increase1.7\nReload times reduced 0.4"},
      {EItemType::SkeletonArm_Gray, EEquipType::Arm, 0, -0.05f, 0, 20, 138, 42,
       "Limb damage reduced to 75 times\nAttack power increased 20"},
      {EItemType::LightBag_Yellow, EEquipType::Bag, 0, 0, 0, 0, 0, 600, "Backpack capacity increased 8"},
      // The heavy backpack's penalties both grow with the grade.
      {EItemType::HeavyBag_Yellow, EEquipType::Bag, -90, 0, 0, -9, 0, 1200,
       "Backpack capacity increased 15\nAttack Power reduced\nHealth reduced 90"},
  };
  for (const Case& c : cases) {
    const ItemInitial& r = Item(c.type);
    SCOPED_TRACE(hw::EnumName(c.type));
    EXPECT_EQ(r.m_eEquipType, c.slot);
    EXPECT_EQ(r.m_fHealth, c.health);
    EXPECT_EQ(r.m_fArmor, c.armor);
    // For equipment this field holds the change of the wearer's move speed. The text carries the
    // direction in words and drops the sign, so -0.6 is shown as "Reduce0.6".
    EXPECT_EQ(r.m_fBoltFlySpeed, c.speed);
    EXPECT_EQ(r.m_fAttack, c.attack);
    EXPECT_EQ(r.m_iEndure, c.wear);
    EXPECT_EQ(r.m_iPrice, c.price);
    EXPECT_EQ(r.m_sDescription, c.description);
    EXPECT_EQ(r.m_iRootItemType, Root(R::Equip));
  }
  EXPECT_EQ(Item(EItemType::SpikeShoe_Yellow).m_fJumpForce, 14000.f);
  EXPECT_EQ(Item(EItemType::HeavyBag_Blue).m_iSpace, 9);
  // Gloves of different families and grades share one asset type, unlike the PotHat, whose grades
  // point to their own White type.
  for (EItemType glove : {EItemType::LeatherArm_Gray, EItemType::BronzeArm, EItemType::MilitaryArm_Red,
                          EItemType::SkeletonArm, EItemType::GasArm_Yellow})
    EXPECT_EQ(Item(glove).m_eAssetItemType, EItemType::LeatherArm) << hw::EnumName(glove);
  EXPECT_EQ(Item(EItemType::PotHat_Red).m_eAssetItemType, EItemType::PotHat);
}

TEST_F(ItemInitialTableTest, StaffRecordsArePricedFromTheirAttack) {
  struct Case {
    EItemType base;
    int prices[7];
    float sqrRange;
    const char* description;
  };
  // The prices are listed in full because they do not follow the common rule: from a White price
  // of 80 that would give 40 in Gray and 480 in Yellow, where the ConfessorStaff costs 30 and 405.
  // The description shows the plain distance with two decimals while the record holds its square,
  // so 70.00 goes with 4900.
  const Case cases[] = {
      {EItemType::ConfessorStaff, {30, 80, 125, 180, 245, 320, 405}, 40000,
       "Damage 20\nAttack speed 1\nAttack distance 200.00\n\nnecessary ability value\nStamina^6^, Mana^28^,\nIntellect^36^, "
       "Glamour^4^, Fortune^0^\nHeal Staff、Two handed weapons、Infantry Only"},
      {EItemType::CureMageStaff, {52, 140, 218, 314, 428, 560, 705}, 4900,
       "Damage 35\nAttack speed 2.1\nAttack distance 70.00\n\nnecessary ability value\nStamina^6^, Mana^28^,\nIntellect^35^, "
       "Glamour^5^, Fortune^0^\nHeal Staff、Two handed weapons、Infantry Only"},
      {EItemType::GuardStaff, {45, 120, 187, 270, 366, 480, 605}, 256,
       "Damage 30\nAttack speed 3\nAttack distance 16.00\n\nnecessary ability value\nStamina^8^, Mana^46^,\nIntellect^7^, "
       "Glamour^5^, Fortune^0^\nStaff、Two handed weapons、Infantry Only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hw::EnumName(c.base));
    for (int level = 0; level < 7; ++level) EXPECT_EQ(Item(OfLevel(c.base, level)).m_iPrice, c.prices[level]);
    const ItemInitial& r = Item(c.base);
    EXPECT_EQ(r.m_fSqrRange, c.sqrRange);
    EXPECT_EQ(r.m_sDescription, c.description);
    EXPECT_EQ(r.m_iRootItemType, Root(R::Primary));
    // These values do not differ between the three staffs. The mana and stamina here are separate
    // from the ability values in the description, which reads Stamina^6^, Mana^28^ for a record
    // holding 0 and 8.
    EXPECT_EQ(std::make_tuple(r.m_fMana, r.m_fStamina, r.m_fFrequency, r.m_fKnockdown, r.m_iEndure),
              std::make_tuple(8.f, 0.f, 0.1f, 0.2f, 15));
    EXPECT_EQ(r.m_iDirectionCount, 2);
    EXPECT_EQ((*r.m_pComplexParamDict->Find(static_cast<hw::EMagicType>(1)))->m_fAttackRate, 1.3f);
  }
  EXPECT_EQ(Item(EItemType::CureMageStaff).m_fBoltFlySpeed, 0.f);
  EXPECT_EQ(Item(EItemType::GuardStaff).m_fBoltFlySpeed, 40.f);
}

TEST_F(ItemInitialTableTest, CreatureHandsAndPaws) {
  for (EItemType hand : {EItemType::ZombieHand0, EItemType::ZombieHand1, EItemType::ZombieHand2, EItemType::ZombieHand3,
                         EItemType::ZombieHand4, EItemType::ZombieHand5}) {
    const ItemInitial& r = Item(hand);
    SCOPED_TRACE(hw::EnumName(hand));
    EXPECT_EQ(r.m_sName, "");
    EXPECT_EQ(r.m_fAttack, 40.f);
    EXPECT_EQ(r.m_iStackLimit, 0) << "kept as set; stacking code counts it as 1";
    EXPECT_EQ(r.m_iDirectionCount, 7);
    // The mean over the seven directions is 7.94 / 7, about 1.134. The comparison allows a few
    // units in the last place, since adding the speeds in another order may round differently.
    EXPECT_FLOAT_EQ(hw::GameUtil::AverageAnimationSpeed(r), (0.47f + 0.47f + 1.f + 1.5f * 4.f) / 7.f);
  }
  const ItemInitial& golem = Item(EItemType::GolemRockRuneHand);
  EXPECT_EQ(std::make_tuple(golem.m_fAttack, golem.m_iPrice, golem.m_fKnockdown, golem.m_fStiff, golem.m_fStamina),
            std::make_tuple(200.f, 30, 0.9f, 100.f, 2.f));
  ASSERT_EQ(golem.m_pComplexParamDict->size(), 6u);
  const hw::ComplexParam& slam = **golem.m_pComplexParamDict->Find(static_cast<hw::EMagicType>(2));
  EXPECT_EQ(slam.m_eBodyPart, hw::EBodyPart::RightHandLeftHand);
  EXPECT_EQ(slam.m_fActiveCharacterControllerTime, 8.f);
  EXPECT_EQ(slam.m_vPhysicalSize, eng::Vector3(0.6f, 0.6f, 0.6f));
  // The size is asserted first because the two checks that follow index into the list; with fewer
  // entries they would read outside it.
  ASSERT_EQ(slam.m_pForceParamList->size(), 2u);
  EXPECT_EQ((*slam.m_pForceParamList)[0].m_vForceDir, eng::Vector3(0.f, 0.f, 900000.f));
  EXPECT_EQ((*slam.m_pForceParamList)[1].m_fDelay, 0.3f);
  EXPECT_EQ((*golem.m_pComplexParamDict->Find(static_cast<hw::EMagicType>(5)))->m_fLoseControlTime, 4.4f);

  const ItemInitial& dog = Item(EItemType::GermanShepherdPaw);
  const ItemInitial& crocodile = Item(EItemType::CrocodilePaw);
  EXPECT_EQ(dog.m_sName, "Dog Claw");
  // The two paws differ here: the dog has a name to show, while the crocodile's stays empty like
  // those of the zombie hands.
  EXPECT_EQ(crocodile.m_sName, "");
  EXPECT_EQ(std::make_pair(dog.m_fAttack, crocodile.m_fAttack), std::make_pair(40.f, 50.f));
  const hw::ComplexParam& bite = **crocodile.m_pComplexParamDict->Find(static_cast<hw::EMagicType>(0));
  EXPECT_EQ(bite.m_eBodyPart, hw::EBodyPart::Mouth);
  EXPECT_EQ((*bite.m_pForceParamList)[0].m_vForceDir, eng::Vector3(0.f, 0.f, 30000.f));
}

TEST_F(ItemInitialTableTest, BuildingBlocksAreNamedByTheirIndex) {
  struct Case {
    EItemType type;
    const char* name;
    float health;
  };
  // The number in a name is the type's distance from the first block, 889, counted across all
  // kinds of block: AdvancedWoodWall1A1 is 0 and WoodWindow2A2, type 967, is 78. Inserting a block
  // in the middle of the run would rename those after it.
  const Case cases[] = {
      {EItemType::AdvancedWoodWall1A1, "Wooden Wall 0", 1000},
      {EItemType::BrickFloorHD1A1, "Stone Floor 4", 5000},
      {EItemType::BrickWallHD1A1, "Stone Wall 11", 5000},
      {EItemType::BrickWedgeHD1A1, "Stone Triangle 17", 5000},
      {EItemType::FencePost1A1, "Wooden Column 18", 1000},
      {EItemType::WoodWallHD1A1, "Wooden Wall 67", 1000},
      {EItemType::WoodWindow2A2, "Wooden Window 78", 1000},
  };
  for (const Case& c : cases) {
    const ItemInitial& r = Item(c.type);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r.m_sName, c.name);
    EXPECT_EQ(r.m_fHealth, c.health);
    // The cast to int matters because std::to_string of a float writes six decimals, which would
    // give 1000.000000 where the text has 1000.
    EXPECT_EQ(r.m_sDescription, "Durability " + std::to_string(static_cast<int>(c.health)) +
                                    ", can block attacks. No wild monsters will spawn after placement.");
  }
  // Stone blocks are counted by their health of 5000: 14 of the 79. The loop includes both ends,
  // 889 and 967, and names no block, so a failure here only says that the number of stone blocks
  // has changed.
  int stone = 0;
  for (int type = 889; type <= 967; ++type) {
    const ItemInitial& r = Item(static_cast<EItemType>(type));
    stone += r.m_fHealth == 5000.f ? 1 : 0;
    EXPECT_EQ(std::make_tuple(r.m_iPrice, r.m_iStackLimit, r.m_ustPickUpCount, r.m_byPreCreateCount, r.m_iRootItemType),
              std::make_tuple(50, 999, 1, 0, Root(R::Deploy)));
  }
  EXPECT_EQ(stone, 14);
}

// ---- Language and repetition ---------------------------------------------------------------

TEST(ItemInitialTableLanguage, NamesAndDescriptionsAreFetchedInTheLanguageOfTheBuild) {
  // The texts are fetched while the table is built, so the language has to be given to the build
  // and cannot be switched afterwards. The checks are expects throughout, because a failing assert
  // would leave the function before Restore is reached.
  const testing_support::ItemTableBuild build(hw::Language::Russian);
  EXPECT_EQ(hw::FindItemInitial(EItemType::Grenade)->m_sName, "Фугасная граната");
  EXPECT_EQ(hw::FindItemInitial(EItemType::Grenade)->m_sDescription, "Урон 350");
  EXPECT_EQ(hw::FindItemInitial(EItemType::UZI_Red)->m_sName, "УЗИ (красный)");
  EXPECT_EQ(hw::FindItemInitial(EItemType::AmmoArrow)->m_sDescription, "Для лука.");
  build.Restore();
}

TEST(ItemInitialTableRepetition, ASecondBuildStopsAtTheFirstRecordAndChangesNothing) {
  const testing_support::ItemTableBuild build(hw::Language::English);
  // Both values are copied before the second run, so they can be compared with what the registry
  // holds afterwards.
  const float sword = hw::FindItemInitial(EItemType::Sword)->m_fSqrRange;
  const int maxPrice = StaticInfo::MaxItemPrice;
  {
    // The capture has a block of its own, so it covers the second registration and nothing else.
    // AmmoArrow is named in both messages because it is the first record in the order.
    testing_support::LogCapture log;
    hw::ItemInitialTable::Instance().RegisterItems();
    EXPECT_TRUE(log.Contains("AmmoArrow is already registered"));
    EXPECT_TRUE(log.Contains("stopped at AmmoArrow"));
  }
  EXPECT_EQ(StaticInfo::Instance().m_pItemInitialData.size(), 831u + hw::item_rows::FarmRows().size()) << "the order's records and the farm's";
  // The Sword shows this well: its range is at the floor of 1.5, and squaring that once more would
  // give 2.25.
  EXPECT_EQ(hw::FindItemInitial(EItemType::Sword)->m_fSqrRange, sword) << "the final pass does not run again";
  EXPECT_EQ(StaticInfo::MaxItemPrice, maxPrice);
  build.Restore();
}

}  // namespace

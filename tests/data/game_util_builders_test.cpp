/*
 * Checks the helpers that item definitions are built with: level scaling, bit masks, recipes and
 * loadout lists. Most are pure functions compared against tables of expected values. The rest
 * write into an item or loadout passed by the caller, so those tests look at the object after each
 * call. The recipe helpers rest on the grade and tier lookups, which decide the ingredients.
 */
#include "data/game_util_builders.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/complex_param.h"
#include "data/item_initial.h"
#include "log_capture.h"

namespace {

using hw::EItemType;
using hw::ERootItemType;
using hw::ETrunkItemType;
namespace GameUtil = hw::GameUtil;

TEST(GameUtilBuilders, FloatScalingByLevelGivesTheStatedValues) {
  struct Case {
    const char* what;
    float actual;
    float expected;
  };
  // Level 1 is the neutral level. The ScaleByLevel rows fit base * (0.75 + 0.25 * level), so level
  // 6 gives 100 * 2.25 = 225. The DecreaseByLevel rows fit base * (1 - r * (level - 1) / 4): 10 *
  // (1 - 0.3125) = 6.875 at level 6, and slightly more than the base at level 0. IncreaseByLevel
  // mirrors this with a plus sign. IncreaseHealByLevel climbs faster: 50 becomes 62.5 at level 2,
  // where the IncreaseByLevel form would give 56.25.
  const Case cases[] = {
      {"ScaleByLevel 100 level 0", GameUtil::ScaleByLevel(100.f, 0), 75.f},
      {"ScaleByLevel 100 level 1", GameUtil::ScaleByLevel(100.f, 1), 100.f},
      {"ScaleByLevel 100 level 6", GameUtil::ScaleByLevel(100.f, 6), 225.f},
      {"ScaleHealthByLevel 40 level 3", GameUtil::ScaleHealthByLevel(40.f, 3), 60.f},
      {"ScaleEquipHealthByLevel 40 level 0", GameUtil::ScaleEquipHealthByLevel(40.f, 0), 30.f},
      {"DecreaseByLevel 10 r .25 level 6", GameUtil::DecreaseByLevel(10.f, 6, 0.25f), 6.875f},
      {"DecreaseManaByLevel 20 r .25 level 0", GameUtil::DecreaseManaByLevel(20.f, 0, 0.25f), 21.25f},
      {"DecreaseByLevel 1.5 r .25 level 0", GameUtil::DecreaseByLevel(1.5f, 0, 0.25f), 1.59375f},
      {"DecreaseByLevel 1.5 r .25 level 6", GameUtil::DecreaseByLevel(1.5f, 6, 0.25f), 1.03125f},
      {"IncreaseByLevel 170 r .25 level 0", GameUtil::IncreaseByLevel(170.f, 0, 0.25f), 159.375f},
      {"IncreaseByLevel 170 r .25 level 6", GameUtil::IncreaseByLevel(170.f, 6, 0.25f), 223.125f},
      {"IncreaseHealByLevel 50 r .5 level 2", GameUtil::IncreaseHealByLevel(50.f, 2, 0.5f), 62.5f},
      {"IncreaseDurationByLevel 2 r .5 level 1", GameUtil::IncreaseDurationByLevel(2.f, 1, 0.5f), 2.f},
  };
  // Exact comparisons: single precision left to right without contraction.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(GameUtilBuilders, IntegerScalingTruncatesAndRoundsHalvesToEven) {
  struct Case {
    const char* what;
    int actual;
    int expected;
  };
  // Level 0 halves and truncates in ScaleIntByLevel, so 5 gives 2, not 3. The IncreaseIntByLevel
  // rows fit base + N * (level - 1), with N being base * r * r rounded half to even. For 6 at r
  // 0.5 that is 1.5, so N is 2 and level 2 gives 8; for 2 it is 0.5, so N is 0 and even level 6
  // adds nothing. Level 0 takes one N away: 5 becomes 4.
  const Case cases[] = {
      {"ScaleIntByLevel 30 level 0", GameUtil::ScaleIntByLevel(30, 0), 15},
      {"ScaleIntByLevel 30 level 3", GameUtil::ScaleIntByLevel(30, 3), 90},
      {"ScaleIntByLevel 5 level 0", GameUtil::ScaleIntByLevel(5, 0), 2},
      {"ScaleTenthByLevel 800 level 0", GameUtil::ScaleTenthByLevel(800.f, 0), 40},
      {"ScaleTenthByLevel 800 level 1", GameUtil::ScaleTenthByLevel(800.f, 1), 80},
      {"ScaleTenthByLevel 800 level 3", GameUtil::ScaleTenthByLevel(800.f, 3), 120},
      {"KeepByLevel 70 level 5", GameUtil::KeepByLevel(70, 5), 70},
      {"IncreaseIntByLevel 5 r .5 level 3 (N 1 from 1.25)", GameUtil::IncreaseIntByLevel(5, 3, 0.5f), 7},
      {"IncreaseIntByLevel 2 r .5 level 6 (N 0 from 0.5)", GameUtil::IncreaseIntByLevel(2, 6, 0.5f), 2},
      {"IncreaseIntByLevel 6 r .5 level 2 (N 2 from 1.5)", GameUtil::IncreaseIntByLevel(6, 2, 0.5f), 8},
      {"IncreaseIntByLevel 5 r .5 level 0", GameUtil::IncreaseIntByLevel(5, 0, 0.5f), 4},
      {"IncreaseIntByLevel 1 r .75 level 6 (N 1 from 0.5625)", GameUtil::IncreaseIntByLevel(1, 6, 0.75f), 6},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
  // Halves go to the even neighbour, so 0.5 and 2.5 round down while 1.5 rounds up; std::round
  // would give 1 and 3 for the first two. A result of negative zero for -0.5 would still pass,
  // since it compares equal to 0.
  const float halves[][2] = {{0.5f, 0.f}, {1.5f, 2.f}, {2.5f, 2.f}, {-0.5f, 0.f}, {-1.5f, -2.f}, {2.4f, 2.f}, {2.6f, 3.f}};
  for (const auto& h : halves) EXPECT_EQ(GameUtil::RoundHalfToEven(h[0]), h[1]) << h[0];
}

TEST(GameUtilBuilders, RootClassMasksSetOneBitPerClassAndNeverBitZero) {
  // The eleven flags fill bits 1 to 11 in parameter order, so the first alone gives 2 and all
  // together give 4096 - 2 = 4094. In the third call the fourth and seventh flags give 16 + 128 =
  // 144.
  EXPECT_EQ(GameUtil::MakeRootItemTypeMask(true, false, false, false, false, false, false, false, false, false, false), 2);
  EXPECT_EQ(GameUtil::MakeRootItemTypeMask(true, true, true, true, true, true, true, true, true, true, true), 4094);
  EXPECT_EQ(GameUtil::MakeRootItemTypeMask(false, false, false, true, false, false, true, false, false, false, false), 144)
      << "a throwing axe: Throw and Deploy";
  EXPECT_EQ(GameUtil::RootItemTypeMask({ERootItemType::Ammo}), 256);
  EXPECT_EQ(GameUtil::RootItemTypeMask({ERootItemType::Equip}), 512);
  EXPECT_EQ(GameUtil::RootItemTypeMask({}), 0);
  EXPECT_TRUE(GameUtil::HasRootItemType(2, ERootItemType::Primary));
  // None corresponds to bit 0, which the mask builders above leave clear, so an item with other
  // classes does not match it.
  EXPECT_FALSE(GameUtil::HasRootItemType(2, ERootItemType::None));
  EXPECT_TRUE(GameUtil::HasAnyRootItemType(6, 4));
  EXPECT_FALSE(GameUtil::HasAnyRootItemType(2, 4));
}

TEST(GameUtilBuilders, ShiftCountsAreTakenModulo32) {
  struct Case {
    int value;
    int bit;
  };
  // C++ leaves a shift by a negative count, or by 32 and more on an int, undefined, so the helper
  // has to reduce the count itself. Only the low five bits matter: 32 becomes 0, 33 becomes 1 and
  // -1 becomes 31.
  const Case cases[] = {{0, 1}, {9, 512}, {31, static_cast<int>(0x80000000u)}, {32, 1}, {33, 2}, {-1, static_cast<int>(0x80000000u)}};
  for (const Case& c : cases) EXPECT_EQ(GameUtil::MaskBit(c.value), c.bit) << c.value;
  EXPECT_TRUE(GameUtil::MaskHas(2, 33));
  EXPECT_TRUE(GameUtil::MaskHas(static_cast<int>(0x80000000u), -1));
  EXPECT_TRUE(GameUtil::HasTrunkItemType(GameUtil::MaskBit(-1), static_cast<ETrunkItemType>(-1)));
  // Family 40 wraps to bit 8, which is not the bit 7 that is set.
  EXPECT_FALSE(GameUtil::HasTrunkItemType(GameUtil::MaskBit(7), static_cast<ETrunkItemType>(40)));
}

TEST(GameUtilBuilders, FamilyMasksAndAttackDirectionsSetTheirBitsOnTheRecord) {
  hw::ItemInitial item;
  EXPECT_EQ(GameUtil::TrunkItemTypeMask({ETrunkItemType::Spear, ETrunkItemType::Pole}), (1 << 7) | (1 << 9));
  GameUtil::AddTrunkItemType(item, ETrunkItemType::Spear);
  // The second call must keep the family added by the first, as the mask collects bits.
  GameUtil::AddTrunkItemType(item, ETrunkItemType::TwoHanded);
  EXPECT_TRUE(GameUtil::HasTrunkItemType(item.m_iTrunkItemType, ETrunkItemType::Spear));
  EXPECT_TRUE(GameUtil::HasTrunkItemType(item.m_iTrunkItemType, ETrunkItemType::TwoHanded));
  EXPECT_FALSE(GameUtil::HasTrunkItemType(item.m_iTrunkItemType, ETrunkItemType::Pole));

  struct Case {
    bool up, horizontal, thrust;
    int mask;
  };
  // Up is worth 1, horizontal 4 and thrust 8, so all three give 13. One item goes through all the
  // rows, and 9 after 4 or 0 after 13 is only possible if each call replaces the earlier mask.
  const Case cases[] = {{false, true, false, 4}, {true, false, true, 9}, {true, true, true, 13}, {false, false, false, 0}};
  for (const Case& c : cases) {
    GameUtil::SetAllowedAttackDirection(item, c.up, c.horizontal, c.thrust);
    EXPECT_EQ(item.m_iAllowedAttackDirection, c.mask);
    // No parameter stands for Down, so its bit stays clear in every row.
    EXPECT_FALSE(GameUtil::HasAnyFlag(item.m_iAllowedAttackDirection, static_cast<int>(hw::EAttackDirection::Down)));
  }
}

TEST(GameUtilBuilders, TheAverageAnimationSpeedIsZeroWithoutParameters) {
  hw::ItemInitial item;
  EXPECT_EQ(GameUtil::AverageAnimationSpeed(item), 0.f);
  // An existing but empty dictionary is a different state from an absent one and would make the
  // average 0 / 0.
  item.m_pComplexParamDict.emplace();
  EXPECT_EQ(GameUtil::AverageAnimationSpeed(item), 0.f) << "an empty dictionary divides by nothing";
  auto fast = hw::ComplexParam::Create(item, static_cast<hw::EMagicType>(0));
  // The speed is changed after attaching and still counts, because the item shares the record.
  // With the second record at its default of 1, the average is (2 + 1) / 2 = 1.5.
  fast->m_fAnimationSpeed = 2.f;
  hw::ComplexParam::Create(item, static_cast<hw::EMagicType>(1));
  EXPECT_EQ(GameUtil::AverageAnimationSpeed(item), 1.5f);
}

TEST(GameUtilBuilders, AGradeIsMadeFromTwoItemsOfTheGradeBelow) {
  struct Case {
    EItemType type;
    EItemType ingredient;
  };
  // The white grade has no suffix, so Spear is made from Spear_Gray. Gray is the lowest grade and
  // names itself as its ingredient.
  const Case cases[] = {{EItemType::Spear_Blue, EItemType::Spear_Green},
                        {EItemType::Spear, EItemType::Spear_Gray},
                        {EItemType::Spear_Gray, EItemType::Spear_Gray}};
  for (const Case& c : cases) {
    const auto recipe = GameUtil::GradeUpRecipe(c.type);
    ASSERT_TRUE(recipe.has_value());
    ASSERT_EQ(recipe->size(), 2u);
    for (const hw::StackItem& slot : *recipe) {
      EXPECT_EQ(slot.m_eItemType, c.ingredient);
      EXPECT_EQ(slot.m_iCount, 1);
      EXPECT_EQ(slot.m_pItemInitial, nullptr) << "recipe lines do not look the record up";
    }
  }
  EXPECT_EQ(GameUtil::GradeUpRecipeWithRate(EItemType::Bow_Red, 0.3f)->front().m_eItemType, EItemType::Bow_Purple);
  testing_support::LogCapture log;
  EXPECT_EQ(GameUtil::GradeUpRecipe(EItemType::AmmoArrow), std::nullopt) << "no grade below: no recipe";
}

TEST(GameUtilBuilders, TheTierRecipeOfEveryTypeIsThreeBronzeAndTwoVioletsWhileNothingIsRanked) {
  // An unranked type falls to tier 0, whose bullion is bronze and whose component is Violet. Even
  // None gets this recipe, so a result here does not mean that the type can be crafted. The two
  // Violets are separate lines of one, not one line of two.
  for (EItemType type : {EItemType::Spear_Gray, EItemType::Bow, EItemType::VSS_Yellow, EItemType::None}) {
    const auto recipe = GameUtil::TierCraftRecipe(type);
    ASSERT_EQ(recipe.size(), 3u);
    EXPECT_EQ(recipe[0].m_eItemType, EItemType::BronzeBullion);
    EXPECT_EQ(recipe[0].m_iCount, 3);
    EXPECT_EQ(recipe[1].m_eItemType, EItemType::Violet);
    EXPECT_EQ(recipe[1].m_iCount, 1);
    EXPECT_EQ(recipe[2].m_eItemType, EItemType::Violet);
    EXPECT_EQ(recipe[2].m_iCount, 1);
  }
}

// The helpers accept this local type and reach the lists by member name. Each list is optional, so
// one that was never used can be told from one that is empty.
struct Loadout {
  std::optional<std::vector<EItemType>> m_pItemUList, m_pItemVList, m_pItemWList, m_pItemXList, m_pItemYList, m_pItemZList;
};

TEST(GameUtilBuilders, LoadoutListsAreMadeOnFirstUseAndTakeTheTypeNTimes) {
  Loadout r;
  GameUtil::AddItemV(r, EItemType::Bow, 0);
  ASSERT_TRUE(r.m_pItemVList.has_value()) << "n 0 still makes the list";
  EXPECT_TRUE(r.m_pItemVList->empty());
  GameUtil::AddItemV(r, EItemType::AmmoArrow, 2);
  GameUtil::AddItemV(r, EItemType::Bow, 1);
  // Copies are appended in call order, and the earlier call with n 0 left nothing behind.
  EXPECT_EQ(*r.m_pItemVList, (std::vector<EItemType>{EItemType::AmmoArrow, EItemType::AmmoArrow, EItemType::Bow}));
  GameUtil::AddItemZ(r, EItemType::Medkit, 1);
  EXPECT_EQ(r.m_pItemZList->size(), 1u);
  EXPECT_FALSE(r.m_pItemUList.has_value());
}

}  // namespace

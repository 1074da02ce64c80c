/*
 * Checks how an item type is turned into a tier and a tier into crafting materials. TierOfItem
 * ranks a type by its position in a list, and TierBullion and TierComponent map the resulting
 * number to an item. The tests pass their own lists to the ranking, because the table's tier list
 * is empty.
 */
#include "data/flower_gem_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/game_util_builders.h"

namespace {

using hw::EItemType;
namespace GameUtil = hw::GameUtil;

TEST(FlowerGemTable, TheLadderRunsFromVioletThroughTheFlowersToTheGems) {
  const auto& ladder = hw::FlowerGemTable::m_pFlowerGemList;
  ASSERT_EQ(ladder.size(), 29u);
  EXPECT_EQ(ladder.front(), EItemType::Violet);
  // Index 22 is the last flower and 23 the first gem, so the 29 entries split into 23 flowers and
  // 6 gems.
  EXPECT_EQ(ladder[22], EItemType::MysteryFlower);
  EXPECT_EQ(ladder[23], EItemType::Diamond);
  EXPECT_EQ(ladder.back(), EItemType::Topaz);
  EXPECT_TRUE(hw::FlowerGemTable::m_pTierItemList.empty());
}

TEST(FlowerGemTable, ATypeAtIndexIOfNGetsTierSixIOverN) {
  std::vector<EItemType> list;
  for (int n = 1; n <= 60; ++n) {
    list.assign(static_cast<std::size_t>(n), EItemType::None);
    for (int i = 0; i < n; ++i) {
      // Distinct entries so the search finds index i.
      for (int k = 0; k < n; ++k) list[static_cast<std::size_t>(k)] = static_cast<EItemType>(k == i ? 1 : 2);
      // The product comes before the integer division: index 1 of 2 gives 6 / 2 = 3, while
      // dividing first would give 0. As i stays below n, the result tops out at 5, for example 6 *
      // 59 / 60.
      EXPECT_EQ(GameUtil::TierOfItem(static_cast<EItemType>(1), list), 6 * i / n) << "i " << i << " n " << n;
    }
  }
}

TEST(FlowerGemTable, AnAbsentTypeOrAnEmptyListGivesTierZeroWithoutDividingByZero) {
  // With no entries n is 0, so the formula must not be reached.
  EXPECT_EQ(GameUtil::TierOfItem(EItemType::Bow, {}), 0);
  const std::vector<EItemType> list{EItemType::Sword, EItemType::Spear};
  EXPECT_EQ(GameUtil::TierOfItem(EItemType::Bow, list), 0);
  EXPECT_EQ(GameUtil::TierOfItem(EItemType::Spear, list), 3);
}

TEST(FlowerGemTable, EachTierHasItsBullionAndComponent) {
  struct Case {
    int tier;
    EItemType bullion;
    EItemType component;
  };
  // Tiers 6 and -1 lie outside what ranking yields. Both give the Krypton bullion, but the
  // component tells them apart: Topaz above the range, Violet below it.
  const Case cases[] = {
      {0, EItemType::BronzeBullion, EItemType::Violet},     {1, EItemType::IronBullion, EItemType::Eupatorium},
      {2, EItemType::TitaniumBullion, EItemType::SunFlower}, {3, EItemType::SilverBullion, EItemType::BlueDemon},
      {4, EItemType::GoldBullion, EItemType::Nymphaea},     {5, EItemType::ThoriumBullion, EItemType::Diamond},
      {6, EItemType::KryptonBullion, EItemType::Topaz},     {-1, EItemType::KryptonBullion, EItemType::Violet},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtil::TierBullion(c.tier), c.bullion) << c.tier;
    EXPECT_EQ(GameUtil::TierComponent(c.tier), c.component) << c.tier;
  }
  EXPECT_EQ(static_cast<int>(GameUtil::TierBullion(5)), 514);
}

}  // namespace

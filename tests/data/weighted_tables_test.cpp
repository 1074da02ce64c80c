/*
 * Tests the weighted draw of a talent growth type, from the arithmetic up to the draw for a
 * character record. FillWidths turns weights into running sums, PickAt finds the entry for a given
 * number, and PickWeighted makes the random draw on top of them. The last test goes through
 * StaticInfo's class-level lists, which outlive a test and so are cleared by hand.
 */
#include "data/weighted_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine_fixture.h"

namespace {

using hw::ETalentGrowType;
using hw::TalentGrowWeight;

ETalentGrowType Growth(int v) { return static_cast<ETalentGrowType>(v); }

// Numbers the entries from 1, so growth type 0 is left to mean that nothing was drawn. Widths
// start at 0, which is the state before FillWidths.
std::vector<TalentGrowWeight> List(std::initializer_list<float> weights) {
  std::vector<TalentGrowWeight> list;
  int type = 1;
  for (float w : weights) list.push_back({Growth(type++), w, 0.f});
  return list;
}

TEST(TalentGrowWeight, WidthsAreTheRunningSumsOfTheWeights) {
  auto list = List({1, 1, 2});
  EXPECT_FLOAT_EQ(TalentGrowWeight::FillWidths(list), 4.f);
  EXPECT_FLOAT_EQ(list[0].m_fWidth, 1.f);
  EXPECT_FLOAT_EQ(list[1].m_fWidth, 2.f);
  EXPECT_FLOAT_EQ(list[2].m_fWidth, 4.f);
}

// With weights 1, 1, 2 the widths are 1, 2, 4: 0.99 is below 1 and picks type 1, while 1.0 is not
// and moves on to type 2.
TEST(TalentGrowWeight, ADrawPicksTheFirstEntryWhoseWidthLiesAboveIt) {
  struct Case {
    std::initializer_list<float> weights;
    float r;
    int picked;
  };
  const Case cases[] = {
      {{1, 1, 2}, 0.f, 1},
      {{1, 1, 2}, 0.99f, 1},
      {{1, 1, 2}, 1.f, 2},
      {{1, 1, 2}, 1.5f, 2},
      {{1, 1, 2}, 3.9f, 3},
      {{1, 1, 2}, 4.f, 3},     // the total: the last entry, not "none"
      {{1, 2, 0}, 3.f, 2},     // the total, with a last entry that can never be drawn
      {{0, 2, 0}, 0.5f, 2},    // entries of weight 0 are passed over
      {{0, 0}, 0.f, 0},        // nothing can be drawn: growth type 0
  };
  for (const Case& c : cases) {
    auto list = List(c.weights);
    TalentGrowWeight::FillWidths(list);
    EXPECT_EQ(TalentGrowWeight::PickAt(list, c.r), Growth(c.picked)) << "r " << c.r;
  }
}

class TalentGrowPickTest : public testing_support::EngineTest {};

TEST_F(TalentGrowPickTest, AnEmptyListGivesGrowthTypeZero) {
  std::vector<TalentGrowWeight> empty;
  EXPECT_EQ(TalentGrowWeight::PickWeighted(empty), Growth(0));
}

// The weights sum to 4, so 4000 draws should give about 1000 and 3000. The margin of 150 is over
// five standard deviations (about 27), so chance alone hardly ever fails this.
TEST_F(TalentGrowPickTest, PicksFollowTheWeightsAndNeverDrawAWeightOfZero) {
  auto list = List({1, 0, 3});
  std::map<ETalentGrowType, int> drawn;
  for (int i = 0; i < 4000; ++i) ++drawn[TalentGrowWeight::PickWeighted(list)];
  EXPECT_EQ(drawn.count(Growth(2)), 0u);
  EXPECT_EQ(drawn.count(Growth(0)), 0u);
  EXPECT_NEAR(drawn[Growth(1)], 1000, 150);
  EXPECT_NEAR(drawn[Growth(3)], 3000, 150);
}

// The first pick fills the widths and later ones reuse them, so weights must be final before the
// first draw.
TEST_F(TalentGrowPickTest, ALaterPickKeepsTheWidthsOfTheFirst) {
  auto list = List({1, 1, 2});
  TalentGrowWeight::PickWeighted(list);
  list[0].m_fWeight = 100.f;  // too late: the widths stay
  for (int i = 0; i < 200; ++i) TalentGrowWeight::PickWeighted(list);
  EXPECT_FLOAT_EQ(list[0].m_fWidth, 1.f);
  EXPECT_FLOAT_EQ(list[2].m_fWidth, 4.f);
}

TEST_F(TalentGrowPickTest, ACharacterWhoseListNoBuilderFilledGetsGrowthTypeZero) {
  hw::StaticInfo::m_pTalentGrowWeightList.clear();
  hw::CharacterInitial record;
  record.m_byTalentTypeIndex = 3;
  EXPECT_TRUE(hw::StaticInfo::TalentGrowWeightsAt(3).empty());
  EXPECT_EQ(hw::PickTalentGrowType(record), Growth(0));

  hw::StaticInfo::m_pTalentGrowWeightList = {List({1}), List({0, 5})};
  // The index counts from 0, so 1 means the second list, where only type 2 has a weight.
  record.m_byTalentTypeIndex = 1;
  EXPECT_EQ(hw::PickTalentGrowType(record), Growth(2));
  record.m_byTalentTypeIndex = 2;
  EXPECT_EQ(hw::PickTalentGrowType(record), Growth(0)) << "one past the last list";
  hw::StaticInfo::m_pTalentGrowWeightList.clear();
}

}  // namespace

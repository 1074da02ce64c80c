/*
 * Tests enum helpers that build on declared names and on the unsigned order of values. Parsing and
 * stepping treat bad input differently: an unknown name gives nullopt and a log line, while an
 * undeclared value steps to the first declared one. Base values rest on the underscore rule that
 * SplitName shows on plain text.
 */
#include "foundation/game_util_enums.h"

#include <gtest/gtest.h>

#include "foundation/ladder_rank_fixture.h"
#include "log_capture.h"

namespace {

using testing_support::TestKind;
using testing_support::TestRank;
namespace GameUtil = hw::GameUtil;

TEST(GameUtilEnums, ParsingAnUndeclaredNameAnswersNotFoundWithALogLine) {
  testing_support::LogCapture log;
  EXPECT_EQ(GameUtil::ParseEnum<TestRank>("Wood"), std::nullopt);
  EXPECT_TRUE(log.Contains("TestRank has no value named 'Wood'"));
}

TEST(GameUtilEnums, ParsingAnEmptyTextGivesNone) {
  // Empty text counts as "no value" and gives None, unlike hw::EnumFromName, which answers nullopt
  // for it.
  EXPECT_EQ(GameUtil::ParseEnum<TestRank>(""), TestRank::None);
  EXPECT_EQ(GameUtil::ParseEnum<TestRank>("Master"), TestRank::Master);
}

TEST(GameUtilEnums, IndexAndNextFollowTheUnsignedOrder) {
  struct Case {
    TestRank value;
    int index;
    TestRank next;
  };
  // Next is the value one index further: Challenger at 6 leads to None at 7, and index -1 of an
  // undeclared value leads to index 0, Bronze.
  const Case cases[] = {
      {TestRank::Bronze, 0, TestRank::Silver},
      {TestRank::Master, 5, TestRank::Challenger},
      {TestRank::Challenger, 6, TestRank::None},  // None sorts last
      {TestRank::None, 7, TestRank::None},        // the last value gives itself
      {static_cast<TestRank>(5), -1, TestRank::Bronze},  // undeclared: the first value
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtil::EnumIndexOf(c.value), c.index) << static_cast<int>(c.value);
    EXPECT_EQ(GameUtil::NextEnumValue(c.value), c.next) << static_cast<int>(c.value);
  }
}

TEST(GameUtilEnums, TheBaseValueOfAGradedNameIsTheValueBeforeTheUnderscore) {
  // Spear_Red has exactly two parts, so its first part, Spear, names the base. Three parts do not
  // count as a graded name.
  EXPECT_EQ(GameUtil::BaseEnumValue(TestKind::Spear_Red), TestKind::Spear);
  EXPECT_EQ(GameUtil::BaseEnumValue(TestKind::Spear), TestKind::Spear);
  EXPECT_EQ(GameUtil::BaseEnumValue(TestKind::Rock), TestKind::Rock);
  EXPECT_EQ(GameUtil::BaseEnumValue(TestKind::Two_Under_Scores), TestKind::Two_Under_Scores)
      << "a name with two underscores is its own base";
  testing_support::LogCapture log;
  EXPECT_EQ(GameUtil::BaseEnumValue(static_cast<TestKind>(200)), TestKind::None) << "undeclared: the zero value";
}

TEST(GameUtilEnums, SplittingCountsEveryUnderscore) {
  struct Case {
    const char* name;
    int count;
    const char* first;
    const char* second;
  };
  // The count is underscores plus one, even for empty text, but only two parts are kept: "A_B_C"
  // counts 3 and its "C" is in neither field. Callers need the count to notice that.
  const Case cases[] = {{"Spear", 1, "Spear", ""}, {"Spear_Blue", 2, "Spear", "Blue"}, {"A_B_C", 3, "A", "B"},
                        {"_x", 2, "", "x"},        {"", 1, "", ""}};
  for (const Case& c : cases) {
    const GameUtil::NameSplit s = GameUtil::SplitName(c.name);
    EXPECT_EQ(s.count, c.count) << c.name;
    EXPECT_EQ(s.first, c.first) << c.name;
    EXPECT_EQ(s.second, c.second) << c.name;
  }
}

}  // namespace

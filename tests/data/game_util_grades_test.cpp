/*
 * Checks how grades are read from and written into enumerator names. A name with a single
 * underscore is split into base and grade, a level or step picks another grade, and the joined
 * name is looked up again in the enumeration. The white grade is written without a suffix, so the
 * bare base name stands for level 1. The helpers differ in their answer when the wanted name does
 * not exist: None with a log line, the unchanged input, or an empty optional.
 */
#include "data/game_util_grades.h"

#include <gtest/gtest.h>

#include "data/enums/magics.h"
#include "foundation/ladder_rank_fixture.h"
#include "log_capture.h"

namespace {

using hw::EGrade;
using hw::EItemType;
namespace GameUtil = hw::GameUtil;

TEST(GameUtilGrades, TheGradeOfANameIsItsSuffix) {
  struct Case {
    const char* name;
    EGrade grade;
  };
  // A suffix counts only when the name has exactly one underscore. Spear_Blue_Red therefore reads
  // as White rather than Red, just like a name without any suffix.
  const Case cases[] = {{"Spear_Blue", EGrade::Blue}, {"Spear", EGrade::White}, {"Spear_Blue_Red", EGrade::White},
                        {"Spear_Gray", EGrade::Gray}};
  for (const Case& c : cases) EXPECT_EQ(GameUtil::GradeOfName(c.name), c.grade) << c.name;
  testing_support::LogCapture log;
  // One underscore with an unknown suffix is the failing case: it answers None and logs, instead
  // of falling back to White.
  EXPECT_EQ(GameUtil::GradeOfName("Spear_Shiny"), EGrade::None);
  EXPECT_TRUE(log.Contains("EGrade has no value named 'Shiny'"));
}

TEST(GameUtilGrades, TheBaseNameIsThePartBeforeASingleUnderscore) {
  EXPECT_EQ(GameUtil::BaseNameOf("Spear_Blue"), "Spear");
  EXPECT_EQ(GameUtil::BaseNameOf("Spear"), "Spear");
  // With two underscores the name stays whole, in step with GradeOfName, which sees no grade in
  // it.
  EXPECT_EQ(GameUtil::BaseNameOf("A_B_C"), "A_B_C");
}

TEST(GameUtilGrades, AGradeLevelNamesTheKindOfThatGrade) {
  struct Case {
    EItemType base;
    int level;
    EItemType kind;
  };
  // Levels run from 0 for Gray through 1 for the bare name up to 6 for Yellow. Bow needs the
  // lookup by name: it is 1 and Bow_Gray is 48 in the enumeration, so adding the level to a value
  // would land on the wrong kind.
  const Case cases[] = {{EItemType::Spear, 1, EItemType::Spear},       {EItemType::Spear, 0, EItemType::Spear_Gray},
                        {EItemType::Spear, 2, EItemType::Spear_Green}, {EItemType::Spear, 6, EItemType::Spear_Yellow},
                        {EItemType::Bow, 1, EItemType::Bow},           {EItemType::Bow, 0, EItemType::Bow_Gray},
                        {EItemType::VSS, 5, EItemType::VSS_Red}};
  for (const Case& c : cases) EXPECT_EQ(GameUtil::ItemTypeOfLevel(c.base, c.level), c.kind) << hw::EnumName(c.kind);
}

TEST(GameUtilGrades, AGradeLevelNamesTheMagicOfThatGradeWhoseBaseIsTheWhiteMember) {
  using hw::EMagicType;
  EXPECT_EQ(GameUtil::MagicTypeOfLevel(EMagicType::DashMove, 0), EMagicType::DashMove_Gray);
  EXPECT_EQ(GameUtil::MagicTypeOfLevel(EMagicType::DashMove, 1), EMagicType::DashMove);
  EXPECT_EQ(GameUtil::MagicTypeOfLevel(EMagicType::BloodFrenzy, 6), EMagicType::BloodFrenzy_Yellow);
  EXPECT_EQ(GameUtil::BaseEnumValue(EMagicType::HealCircle_Red), EMagicType::HealCircle);
  // A name without a grade suffix is its own base.
  EXPECT_EQ(GameUtil::BaseEnumValue(EMagicType::SkillE3), EMagicType::SkillE3);
}

TEST(GameUtilGrades, AGradeThatDoesNotExistAnswersNoneWithALogLine) {
  testing_support::LogCapture log;
  EXPECT_EQ(GameUtil::ItemTypeOfLevel(EItemType::AmmoArrow, 3), EItemType::None);
  // Spear does have grades, but 9 is past the last level, 6. It takes the same path as a type
  // without grades.
  EXPECT_EQ(GameUtil::ItemTypeOfLevel(EItemType::Spear, 9), EItemType::None);
  EXPECT_EQ(GameUtil::NextQualityItemType(EItemType::AmmoArrow), EItemType::None);
  EXPECT_EQ(GameUtil::LowerGradeItemType(EItemType::AmmoArrow), EItemType::None);
  // Each of the four calls logs exactly one line, so a helper that reports the same failure twice
  // would break this.
  EXPECT_EQ(log.lines.size(), 4u);
}

TEST(GameUtilGrades, SteppingUpAndDownMovesOneGradeAndStopsAtTheEnds) {
  struct Case {
    EItemType from;
    EItemType up;
    EItemType down;
  };
  // At the ends a step returns the input: Gray has nothing below it and Yellow nothing above. That
  // is unlike AmmoArrow in the test before, which has no grades at all and gives None.
  const Case cases[] = {
      {EItemType::Spear, EItemType::Spear_Green, EItemType::Spear_Gray},
      {EItemType::Spear_Gray, EItemType::Spear, EItemType::Spear_Gray},
      {EItemType::Spear_Green, EItemType::Spear_Blue, EItemType::Spear},
      {EItemType::Spear_Blue, EItemType::Spear_Purple, EItemType::Spear_Green},
      {EItemType::Spear_Red, EItemType::Spear_Yellow, EItemType::Spear_Purple},
      {EItemType::Spear_Yellow, EItemType::Spear_Yellow, EItemType::Spear_Red},
      {EItemType::Bow_Gray, EItemType::Bow, EItemType::Bow_Gray},
      {EItemType::Bow, EItemType::Bow_Green, EItemType::Bow_Gray},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtil::NextQualityItemType(c.from), c.up) << hw::EnumName(c.from);
    EXPECT_EQ(GameUtil::LowerGradeItemType(c.from), c.down) << hw::EnumName(c.from);
  }
}

TEST(GameUtilGrades, WithAGradeGivesThatGradeOfTheSameBaseOrTheInput) {
  struct Case {
    EItemType type;
    EGrade grade;
    EItemType result;
  };
  // Unlike ItemTypeOfLevel, this helper falls back to its input, so a caller cannot tell a missing
  // grade from one that was already set. Asking for the grade None also returns the input.
  const Case cases[] = {
      {EItemType::Spear_Blue, EGrade::White, EItemType::Spear},
      {EItemType::Spear, EGrade::Purple, EItemType::Spear_Purple},
      {EItemType::Spear_Gray, EGrade::Yellow, EItemType::Spear_Yellow},
      {EItemType::AmmoArrow, EGrade::Blue, EItemType::AmmoArrow},  // no such name: the input
      {EItemType::Spear_Red, EGrade::None, EItemType::Spear_Red},
  };
  for (const Case& c : cases) EXPECT_EQ(GameUtil::ItemTypeWithGrade(c.type, c.grade), c.result) << hw::EnumName(c.type);
}

TEST(GameUtilGrades, TheCharacterFormsLookNamesUpInAnyCaseAndKeepTheInputWhenNoGradeExists) {
  using testing_support::TestKind;
  using namespace GameUtil::grade_detail;
  // StepGrade reports a missing grade as an empty optional, and value_or puts the input in its
  // place. The same expression covers both directions for a kind without grades.
  EXPECT_EQ(StepGrade(TestKind::Rock, +1, Lookup::IgnoreCase).value_or(TestKind::Rock), TestKind::Rock);
  EXPECT_EQ(StepGrade(TestKind::Rock, -1, Lookup::IgnoreCase).value_or(TestKind::Rock), TestKind::Rock);
  EXPECT_EQ(StepGrade(TestKind::Spear, +1, Lookup::IgnoreCase), TestKind::Spear_Green);
  EXPECT_EQ(StepGrade(TestKind::Spear_Green, -1, Lookup::IgnoreCase), TestKind::Spear);
  // Club and club_Green differ in the case of their first letter, so the joined name Club_Green is
  // found only when case is ignored. The exact lookup below gives an empty result.
  EXPECT_EQ(StepGrade(TestKind::Club, +1, Lookup::IgnoreCase), TestKind::club_Green) << "the name is found in any case";
  EXPECT_EQ(StepGrade(TestKind::Club, +1, Lookup::ExactCase), std::nullopt);
}

}  // namespace

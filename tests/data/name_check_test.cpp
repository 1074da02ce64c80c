/*
 * Checks that the names used by the static tables parse, and that a bad name is collected as a
 * message instead of ending the check.
 */
#include "data/name_check.h"

#include <gtest/gtest.h>

#include "data/enums/item_types.h"
#include "data/static_info_fixture.h"

namespace {

class NameCheckTest : public testing_support::StaticInfoTest {};

TEST_F(NameCheckTest, EveryNameTheTablesUseParses) {
  const auto problems = hw::CheckTableNames();
  for (const auto& p : problems) ADD_FAILURE() << p;
  EXPECT_TRUE(problems.empty());
}

TEST_F(NameCheckTest, AnUndeclaredNameIsReported) {
  std::vector<std::string> problems;
  static constexpr std::string_view kNames[] = {"Spear_Blue", "Spear_Shiny", "None"};
  hw::CheckNamesParse<hw::EItemType>(kNames, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "EItemType has no value named 'Spear_Shiny'");
}

TEST_F(NameCheckTest, AnUnnamedLayerIsReported) {
  // With the layers reset, the tables' layer names no longer resolve, so the 18 below depends on
  // the tables' content.
  eng::Layers::ResetForTests();
  const auto problems = hw::CheckTableNames();
  EXPECT_EQ(problems.size(), 18u);
}

}  // namespace

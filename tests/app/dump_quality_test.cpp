/*
 * Checks the quality dump both ways it can be asked: as the whole table, an array running from
 * level 4 down to level -2, and as the single column that a requested level resolves to.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"

namespace app {
namespace {

using testing_support::RunCli;

TEST(DumpQuality, PrintsTheSevenColumnsFromTheHighestLevelDown) {
  const auto result = RunCli({"dump", "quality"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto j = nlohmann::json::parse(result.out);
  ASSERT_EQ(j.size(), 7u);
  EXPECT_EQ(j[0]["level"], 4);
  EXPECT_EQ(j[0]["msaaSamples"], 4);
  EXPECT_EQ(j[0]["shadowDistance"], 150.0);
  EXPECT_EQ(j[6]["level"], -2);
  EXPECT_EQ(j[6]["simpleShader"], true);
  EXPECT_EQ(j[6]["maximumDeltaTime"], 0.6666666);
}

TEST(DumpQuality, ALevelBeyondTheTableShowsTheColumnItUses) {
  // Levels past either end are clamped: 9 gives column 4, -7 gives -2, and 1 is in the table and
  // gives itself. The first pair spells out the type that the other braces take.
  for (const auto& [level, column] : {std::pair{"9", 4}, {"-7", -2}, {"1", 1}}) {
    const auto result = RunCli({"dump", "quality", "--level", level});
    ASSERT_EQ(result.code, kOk) << result.err;
    EXPECT_EQ(nlohmann::json::parse(result.out)["level"], column) << level;
  }
  // A word where a number is expected is refused, not read as a level.
  EXPECT_EQ(RunCli({"dump", "quality", "--level", "high"}).code, kBadInput);
}

}  // namespace
}  // namespace app

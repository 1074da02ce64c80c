// `harlowin dump transitions`: the characters' transition table from the content's controllers.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"
#include "temp_dir.h"

namespace app {
namespace {

// The table is nested: the outer key is the state being left, the inner key the target, and the
// value the trigger that leads there.
TEST(DumpTransitions, PrintsFromStateToTargetStateToTriggerName) {
  const testing_support::CliOutcome result = testing_support::RunCli({"dump", "transitions"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto table = nlohmann::json::parse(result.out);
  EXPECT_EQ(table["Idle"]["SkillD"], "IdleToSkillD");
  EXPECT_EQ(table["Idle"]["Roll"], "IdleToRoll");
  EXPECT_EQ(table["SkillD"]["SkillE"], "SkillDToSkillE");
  EXPECT_EQ(table["BeHit"]["Idle"], "BeHitToIdle");
  // The hit comes from any state: it is no row of the table.
  EXPECT_FALSE(table.contains("AnyState"));
  EXPECT_FALSE(table["Idle"].contains("BeHit"));
  // Checks the naming rule on the whole table: from SkillD to SkillE the trigger must read
  // SkillDToSkillE.
  for (const auto& [from, targets] : table.items())
    for (const auto& [to, trigger] : targets.items()) EXPECT_EQ(trigger, from + "To" + to);
}

// The file is well-formed JSON with a number under parameters, so it is its content that gets
// refused and not its syntax.
TEST(DumpTransitions, ABadControllerFileStopsTheDumpNamingIt) {
  testing_support::TempDir dir;
  const std::filesystem::path folder = dir.path() / "assets" / "Animator";
  std::filesystem::create_directories(folder);
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before the dump reads it.
  std::ofstream(folder / "Broken.json") << R"({"kind": "animator controller", "parameters": 3})";
  const testing_support::CliOutcome result = testing_support::RunCli({"dump", "transitions", "--content", dir.path().string()});
  EXPECT_EQ(result.code, kBadInput);
  // The message names the controller by folder and name, so the search leaves out the extension.
  EXPECT_NE(result.err.find("Animator/Broken"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace app

// `harlowin dump trees`: the task classes and the tree files as JSON.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"
#include "temp_dir.h"

namespace app {
namespace {

using Outcome = testing_support::CliOutcome;
using testing_support::RunCli;

TEST(DumpTrees, ListsTheTaskClassesWithTheirKindsAndParameterTypes) {
  const Outcome result = RunCli({"dump", "trees"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto out = nlohmann::json::parse(result.out);
  const auto& tasks = out["tasks"];
  for (const char* name : {"Sequence", "Selector", "Parallel"}) EXPECT_EQ(tasks[name]["kind"], "composite") << name;
  for (const char* name : {"Inverter", "ReturnSuccess", "ReturnFailure", "Repeater", "UntilFailure"})
    EXPECT_EQ(tasks[name]["kind"], "decorator") << name;
  EXPECT_EQ(tasks["Wait"], nlohmann::json::parse(R"({"kind": "action", "params": {"waitTime": "float"}})"));
  EXPECT_EQ(tasks["Repeater"]["params"],
            nlohmann::json::parse(R"({"count": "int", "repeatForever": "bool", "endOnFailure": "bool"})"));
  EXPECT_EQ(out["trees"]["BehaviorTree/Sample"]["root"]["children"][1]["task"], "Repeater");
}

TEST(DumpTrees, ListsTheGamesOwnTasksWithTheirParameters) {
  const Outcome result = RunCli({"dump", "trees"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto tasks = nlohmann::json::parse(result.out)["tasks"];
  EXPECT_EQ(tasks["WaitByAILevel"], nlohmann::json::parse(R"({"kind": "action", "params": {"m_fWaitTime": "float"}})"));
  EXPECT_EQ(tasks["AILevelConvertToValue"]["params"]["AILevel"], "shared float");
  EXPECT_EQ(tasks["TimeInterrupt"]["params"]["m_pIsTimeInterrupt"], "task list");
  EXPECT_EQ(tasks["IsInterruptFailureToSuccess"]["kind"], "conditional");
  for (const char* name : {"BaseAction", "Idle", "Running", "Success", "Failure", "BehaviorRunning"})
    EXPECT_EQ(tasks[name]["kind"], "action") << name;
}

TEST(DumpTrees, PrintsOneTreeByItsKeyInItsFileForm) {
  const Outcome result = RunCli({"dump", "trees", "--key", "BehaviorTree/Sample"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto trees = nlohmann::json::parse(result.out)["trees"];
  ASSERT_EQ(trees.size(), 1u);
  const auto& tree = trees["BehaviorTree/Sample"];
  EXPECT_EQ(tree["kind"], "BehaviorTree");
  EXPECT_EQ(tree["variables"][0], nlohmann::json::parse(R"({"name": "Alert", "type": "bool", "value": false})"));
  EXPECT_EQ(tree["root"]["abort"], "None");
  EXPECT_EQ(tree["root"]["children"][0]["params"]["waitTime"], 0.5);
}

TEST(DumpTrees, ABadOrMissingTreeExitsWithTwoNamingIt) {
  testing_support::TempDir dir;
  dir.Write("assets/BehaviorTree/Broken.json",
            R"({"kind": "BehaviorTree", "format": 1, "root": {"task": "Sequence", "id": 1,
                "children": [{"task": "Wiat", "id": 5}]}})");
  const Outcome bad = RunCli({"dump", "trees", "--content", dir.path().string()});
  EXPECT_EQ(bad.code, kBadInput);
  EXPECT_NE(bad.err.find("Broken.json: node 5: unknown task class 'Wiat'"), std::string::npos) << bad.err;
  EXPECT_TRUE(bad.out.empty());

  const Outcome missing = RunCli({"dump", "trees", "--key", "BehaviorTree/Nobody"});
  EXPECT_EQ(missing.code, kBadInput);
  EXPECT_NE(missing.err.find("BehaviorTree/Nobody: no tree file"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace app

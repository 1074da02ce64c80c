#include "app/cli.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "scenario_run.h"

namespace {

using Outcome = app_testing::ScenarioOutcome;

Outcome RunScenario(std::vector<std::string> args) { return app_testing::RunScenarioVerb("lifecycle", std::move(args)); }

TEST(ScenarioLifecycle, EveryTypeIsSpawnedDiesWithItsBodyIsCollectedAndReused) {
  const Outcome o = RunScenario({"--kill-at", "1", "--respawn", "--seconds", "12"});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  std::map<int, std::string> typeOf;
  for (const auto& c : o.json["characters"]) typeOf[c["id"].get<int>()] = c["type"].get<std::string>();
  std::map<std::string, std::set<std::string>> seen;  // type -> events
  std::set<std::string> bodies;
  int reused = 0;
  for (const auto& e : o.json["events"]) {
    const std::string type = typeOf[e["id"].get<int>()];
    seen[type].insert(e["event"].get<std::string>());
    if (e["event"] == "died") bodies.insert(e["body"].get<std::string>());
    if (e["event"] == "spawned" && e["reused"].get<bool>()) ++reused;
  }
  EXPECT_GE(seen.size(), 15u);
  for (const auto& [type, events] : seen)
    EXPECT_EQ(events, (std::set<std::string>{"spawned", "died", "collected"})) << type;
  EXPECT_EQ(bodies, std::set<std::string>{"ragdoll"}) << "seen, at 30 frames a second";
  EXPECT_GE(reused, 15);
  for (const auto& [path, pool] : o.json["pools"].items()) EXPECT_GE(pool["made"].get<int>(), 1) << path;
  const auto& first = o.json["characters"][0];
  for (const char* key : {"id", "type", "team", "isAi", "localPlayer", "collectState", "health", "maxHealth", "stamina",
                          "maxSpeed", "slots", "visible", "cameraSqrDistance", "tree", "animator", "puppet"})
    EXPECT_TRUE(first.contains(key)) << key;
}

TEST(ScenarioLifecycle, UnseenDeathsLeaveNoBodyAndSlowFramesPlayTheAnimation) {
  Outcome o = RunScenario({"--spawn", "Zombie:TeamB@0,-40", "--spawn", "Soldier@0,8", "--kill-at", "0.5",
                           "--seconds", "1", "--delta", "0.05"});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  std::vector<std::string> bodies;
  for (const auto& e : o.json["events"])
    if (e["event"] == "died") bodies.push_back(e["body"].get<std::string>());
  EXPECT_EQ(bodies, (std::vector<std::string>{"none", "animation"}));
  EXPECT_EQ(o.json["characters"][0]["team"], "TeamB");
}

TEST(ScenarioLifecycle, ThePlayerIsNoAICharacterAndHasNoTree) {
  const Outcome o = RunScenario({"--player", "Soldier@0,3", "--spawn", "KnightTeamA", "--seconds", "0.5"});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  const auto& player = o.json["characters"][0];
  EXPECT_TRUE(player["localPlayer"].get<bool>());
  EXPECT_FALSE(player["isAi"].get<bool>());
  EXPECT_TRUE(player["tree"].is_null());
  EXPECT_EQ(o.json["characters"][1]["tree"], "BehaviorTree/Knight");
}

TEST(ScenarioLifecycle, EachLayersStateIsShownByItsCharacterStateName) {
  const Outcome o = RunScenario({"--spawn", "KnightTeamA", "--spawn", "Horse", "--seconds", "0.5"});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  for (const auto& c : o.json["characters"])
    EXPECT_EQ(c["states"], nlohmann::json::parse(R"(["Idle", "Idle", "Idle", "Idle"])")) << c["type"];
}

TEST(ScenarioLifecycle, BadNamesAndPositionsExitWithTwo) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--spawn", "Dragon"},
                                               {"--spawn", "Soldier@1"},
                                               {"--spawn", "Soldier:Red"},
                                               {"--spawn", "TrialItem"},
                                               {"--player", "Soldier:TeamB"},
                                               {"--delta", "5"}})
    EXPECT_EQ(RunScenario(args).code, app::kBadInput) << args[0] << " " << args[1];
}

}  // namespace

// The role scenario: the player walks and runs on the stick, a computer role goes round the wall,
// buttons change the role, and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_cli_fixture.h"

namespace {

using nlohmann::json;

json RunRole(std::vector<std::string> args, int& code) {
  args.insert(args.begin(), {"scenario", "role", "--log", "off"});
  const testing_support::CliOutcome o = testing_support::RunCli(args);
  code = o.code;
  return o.code == 0 ? json::parse(o.out) : json();
}

TEST(ScenarioRole, TheStickWalksAndRunsThePlayerForwardAtItsCappedSpeed) {
  int code = -1;
  const json j = RunRole({"--stick", "0,1@0-4", "--seconds", "4"}, code);
  ASSERT_EQ(code, 0);
  const json& player = j["roles"][0];
  EXPECT_TRUE(player["run"].get<bool>());
  // Empty hands: 0.65 of the maximum speed, 1.3 times that running.
  EXPECT_NEAR(player["speed"].get<float>(), 0.65f * 1.3f * 5.f, 0.05f);
  EXPECT_GT(player["position"][2].get<float>(), 10.f);
  EXPECT_NEAR(player["position"][0].get<float>(), 0.f, 0.1f);
}

TEST(ScenarioRole, AComputerRoleComesRoundTheWall) {
  int code = -1;
  const json j = RunRole({"--ai", "Soldier@0,10", "--to", "0,30", "--seconds", "20"}, code);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(j["roles"].size(), 2u);
  const json& ai = j["roles"][1];
  EXPECT_NEAR(ai["position"][0].get<float>(), 0.f, 1.5f);
  EXPECT_NEAR(ai["position"][2].get<float>(), 30.f, 1.5f);
}

TEST(ScenarioRole, ACrouchPressSlowsTheWalk) {
  int code = -1;
  const json j = RunRole({"--stick", "0,1@0-2", "--press", "E@0.5", "--seconds", "2"}, code);
  ASSERT_EQ(code, 0);
  const json& player = j["roles"][0];
  EXPECT_TRUE(player["crouch"].get<bool>());
  EXPECT_FALSE(player["run"].get<bool>());
  EXPECT_NEAR(player["speed"].get<float>(), 0.65f * 0.7f * 5.f, 0.05f);
}

TEST(ScenarioRole, RefusesUnknownLettersTypesAndMalformedTimes) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--press", "F@1"}, {"--press", "A"}, {"--hold", "A@2-1"}, {"--type", "Nobody"},
           {"--ai", "Soldier@1"}, {"--stick", "1@0-1"}, {"--to", "x,1"}}) {
    int code = -1;
    RunRole(args, code);
    EXPECT_EQ(code, 2) << args[0] << " " << args[1];
  }
}

}  // namespace

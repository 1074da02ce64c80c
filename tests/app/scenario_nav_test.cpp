// The nav scenario: agents round the sandbox's wall, down its platform's link, and its refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_cli_fixture.h"

namespace {

using nlohmann::json;

// Puts the scenario's fixed words before the caller's flags and hands the exit code back through
// code. A failed run gives a null JSON, so callers check code before they index the result.
json RunNav(std::vector<std::string> args, int& code) {
  args.insert(args.begin(), {"scenario", "nav", "--log", "off"});
  const testing_support::CliOutcome o = testing_support::RunCli(args);
  code = o.code;
  return o.code == 0 ? json::parse(o.out) : json();
}

// Whether a leg between two corners passes over the wall's footprint (x -5..5, z 19.5..20.5).
bool CrossesTheWall(const json& a, const json& b) {
  const float ax = a[0].get<float>(), az = a[2].get<float>(), bx = b[0].get<float>(), bz = b[2].get<float>();
  // Tests 101 evenly spaced points, both ends included. On a 20 m leg they lie 0.2 m apart, so a
  // straight pass over the 1 m deep footprint is hit several times. The bounds are strict: a leg
  // that runs along the edge does not count as crossing.
  for (int i = 0; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100.f;
    const float x = ax + (bx - ax) * t, z = az + (bz - az) * t;
    if (std::abs(x) < 5.f && std::abs(z - 20.f) < 0.5f) return true;
  }
  return false;
}

TEST(ScenarioNav, AnAgentGoesRoundTheWall) {
  int code = -1;
  const json j = RunNav({"--from", "0,10", "--to", "0,30"}, code);
  ASSERT_EQ(code, 0);
  EXPECT_GT(j["mesh"]["tiles"].get<int>(), 0);
  EXPECT_GT(j["mesh"]["polygons"].get<int>(), 0);
  ASSERT_EQ(j["agents"].size(), 1u);
  const json& a = j["agents"][0];
  EXPECT_TRUE(a["arrived"].get<bool>());
  // 20 / 3.5 is about 5.71 s, the time of the straight line at 3.5 m a second.
  EXPECT_GT(a["t"].get<float>(), 20.f / 3.5f) << "the way round is longer than the 20 m straight one";
  EXPECT_TRUE(a["links"].empty());
  const json& corners = a["corners"];
  // Two corners would be a start and an end joined by one straight leg, so a detour needs at least
  // a third.
  ASSERT_GT(corners.size(), 2u);
  EXPECT_NEAR(corners[0][2].get<float>(), 10.f, 1e-3f);
  EXPECT_NEAR(corners[corners.size() - 1][2].get<float>(), 30.f, 1e-3f);
  for (std::size_t i = 1; i < corners.size(); ++i) EXPECT_FALSE(CrossesTheWall(corners[i - 1], corners[i])) << i;
}

TEST(ScenarioNav, AgentsOnThePlatformTakeItsLinkDown) {
  int code = -1;
  const json j = RunNav({"--from", "0,-30", "--to", "0,-10", "--agents", "3"}, code);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(j["agents"].size(), 3u);
  // The flag gives x and z alone; the height at index 1 is filled in by the run.
  EXPECT_NEAR(j["from"][1].get<float>(), 2.f, 1e-3f) << "on the platform's top";
  for (const json& a : j["agents"]) {
    EXPECT_TRUE(a["arrived"].get<bool>());
    ASSERT_EQ(a["links"].size(), 1u);
    const json& link = a["links"][0];
    EXPECT_EQ(link["area"].get<int>(), 29);
    EXPECT_NEAR(link["start"][1].get<float>(), 2.f, 0.15f);
    // From here to the end point the link runs 2.5 m along z and 2 m down.
    EXPECT_NEAR(link["start"][2].get<float>(), -27.5f, 0.05f) << "the platform's mesh edge";
    EXPECT_NEAR(link["end"][1].get<float>(), 0.f, 0.15f);
    EXPECT_NEAR(link["end"][2].get<float>(), -25.f, 1e-3f);
    EXPECT_NEAR(a["position"][2].get<float>(), -10.f, 0.02f);
  }
}

TEST(ScenarioNav, AnAgentWithNoWayArrivesNowhere) {
  // Up the one-way link: the path ends at the platform's foot.
  int code = -1;
  // The time limit matters here, since the agent never arrives to end the wait.
  const json j = RunNav({"--from", "0,-10", "--to", "0,-30", "--seconds", "10"}, code);
  ASSERT_EQ(code, 0);
  const json& a = j["agents"][0];
  EXPECT_FALSE(a["arrived"].get<bool>());
  EXPECT_TRUE(a["t"].is_null());
  EXPECT_TRUE(a["links"].empty());
  EXPECT_NEAR(a["position"][1].get<float>(), 0.f, 0.15f);
}

TEST(ScenarioNav, RefusesNumbersThatAreNotFiniteDecimals) {
  // Entries are a flag and its value, which the failure message prints. Besides values that are
  // not finite decimals, the list holds a lone coordinate, zero agents, a fraction of an agent and
  // a negative time.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--from", "nan,0"}, {"--from", "1"}, {"--to", "1,inf"},
                                             {"--to", "0x10,0"}, {"--agents", "0"}, {"--agents", "1.5"},
                                             {"--seconds", "-1"}}) {
    int code = -1;
    RunNav(args, code);
    EXPECT_EQ(code, 2) << args[0] << " " << args[1];
  }
}

}  // namespace

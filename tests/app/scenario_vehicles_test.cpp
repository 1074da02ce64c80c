// The tank, helicopter and traffic scenarios through the runner: each ends ok, the rifle comes
// back, the helicopter's lift rises with D, pushes down with E, thrusts while it turns right and
// holds no thrust with the stick released; the road's cars change mode and jump.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "run_cli_fixture.h"

namespace {

using testing_support::RunScenario;

TEST(VehicleScenarios, TheTankFiresItsCannonAndGivesTheRifleBack) {
  const nlohmann::json j = RunScenario("tank");
  ASSERT_TRUE(j.value("ok", false)) << j.value("failed", std::string());
  bool fired = false;
  for (const auto& e : j["events"]) {
    if (e["event"] == "DriverEnter") {
      EXPECT_EQ(e["inHand"], "TankCannon");
    }
    if (e["event"] == "FireOnce") fired = true;
    if (e["event"] == "DriverExit") {
      EXPECT_EQ(e["inHand"], "AK47");
    }
  }
  EXPECT_TRUE(fired);
}

TEST(VehicleScenarios, TheHelicopterLiftsTurnsHoversAndComesDown) {
  const nlohmann::json j = RunScenario("helicopter");
  ASSERT_TRUE(j.value("ok", false)) << j.value("failed", std::string());
  int lifts = 0, yaws = 0;
  for (const auto& e : j["events"]) {
    if (e["event"] == "yaw") {
      ++yaws;
      EXPECT_GT(e["degrees"].get<float>(), 0.f) << "a target on the right turns it right";
    }
    if (e["event"] != "lift") continue;
    if (e["phase"] == "turn") {
      EXPECT_NE(e["force"][0].get<float>() * e["force"][0].get<float>() + e["force"][2].get<float>() * e["force"][2].get<float>(), 0.f)
          << "the pushed stick thrusts";
    }
    ++lifts;
    ASSERT_EQ(e["force"].size(), 3u);
    const float y = e["force"][1];
    if (e["phase"] == "takeOff" || e["phase"] == "hover") {
      EXPECT_EQ(y, 10.f) << e["phase"];
    }
    if (e["phase"] == "descend") {
      EXPECT_LT(y, -10.f);
    }
    if (e["phase"] == "landed") {
      EXPECT_EQ(y, 0.f);
    }
  }
  EXPECT_EQ(lifts, 5);
  EXPECT_EQ(yaws, 1);
}

TEST(VehicleScenarios, TheRoadsCarsTurnNearAndFarAndJumpBetweenTransmitPoints) {
  const nlohmann::json j = RunScenario("traffic");
  ASSERT_TRUE(j.value("ok", false)) << j.value("failed", std::string());
  int near = 0, far = 0, transmits = 0;
  for (const auto& e : j["events"]) {
    near += e["event"] == "near";
    far += e["event"] == "far";
    transmits += e["event"] == "transmit";
  }
  EXPECT_GT(near, 0);
  EXPECT_GT(far, 0);
  EXPECT_GT(transmits, 0);
  EXPECT_EQ(j["state"]["carNames"].size(), 4u);
  EXPECT_EQ(j["state"]["meshesBuilt"], 8);
}

}  // namespace

/*
 * Compares the whole vehicles dump with its expected text. Both sides are parsed as ordered JSON,
 * so spacing does not matter but the order of the vehicles and of their fields does.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"

namespace app {
namespace {

TEST(DumpVehicles, ShowsTheTankAndTheHelicopter) {
  const auto result = testing_support::RunCli({"dump", "vehicles", "--lang", "English"});
  ASSERT_EQ(result.code, kOk) << result.err;
  EXPECT_EQ(nlohmann::ordered_json::parse(result.out), nlohmann::ordered_json::parse(R"([
    {"m_eVehicleType": "Tank", "m_sName": "Tank", "m_fHealth": 900.0, "m_fSpeed": 30.0, "m_fMaxTorque": 100000.0},
    {"m_eVehicleType": "Helicopter", "m_sName": "Helicopter", "m_fHealth": 700.0, "m_fSpeed": 30.0,
     "m_fMaxTorque": 100000.0}])"));
}

}  // namespace
}  // namespace app

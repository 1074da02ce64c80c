// The vehicles of `dump map`: on the road map its four cars with their routes, the two combined
// meshes a name, and the vehicle generators that the map fields with their pick lists and what
// they spawned.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "run_cli_fixture.h"
#include "temp_dir.h"

namespace {

using testing_support::RunCli;

TEST(DumpTraffic, TheRoadMapsCarsRoutesMeshesAndGenerators) {
  testing_support::TempDir data;
  const auto r = RunCli({"dump", "map", "Road_16", "--log", "off", "--data-dir", data.path().string()});
  ASSERT_EQ(r.code, app::kOk) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);

  const nlohmann::json& cars = j["ambientVehicles"];
  ASSERT_EQ(cars.size(), 4u);
  for (const auto& car : cars) {
    SCOPED_TRACE(car["name"].get<std::string>());
    // Three cars drive the road's four points; the last was given none and drew two.
    const std::size_t points = car["name"] == "Pickup" ? 2u : 4u;
    ASSERT_EQ(car["route"].size(), points);
    EXPECT_LT(car["pointIndex"].get<std::size_t>(), points);
    EXPECT_TRUE(car["mode"] == "near" || car["mode"] == "far") << car["mode"];
  }
  // The first car's road: the far corners by road, then the two near corners, a transmit pair.
  const nlohmann::json& road = cars[0]["route"];
  EXPECT_FALSE(road[0]["m_bTransmit"].get<bool>());
  EXPECT_FALSE(road[1]["m_bTransmit"].get<bool>());
  EXPECT_TRUE(road[2]["m_bTransmit"].get<bool>());
  EXPECT_TRUE(road[3]["m_bTransmit"].get<bool>());
  EXPECT_EQ(j["m_pSimpleVehicleMeshDict"].size(), 8u);
  EXPECT_EQ(j["m_pAllVehiclePointList"].size(), 12u);

  const nlohmann::json& generators = j["vehicleGenerators"];
  ASSERT_EQ(generators.size(), 2u);
  EXPECT_EQ(generators[0]["m_pVehicleTypeList"], nlohmann::json::array({"Tank"}));
  EXPECT_EQ(generators[1]["m_pVehicleTypeList"], nlohmann::json::array({"Tank", "Helicopter", "Helicopter"}));
  for (const auto& g : generators) EXPECT_TRUE(g["m_bSingleton"].get<bool>());
}

// The round's opening choice stops game time until answered: the dump answers it, so its
// seconds are played seconds and the generators' first vehicles come.
TEST(DumpTraffic, TheGeneratorsSpawnWithinTheSecondsPlayed) {
  testing_support::TempDir data;
  const auto r = RunCli({"dump", "map", "DesertAssault_18", "--seconds", "8", "--log", "off", "--data-dir",
                         data.path().string()});
  ASSERT_EQ(r.code, app::kOk) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  std::size_t spawned = 0;
  for (const auto& g : j["vehicleGenerators"]) spawned += g["spawned"].get<std::size_t>();
  EXPECT_GE(spawned, 1u);
}

TEST(DumpTraffic, AMapWithoutTrafficOrTanksShowsNone) {
  testing_support::TempDir data;
  const auto r = RunCli({"dump", "map", "Toybox_17", "--log", "off", "--data-dir", data.path().string()});
  ASSERT_EQ(r.code, app::kOk) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_TRUE(j["ambientVehicles"].empty());
  EXPECT_TRUE(j["vehicleGenerators"].empty());
  EXPECT_TRUE(j["m_pSimpleVehicleMeshDict"].empty());
}

}  // namespace

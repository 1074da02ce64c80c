// The road map's background traffic at scale: 200 ambient cars of its four names, every one far
// from the player against every one near it, in one run. Far cars ride their agents on kinematic
// bodies with wheels and glass off; near ones are physical and steer by their wheels. A far frame
// should cost at most a quarter of a near one, and the cars should have built two combined
// meshes per name between them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/character.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "sandbox_stage.h"
#include "world/simple_vehicle.h"
#include "world/vehicle_point.h"

namespace {

constexpr int kCars = 200;
constexpr int kWarmFrames = 30;
constexpr int kFrames = 150;

// The road map's cars as its scene file holds them, without their own routes: here they draw
// two points of the ring the bench lays.
std::vector<nlohmann::json> RoadCars() {
  std::ifstream in(std::string(bench_support::ContentDir()) + "/scenes/Road_16.json");
  const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  std::vector<nlohmann::json> cars;
  if (scene.is_discarded()) return cars;
  for (const auto& object : scene["objects"])
    for (const auto& child : object.value("children", nlohmann::json::array()))
      if (child["name"] == "Traffic")
        for (nlohmann::json car : child["children"]) {
          nlohmann::json kept = nlohmann::json::array();
          for (auto& part : car["children"])
            if (!part["name"].get<std::string>().starts_with("Route")) kept.push_back(part);
          car["children"] = std::move(kept);
          for (auto& c : car["components"])
            if (c["type"] == "SimpleVehicle") c["m_pVehiclePointList"] = nlohmann::json::array();
          cars.push_back(std::move(car));
        }
  return cars;
}

// Cars on rows inside a disc of 29.5 m round the origin (leaving the player's spot there), the
// names in turn.
int PlaceCars(const std::vector<nlohmann::json>& cars) {
  int placed = 0;
  for (int row = -6; row <= 6 && placed < kCars; ++row)
    for (int col = -14; col <= 14 && placed < kCars; ++col) {
      const float x = 2.25f * static_cast<float>(col), z = 5.5f * static_cast<float>(row);
      const float d2 = x * x + z * z;
      if (d2 > 29.5f * 29.5f || d2 < 9.f) continue;
      const nlohmann::json& car = cars[static_cast<std::size_t>(placed) % cars.size()];
      eng::ContentError error;
      const auto tmpl = eng::ObjectTemplate::FromJson("Bench/" + car["name"].get<std::string>(), car, "bench", error);
      if (!tmpl || !tmpl->Instantiate({x, 0.f, z}, eng::Quaternion(1.f, 0.f, 0.f, 0.f))) return placed;
      ++placed;
    }
  return placed;
}

double MicrosPerFrame(hw::Sandbox& sandbox, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) sandbox.Step();
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / frames;
}

void BM_TrafficFarAgainstNear(benchmark::State& state) {
  bench_support::SandboxStage stage;
  hw::Sandbox& sandbox = *stage.sandbox;
  const std::vector<nlohmann::json> cars = RoadCars();
  if (cars.empty()) return state.SkipWithError("Road_16 carries no traffic");
  for (int i = 0; i < 8; ++i) {
    const float a = 0.785398f * static_cast<float>(i);
    eng::GameObject* o = sandbox.engine().CreateObject("VehiclePoint");
    o->transform().SetPosition({20.f * std::cos(a), 0.f, 20.f * std::sin(a)});
    o->AddComponent<hw::VehiclePoint>();
  }
  sandbox.Step();
  const std::int64_t before = eng::CombinedMeshesBuilt();
  const int placed = PlaceCars(cars);
  hw::Character* player = sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {90.f, 0.f, 90.f}, true);
  if (!player || placed < kCars) return state.SkipWithError("the cars or the player did not build");
  hw::Sandbox::Scripted(*player);
  double far = 0, near = 0;
  for (auto _ : state) {
    player->transform().SetPosition({90.f, 0.f, 90.f});
    for (int i = 0; i < kWarmFrames; ++i) sandbox.Step();
    far = MicrosPerFrame(sandbox, kFrames);
    player->transform().SetPosition({0.f, 0.f, 0.f});
    for (int i = 0; i < kWarmFrames; ++i) sandbox.Step();
    near = MicrosPerFrame(sandbox, kFrames);
  }
  std::set<std::string> names;
  for (const auto& car : cars) names.insert(car["name"].get<std::string>());
  state.counters["cars"] = placed;
  state.counters["far_us_per_frame"] = far;
  state.counters["near_us_per_frame"] = near;
  state.counters["far_over_near"] = near > 0 ? far / near : 0;
  state.counters["meshes_built"] = static_cast<double>(eng::CombinedMeshesBuilt() - before);
  state.counters["names"] = static_cast<double>(names.size());
}

BENCHMARK(BM_TrafficFarAgainstNear)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

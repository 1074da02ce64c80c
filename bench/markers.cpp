// A map full of scene points costs nothing per frame: 2,000 markers of every kind, once
// registered, against the same sandbox ground without them; the frames should be within 5 % of
// each other. The physics points carry trigger volumes, which the physics step syncs like any
// other collider; the third run leaves those volumes out to tell the markers' own cost from the
// colliders'.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "sandbox_stage.h"

namespace {

constexpr int kMarkers = 2000;
constexpr int kWarmFrames = 30;
constexpr int kFrames = 900;

const std::vector<std::string>& Kinds() {
  static const std::vector<std::string> kinds = {
      "TeamPoint",      "FirstPoint",      "LobbyPoint",   "AdvantagePoint",   "CoverPoint",
      "WildPoint",      "TransmitPoint",   "GeneratorPoint", "PhysicsPoint",   "PhysicsBlockPoint",
      "PathPoint",      "NavPoint",        "ElectricZonePoint", "DistanceActivePoint", "EventPoint",
      "SavePoint"};
  return kinds;
}

// The markers on a grid over the ground, in one group, the kinds in turn.
void PlaceMarkers(bool triggers) {
  nlohmann::json group = {{"name", "Markers"}, {"children", nlohmann::json::array()}};
  for (int i = 0; i < kMarkers; ++i) {
    const std::string& kind = Kinds()[static_cast<std::size_t>(i) % Kinds().size()];
    nlohmann::json components = nlohmann::json::array({{{"type", kind}}});
    if (kind == "PhysicsPoint" && triggers)
      components.push_back({{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.0}, {"center", {0, 1, 0}}});
    const double x = -90.0 + 4.0 * (i % 45), z = -90.0 + 4.0 * (i / 45);
    group["children"].push_back(
        {{"name", kind + std::to_string(i)}, {"position", {x, 0, z}}, {"components", std::move(components)}});
  }
  eng::ContentError error;
  const auto tmpl = eng::ObjectTemplate::FromJson("Bench/Markers", group, "bench", error);
  if (tmpl) tmpl->Instantiate();
}

enum class Ground { Bare, Markers, MarkersWithoutTriggers };

void Frames(benchmark::State& state, Ground ground) {
  bench_support::SandboxStage stage;
  hw::Sandbox& sandbox = *stage.sandbox;
  if (ground != Ground::Bare) PlaceMarkers(ground == Ground::Markers);
  for (int i = 0; i < kWarmFrames; ++i) sandbox.Step();
  for (auto _ : state) sandbox.Step();
  state.counters["physics_points"] = static_cast<double>(sandbox.match().m_pAllPhysicsPointList.size());
  state.counters["cover_points"] = static_cast<double>(sandbox.match().m_pAllCoverPointList.size());
}

void BM_FrameBareGround(benchmark::State& state) { Frames(state, Ground::Bare); }
void BM_FrameWithMarkers(benchmark::State& state) { Frames(state, Ground::Markers); }
void BM_FrameWithMarkersWithoutTriggers(benchmark::State& state) { Frames(state, Ground::MarkersWithoutTriggers); }

BENCHMARK(BM_FrameBareGround)->Iterations(kFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithMarkers)->Iterations(kFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithMarkersWithoutTriggers)->Iterations(kFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

// Pool round trips of projectile-sized objects (a pooled unit with a child), 1,000 per frame,
// beside the baseline of instantiating and destroying as many. A replaced global operator new
// counts heap allocations: once a pool is warm a round trip must allocate nothing.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "allocation_counter.h"
#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/pool/pools.h"

namespace {

constexpr int kRoundTripsPerFrame = 1000;

class BenchProjectile : public hw::PoolUnitBase {
 public:
  float m_fSpeed = 30.f;
  float m_fDamage = 10.f;
  eng::Vector3 m_vLastPosition{0.f};
  void OnPop() override { m_vLastPosition = transform().position(); }
};

struct World {
  World() : resources(".") {
    eng::Log::SetEnabled(false);
    eng::ComponentRegistry::Instance().Register<BenchProjectile>("BenchProjectile");
    engine.scenes().AddToBuild("Bench", {});
    engine.scenes().LoadScene(0);
    resources.AddFactory("Projectile/", [](const std::string& path) {
      eng::ContentError e;
      return eng::ObjectTemplate::FromJson(
          path, nlohmann::json::parse(R"({"components": [{"type": "BenchProjectile"}],
                                          "children": [{"name": "Trail"}]})"),
          "bench", e);
    });
  }
  eng::Engine engine;
  eng::Resources resources;
};

void BM_PoolRoundTrips(benchmark::State& state) {
  World w;
  hw::UnitPool<BenchProjectile> pool("Projectile/Bullet");
  std::vector<BenchProjectile*> live(kRoundTripsPerFrame);
  // Warm-up: the pool fills, its objects live through a frame (and start) as projectiles do,
  // and the engine's per-frame lists reach their working size.
  for (int frame = 0; frame < 3; ++frame) {
    for (int i = 0; i < kRoundTripsPerFrame; ++i) live[i] = pool.Get(5.f);
    w.engine.Step();
    for (BenchProjectile* p : live) p->Collect();
    w.engine.Step();
  }
  std::size_t roundTripAllocations = 0, frameAllocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::size_t before = bench_support::Allocations();
    for (int i = 0; i < kRoundTripsPerFrame; ++i) {
      BenchProjectile* p = pool.Get(5.f);
      p->transform().SetPosition({static_cast<float>(i), 1.f, 0.f});
      p->Collect();
    }
    const std::size_t afterTrips = bench_support::Allocations();
    w.engine.Step();
    roundTripAllocations += afterTrips - before;
    frameAllocations += bench_support::Allocations() - before;
    ++frames;
  }
  state.SetItemsProcessed(frames * kRoundTripsPerFrame);
  state.counters["allocs_per_roundtrip"] =
      static_cast<double>(roundTripAllocations) / static_cast<double>(frames * kRoundTripsPerFrame);
  state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / static_cast<double>(frames);
}
BENCHMARK(BM_PoolRoundTrips)->Unit(benchmark::kMicrosecond);

// Baseline: the same objects made from the template and destroyed every frame.
void BM_InstantiateAndDestroy(benchmark::State& state) {
  World w;
  const auto tmpl = w.resources.Load<eng::ObjectTemplate>("Projectile/Bullet");
  std::size_t allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const std::size_t before = bench_support::Allocations();
    for (int i = 0; i < kRoundTripsPerFrame; ++i) {
      eng::GameObject* o = tmpl->Instantiate({static_cast<float>(i), 1.f, 0.f}, eng::kIdentity);
      w.engine.Destroy(o);
    }
    w.engine.Step();
    allocations += bench_support::Allocations() - before;
    ++frames;
  }
  state.SetItemsProcessed(frames * kRoundTripsPerFrame);
  state.counters["allocs_per_roundtrip"] =
      static_cast<double>(allocations) / static_cast<double>(frames * kRoundTripsPerFrame);
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

// Nearest ray casts against a crowd: 200 character capsules (kinematic bodies) on a ground mesh.
// Our query API against btCollisionWorld::rayTest on the same world and rays, and the same rays as
// one parallel batch against one by one.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/jobs/jobs.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/scene_builders.h"

namespace {

constexpr int kCapsules = 200;
constexpr int kRays = 300;

// Engine and rays are built together from one seeded generator, so scene and rays depend on the
// order of the draws: an extra draw anywhere shifts those after it.
struct Crowd {
  std::unique_ptr<eng::Engine> engine;
  std::vector<eng::jobs::RaycastCommand> rays;

  Crowd() {
    eng::EngineConfig config;
    config.seed = 7;
    engine = std::make_unique<eng::Engine>(config);
    eng::Random& rnd = engine->random();
    eng::CreateMesh("Ground", {0, 0, 0}, eng::MakeGridMesh(120.f, 60));
    for (int i = 0; i < kCapsules; ++i)
      eng::CreateCapsule("Character", {rnd.Range(-50.f, 50.f), 0.f, rnd.Range(-50.f, 50.f)}, 0.4f, 1.8f, 70.f, true);
    engine->Step();
    // A third ground rays (as characters cast them), a third level rays, a third slanting down.
    for (int i = 0; i < kRays; ++i) {
      eng::jobs::RaycastCommand c;
      c.from = {rnd.Range(-50.f, 50.f), 0.18f, rnd.Range(-50.f, 50.f)};
      // Ray 4 gives 4 % 3 = 1, a level ray at height 1; 300 rays make 100 of each kind.
      switch (i % 3) {
        case 0: c.direction = {0, -1, 0}; c.distance = 1.f; break;
        case 1: c.from.y = 1.f; c.direction = eng::Vector3(rnd.Range(-1.f, 1.f), 0, rnd.Range(-1.f, 1.f)); c.distance = 40.f; break;
        // A direction of (1, -0.3, 0) has length about 1.04, so from height 3 the ray comes down
        // to y 0 after about 10.4 units, well within its 40.
        default: c.from.y = 3.f; c.direction = eng::Vector3(rnd.Range(-1.f, 1.f), -0.3f, rnd.Range(-1.f, 1.f)); c.distance = 40.f; break;
      }
      rays.push_back(c);
    }
  }
};

// Built on the first call and shared by the benchmarks; each calls it before its timed loop, which
// keeps the setup out of the measurement.
Crowd& TheCrowd() {
  static Crowd crowd;
  return crowd;
}

void BM_RaycastOurApi(benchmark::State& state) {
  Crowd& crowd = TheCrowd();
  int hits = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter reports the hits of one pass over the rays, however many
    // iterations run.
    hits = 0;
    for (const auto& r : crowd.rays) {
      eng::RaycastHit hit;
      hits += eng::Physics::Raycast(r.from, r.direction, hit, r.distance);
      benchmark::DoNotOptimize(hit);
    }
  }
  state.counters["hits"] = hits;
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastOurApi);

void BM_RaycastBulletRayTest(benchmark::State& state) {
  Crowd& crowd = TheCrowd();
  btDiscreteDynamicsWorld& world = eng::PhysicsWorld::Current().bullet();
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const auto& r : crowd.rays) {
      const btVector3 from = eng::ToBt(r.from);
      // Bullet takes end points, so the direction is normalized first: (0.5, 0, 0) with distance
      // 40 must end 40 units away, not 20.
      const btVector3 to = eng::ToBt(r.from + eng::Normalized(r.direction) * r.distance);
      // A fresh callback per ray, because it keeps the closest hit fraction found so far and would
      // cut the next ray short.
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      world.rayTest(from, to, cb);
      hits += cb.hasHit();
      benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
  }
  state.counters["hits"] = hits;
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastBulletRayTest);

void BM_RaycastBatch(benchmark::State& state) {
  Crowd& crowd = TheCrowd();
  std::vector<eng::RaycastHit> results(crowd.rays.size());
  const int perJob = static_cast<int>(state.range(0));
  for (auto _ : state) {
    eng::jobs::RaycastBatch(crowd.rays, results, perJob);
    benchmark::DoNotOptimize(results.data());
  }
  int hits = 0;
  // Counted after timing, from the last pass's results.
  for (const auto& h : results) hits += h.collider() != nullptr;
  state.counters["hits"] = hits;
  state.counters["workers"] = eng::jobs::WorkerCount();
  state.SetItemsProcessed(state.iterations() * kRays);
}
// Wall time, since the main thread's CPU time would leave out work done on other threads.
BENCHMARK(BM_RaycastBatch)->Arg(32)->Arg(8)->UseRealTime();

}  // namespace

// The nearest-target search of a squad battle: 256 troops against 256 targets. The parallel
// nearest-point job against the same search one query after another on the calling thread, and
// that against the same loop calling a distance function the compiler cannot see into (as the
// search did while its distance lived in another file).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "foundation/point_jobs.h"

namespace {

constexpr int kPoints = 256;

struct Field {
  std::vector<eng::Vector3> troops, targets;
  std::vector<std::int32_t> nearest;

  Field() : nearest(kPoints) {
    eng::Random rnd(11);
    for (int i = 0; i < kPoints; ++i) {
      troops.emplace_back(rnd.Range(-100.f, 100.f), 0.f, rnd.Range(-100.f, 100.f));
      targets.emplace_back(rnd.Range(-100.f, 100.f), 0.f, rnd.Range(-100.f, 100.f));
    }
  }
};

void BM_NearestPointsOneByOne(benchmark::State& state) {
  Field f;
  const hw::NearestPointJob job{f.troops, f.targets, f.nearest};
  for (auto _ : state) {
    for (std::size_t i = 0; i < f.troops.size(); ++i) f.nearest[i] = job.NearestTo(f.troops[i]);
    benchmark::DoNotOptimize(f.nearest.data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_NearestPointsOneByOne);

[[gnu::noinline]] float OutOfLineSqrDistance(const eng::Vector3& a, const eng::Vector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

void BM_NearestPointsOutOfLineDistance(benchmark::State& state) {
  Field f;
  for (auto _ : state) {
    for (std::size_t q = 0; q < f.troops.size(); ++q) {
      std::int32_t nearest = -1;
      float best = 0.f;
      for (std::size_t i = 0; i < f.targets.size(); ++i) {
        const float sqr = OutOfLineSqrDistance(f.targets[i], f.troops[q]);
        if (nearest < 0 || sqr < best) {
          best = sqr;
          nearest = static_cast<std::int32_t>(i);
        }
      }
      f.nearest[q] = nearest;
    }
    benchmark::DoNotOptimize(f.nearest.data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_NearestPointsOutOfLineDistance);

void BM_NearestPointsJob(benchmark::State& state) {
  Field f;
  const hw::NearestPointJob job{f.troops, f.targets, f.nearest};
  for (auto _ : state) {
    job.Run();
    benchmark::DoNotOptimize(f.nearest.data());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_NearestPointsJob);

}  // namespace

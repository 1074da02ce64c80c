// A sandbox frame with 200 characters (half in the camera's view, half behind it) beside the
// same frame without them; each repetition is one frame, so the aggregates are the median and
// the 99th percentile of frame times. A replaced global operator new counts heap allocations:
// a steady frame must allocate nothing.

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "characters/character.h"
#include "data/enums/character_types.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "platform/sandbox.h"

#include "allocation_counter.h"
#include "sandbox_stage.h"

using bench_support::g_allocations;

namespace {

constexpr int kCharacters = 200;
constexpr int kRepetitions = 300;

struct Stage : bench_support::SandboxStage {
  explicit Stage(int characters) {
    const hw::ECharacterType types[] = {hw::ECharacterType::KnightTeamA, hw::ECharacterType::Soldier,
                                        hw::ECharacterType::ArcherTeamA, hw::ECharacterType::Zombie};
    for (int i = 0; i < characters; ++i) {
      // Rows of ten, in front of the camera and past the wall's ends, or behind it.
      const float x = -30.f + 6.f * static_cast<float>(i % 10);
      const float z = (i % 2 == 0 ? 1.f : -1.f) * (8.f + 3.f * static_cast<float>(i / 20));
      sandbox->Spawn(types[i % 4], i % 3 == 0 ? hw::ETeam::TeamB : hw::ETeam::TeamA, {x, 0.f, z});
    }
    // Warm-up: every character has started, seen its visibility slots and settled its toggles.
    sandbox->StepSeconds(1.f);
  }
};

double Percentile99(const std::vector<double>& v) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  return s.empty() ? 0.0 : s[std::min(s.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(s.size())))];
}

void SandboxFrame(benchmark::State& state, int characters) {
  // One stage per character count, kept across the repetitions; the last one is left to the
  // process's end (the engine's own statics go before a static stage would).
  static Stage* stage = nullptr;
  static int staged = -1;
  if (staged != characters) {
    delete stage;
    stage = new Stage(characters);
    staged = characters;
  }
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = g_allocations.load(std::memory_order_relaxed);
    stage->sandbox->Step();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs"] = static_cast<double>(allocations);
}

void BM_SandboxFrameEmpty(benchmark::State& state) { SandboxFrame(state, 0); }
void BM_SandboxFrame200Characters(benchmark::State& state) { SandboxFrame(state, kCharacters); }

BENCHMARK(BM_SandboxFrameEmpty)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("p99", Percentile99)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SandboxFrame200Characters)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("p99", Percentile99)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

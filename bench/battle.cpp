// A headless battle: two teams of 100 (half gunners, half swordsmen) on the fight field, with
// AI, nav, physics and projectiles, jobs on one thread. After 10 s of warm-up it times 1,000
// frames one by one: the median and the 99th percentile of frame time, and heap allocations per
// frame from a replaced global operator new; beside the same scene with every character's
// behaviour off, in the same run. A steady frame must allocate nothing.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <oneapi/tbb/global_control.h>

#include "characters/character.h"
#include "characters/character_templates.h"
#include "data/enums/character_types.h"
#include "platform/fight.h"
#include "platform/sandbox.h"

#include "allocation_counter.h"
#include "sandbox_stage.h"

namespace {

int Alive() {
  int n = 0;
  if (const hw::IMatch* match = hw::IMatch::Instance())
    for (const auto& team : match->m_pAllCharacterDict)
      for (const auto& h : team)
        if (const hw::Character* c = h.Get(); c && c->gameObject().activeInHierarchy() && !c->IsDie()) ++n;
  return n;
}

constexpr int kFrames = 1000;
constexpr float kWarmUpSeconds = 10.f;

double At(const std::vector<double>& sorted, double fraction) {
  const auto i = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()));
  return sorted[std::min(sorted.size() - 1, i)];
}

void Battle(benchmark::State& state, bool behaviour) {
  // The jobs of every frame run on the calling thread alone.
  const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
  // The fighters are roles, so that their trees press their buttons.
  const hw::RoleBodiesScope roleBodies;
  bench_support::SandboxStage stage;
  if (!stage.sandbox->ok()) {
    state.SkipWithError(stage.sandbox->error().c_str());
    return;
  }
  stage.sandbox->SetTypeTrees(behaviour);
  hw::FightSetup setup;
  setup.teamA = {{hw::ECharacterType::Soldier, 50}, {hw::ECharacterType::SwordmanA, 50}};
  setup.teamB = {{hw::ECharacterType::Soldier, 50}, {hw::ECharacterType::SwordmanB, 50}};
  setup.seconds = kWarmUpSeconds;
  const hw::FightResult warm = hw::RunFight(*stage.sandbox, setup);

  std::vector<double> frameSeconds;
  frameSeconds.reserve(kFrames);
  std::size_t allocations = 0, allocatingFrames = 0, mostInOneFrame = 0;
  for (auto _ : state) {
    double total = 0;
    for (int n = 0; n < kFrames; ++n) {
      const std::size_t before = bench_support::Allocations();
      const auto t0 = std::chrono::steady_clock::now();
      stage.sandbox->Step();
      const auto t1 = std::chrono::steady_clock::now();
      const std::size_t made = bench_support::Allocations() - before;
      allocations += made;
      allocatingFrames += made != 0;
      mostInOneFrame = std::max(mostInOneFrame, made);
      frameSeconds.push_back(std::chrono::duration<double>(t1 - t0).count());
      total += frameSeconds.back();
    }
    state.SetIterationTime(total);
  }
  std::sort(frameSeconds.begin(), frameSeconds.end());
  state.counters["median_ms"] = At(frameSeconds, 0.5) * 1e3;
  state.counters["p99_ms"] = At(frameSeconds, 0.99) * 1e3;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frameSeconds.size());
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
  state.counters["most_allocs_in_a_frame"] = static_cast<double>(mostInOneFrame);
  // Shows the fight was on during the warm-up.
  state.counters["warmup_kills"] = static_cast<double>(warm.teamA.kills + warm.teamB.kills);
  state.counters["alive_after_warmup"] = static_cast<double>(warm.teamA.alive + warm.teamB.alive);
  state.counters["alive_at_end"] = static_cast<double>(Alive());
}

void BM_Battle200Characters(benchmark::State& state) { Battle(state, true); }
void BM_Battle200CharactersBehaviourOff(benchmark::State& state) { Battle(state, false); }

BENCHMARK(BM_Battle200Characters)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Battle200CharactersBehaviourOff)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

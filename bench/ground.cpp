// The ground rays of 200 characters standing in the sandbox: cast as one batch by the ground
// system (the request job, the batched casts 32 to a job, the result job) beside the same 200
// rays cast one at a time on the main thread. Every ray starts inside its character's capsule,
// as in play. A replaced global operator new counts heap allocations: a warm batch allocates
// nothing.

#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "characters/character.h"
#include "characters/ground_raycast.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"

#include "allocation_counter.h"
#include "sandbox_stage.h"

using bench_support::g_allocations;

namespace {

constexpr int kCharacters = 200;

struct Stage : bench_support::SandboxStage {
  Stage() {
    world = hw::CreateGroundEntityWorld();
    for (int i = 0; i < kCharacters; ++i) {
      // Rows of twenty on the flat ground beyond the wall.
      const eng::Vector3 at(-38.f + 4.f * static_cast<float>(i % 20), 0.f, 30.f + 3.f * static_cast<float>(i / 20));
      hw::Character* c = sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, at);
      if (!c) continue;
      // Every ray in one group, so that one update casts them all.
      const hw::Entity e = world->CreateEntity(world->GroundArchetype(0));
      world->GetCharacterComponent(e)->m_vPosition = c->transform().position();
      world->SetCharacterComponentEnabled(e, true);
      commands.push_back({c->transform().position() + eng::Vector3(0.f, hw::RayRequestJob::kStartHeight, 0.f),
                          {0.f, -1.f, 0.f}, hw::RayRequestJob::kLength,
                          hw::StaticInfo::GroundWholeBodyObstaclePropLadderLayerMask, eng::QueryTriggers::Ignore});
    }
    sandbox->StepSeconds(0.5f);
    hw::GameManager::m_iTimeframeCountRemainder3 = 0;
    world->Update();  // warm-up: the frame's arrays reach their size
  }
  // The entity world goes before the sandbox it reads.
  ~Stage() { world.reset(); }
  std::unique_ptr<hw::EntityManager> world;
  std::vector<eng::jobs::RaycastCommand> commands;
};

// One stage for the program, left to the process's end (the engine's own statics go before a
// static stage would).
Stage& TheStage() {
  static Stage* stage = new Stage();
  return *stage;
}

void BM_GroundRaysAsOneBatch(benchmark::State& state) {
  Stage& stage = TheStage();
  hw::GameManager::m_iTimeframeCountRemainder3 = 0;
  std::size_t allocations = 0;
  const std::int64_t raysBefore = stage.world->groundSystem()->rayCount();
  for (auto _ : state) {
    const std::size_t before = g_allocations.load(std::memory_order_relaxed);
    stage.world->Update();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["rays"] = benchmark::Counter(
      static_cast<double>(stage.world->groundSystem()->rayCount() - raysBefore) / static_cast<double>(state.iterations()));
  state.counters["allocs"] = static_cast<double>(allocations);
}

void BM_GroundRaysOneAtATime(benchmark::State& state) {
  Stage& stage = TheStage();
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const eng::jobs::RaycastCommand& c : stage.commands) {
      eng::RaycastHit hit;
      hits += eng::Physics::Raycast(c.from, c.direction, hit, c.distance, c.layerMask, c.triggers) ? 1 : 0;
      benchmark::DoNotOptimize(hit);
    }
  }
  state.counters["rays"] = static_cast<double>(stage.commands.size());
  state.counters["hits"] = hits;
}

BENCHMARK(BM_GroundRaysAsOneBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroundRaysOneAtATime)->Unit(benchmark::kMicrosecond);

}  // namespace

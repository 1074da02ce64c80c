// Blasts and buffs over a crowd of 200 characters. 100 blasts of radius 5 through
// Explosion::CastDamage (the sphere query, each character's hit, push and effect, the effect's
// culling) beside the same 100 sphere overlaps through the physics alone; and one frame of 800
// live buffs, four on each character, beside 800 bare pooled units running their lifetime check.
// Heap allocations of the warm loops are counted per iteration (the targets are none). The
// blasts carry no attack, so the crowd stays alive however long the benchmark runs.

#include <vector>

#include <benchmark/benchmark.h>

#include "characters/character.h"
#include "combat/magic/buff_kinds.h"
#include "combat/projectiles/explosion.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "foundation/pool/pooled.h"
#include "platform/sandbox.h"

#include "allocation_counter.h"
#include "sandbox_stage.h"

namespace {

constexpr int kCharacters = 200;
constexpr int kBlasts = 100;
constexpr float kRadius = 5.f;
constexpr float kBuffLife = 1e6f;

struct Stage : bench_support::SandboxStage {
  Stage() {
    // A grid of 20 x 10 bodies 2 m apart over x -19..19, z 30..48, clear of the wall at z 20.
    for (int i = 0; i < kCharacters; ++i) {
      const float x = -19.f + 2.f * static_cast<float>(i % 20);
      const float z = 30.f + 2.f * static_cast<float>(i / 20);
      crowd.push_back(sandbox->Spawn(hw::ECharacterType::Soldier, i % 2 == 0 ? hw::ETeam::TeamB : hw::ETeam::TeamA,
                                     {x, 0.f, z}));
    }
    owner = sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, -60.f});
    for (int i = 0; i < kBlasts; ++i)
      centres.emplace_back(-18.f + 0.37f * static_cast<float>(i), 0.5f, 31.f + 0.17f * static_cast<float>(i));
    blast = hw::TakeExplosion(hw::ExplosionPool::Explosion, kBuffLife);

    // Four standard-step buffs on every character.
    for (hw::Character* c : crowd) {
      if (!c) continue;
      if (auto* b = hw::TakeBuffFor<hw::CelerityBuff>(*c, kBuffLife)) b->CastDamage(*c), buffs.push_back(b);
      if (auto* b = hw::TakeBuffFor<hw::AssaultBuff>(*c, kBuffLife)) b->CastDamage(*c), buffs.push_back(b);
      if (auto* b = hw::TakeBuffFor<hw::ShieldBuff>(*c, kBuffLife)) b->CastDamage(*c, false), buffs.push_back(b);
      if (auto* b = hw::TakeBuffFor<hw::Nothingness>(*c, kBuffLife)) b->CastDamage(*c), buffs.push_back(b);
    }
    for (int i = 0; i < static_cast<int>(buffs.size()); ++i) {
      eng::GameObject* o = sandbox->engine().CreateObject("Bare");
      auto* unit = o->AddComponent<hw::PoolUnitBase>();
      unit->m_bActiveGo = true;
      unit->m_fCollectTime = kBuffLife;
      bare.push_back(unit);
    }
    // Warm-up: every character has started and run its slots; every pool has what it needs.
    sandbox->StepSeconds(1.f);
    for (int i = 0; i < 3; ++i) Blasts();
  }

  void Blasts() {
    for (const eng::Vector3& centre : centres) blast->CastDamage(*owner, centre, 0.f, kRadius, hw::EGrade::None);
  }

  std::vector<hw::Character*> crowd;
  hw::Character* owner = nullptr;
  hw::Explosion* blast = nullptr;
  std::vector<eng::Vector3> centres;
  std::vector<hw::BuffUnitBase*> buffs;
  std::vector<hw::PoolUnitBase*> bare;
};

Stage& TheStage() {
  // Left to the process's end (the engine's own statics go before a static stage would).
  static Stage* stage = new Stage();
  return *stage;
}

void BM_BlastsInACrowd(benchmark::State& state) {
  Stage& s = TheStage();
  if (!s.blast || !s.owner) {
    state.SkipWithError("no blast or owner");
    return;
  }
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = bench_support::Allocations();
    s.Blasts();
    benchmark::ClobberMemory();
    allocations += bench_support::Allocations() - before;
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_SphereOverlapsAlone(benchmark::State& state) {
  Stage& s = TheStage();
  std::vector<eng::Handle<eng::Collider>> buffer(hw::Explosion::kOverlapCapacity);
  int found = 0;
  for (auto _ : state)
    for (const eng::Vector3& centre : s.centres)
      found += eng::Physics::OverlapSphere(centre, kRadius, buffer, hw::StaticInfo::VehicleWholeBodyLayerMask);
  state.counters["found/iter"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_BuffFrame(benchmark::State& state) {
  Stage& s = TheStage();
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = bench_support::Allocations();
    for (hw::BuffUnitBase* b : s.buffs) b->OnUpdate();
    allocations += bench_support::Allocations() - before;
  }
  std::size_t live = 0;
  for (const hw::BuffUnitBase* b : s.buffs) live += b->m_bActiveGo;
  state.counters["live"] = static_cast<double>(live);
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_BarePooledUnits(benchmark::State& state) {
  Stage& s = TheStage();
  for (auto _ : state)
    for (hw::PoolUnitBase* u : s.bare) u->OnUpdate();
  state.counters["units"] = static_cast<double>(s.bare.size());
}

BENCHMARK(BM_BlastsInACrowd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereOverlapsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuffFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePooledUnits)->Unit(benchmark::kMicrosecond);

}  // namespace

// 1,000 projectiles in flight over a crowd of 200 characters: one flight step of every projectile
// (the move, the drop, the line cast and its tests) beside the same 1,000 line casts alone, and
// whole sandbox frames with both, whose heap allocations are counted (a warm frame allocates
// nothing). The projectiles fly level across the crowd a metre above the heads, so the casts meet
// the characters' colliders in the broad phase but nothing stops them (the counters say how many
// still fly and how many casts hit).
//
// Beside them 500 flame bodies sweep their boxes level through the same crowd, above the heads,
// beside the same 500 box sweeps made directly, and a whole frame with the flames counts its
// heap allocations.

#include <vector>

#include <benchmark/benchmark.h>

#include "characters/character_templates.h"
#include "characters/role.h"
#include "combat/projectiles/complex_projectile.h"
#include "combat/projectiles/projectile.h"
#include "combat/projectiles/projectile_pools.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"

#include "allocation_counter.h"
#include "sandbox_stage.h"

namespace {

constexpr int kCharacters = 200;
constexpr int kProjectiles = 1000;
constexpr float kSpeed = 30.f;
constexpr float kLaneHalfLength = 45.f;  // the lanes run over x -45..45 and wrap
constexpr float kHeight = 3.f;  // above the heads and the steeper ramp's top edge

struct Stage : bench_support::SandboxStage {
  Stage() {
    for (int i = 0; i < kCharacters; ++i) {
      const float x = -30.f + 6.f * static_cast<float>(i % 10);
      const float z = (i % 2 == 0 ? 1.f : -1.f) * (8.f + 3.f * static_cast<float>(i / 20));
      sandbox->Spawn(hw::ECharacterType::Soldier, i % 3 == 0 ? hw::ETeam::TeamB : hw::ETeam::TeamA, {x, 0.f, z});
    }
    {
      // The crowd's bodies are plain characters; the shooter's type gets a role body.
      const hw::RoleBodiesScope roles;
      shooter = dynamic_cast<hw::Role*>(
          sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, -60.f}));
    }
    for (int i = 0; i < kProjectiles; ++i) {
      hw::Projectile* p = hw::ProjectilePools::Take(hw::ProjectilePool::Bullet, 1e6f);
      // Lanes 8 cm apart over z -40..40, clear of the wall's 4 m at z 19.5..20.5.
      float z = -40.f + 0.08f * static_cast<float>(i);
      if (z > 18.5f && z < 21.5f) z += 3.f;
      const eng::Vector3 start(-kLaneHalfLength + 0.09f * static_cast<float>(i), kHeight, z);
      p->transform().SetPositionAndRotation(start, eng::FromToRotation(hw::StaticInfo::m_vForward, {1.f, 0.f, 0.f}));
      if (shooter) p->Shot(*shooter, start, {1.f, 0.f, 0.f});
      p->m_fSpeed = kSpeed;
      projectiles.push_back(p);
      starts.push_back(start);
    }
    // Warm-up: every character and projectile has started and run its slots.
    sandbox->StepSeconds(1.f);
    for (std::size_t i = 0; i < projectiles.size(); ++i) Place(i, starts[i]);
  }
  void Place(std::size_t i, const eng::Vector3& at) {
    projectiles[i]->m_vFlightPosition = at;
    projectiles[i]->transform().SetPosition(at);
  }
  // Keeps a projectile over the crowd: past the lane's end it starts again at the other.
  void Wrap(std::size_t i) {
    const eng::Vector3 at = projectiles[i]->m_vFlightPosition;
    if (at.x > kLaneHalfLength) Place(i, {at.x - 2.f * kLaneHalfLength, at.y, at.z});
  }

  hw::Role* shooter = nullptr;
  std::vector<hw::Projectile*> projectiles;
  std::vector<eng::Vector3> starts;
};

Stage& TheStage() {
  // Left to the process's end (the engine's own statics go before a static stage would).
  static Stage* stage = new Stage();
  return *stage;
}

void BM_ProjectileFlightSteps(benchmark::State& state) {
  Stage& s = TheStage();
  for (auto _ : state) {
    for (std::size_t i = 0; i < s.projectiles.size(); ++i) {
      s.projectiles[i]->OnUpdate();
      s.Wrap(i);
    }
  }
  std::size_t flying = 0;
  for (const hw::Projectile* p : s.projectiles) flying += p->m_bActiveGo;
  state.counters["flying"] = static_cast<double>(flying);
}

void BM_LineCastsAlone(benchmark::State& state) {
  Stage& s = TheStage();
  std::vector<eng::Vector3> at = s.starts;
  const float step = hw::GameManager::m_fDeltaTime * kSpeed;
  eng::RaycastHit hit;
  int hits = 0;
  for (auto _ : state) {
    for (eng::Vector3& p : at) {
      const eng::Vector3 old = p;
      p.x += step;
      hits += eng::Physics::Linecast(old, p, hit, hw::Projectile::m_iCommonLayer);
      if (p.x > kLaneHalfLength) p.x -= 2.f * kLaneHalfLength;
    }
  }
  state.counters["hits"] = static_cast<double>(hits);
}

void BM_SandboxFrameWithProjectiles(benchmark::State& state) {
  Stage& s = TheStage();
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = bench_support::Allocations();
    s.sandbox->Step();
    allocations += bench_support::Allocations() - before;
    for (std::size_t i = 0; i < s.projectiles.size(); ++i) s.Wrap(i);
  }
  state.counters["allocs"] = static_cast<double>(allocations);
}

// ---- Flames -----------------------------------------------------------------------------------

constexpr int kFlames = 500;
constexpr float kFlameHeight = 3.2f;  // the 1.2 m box's bottom clears the heads

struct Flames {
  explicit Flames(Stage& s) {
    for (int i = 0; i < kFlames; ++i) {
      auto* f = dynamic_cast<hw::ComplexProjectile*>(hw::ProjectilePools::Take(hw::ProjectilePool::FlameThrower, 1e6f));
      if (!f || !s.shooter) continue;
      float z = -40.f + 0.16f * static_cast<float>(i);
      if (z > 18.5f && z < 21.5f) z += 3.f;
      const eng::Vector3 start(-kLaneHalfLength + 0.18f * static_cast<float>(i), kFlameHeight, z);
      f->Shot(*s.shooter, start, {1.f, 0.f, 0.f});
      f->m_fSpeed = kSpeed;
      f->m_iPenetrateCount = 1 << 20;  // never harmless, so every step sweeps
      flames.push_back(f);
      starts.push_back(start);
    }
    s.sandbox->Step();
  }
  void Wrap(std::size_t i) {
    hw::ComplexProjectile& f = *flames[i];
    if (f.m_vFlightPosition.x <= kLaneHalfLength) return;
    f.m_vFlightPosition.x -= 2.f * kLaneHalfLength;
    f.m_vLastCastPosition = f.m_vFlightPosition;
    f.transform().SetPosition(f.m_vFlightPosition);
  }
  std::vector<hw::ComplexProjectile*> flames;
  std::vector<eng::Vector3> starts;
};

Flames& TheFlames() {
  static Flames* flames = new Flames(TheStage());
  return *flames;
}

void BM_FlameSweepSteps(benchmark::State& state) {
  Flames& f = TheFlames();
  for (auto _ : state) {
    for (std::size_t i = 0; i < f.flames.size(); ++i) {
      f.flames[i]->OnUpdate();
      f.Wrap(i);
    }
  }
  std::size_t armed = 0;
  for (const hw::ComplexProjectile* p : f.flames) armed += p->m_bActiveGo && !p->m_bHitsEnded;
  state.counters["armed"] = static_cast<double>(armed);
}

void BM_BoxSweepsAlone(benchmark::State& state) {
  Flames& f = TheFlames();
  std::vector<eng::Vector3> at = f.starts;
  const float step = hw::GameManager::m_fDeltaTime * kSpeed;
  const eng::Vector3 half = f.flames.empty() ? eng::Vector3(0.6f) : f.flames[0]->m_vPhysicalSize;
  const eng::Quaternion turn = eng::FromToRotation(hw::StaticInfo::m_vForward, {1.f, 0.f, 0.f});
  const eng::Vector3 back(-step, 0.f, 0.f);
  eng::RaycastHit hit;
  int hits = 0;
  for (auto _ : state) {
    for (eng::Vector3& p : at) {
      p.x += step;
      hits += eng::Physics::BoxCast(p - back, half, back, hit, turn, 2.f * step, hw::Projectile::m_iCommonLayer);
      if (p.x > kLaneHalfLength) p.x -= 2.f * kLaneHalfLength;
    }
  }
  state.counters["hits"] = static_cast<double>(hits);
}

void BM_SandboxFrameWithFlames(benchmark::State& state) {
  Flames& f = TheFlames();
  Stage& s = TheStage();
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = bench_support::Allocations();
    s.sandbox->Step();
    allocations += bench_support::Allocations() - before;
    for (std::size_t i = 0; i < f.flames.size(); ++i) f.Wrap(i);
    for (std::size_t i = 0; i < s.projectiles.size(); ++i) s.Wrap(i);
  }
  state.counters["allocs"] = static_cast<double>(allocations);
}

BENCHMARK(BM_ProjectileFlightSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineCastsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SandboxFrameWithProjectiles)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlameSweepSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoxSweepsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SandboxFrameWithFlames)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Takes impact effects from the match's pool, plays them at a chosen level, and checks which of
 * the two particle systems start and when the effect goes back. Of levels 1 to 4, level 1 starts
 * neither system, and only level 3 adds the bullet hole to the debris.
 */
#include "combat/projectiles/impact_effect.h"

#include <gtest/gtest.h>

#include "combat/projectiles/projectile_pools.h"
#include "engine/render/particle_system.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace {

class ImpactEffectTest : public sandbox_testing::SandboxFixture {
 protected:
  hw::ImpactEffect* Take() {
    hw::ImpactEffect* e = hw::ProjectilePools::TakeImpactEffect(hw::kImpactEffectLifetime);
    EXPECT_NE(e, nullptr) << "the match's pool, its template made in code";
    return e;
  }
  static int Plays(const eng::Handle<eng::ParticleSystem>& s) { return s.Get()->playCount(); }
};

TEST_F(ImpactEffectTest, EachLevelPlaysItsSystems) {
  struct Case {
    int level, debris, hole;
  };
  for (const Case c : {Case{1, 0, 0}, Case{2, 1, 0}, Case{3, 1, 1}, Case{4, 1, 0}}) {
    hw::ImpactEffect* e = Take();
    ASSERT_NE(e, nullptr);
    // The pool may hand out an effect that an earlier case played, so each count is compared with
    // its value just before Play.
    const int debris = Plays(e->m_pDirtDebrisParticlesCollision), hole = Plays(e->m_pConcreteBulletHoleParticles);
    e->Play(c.level);
    EXPECT_EQ(Plays(e->m_pDirtDebrisParticlesCollision) - debris, c.debris) << "level " << c.level;
    EXPECT_EQ(Plays(e->m_pConcreteBulletHoleParticles) - hole, c.hole) << "level " << c.level;
    e->Collect();
  }
}

TEST_F(ImpactEffectTest, ReturningToThePoolClearsBothSystems) {
  hw::ImpactEffect* e = Take();
  ASSERT_NE(e, nullptr);
  e->Play(3);
  ASSERT_TRUE(e->m_pConcreteBulletHoleParticles.Get()->isPlaying());
  sandbox->StepSeconds(0.5f);
  EXPECT_TRUE(e->m_bActiveGo);
  // With the 0.5 s above this makes 3.1 s, just past the effect's life, so it returns without a
  // Collect call here.
  sandbox->StepSeconds(2.6f);
  EXPECT_FALSE(e->m_bActiveGo) << "3 s of life";
  EXPECT_FALSE(e->m_pDirtDebrisParticlesCollision.Get()->isPlaying());
  EXPECT_FALSE(e->m_pConcreteBulletHoleParticles.Get()->isPlaying());
}

}  // namespace

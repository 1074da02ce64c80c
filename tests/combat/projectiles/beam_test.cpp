// Beams: through hills with a glow, the penetration count, and a shield that stops them with the
// most detailed glow while the gun's muzzle glow goes out.
#include "combat/projectiles/beam.h"

#include <gtest/gtest.h>

#include "combat/items/item_templates.h"
#include "combat/weapons/gun_weapon.h"
#include "data/stack_item.h"
#include "foundation/game_util_ids.h"
#include "engine/render/particle_system.h"
#include "foundation/optimize_group.h"
#include "projectile_fixture.h"

namespace {

using hw::Beam;
using hw::ETeam;
using projectile_testing::ProjectileTest;

// The shooter stands at the origin on TeamA, but shots start at a point the test picks, so a
// target may stand anywhere as long as its z is greater than the start's.
class BeamTest : public ProjectileTest {
 protected:
  BeamTest() {
    shooter = SpawnRole({0.f, 0.f, 0.f}, ETeam::TeamA);
    sandbox->Step();
  }
  Beam* Shoot(hw::Character& at, float fromZ = 2.f, int count = 0) {
    const eng::Vector3 spine = SpineOf(at);
    auto* b = dynamic_cast<Beam*>(
        Fire(*shooter, {spine.x, spine.y, fromZ}, {0.f, 0.f, 1.f}, 60.f, 10.f, 1, hw::ProjectilePool::Beam));
    EXPECT_NE(b, nullptr);
    // Written over whatever the shot itself set, so it must happen before the next step moves the
    // beam.
    if (b) b->m_iPenetrateCount = count;
    return b;
  }
  // The beam impacts out now, each with its near and far glows' play counts.
  struct Glow {
    eng::Vector3 at;
    int nearPlays, farPlays;
  };
  std::vector<Glow> Glows() {
    std::vector<Glow> out;
    for (const auto& o : sandbox->engine().objects()) {
      auto* impact = o->GetComponent<hw::BeamImpact>();
      if (!impact || !impact->m_bActiveGo) continue;
      hw::OptimizeGroup* group = impact->m_pOptimizeGroup.Get();
      // Index 0 is read as the near glow and index 1 as the far one, so a group without exactly
      // two entries is left out rather than misread.
      if (!group || group->m_pOptimizeArray.size() != 2) continue;
      out.push_back({impact->transform().position(), group->m_pOptimizeArray[0].m_pParticleSystem.Get()->playCount(),
                     group->m_pOptimizeArray[1].m_pParticleSystem.Get()->playCount()});
    }
    return out;
  }
  hw::Role* shooter = nullptr;
};

TEST_F(BeamTest, AHillIsPassedWithAGlowAndTheRivalBehindIsHit) {
  hw::Role* rival = SpawnRole({2.f, 0.f, 14.f});
  // The box is 1 m deep and centred on z = 8, so the beam enters it at 8 - 0.5 = 7.5, the value
  // checked below.
  Box("Hill", {2.f, 1.f, 8.f}, {3.f, 4.f, 1.f}, "Ground");
  sandbox->Step();
  const float before = Health(*rival);
  Beam* b = Shoot(*rival);
  // 0.4 s at 60 m/s is 24 m, enough to carry the beam from z = 2 past the rival at 14 if nothing
  // ended it.
  Fly(0.4f);
  EXPECT_LT(Health(*rival), before);
  EXPECT_FALSE(b->m_bActiveGo) << "it ends at the rival";
  const std::vector<Glow> glows = Glows();
  ASSERT_GE(glows.size(), 1u);
  EXPECT_NEAR(glows[0].at.z, 7.5f, 0.01f) << "a glow where it entered the hill";
  EXPECT_EQ(glows[0].nearPlays + glows[0].farPlays, 1);
}

TEST_F(BeamTest, ACountOfOnePassesTheFirstCharacterAndEndsOnTheSecond) {
  std::vector<hw::Role*> row;
  for (const float z : {8.f, 12.f, 16.f}) row.push_back(SpawnRole({-30.f, 0.f, z}));
  sandbox->Step();
  std::vector<float> before;
  for (hw::Role* r : row) before.push_back(Health(*r));
  Beam* b = Shoot(*row[0], 2.f, 1);
  // 30 m of flight would reach beyond the third character at z = 16, so its untouched health shows
  // that the beam ended and did not merely fall short.
  Fly(0.5f);
  EXPECT_LT(Health(*row[0]), before[0]);
  EXPECT_LT(Health(*row[1]), before[1]);
  EXPECT_EQ(Health(*row[2]), before[2]);
  EXPECT_FALSE(b->m_bActiveGo);
  EXPECT_EQ(b->m_pPenetrateUnitHashSet.size(), 2u);
}

TEST_F(BeamTest, AnEnemyShieldStopsItWithTheMostDetailedGlowAndTheMuzzleGlowGoesOut) {
  hw::Item* gun = HoldGun(*shooter);
  ASSERT_NE(gun, nullptr);
  auto* g = dynamic_cast<hw::GunWeapon*>(gun);
  ASSERT_NE(g, nullptr);
  hw::OptimizeGroup* muzzle = g->m_pMuzzleflashOptimizeGroup.Get();
  ASSERT_NE(muzzle, nullptr);
  eng::ParticleSystem* glow = muzzle->m_pOptimizeArray.back().m_pParticleSystem.Get();
  glow->Play();

  hw::Role* holder = SpawnRole({30.f, 0.f, 25.f});
  hw::Shield* shield = WearShield(*holder);
  ASSERT_NE(shield, nullptr);
  sandbox->Step();
  const float durability = shield->m_pCurrentData->m_fHealth;
  // A count of 3 leaves passes to spare, so the end below comes from the shield and not from a
  // used-up count.
  Beam* b = Shoot(*holder, 2.f, 3);
  // The hit is written by hand and OnImpact called directly, with no step in between, so no sweep
  // can replace it.
  b->m_vRaycastHit.colliderHandle = shield->m_pCollider.Get();
  b->m_vRaycastHit.point = b->m_vFlightPosition = {30.f, 1.2f, 25.f};  // 1525 m² from the camera
  b->OnImpact();
  EXPECT_FALSE(b->m_bActiveGo);
  EXPECT_FLOAT_EQ(durability - shield->m_pCurrentData->m_fHealth, 10.f);
  EXPECT_FALSE(glow->isPlaying());
  const std::vector<Glow> glows = Glows();
  ASSERT_EQ(glows.size(), 1u);
  EXPECT_EQ(glows[0].nearPlays, 1) << "a shield plays the nearest level at any distance";
  EXPECT_EQ(glows[0].farPlays, 0);
}

}  // namespace

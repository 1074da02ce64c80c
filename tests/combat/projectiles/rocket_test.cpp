// Rockets: a blast on whatever they touch with the attack their shot captured, and their time in
// the match's registry of damaging units.
#include "combat/projectiles/rocket.h"

#include <gtest/gtest.h>

#include "combat/projectiles/explosion.h"
#include "engine/render/renderer.h"
#include "match/match.h"
#include "projectile_fixture.h"

namespace {

using hw::ETeam;
using hw::Rocket;
using projectile_testing::ProjectileTest;

class RocketTest : public ProjectileTest {
 protected:
  RocketTest() {
    shooter = SpawnRole({0.f, 0.f, 0.f}, ETeam::TeamA);
    sandbox->Step();
  }
  // Only a Rocket passes the cast. Another type or an empty take gives null, which EXPECT_NE
  // records without stopping the test, and the null is still returned to the caller.
  Rocket* Launch(const eng::Vector3& start, float attack) {
    auto* r = dynamic_cast<Rocket*>(Fire(*shooter, start, {0.f, 0.f, 1.f}, 30.f, attack, 1, hw::ProjectilePool::Rocket));
    EXPECT_NE(r, nullptr);
    return r;
  }
  bool Registered(Rocket& r) {
    return sandbox->match().m_pAllDamageUnitHashSet.Contains(eng::Handle<hw::Unit>(&r));
  }
  // The blasts out now at the point.
  int BlastsAt(const eng::Vector3& point) {
    int n = 0;
    for (const auto& o : sandbox->engine().objects()) {
      auto* e = o->GetComponent<hw::Explosion>();
      // The test for a component comes first, since objects without an Explosion give null.
      // Inactive blasts waiting in their pool are left out, so a blast counts only while it is
      // out.
      n += e && e->m_bActiveGo && eng::Magnitude(e->m_vCenter - point) < 1e-3f;
    }
    return n;
  }
  hw::Role* shooter = nullptr;
};

TEST_F(RocketTest, ItExplodesOnAnyLayerWithTheAttackOfItsShot) {
  hw::Role* rival = SpawnRole({3.f, 0.f, 12.f});
  eng::GameObject* friendly = Box("Block", {3.f, 1.f, 10.f}, {1.f, 1.f, 1.f}, "BulletBlock");
  friendly->AddComponent<projectile_testing::TeamBlock>()->team = ETeam::TeamA;
  sandbox->Step();
  struct Case {
    const char* name;
    eng::Collider* collider;
  };
  const Case cases[] = {
      {"a friendly bullet block", friendly->GetComponent<eng::Collider>()},
      {"its own shooter", ColliderOn(*shooter, SpineMask())},
      {"an obstacle", Box("Crate", {60.f, 1.f, 0.f}, {1.f, 1.f, 1.f}, "Obstacle")->GetComponent<eng::Collider>()},
  };
  for (const Case& c : cases) {
    Rocket* r = Launch({3.f, 1.f, 2.f}, 40.f);
    ASSERT_NE(c.collider, nullptr) << c.name;
    // The hit is written by hand and OnImpact called directly, so no flight decides the outcome.
    // The collider says what was touched while the point stays one metre short of the rival, so
    // even the crate at x 60 sets off a blast beside him.
    r->m_vRaycastHit.colliderHandle = c.collider;
    r->m_vRaycastHit.point = {3.f, 1.f, 11.f};  // beside the rival, in the camera's view
    shooter->m_pAcitveItem = {};                  // the launcher is gone by the impact
    const float before = Health(*rival);
    r->OnImpact();
    EXPECT_FALSE(r->m_bActiveGo) << c.name;
    EXPECT_EQ(BlastsAt({3.f, 1.f, 11.f}), 1) << c.name;
    EXPECT_LT(Health(*rival), before) << c.name << ": the captured attack";
    // Every case blasts at the same point and expects exactly one there, so the previous blast
    // must be gone before the next case starts.
    Fly(3.5f);  // the blast has returned
  }
}

TEST_F(RocketTest, ItIsADamagingUnitFromItsShotToItsReturn) {
  Rocket* r = Launch({40.f, 2.f, 2.f}, 10.f);
  ASSERT_NE(r, nullptr);
  // The new direction drops 0.3 for each unit forward, so a straight flight from height 2 meets
  // height 0 about 6.7 units ahead.
  r->m_vDirection = eng::Normalized(eng::Vector3(0.f, -0.3f, 1.f));
  EXPECT_TRUE(Registered(*r));
  ASSERT_NE(r->m_pMeshRenderer.Get(), nullptr);
  EXPECT_TRUE(r->m_pMeshRenderer.Get()->enabled());
  sandbox->Step();
  EXPECT_TRUE(Registered(*r)) << "still flying";
  Fly(1.5f);  // into the ground
  EXPECT_FALSE(r->m_bActiveGo);
  EXPECT_FALSE(Registered(*r));
  EXPECT_FALSE(r->m_pMeshRenderer.Get()->enabled()) << "hidden in the pool";
  Rocket* unused = Launch({40.f, 50.f, 2.f}, 10.f);
  // This one climbs straight up from height 50, away from the ground, so that time and not an
  // impact ends its flight.
  unused->m_vDirection = {0.f, 1.f, 0.f};
  Fly(5.5f);
  EXPECT_FALSE(unused->m_bActiveGo) << "its lifetime";
  EXPECT_FALSE(Registered(*unused));
}

}  // namespace

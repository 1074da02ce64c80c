// Arrows: the fixed drop along a path they point along, the impact table, sticking into bones and
// shields and leaving with them, and the fall limit.
#include "combat/projectiles/arrow.h"

#include <gtest/gtest.h>

#include "projectile_fixture.h"

namespace {

using hw::Arrow;
using hw::ETeam;
using projectile_testing::ProjectileTest;

using Prop = projectile_testing::CountingProp;

// Gives each test a TeamA shooter at the origin, stepped once before the test body runs. Tests
// either let an arrow fly into its target or hand it a hit directly through HitOn, which leaves
// flight and aim out of the result.
class ArrowTest : public ProjectileTest {
 protected:
  ArrowTest() {
    shooter = SpawnRole({0.f, 0.f, 0.f}, ETeam::TeamA);
    sandbox->Step();
  }
  Arrow* Shoot(const eng::Vector3& start, const eng::Vector3& direction, float speed = 50.f, float attack = 10.f) {
    auto* a = dynamic_cast<Arrow*>(Fire(*shooter, start, direction, speed, attack, 1, hw::ProjectilePool::Arrow));
    EXPECT_NE(a, nullptr);
    return a;
  }
  // Writes the ray hit that a flight would have found, with the collider's own position as the
  // point, then runs the impact. The collider must not be null.
  static void HitOn(Arrow& a, eng::Collider* c) {
    a.m_vRaycastHit.colliderHandle = c;
    a.m_vRaycastHit.point = c->transform().position();
    a.OnImpact();
  }
  // Both flags are needed: an arrow in flight is active with its hits not ended, and a returned
  // one is inactive.
  static bool Stuck(const Arrow& a) { return a.m_bActiveGo && a.m_bHitsEnded; }
  hw::Role* shooter = nullptr;
};

TEST_F(ArrowTest, ItsDirectionFallsAFixedAmountASecondAndItPointsAlongItsPath) {
  Arrow* a = Shoot({40.f, 30.f, 2.f}, {0.f, 0.f, 1.f});
  a->m_fSpeedY = 9.8f;  // not the arrow's drop
  const float dt = sandbox->engine().frameDelta();
  // Thirty steps use the falls of steps 0 to 29, whose sum 29 × 30 / 2 is the 435 in the last
  // check. Falling before flying would make it 465.
  for (int i = 1; i <= 30; ++i) {
    sandbox->Step();
    EXPECT_NEAR(a->m_vDirection.y, -0.13f * dt * static_cast<float>(i), 1e-5f) << i;
    // The direction is not kept at unit length, as its y keeps growing while the rest stays, so it
    // is normalised before the comparison.
    EXPECT_NEAR(eng::Dot(a->transform().forward(), eng::Normalized(a->m_vDirection)), 1.f, 1e-5f) << i;
  }
  // Each step flies along the direction before it falls: 50 × Σ 0.13 dt² i over i < 30.
  EXPECT_NEAR(a->m_vFlightPosition.y, 30.f - 50.f * 0.13f * dt * dt * 435.f, 1e-3f) << "a parabola";
}

TEST_F(ArrowTest, EachLayerSticksPassesOrReturnsIt) {
  hw::Role* rival = SpawnRole({20.f, 0.f, 10.f});
  hw::Role* holder = SpawnRole({25.f, 0.f, 10.f});
  hw::Role* mate = SpawnRole({-25.f, 0.f, 10.f}, ETeam::TeamA);
  hw::Shield* shield = WearShield(*holder);
  hw::Shield* mateShield = WearShield(*mate);
  ASSERT_NE(shield, nullptr);
  ASSERT_NE(mateShield, nullptr);
  auto on = [&](const char* name, const eng::Vector3& at, const char* layer) {
    return Box(name, at, {1.f, 1.f, 1.f}, layer);
  };
  const LayerRow row = LayerBoxes(ETeam::TeamA);
  eng::GameObject *friendly = row.friendly, *enemy = row.enemy, *car = row.car, *hill = row.hill;
  auto* vehicle = row.vehicle;
  // Has the vehicle layer but no vehicle on it, which shows that the layer alone does not stop an
  // arrow.
  eng::GameObject* wreck = on("Wreck", {72.f, 1.f, 0.f}, "Vehicle");
  eng::GameObject* barrel = on("Barrel", {80.f, 1.f, 0.f}, "Prop");
  auto* prop = barrel->AddComponent<Prop>();
  eng::GameObject* crate = on("Crate", {90.f, 1.f, 0.f}, "Obstacle");
  sandbox->Step();
  // The outcomes map onto two flags: flying on is active with hits not ended, returning is
  // inactive, sticking is active with hits ended.
  enum class Then { FliesOn, Returns, Sticks };
  struct Case {
    const char* name;
    eng::Collider* collider;
    Then then;
  };
  auto col = [](eng::GameObject* o) { return o->GetComponent<eng::Collider>(); };
  const Case cases[] = {
      {"a friendly block", col(friendly), Then::FliesOn},
      {"an enemy block", col(enemy), Then::Returns},
      {"a mate's shield", mateShield->m_pCollider.Get(), Then::FliesOn},
      {"a rival's shield", shield->m_pCollider.Get(), Then::Sticks},
      {"a rival", ColliderOn(*rival, SpineMask()), Then::Sticks},
      {"its own shooter", ColliderOn(*shooter, SpineMask()), Then::FliesOn},
      {"a vehicle", col(car), Then::Returns},
      {"a vehicle's layer without a vehicle", col(wreck), Then::FliesOn},
      {"a prop", col(barrel), Then::Returns},
      {"an obstacle", col(crate), Then::FliesOn},
      {"the ground", col(hill), Then::Sticks},
  };
  const float rivalBefore = Health(*rival), shieldBefore = shield->m_pCurrentData->m_fHealth;
  for (const Case& c : cases) {
    // A new arrow for each case; its start and direction do not matter, because the hit is handed
    // to it.
    Arrow* a = Shoot({40.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 50.f, 20.f);
    ASSERT_NE(c.collider, nullptr) << c.name;
    HitOn(*a, c.collider);
    EXPECT_EQ(a->m_bActiveGo, c.then != Then::Returns) << c.name;
    EXPECT_EQ(a->m_bHitsEnded, c.then == Then::Sticks) << c.name;
    // Stuck arrows are left where they are, because the lists of the shield and the rival are
    // counted after the loop.
    if (c.then != Then::Sticks) a->Collect();
  }
  // 20 × 0.3 = 6. The vehicle and the prop below take a fifth, 20 × 0.2 = 4, from one arrow
  // apiece.
  EXPECT_FLOAT_EQ(shieldBefore - shield->m_pCurrentData->m_fHealth, 6.f) << "30 % to the shield";
  EXPECT_EQ(shield->m_pArrowList.size(), 1u);
  EXPECT_EQ(rival->m_pArrowList.size(), 1u);
  EXPECT_GT(rivalBefore - Health(*rival), 0.f);
  EXPECT_FLOAT_EQ(vehicle->taken, 4.f);
  EXPECT_FLOAT_EQ(prop->taken, 4.f);
}

TEST_F(ArrowTest, ACharacterTakesHalfAgainTheAttackAndTheArrowRidesTheBoneItStruck) {
  hw::Role* rival = SpawnRole({30.f, 0.f, 12.f});
  sandbox->Step();
  const eng::Vector3 spine = SpineOf(*rival);
  const float before = Health(*rival);
  Arrow* a = Shoot({30.f, spine.y, 2.f}, {0.f, 0.f, 1.f}, 50.f, 10.f);
  // 10 m at 50 m/s take 0.2 s, in which the arrow drops about 50 × 0.13 × 0.2² / 2 = 0.13 m, so it
  // still meets the spine it was levelled at.
  Fly(0.4f);
  ASSERT_TRUE(Stuck(*a));
  eng::Collider* bone = ColliderOn(*rival, SpineMask());
  EXPECT_EQ(a->transform().parent(), &bone->transform());
  EXPECT_FALSE(a->enabled()) << "its own step is off";
  const float taken = before - Health(*rival);
  // The spine's zone factor is 1: the arrow's 150 %.
  EXPECT_NEAR(taken, 15.f, 15.f * 0.5f);
  const eng::Vector3 offset = a->transform().position() - rival->transform().position();
  // The holder is moved without a step, so the arrow can keep its offset only through its parent
  // bone.
  rival->transform().SetPosition(rival->transform().position() + eng::Vector3(0.f, 0.f, 5.f));
  EXPECT_NEAR(eng::Magnitude(a->transform().position() - rival->transform().position() - offset), 0.f, 1e-4f);
  // Longer than a grounded arrow lasts: the last test sees one gone after 10.2 s.
  Fly(11.f);
  EXPECT_TRUE(a->m_bActiveGo) << "its lifetime waits for its holder";
  rival->Collect();
  EXPECT_FALSE(a->m_bActiveGo) << "returned with its holder";
  // Sticking is undone on the return: without a parent and with its step on again, the pooled
  // arrow can fly at its next shot.
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_TRUE(a->enabled());
}

TEST_F(ArrowTest, AShieldsArrowsLeaveWithIt) {
  hw::Role* holder = SpawnRole({30.f, 0.f, 12.f});
  hw::Shield* shield = WearShield(*holder);
  ASSERT_NE(shield, nullptr);
  sandbox->Step();
  Arrow* a = Shoot({40.f, 1.f, 2.f}, {0.f, 0.f, 1.f});
  HitOn(*a, shield->m_pCollider.Get());
  ASSERT_TRUE(Stuck(*a));
  EXPECT_EQ(a->transform().parent(), &shield->transform());
  // The shield goes back alone while its holder stays, so the arrow hangs on the shield and not on
  // the character.
  shield->Collect();
  EXPECT_FALSE(a->m_bActiveGo);
}

TEST_F(ArrowTest, InTheGroundItStaysUntilItsLifetimeAndALostOneReturnsBelowMinusHundred) {
  Arrow* grounded = Shoot({30.f, 1.f, 2.f}, {0.f, -1.f, 1.f}, 20.f);
  // Off the ground's edge, straight down.
  Arrow* lost = Shoot({150.f, 0.f, 0.f}, {0.f, -1.f, 0.f}, 50.f);
  // After 1 s at 50 m/s the lost arrow is a little more than 50 m down; after 2.2 s it is beyond
  // 110 m and past the limit.
  Fly(1.f);
  EXPECT_TRUE(Stuck(*grounded));
  EXPECT_NEAR(grounded->transform().position().y, 0.f, 0.5f) << "at most half a metre in";
  EXPECT_TRUE(lost->m_bActiveGo);
  Fly(1.2f);
  EXPECT_FALSE(lost->m_bActiveGo) << "below -100 after about two seconds";
  // 10.2 s in all, which outlasts the lifetime of the arrow in the ground; no holder keeps it
  // longer.
  Fly(8.f);
  EXPECT_FALSE(grounded->m_bActiveGo) << "returned at its lifetime";
}

}  // namespace

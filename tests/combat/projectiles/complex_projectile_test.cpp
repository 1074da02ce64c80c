// Bodies that sweep: the hit tests by layer, the allowance of units, allies and invincible
// enemies, the speed bonus, the raised shield, the ground end, the flame's freeze, and the
// earthshatter's attack and raise.
#include "combat/projectiles/complex_projectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "combat/items/item.h"
#include "data/asset_path_tool.h"
#include "data/magic/magic.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "projectile_fixture.h"

namespace {

using hw::ComplexProjectile;
using hw::ETeam;
using projectile_testing::ProjectileTest;

using Block = projectile_testing::TeamBlock;
using Vehicle = projectile_testing::CountingVehicle;
using Prop = projectile_testing::CountingProp;

// Tests drive a body in two ways: Flame and Fly let it move and sweep for itself, while HitOn
// hands it a chosen collider, which leaves layer masks and positions out of the question and tests
// only the decision about the hit.
class ComplexTest : public ProjectileTest {
 protected:
  ComplexTest() {
    shooter = SpawnRole({0.f, 0.f, 0.f}, ETeam::TeamA);
    sandbox->Step();
  }
  // A flame body from its pool, shot along the direction, given the flight values; it flies on
  // to its lifetime.
  ComplexProjectile* Flame(const eng::Vector3& start, const eng::Vector3& direction, float attack = 10.f,
                           int allowance = 0, float speed = 20.f) {
    auto* p = dynamic_cast<ComplexProjectile*>(Fire(*shooter, start, direction, speed, attack, 1,
                                                    hw::ProjectilePool::FlameThrower));
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and null returned.
    EXPECT_NE(p, nullptr);
    if (!p) return nullptr;
    // The allowance is the number of units passed, not hurt: with 0 the first unit still takes
    // damage and then the body is spent, so allowance + 1 units are hurt.
    p->m_iPenetrateCount = allowance;
    // The flame template would otherwise stop in place 0.7 s before its end, which would cut short
    // the distances the flight tests count on.
    p->m_bCollectTimeOffset = false;
    return p;
  }
  // The hit record on the collider, then the hit itself, as a sweep would leave it.
  static void HitOn(ComplexProjectile& p, eng::Collider* c) {
    // The collider need not be anywhere near the body, nor on a layer in its mask, because no
    // sweep runs here.
    p.m_vRaycastHit.colliderHandle = c;
    p.m_vRaycastHit.point = c ? c->transform().position() : eng::Vector3(0.f);
    p.ApplyHit({0.f, 0.f, -0.5f});
  }
  hw::Role* shooter = nullptr;
};

TEST_F(ComplexTest, CreationHalvesTheSizeAndTheFlagChoosesTheMask) {
  ComplexProjectile* p = Flame({40.f, 1.f, 2.f}, {0.f, 0.f, 1.f});
  EXPECT_EQ(p->m_vPhysicalSize, eng::Vector3(0.6f, 0.6f, 0.6f)) << "the flame template is 1.2 m";
  EXPECT_EQ(p->m_iCastLayerMask, hw::Projectile::m_iCommonLayer);
  EXPECT_FALSE(p->m_bHitsEnded) << "armed by the shot";
  // Taken from the pool without a shot, so this body shows the state before arming, while the
  // flame above shows the state after it.
  auto* shatter = dynamic_cast<hw::Earthshatter*>(
      sandbox->match().PoolOf(hw::AssetPathTool::GetProjectilePath("Earthshatter"))->Get(4.f));
  ASSERT_NE(shatter, nullptr);
  EXPECT_EQ(shatter->m_iCastLayerMask, hw::Projectile::m_iIgnoreGroundCommonLayer);
  EXPECT_TRUE(shatter->m_bHitsEnded) << "unarmed until shot";
}

TEST_F(ComplexTest, EachLayerDecidesInItsOrder) {
  hw::Role* mate = SpawnRole({-20.f, 0.f, 10.f}, ETeam::TeamA);
  hw::Role* rival = SpawnRole({20.f, 0.f, 10.f}, ETeam::TeamB);
  hw::Role* holder = SpawnRole({25.f, 0.f, 10.f}, ETeam::TeamB);
  hw::Shield* shield = WearShield(*holder);
  ASSERT_NE(shield, nullptr);
  // Builds a bullet block whose team decides the outcome: the shooter is on TeamA, so a TeamA
  // block lets the body through and a TeamB block ends it.
  auto block = [&](ETeam team) {
    eng::GameObject* o = Box("Block", {60.f, 1.f, 0.f}, {1.f, 1.f, 1.f}, "BulletBlock");
    o->AddComponent<Block>()->team = team;
    return o->GetComponent<eng::Collider>();
  };
  eng::GameObject* car = Box("Car", {70.f, 1.f, 0.f}, {1.f, 1.f, 1.f}, "Vehicle");
  auto* vehicle = car->AddComponent<Vehicle>();
  eng::GameObject* barrel = Box("Barrel", {80.f, 1.f, 0.f}, {1.f, 1.f, 1.f}, "Prop");
  auto* prop = barrel->AddComponent<Prop>();
  sandbox->Step();
  struct Case {
    const char* name;
    eng::Collider* collider;
    bool ends;
  };
  // Just two entries end the body: the enemy's block and the ground. The others are hurt, blocked
  // or ignored while it flies on.
  const Case cases[] = {
      {"a friendly bullet block is flown through", block(ETeam::TeamA), false},
      {"an enemy bullet block ends it", block(ETeam::TeamB), true},
      {"a rival's shield blocks and is flown through", shield->m_pCollider.Get(), false},
      {"a mate is hurt and flown through", ColliderOn(*mate, SpineMask()), false},
      {"a rival is hurt and flown through", ColliderOn(*rival, SpineMask()), false},
      {"its own shooter is ignored", ColliderOn(*shooter, SpineMask()), false},
      {"a vehicle takes a fifth and is flown through", car->GetComponent<eng::Collider>(), false},
      {"a prop takes the full attack and is flown through", barrel->GetComponent<eng::Collider>(), false},
      {"an obstacle is ignored", Box("Crate", {90.f, 1.f, 0.f}, {1.f, 1.f, 1.f}, "Obstacle")->GetComponent<eng::Collider>(),
       false},
      {"the ground ends it", Box("Hill", {100.f, 1.f, 0.f}, {1.f, 1.f, 1.f}, "Ground")->GetComponent<eng::Collider>(),
       true},
  };
  // Read once before the loop. Each character, and the shield, appears in one case, so the losses
  // checked after the loop belong to a single hit apiece.
  const float mateBefore = Health(*mate), rivalBefore = Health(*rival), ownBefore = Health(*shooter);
  const float shieldBefore = shield->m_pCurrentData->m_fHealth;
  for (const Case& c : cases) {
    // A new shot for each case keeps one hit from affecting the next, and the allowance of 20
    // keeps a counted unit from spending the body.
    ComplexProjectile* p = Flame({40.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 10.f, 20);
    ASSERT_NE(c.collider, nullptr) << c.name;
    HitOn(*p, c.collider);
    EXPECT_EQ(p->m_bActiveGo, !c.ends) << c.name;
    p->Collect();
  }
  EXPECT_FLOAT_EQ(shieldBefore - shield->m_pCurrentData->m_fHealth, 10.f);
  EXPECT_GT(rivalBefore - Health(*rival), 0.f);
  // The ally's loss is compared with the rival's and not with a fixed number, so a factor common
  // to both cancels out: if the rival loses 10, the mate must lose 3.
  EXPECT_NEAR(mateBefore - Health(*mate), 0.3f * (rivalBefore - Health(*rival)), 1e-3f) << "an ally takes 30 %";
  EXPECT_EQ(Health(*shooter), ownBefore);
  // A fifth of the attack of 10.
  EXPECT_FLOAT_EQ(vehicle->taken, 2.f);
  EXPECT_FLOAT_EQ(prop->taken, 10.f);
}

TEST_F(ComplexTest, TheAllowanceCountsDistinctUnitsOnePerSweepThenTheBodyIsHarmless) {
  for (const int allowance : {0, 1, 2}) {
    SCOPED_TRACE(allowance);
    std::vector<hw::Role*> row;
    // Rows stand at x = 30, 40 and 50, so a body flying down one row does not touch the characters
    // left from an earlier one.
    const float x = 30.f + 10.f * static_cast<float>(allowance);
    for (const float z : {6.f, 10.f, 14.f, 18.f, 22.f}) row.push_back(SpawnRole({x, 0.f, z}));
    sandbox->Step();
    std::vector<float> before;
    for (hw::Role* r : row) before.push_back(Health(*r));
    const eng::Vector3 spine = SpineOf(*row[0]);
    ComplexProjectile* p = Flame({x, spine.y, 2.f}, {0.f, 0.f, 1.f}, 10.f, allowance);
    // 1.5 s at 20 m/s is 30 m, from z = 2 to 32, so the body passes the last character at 22 and
    // those left unhurt were reached but spared.
    Fly(1.5f);
    // With an allowance of 1, characters 0 and 1 must be hurt and 2, 3 and 4 must not.
    for (std::size_t i = 0; i < row.size(); ++i)
      EXPECT_EQ(Health(*row[i]) < before[i], static_cast<int>(i) <= allowance) << "character " << i;
    EXPECT_TRUE(p->m_bActiveGo) << "it flies on harmless";
    EXPECT_TRUE(p->m_bHitsEnded);
    p->Collect();
  }
}

TEST_F(ComplexTest, TheSameUnitTwiceDoesNotUseTheAllowance) {
  hw::Role* rival = SpawnRole({30.f, 0.f, 10.f});
  hw::Role* second = SpawnRole({32.f, 0.f, 10.f});
  sandbox->Step();
  // An allowance of 1 makes the count visible: if the second hit on the same rival were counted,
  // the body would be spent before it met the other unit.
  ComplexProjectile* p = Flame({40.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 10.f, 1);
  const float before = Health(*rival);
  HitOn(*p, ColliderOn(*rival, SpineMask()));
  const float once = Health(*rival);
  // The first hit was on the spine, this one is on the head of the same rival, so the body has to
  // recognise the unit and not just the collider.
  HitOn(*p, ColliderOn(*rival, eng::Layers::GetMask({"HeadTeamA", "HeadTeamB"})));
  EXPECT_LT(once, before);
  EXPECT_EQ(Health(*rival), once) << "another collider of a unit already hit";
  EXPECT_FALSE(p->m_bHitsEnded);
  HitOn(*p, ColliderOn(*second, SpineMask()));
  EXPECT_TRUE(p->m_bHitsEnded) << "two units with an allowance of one";
}

TEST_F(ComplexTest, AnInvincibleEnemyIsPassedFreeAndAnInvincibleAllyIsStillHurt) {
  hw::Role* rival = SpawnRole({30.f, 0.f, 10.f});
  hw::Role* mate = SpawnRole({34.f, 0.f, 10.f}, ETeam::TeamA);
  sandbox->Step();
  rival->m_pInvincibleClock.StartFor(5.f);
  mate->m_pInvincibleClock.StartFor(5.f);
  // With no allowance the first counted unit ends the hits, so m_bHitsEnded tells after each hit
  // whether that unit was counted.
  ComplexProjectile* p = Flame({40.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 10.f, 0);
  const float rivalBefore = Health(*rival), mateBefore = Health(*mate);
  HitOn(*p, ColliderOn(*rival, SpineMask()));
  EXPECT_EQ(Health(*rival), rivalBefore);
  EXPECT_FALSE(p->m_bHitsEnded) << "the allowance is kept";
  // Invincibility spares an enemy but not a mate: this hit both hurts and uses up the allowance,
  // although the same clock is running.
  HitOn(*p, ColliderOn(*mate, SpineMask()));
  EXPECT_LT(Health(*mate), mateBefore);
  EXPECT_TRUE(p->m_bHitsEnded);
}

TEST_F(ComplexTest, TheSpeedBonusStartsAboveTwentyAndTakesEachBodyByItsOwnFlag) {
  // The argument is the squared speed, so 16 stands for 4 m/s and the threshold of 20 for about
  // 4.47 m/s.
  EXPECT_FLOAT_EQ(ComplexProjectile::SpeedBonusFactor(16.f), 1.f) << "4 m/s: none";
  EXPECT_FLOAT_EQ(ComplexProjectile::SpeedBonusFactor(20.f), 1.f);
  // The squared speed is squared again: 30 gives 0.75 * 900 * 0.0002 = 0.135, a factor of 1.135.
  EXPECT_NEAR(ComplexProjectile::SpeedBonusFactor(30.f), 1.f + 0.75f * 900.f * 0.0002f, 1e-5f);
  // Here the formula alone would give 72.25 * 72.25 * 0.0002 = 1.044, thus a factor of about
  // 1.783, so this value also checks the cap at 1.75.
  EXPECT_FLOAT_EQ(ComplexProjectile::SpeedBonusFactor(72.25f), 1.75f) << "8.5 m/s: full";

  // A target running at 8.5 m/s at a standing shooter takes 175 %; the shooter's own velocity
  // is read from its own body, whatever the target's flag says.
  hw::Role* runner = SpawnRole({30.f, 0.f, 10.f});
  hw::Role* still = SpawnRole({36.f, 0.f, 10.f});
  sandbox->Step();
  eng::NavMeshAgent* agent = runner->m_pNavMeshAgent.Get();
  eng::Rigidbody* body = runner->m_pCharacterController.Get();
  ASSERT_TRUE(agent || body);
  // The flag has to match the part that run() moves: set, the velocity comes from the agent, and
  // cleared, from the rigidbody.
  runner->m_bIsKinematicCharacterController = agent != nullptr;
  // Set apart from the runner's flag, so that reading the shooter by the runner's flag would take
  // the wrong source.
  shooter->m_bIsKinematicCharacterController = false;
  auto run = [&](float speed) {
    if (agent)
      agent->SetVelocity({0.f, 0.f, -speed});
    else
      body->SetVelocity({0.f, 0.f, -speed});
  };
  run(8.5f);
  EXPECT_NEAR(eng::Magnitude(ComplexProjectile::BodyVelocity(*runner)), 8.5f, 1e-3f);
  EXPECT_NEAR(eng::Magnitude(ComplexProjectile::BodyVelocity(*shooter)), 0.f, 1e-3f);
  // One body hits both targets, so they meet the same attack; the allowance of 5 lets it count two
  // units and go on.
  ComplexProjectile* p = Flame({40.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 10.f, 5);
  float before = Health(*still);
  HitOn(*p, ColliderOn(*still, SpineMask()));
  // The standing target's loss is the measure for the runner's, which leaves any other damage
  // factor out of the comparison.
  const float plain = before - Health(*still);
  before = Health(*runner);
  HitOn(*p, ColliderOn(*runner, SpineMask()));
  EXPECT_NEAR(before - Health(*runner), 1.75f * plain, 1e-3f);
}

TEST_F(ComplexTest, ARaisedShieldFacingTheShooterTakesTheHit) {
  hw::Role* rival = SpawnRole({30.f, 0.f, 10.f});
  sandbox->Step();
  hw::Shield* shield = WearShield(*rival);
  ASSERT_NE(shield, nullptr);
  struct Case {
    const char* name;
    int pressB;
    float yaw;  // the rival's turn; 180 faces the shooter
    bool blocked;
  };
  // The second and third cases each change one condition of the first, so both the held button and
  // the facing are shown to be needed. A pressB of 0 means held.
  for (const Case c : {Case{"held B, facing", 0, 180.f, true}, Case{"B not held", 1, 180.f, false},
                       Case{"held B, turned away", 0, 0.f, false}}) {
    rival->SetPressBAnimator(c.pressB);
    rival->transform().SetRotation(eng::AngleAxis(c.yaw, eng::vec3::up));
    ComplexProjectile* p = Flame({40.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 10.f, 5);
    // Read again for each case, because the losses of the earlier ones stay on the same rival and
    // shield.
    const float health = Health(*rival), durability = shield->m_pCurrentData->m_fHealth;
    HitOn(*p, ColliderOn(*rival, SpineMask()));
    // Damage goes to one or the other and is not shared: a blocked hit leaves health exactly
    // equal, and an unblocked one leaves the durability as it was.
    EXPECT_EQ(Health(*rival) == health, c.blocked) << c.name;
    EXPECT_EQ(shield->m_pCurrentData->m_fHealth < durability, c.blocked) << c.name;
    p->Collect();
  }
}

TEST_F(ComplexTest, TheGroundEndsABodyThatSweepsItAndOneThatIgnoresItSlidesThrough) {
  Box("Hill", {30.f, 1.f, 8.f}, {6.f, 2.f, 2.f}, "Ground");
  sandbox->Step();
  for (const bool ignore : {false, true}) {
    // At 10 m/s the body would be at z = 12 after one second; the hill fills z = 7 to 9, so it has
    // to be crossed on the way.
    ComplexProjectile* p = Flame({30.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 10.f, 0, 10.f);
    p->m_bIgnoreGround = ignore;
    // The mask was chosen from the flag when the body was created, so changing the flag afterwards
    // does not change what is swept. The two must be set together.
    p->m_iCastLayerMask = ignore ? hw::Projectile::m_iIgnoreGroundCommonLayer : hw::Projectile::m_iCommonLayer;
    Fly(1.f);
    EXPECT_EQ(p->m_bActiveGo, ignore) << "the hill";
    if (ignore) {
      EXPECT_GT(p->m_vFlightPosition.z, 10.f) << "through it";
    }
    p->Collect();
  }
}

TEST_F(ComplexTest, TheFirstFrameSweepsNothingAndLeavesNoNaN) {
  // At zero speed the body covers no distance, so a direction made by normalising its movement
  // would divide by zero; the position check below would show the resulting NaN.
  ComplexProjectile* p = Flame({30.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 10.f, 0, 0.f);
  hw::Role* rival = SpawnRole({30.f, 0.f, 2.f});  // standing in the body
  const float before = Health(*rival);
  Fly(0.2f);
  EXPECT_EQ(Health(*rival), before);
  EXPECT_FALSE(std::isnan(p->transform().position().x));
  EXPECT_FALSE(p->m_bHitsEnded);
}

TEST_F(ComplexTest, TheFlameStopsInPlaceSevenTenthsBeforeItsEnd) {
  // Taken straight from the pool because Flame() switches off the very freeze this test is about.
  auto* p = dynamic_cast<hw::FlameThrower*>(hw::ProjectilePools::Take(hw::ProjectilePool::FlameThrower));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->m_bCollectTimeOffset) << "the flame template freezes";
  // No speed is passed, so the body flies at its own 7 m/s.
  p->Shot(*shooter, {30.f, 1.f, 2.f}, {0.f, 0.f, 1.f});
  EXPECT_FLOAT_EQ(p->m_fSpeed, 7.f);
  EXPECT_NEAR(p->m_fMoveEndTime, p->m_fCollectTime - 0.7f, 1e-5f);
  while (hw::GameManager::m_fTime < p->m_fMoveEndTime) sandbox->Step();
  const eng::Vector3 stopped = p->transform().position();
  // It moves for 1.3 s: 2 + 7 * 1.3 = 11.1. The tolerance is a tenth of a second of flight, which
  // covers the time lost to whole frames.
  EXPECT_NEAR(stopped.z, 2.f + 7.f * 1.3f, 7.f * 0.1f);
  Fly(0.5f);
  EXPECT_EQ(p->transform().position(), stopped);
  EXPECT_TRUE(p->m_bActiveGo);
  // 0.5 s into the freeze it was still out; 0.8 s is past the 0.7 s that remained when it stopped.
  Fly(0.3f);
  EXPECT_FALSE(p->m_bActiveGo);
}

TEST_F(ComplexTest, EarthshatterRaisesItsFlightAndMultipliesTheMagicAttack) {
  auto magic = std::make_shared<hw::Magic>();
  magic->m_fAttack = 12.f;
  shooter->m_pCurrentMagic = magic;
  std::map<int, int> factors;
  hw::UnitPool<hw::PoolUnitBase>* pool = sandbox->match().PoolOf(hw::AssetPathTool::GetProjectilePath("Earthshatter"));
  ASSERT_NE(pool, nullptr);
  // The factor changes from cast to cast, so it takes many casts to meet 1, 2 and 3; an even
  // spread would give about 20 of each.
  for (int i = 0; i < 60; ++i) {
    auto* e = dynamic_cast<hw::Earthshatter*>(pool->Get(4.f));
    ASSERT_NE(e, nullptr);
    hw::MagicCastArgs args;
    args.caster = shooter;
    args.position = {30.f, 0.f, 2.f};
    args.direction = {0.f, 0.f, 1.f};
    e->CastDamage(args);
    // Dividing by the magic's attack of 12 recovers the factor: an attack of 24 means 2.
    const float factor = e->m_fAttack / 12.f;
    EXPECT_FLOAT_EQ(factor, std::round(factor));
    ++factors[static_cast<int>(std::round(factor))];
    EXPECT_EQ(e->m_vFlightPosition, eng::Vector3(30.f, e->m_vPhysicalSize.y, 2.f));
    EXPECT_EQ(e->transform().position(), eng::Vector3(30.f, 0.f, 2.f)) << "the object itself starts on the ground";
    EXPECT_FLOAT_EQ(e->m_fSpeed, 28.f);
    // 0.35 s at 28 m/s lets it travel about 9.8 m before it stops.
    EXPECT_NEAR(e->m_fMoveEndTime, hw::GameManager::m_fTime + 0.35f, 1e-5f);
    e->Collect();
  }
  // The size must be read before the loop below, since factors[f] inserts a zero entry for a
  // missing key and would hide a factor that never came up.
  EXPECT_EQ(factors.size(), 3u);
  for (const int f : {1, 2, 3}) EXPECT_GT(factors[f], 5) << f;
}

TEST_F(ComplexTest, TheSwordWaveTakesTheMagicAttackAndClearsItsThreeTrailsOnReturn) {
  auto magic = std::make_shared<hw::Magic>();
  magic->m_fAttack = 30.f;
  shooter->m_pCurrentMagic = magic;
  auto* w = dynamic_cast<hw::SwordEnergyWave*>(
      sandbox->match().PoolOf(hw::AssetPathTool::GetProjectilePath("SwordEnergyWave"))->Get(40.f));
  ASSERT_NE(w, nullptr);
  hw::MagicCastArgs args;
  args.caster = shooter;
  args.position = {30.f, 1.f, 2.f};
  args.direction = {0.f, 0.f, 1.f};
  w->CastDamage(args);
  // Unlike the earthshatter, the wave takes the magic's attack without a factor.
  EXPECT_FLOAT_EQ(w->m_fAttack, 30.f);
  EXPECT_FLOAT_EQ(w->m_fSpeed, 28.f);
  w->Collect();
  for (const auto* h : {&w->m_pTrailRenderer0, &w->m_pTrailRenderer1, &w->m_pTrailRenderer2}) {
    ASSERT_NE(h->Get(), nullptr);
    // The count covers the time since each trail was made, so exactly one also means that the cast
    // itself clears nothing.
    EXPECT_EQ(h->Get()->clearCount(), 1);
  }
}

}  // namespace

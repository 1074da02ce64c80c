/*
 * Fires pooled projectiles through the sandbox and checks what each hit does to health, to the
 * passes left and to the projectile itself. Most flight tests place a target, read its spine's
 * height, fire along +z and step until the shot must have arrived; where the exact collider
 * matters, the hit is written into m_vRaycastHit and OnImpact is called directly. Impact effects
 * are counted in the list that the fixture's hook fills, so a test with several rounds clears it
 * before each shot. The last tests cover the pools: template values, reuse, trail clearing, layer
 * masks and the delayed fly sound.
 */
#include "combat/projectiles/projectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/world_objects.h"
#include "combat/items/build.h"
#include "combat/items/item.h"
#include "combat/items/item_templates.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "foundation/game_util_ids.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/render/renderer.h"
#include "match/match.h"
#include "projectile_fixture.h"

namespace {

using hw::ETeam;
using projectile_testing::ProjectileTest;

using projectile_testing::FakeBlock;
using projectile_testing::FakeProp;
using projectile_testing::FakeVehicle;

// The shooter stands at the origin on TeamA and holds no item, so Shot gives neutral values and
// the speed, attack and penetration are those that Fire writes after it.
class ProjectileFlightTest : public ProjectileTest {
 protected:
  ProjectileFlightTest() {
    shooter = SpawnRole({0.f, 0.f, 0.f}, ETeam::TeamA);
    sandbox->Step();
  }
  // A target standing in the lane at x, z; its spine's height is the lane's.
  hw::Role* Target(float x, float z, ETeam team = ETeam::TeamB) {
    hw::Role* t = SpawnRole({x, 0.f, z}, team);
    sandbox->Step();
    return t;
  }
  // A shot along +z from z 2 in the target's lane at its spine's height.
  hw::Projectile* FireAt(hw::Character& target, float attack = 10.f, int penetrate = 1) {
    // Aiming at the spine's own height keeps the lane level, so a target is met at spine height
    // whatever its body's proportions are.
    const eng::Vector3 spine = SpineOf(target);
    return Fire(*shooter, {spine.x, spine.y, 2.f}, {0.f, 0.f, 1.f}, 60.f, attack, penetrate);
  }
  hw::Role* shooter = nullptr;
};

TEST_F(ProjectileFlightTest, AnExpiredProjectileReturnsBeforeItMoves) {
  hw::Projectile* p = Fire(*shooter, {40.f, 1.f, 2.f}, {0.f, 0.f, 1.f});
  ASSERT_NE(p, nullptr);
  // A collect time equal to the present already counts as expired on the next frame. Had the move
  // come before that check, the 60 m/s shot would have left its start.
  p->m_fCollectTime = hw::GameManager::m_fTime;
  sandbox->Step();
  EXPECT_FALSE(p->m_bActiveGo);
  EXPECT_EQ(p->m_vFlightPosition, eng::Vector3(40.f, 1.f, 2.f));
  EXPECT_EQ(p->transform().position(), eng::Vector3(40.f, 1.f, 2.f));
}

TEST_F(ProjectileFlightTest, TheDropBendsThePathIntoAParabolaAndNoDropKeepsItStraight) {
  for (const float drop : {0.f, 9.8f}) {
    hw::Projectile* p = Fire(*shooter, {40.f, 20.f, 2.f}, {0.f, 0.f, 1.f}, 10.f);
    ASSERT_NE(p, nullptr);
    p->m_fSpeedY = drop;
    std::vector<float> heights{p->m_vFlightPosition.y};
    for (int i = 0; i < 12; ++i) {
      sandbox->Step();
      heights.push_back(p->transform().position().y);
    }
    const float dt = sandbox->engine().frameDelta();
    EXPECT_FLOAT_EQ(heights[1], 20.f) << "the first step flies straight; the drop bends the next ones";
    for (std::size_t i = 2; i < heights.size(); ++i) {
      // The second difference of the heights isolates the bend. Each frame adds direction times
      // speed times dt and then lowers the direction by drop times dt, so the height gained per
      // frame shrinks by drop * dt * 10 * dt, where 10 is the speed. With a frame of 0.02 s and a
      // drop of 9.8 that is 0.0392 m.
      const float second = heights[i] - 2.f * heights[i - 1] + heights[i - 2];
      EXPECT_NEAR(second, -drop * dt * 10.f * dt, 1e-4f) << "drop " << drop << " frame " << i;
    }
    p->Collect();
  }
}

TEST_F(ProjectileFlightTest, ItsOwnShooterIsFlownThroughAndTheRivalBehindIsHit) {
  hw::Role* rival = Target(0.f, 8.f);
  const float own = Health(*shooter), theirs = Health(*rival);
  const eng::Vector3 spine = SpineOf(*shooter);
  // Starts 3 m behind the shooter, so the path crosses the shooter's spine before the rival's.
  // With a penetration of 1, a hit counted on the shooter would end the shot there and leave the
  // rival unhurt.
  hw::Projectile* p = Fire(*shooter, {spine.x, spine.y, -3.f}, {0.f, 0.f, 1.f});
  Fly(0.4f);
  EXPECT_EQ(Health(*shooter), own);
  EXPECT_LT(Health(*rival), theirs);
  EXPECT_FALSE(p->m_bActiveGo) << "the rival ends it";
}

// Both targets stand 10 m out in lanes 6 m apart and take the same attack, so equal losses show
// that the team does not scale the damage.
TEST_F(ProjectileFlightTest, AMateIsHurtAtFullDamageAsARivalIs) {
  hw::Role* mate = Target(-3.f, 10.f, ETeam::TeamA);
  hw::Role* rival = Target(3.f, 10.f, ETeam::TeamB);
  const float mateBefore = Health(*mate), rivalBefore = Health(*rival);
  hw::Projectile* a = FireAt(*mate);
  hw::Projectile* b = FireAt(*rival);
  Fly(0.3f);
  EXPECT_GT(mateBefore - Health(*mate), 0.f);
  EXPECT_FLOAT_EQ(mateBefore - Health(*mate), rivalBefore - Health(*rival));
  EXPECT_FALSE(a->m_bActiveGo);
  EXPECT_FALSE(b->m_bActiveGo);
}

TEST_F(ProjectileFlightTest, PenetrationThreePassesTwoCharactersAndEndsOnTheThird) {
  std::vector<hw::Role*> row;
  // The gap to the fourth target is only 8 m, and the whole 22 m lane takes under 0.4 s at 60 m/s.
  // In the 0.7 s flown, a shot that outlived the third hit would reach it.
  for (const float z : {8.f, 12.f, 16.f, 24.f}) row.push_back(Target(30.f, z));
  std::vector<float> before;
  for (hw::Role* r : row) before.push_back(Health(*r));
  const eng::Vector3 spine = SpineOf(*row[0]);
  hw::Projectile* p = Fire(*shooter, {spine.x, spine.y, 2.f}, {0.f, 0.f, 1.f}, 60.f, 10.f, 3);
  Fly(0.7f);
  for (int i = 0; i < 3; ++i) EXPECT_LT(Health(*row[static_cast<std::size_t>(i)]), before[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(Health(*row[3]), before[3]) << "the fourth is behind the end";
  EXPECT_FALSE(p->m_bActiveGo);
  // The first hit takes the passes from 3 to 2 and the second from 2 to 1, each leaving an id; the
  // third ends the flight without adding one.
  EXPECT_EQ(p->m_pHitIdSet.size(), 2u) << "the list is kept only while more than one pass is left";
}

TEST_F(ProjectileFlightTest, ACharacterIsHitOncePerPenetratingShotAndNotWhileInvincible) {
  hw::Role* target = Target(30.f, 10.f);
  eng::Collider* spine = ColliderOn(*target, SpineMask());
  eng::Collider* head = ColliderOn(*target, eng::Layers::GetMask({"HeadTeamA", "HeadTeamB"}));
  ASSERT_NE(spine, nullptr);
  ASSERT_NE(head, nullptr);
  // Speed 0 keeps the projectile from moving; the impacts come from hitOn, which picks the
  // collider and so controls the order of hits.
  hw::Projectile* p = Fire(*shooter, {30.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 0.f, 10.f, 3);
  auto hitOn = [&](eng::Collider* c) {
    p->m_vRaycastHit.colliderHandle = c;
    p->m_vRaycastHit.point = c->transform().position();
    p->OnImpact();
  };
  target->m_pInvincibleClock.StartFor(5.f);
  float health = Health(*target);
  hitOn(spine);
  EXPECT_EQ(Health(*target), health) << "invincible: flown through";
  EXPECT_EQ(p->m_iPenetrate, 3);
  target->m_pInvincibleClock.Stop();
  // The same collider now hurts, so the invincible pass left no id in the hit list; with one
  // recorded, this hit would be skipped as a repeat.
  hitOn(spine);
  EXPECT_LT(Health(*target), health);
  EXPECT_EQ(p->m_iPenetrate, 2);
  health = Health(*target);
  // The head is a different collider of the same character. Repeats are told by the character's
  // id, so a shot crossing both head and spine costs one pass and one damage.
  hitOn(head);
  EXPECT_EQ(Health(*target), health) << "another collider of a character already passed";
  EXPECT_EQ(p->m_iPenetrate, 2);
  EXPECT_TRUE(p->m_bActiveGo);
}

TEST_F(ProjectileFlightTest, PenetrationThirtyPassesTheGroundWithAnEffectAtEachHit) {
  struct Case {
    int penetrate;
    std::size_t effects;
    bool flying;
  };
  // The path falls 0.2 m for each metre of z, so it meets the wall about 2.1 m up and the ground
  // at z 30. Penetration 1 ends at the wall with one effect; penetration 30 shows one at the wall
  // and one at the ground, then flies on below it.
  for (const Case c : {Case{1, 1u, false}, Case{30, 2u, true}}) {
    effects.clear();
    // Down through the wall (on the ground layer) at z 19.5 to 20.5 and into the ground at z 30.
    hw::Projectile* p = Fire(*shooter, {0.f, 3.f, 15.f}, {0.f, -0.2f, 1.f}, 30.f, 10.f, c.penetrate);
    Fly(1.f);
    EXPECT_EQ(effects.size(), c.effects) << c.penetrate;
    EXPECT_EQ(p->m_bActiveGo, c.flying) << c.penetrate;
    if (c.flying) {
      EXPECT_LT(p->m_vFlightPosition.y, 0.f) << "below the ground";
    }
    p->Collect();
  }
}

TEST_F(ProjectileFlightTest, ABulletBlockStopsOnlyTheOtherTeamsShotsAndTakesNoDamage) {
  struct Case {
    ETeam block;
    bool targetHit;
  };
  for (const Case c : {Case{ETeam::TeamA, true}, Case{ETeam::TeamB, false}}) {
    // Each round has its own lane, x 3 or x -3. The blocks are 2 m wide and stay in the scene, so
    // the first must not reach into the second lane.
    hw::Role* target = Target(c.targetHit ? 3.f : -3.f, 14.f);
    const eng::Vector3 spine = SpineOf(*target);
    eng::GameObject* wall = Box("Block", {spine.x, 1.f, 9.f}, {2.f, 2.f, 0.5f}, "BulletBlock");
    wall->AddComponent<FakeBlock>()->team = c.block;
    sandbox->Step();
    effects.clear();
    const float before = Health(*target);
    hw::Projectile* p = FireAt(*target);
    Fly(0.4f);
    EXPECT_EQ(Health(*target) < before, c.targetHit);
    // A mate's block is passed without an effect and without using up the single pass, which is
    // still there for the target. The hit on the character takes no impact effect either, hence 0.
    EXPECT_EQ(effects.size(), c.targetHit ? 0u : 1u) << "an enemy block shows the impact";
    EXPECT_FALSE(p->m_bActiveGo);
  }
}

TEST_F(ProjectileFlightTest, AShieldBlocksOnlyWithARivalOwner) {
  hw::Role* mate = SpawnRole({20.f, 0.f, 0.f}, ETeam::TeamA);
  hw::Role* rival = SpawnRole({20.f, 0.f, 4.f}, ETeam::TeamB);
  struct Case {
    hw::Character* owner;
    bool blocked;
  };
  // A shield without an owner and one worn by a mate are both flown through; only the rival's
  // stops the shot. The two owners stand at x 20, clear of the lanes.
  for (const Case c : {Case{nullptr, false}, Case{mate, false}, Case{rival, true}}) {
    hw::Role* target = Target(c.blocked ? 3.f : (c.owner ? -3.f : 0.f), 14.f);
    const eng::Vector3 spine = SpineOf(*target);
    eng::GameObject* shield = Box("Shield", {spine.x, 1.f, 9.f}, {2.f, 2.f, 0.1f}, "Item");
    float blocked = 0.f;
    hw::Character* attacker = nullptr;
    // Stands in for the shield lookup: the test's box answers with the round's owner and other
    // colliders with null. Both hooks capture locals of the round by reference, so they are set
    // anew each time, and the fixture's destructor empties them.
    hw::ProjectilePools::s_shields.ownerOf = [&](eng::Collider& col) {
      return &col.gameObject() == shield ? c.owner : nullptr;
    };
    hw::ProjectilePools::s_shields.block = [&](eng::Collider&, float damage, hw::Role& by) {
      blocked += damage;
      attacker = &by;
    };
    sandbox->Step();
    effects.clear();
    const float before = Health(*target);
    FireAt(*target, 12.f);
    Fly(0.4f);
    EXPECT_EQ(Health(*target) < before, !c.blocked);
    // The shield receives the full attack of 12, not the fifth that vehicles and props take.
    EXPECT_FLOAT_EQ(blocked, c.blocked ? 12.f : 0.f);
    if (c.blocked) {
      EXPECT_EQ(attacker, shooter);
      ASSERT_EQ(effects.size(), 1u);
      EXPECT_EQ(effects[0].DebrisPlayed(), 1) << "a shield's impact shows debris";
      EXPECT_EQ(effects[0].HolePlayed(), 0) << "and no bullet hole";
    }
    eng::GetEngine().DestroyImmediate(shield);
  }
}

TEST_F(ProjectileFlightTest, ObstaclesAreFlownThroughAndVehiclesAndPropsTakeAFifth) {
  hw::Role* target = Target(-3.f, 14.f);
  Box("Crate", {-3.f, 1.f, 8.f}, {2.f, 2.f, 0.5f}, "Obstacle");
  // Three lanes run side by side, and the vehicle and the prop get different attacks so that their
  // results cannot be confused: 20 / 5 = 4 and 30 / 5 = 6. The prop also learns who shot; the
  // vehicle's BeHit carries only the damage.
  auto* vehicle = Box("Car", {3.f, 1.f, 8.f}, {2.f, 2.f, 0.5f}, "Vehicle")->AddComponent<FakeVehicle>();
  auto* prop = Box("Barrel", {0.f, 1.f, 8.f}, {1.f, 4.f, 0.5f}, "Prop")->AddComponent<FakeProp>();
  sandbox->Step();
  const float before = Health(*target);
  FireAt(*target);
  Fire(*shooter, {3.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 60.f, 20.f);
  Fire(*shooter, {0.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 60.f, 30.f);
  Fly(0.4f);
  EXPECT_LT(Health(*target), before) << "through the obstacle";
  EXPECT_FLOAT_EQ(vehicle->taken, 4.f);
  EXPECT_FLOAT_EQ(prop->taken, 6.f);
  EXPECT_EQ(prop->by, shooter);
}

TEST_F(ProjectileFlightTest, ABuildingOnThePropLayerTakesAFifthAndEndsTheShot) {
  auto* build = dynamic_cast<hw::Build*>(hw::TakeItemFromPool(hw::EItemType::AdvancedWoodWall1A1));
  ASSERT_NE(build, nullptr);
  build->Init(hw::GameUtil::NextUniqueId(), hw::EItemType::AdvancedWoodWall1A1, nullptr, nullptr);
  // The layer has to be Prop before the impact, since this test is about how a building is treated
  // there. Speed 0 and a collider set by hand leave OnImpact as the only step, and an attack of 10
  // costs the building 10 / 5 = 2 health.
  build->gameObject().SetLayer(eng::Layers::NameToLayer("Prop"));
  const float health = build->m_pCurrentData->m_fHealth;
  hw::Projectile* p = Fire(*shooter, {40.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 0.f, 10.f);
  p->m_vRaycastHit.colliderHandle = build->m_pCollider.Get();
  p->OnImpact();
  EXPECT_FLOAT_EQ(build->m_pCurrentData->m_fHealth, health - 2.f);
  EXPECT_FALSE(p->m_bActiveGo);
}

TEST_F(ProjectileFlightTest, AShotWithoutAWeaponTakesNeutralValuesNeverTheLastUses) {
  // Fills the projectile with values that would stand out if the second Shot left them in place:
  // speed 50, attack 9, penetration 3 and a recorded id.
  hw::Projectile* p = Fire(*shooter, {40.f, 1.f, 2.f}, {0.f, 0.f, 1.f}, 50.f, 9.f, 3);
  p->m_pHitIdSet.push_back(42);
  shooter->m_pAcitveItem = {};
  p->Shot(*shooter, {1.f, 2.f, 3.f}, {1.f, 0.f, 0.f});
  EXPECT_EQ(p->m_pShooter.Get(), shooter);
  EXPECT_EQ(p->m_pShotItem.Get(), nullptr);
  EXPECT_EQ(p->m_vFlightPosition, eng::Vector3(1.f, 2.f, 3.f));
  EXPECT_EQ(p->m_vDirection, eng::Vector3(1.f, 0.f, 0.f));
  EXPECT_EQ(p->m_fSpeed, 0.f);
  EXPECT_EQ(p->m_fAttack, 0.f);
  EXPECT_EQ(p->m_iPenetrate, 1);
  // The id survives because the new shot's penetration is 1, where the list is not consulted for
  // further passes. This is also why Fire clears the list itself after raising the penetration.
  EXPECT_EQ(p->m_pHitIdSet.size(), 1u) << "only a penetrating shot empties the list";
}

TEST_F(ProjectileFlightTest, AShotTakesTheWeaponsSpeedAttackAndPenetration) {
  hw::Item* gun = HoldGun(*shooter);
  ASSERT_NE(gun, nullptr);
  hw::Projectile* p = hw::ProjectilePools::Take(hw::ProjectilePool::Bullet);
  ASSERT_NE(p, nullptr);
  // Calls Shot directly, because Fire would overwrite the speed, attack and penetration taken from
  // the gun.
  p->Shot(*shooter, {0.f, 1.f, 1.f}, {0.f, 0.f, 1.f});
  EXPECT_EQ(p->m_pShotItem.Get(), gun);
  // Rules out a match between two zeros in the comparison below.
  EXPECT_GT(p->m_fSpeed, 0.f);
  EXPECT_EQ(p->m_fSpeed, gun->m_pCurrentData->m_fBoltFlySpeed);
  EXPECT_EQ(p->m_fAttack, gun->Attack());
  EXPECT_EQ(p->m_iPenetrate, gun->m_pInitialData->m_byPenetrate);
}

// ---- Impact effects ---------------------------------------------------------------------------

class ImpactLevelTest : public ProjectileTest {};

TEST_F(ImpactLevelTest, TheDetailFallsWithDistanceAndNothingShowsOutOfView) {
  hw::Role* rival = SpawnRole({40.f, 0.f, 0.f}, ETeam::TeamB);
  hw::Role* player = SpawnRole({44.f, 0.f, 0.f}, ETeam::TeamA, true);
  sandbox->Step();
  struct Case {
    const char* name;
    float z;  // along the camera's view from (0, 1.6, 0); negative: behind it
    bool byPlayer;
    int kind;
    bool taken;
    int debris, hole;
  };
  // Rows differ in distance, shooter and kind. For kind 3 the hole is gone by 25 m, the debris by
  // 40 m and the effect itself by 60 m. The player's own shot keeps full detail at 60 m, but being
  // behind the camera overrules even that. Kind 4, a shield, still shows debris at 40 m.
  const Case cases[] = {
      {"20 m: debris and hole", 20.f, false, 3, true, 1, 1},
      {"25 m: debris", 25.f, false, 3, true, 1, 0},
      {"40 m: an effect that plays nothing", 40.f, false, 3, true, 0, 0},
      {"60 m: none", 60.f, false, 3, false, 0, 0},
      {"60 m by the player: debris and hole", 60.f, true, 3, true, 1, 1},
      {"behind the camera, even the player's: none", -20.f, true, 3, false, 0, 0},
      {"a shield at 40 m: debris", 40.f, false, 4, true, 1, 0},
  };
  for (const Case& c : cases) {
    effects.clear();
    hw::Projectile* p = Fire(c.byPlayer ? *player : *rival, {0.f, 1.6f, c.z}, {0.f, 0.f, 1.f});
    p->m_vRaycastHit.point = {0.f, 1.6f, c.z};
    p->m_vRaycastHit.normal = {0.f, 0.f, -1.f};
    // Called directly with a hit written by hand, so no flight, collider or frame step affects
    // which effect is taken.
    p->PlayImpactEffect(c.kind);
    ASSERT_EQ(effects.size(), c.taken ? 1u : 0u) << c.name;
    if (c.taken) {
      EXPECT_EQ(effects[0].DebrisPlayed(), c.debris) << c.name;
      EXPECT_EQ(effects[0].HolePlayed(), c.hole) << c.name;
      EXPECT_EQ(effects[0].effect->transform().position(), p->m_vRaycastHit.point) << c.name;
      EXPECT_NEAR(eng::Dot(effects[0].effect->transform().forward(), p->m_vRaycastHit.normal), 1.f, 1e-5f)
          << "turned to the normal";
      // Returned before the next row, so that no row finds an effect still in use.
      effects[0].effect->Collect();
    }
    p->Collect();
  }
}

// ---- Pools -------------------------------------------------------------------------------------

class ProjectilePoolTest : public ProjectileTest {};

TEST_F(ProjectilePoolTest, EveryPoolHandsOutItsClassWithItsTemplate) {
  struct Case {
    hw::ProjectilePool pool;
    float lifetime;
    bool bullet;
  };
  const Case cases[] = {{hw::ProjectilePool::Bullet, 4.f, true},      {hw::ProjectilePool::EnergyBullet, 6.f, true},
                        {hw::ProjectilePool::GammaBullet, 0.f, true}, {hw::ProjectilePool::Arrow, 10.f, false},
                        {hw::ProjectilePool::Rocket, 5.f, false},     {hw::ProjectilePool::EnergyRocket, 7.f, false},
                        {hw::ProjectilePool::Beam, 2.f, false},       {hw::ProjectilePool::FlameThrower, 2.f, false}};
  // The lifetime shows as the collect time less the present game time, so an arrow is due 10 s
  // after it is taken. The cast separates the classes derived from Bullet from the rest, which a
  // wrong template behind a pool would fail.
  for (const Case& c : cases) {
    const float now = hw::GameManager::m_fTime;
    hw::Projectile* p = hw::ProjectilePools::Take(c.pool);
    ASSERT_NE(p, nullptr) << static_cast<int>(c.pool);
    EXPECT_FLOAT_EQ(p->m_fCollectTime - now, c.lifetime) << static_cast<int>(c.pool);
    EXPECT_EQ(dynamic_cast<hw::Bullet*>(p) != nullptr, c.bullet) << static_cast<int>(c.pool);
    ASSERT_NE(p->m_pAudioSource.Get(), nullptr);
    EXPECT_NE(p->m_pAudioSource.Get()->clip(), nullptr) << "a fly sound was picked when it was made";
  }
  EXPECT_GT(hw::ProjectilePools::Take(hw::ProjectilePool::Arrow)->m_fSpeedY, 0.f) << "arrows drop";
}

TEST_F(ProjectilePoolTest, BulletsAreReusedWithoutGrowthAndTheirTrailsCleared) {
  hw::Role* shooter = SpawnRole({0.f, 0.f, 0.f}, ETeam::TeamA);
  sandbox->Step();
  auto count = [&] {
    std::size_t bullets = 0, impacts = 0;
    // Goes through the engine's objects, not the pool's own books, so an extra instance made in
    // any round raises the count.
    for (const auto& o : sandbox->engine().objects()) {
      bullets += o->GetComponent<hw::Bullet>() != nullptr;
      impacts += o->GetComponent<hw::ImpactEffect>() != nullptr;
    }
    return std::pair{bullets, impacts};
  };
  std::vector<hw::Projectile*> first;
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 20; ++i) {
      // The 20 shots start 0.2 m apart, from x -2 to 1.8, and fall 2 m over 10 m of z, so they
      // reach the ground at z 13, short of the wall at z 19.5.
      hw::Projectile* p = Fire(*shooter, {-2.f + 0.2f * static_cast<float>(i), 2.f, 3.f}, {0.f, -0.2f, 1.f}, 40.f);
      if (round == 0) first.push_back(p);
    }
    Fly(4.f);  // every bullet has hit the ground, every effect has returned
    const auto [bullets, impacts] = count();
    EXPECT_EQ(bullets, 20u) << "round " << round;
    EXPECT_EQ(impacts, 20u) << "round " << round;
  }
  const auto* trail = dynamic_cast<hw::Bullet*>(first[0])->m_pTrailRenderer.Get();
  ASSERT_NE(trail, nullptr);
  // All 20 bullets are in use in each round, so the first one flies and returns four times. An
  // uncleared trail would be drawn from the old end point to the next start.
  EXPECT_EQ(trail->clearCount(), 4) << "one clear per return";
}

TEST_F(ProjectilePoolTest, TheStartUpWiringGivesTheClassTheStaticMasks) {
  // Without this check, masks that were never filled in could match as 0 on both sides; a cast
  // with an empty mask hits nothing.
  EXPECT_NE(hw::Projectile::m_iCommonLayer, 0);
  EXPECT_EQ(hw::Projectile::m_iCommonLayer, hw::StaticInfo::GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask);
  EXPECT_EQ(hw::Projectile::m_iIgnoreGroundCommonLayer,
            hw::StaticInfo::CharacterItemVehicleObstaclePropBulletBlockLayerMask);
  EXPECT_EQ(hw::Projectile::m_iCharacterLayer, hw::StaticInfo::CharacterLayerMask);
}

TEST_F(ProjectilePoolTest, AnEnergyBulletClearsEveryOneOfItsTrailsWhenItReturns) {
  auto* shot = dynamic_cast<hw::EnergyBullet*>(hw::ProjectilePools::Take(hw::ProjectilePool::EnergyBullet));
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->m_pTrailRendererArray.size(), 2u);
  // The entries must be two different renderers, so that each count of 1 below speaks for its own
  // trail.
  ASSERT_NE(shot->m_pTrailRendererArray[0].Get(), shot->m_pTrailRendererArray[1].Get());
  shot->Collect();
  for (const auto& trail : shot->m_pTrailRendererArray) EXPECT_EQ(trail.Get()->clearCount(), 1);
}

TEST_F(ProjectilePoolTest, TheFlySoundPlaysATenthOfASecondLater) {
  hw::Projectile* p = hw::ProjectilePools::Take(hw::ProjectilePool::Bullet);
  ASSERT_NE(p, nullptr);
  const auto& plays = eng::AudioSystem::Of(sandbox->engine()).plays();
  const std::size_t before = plays.size();
  const float asked = sandbox->engine().time().unscaledTime;
  p->PlayFlyAudio();
  // The two steps reach 0.05 s and 0.11 s, one on either side of the 0.1 s delay.
  sandbox->Step(0.05f);
  EXPECT_EQ(plays.size(), before) << "it waits";
  sandbox->Step(0.06f);
  ASSERT_EQ(plays.size(), before + 1);
  EXPECT_EQ(plays.back().clip, p->m_pAudioSource.Get()->clip());
  // The play is stamped with the moment it fell due, 0.1 s after the request, and not with the end
  // of the frame at 0.11 s, which the tolerance would reject.
  EXPECT_NEAR(plays.back().time - asked, 0.1f, 1e-4f);
}

}  // namespace

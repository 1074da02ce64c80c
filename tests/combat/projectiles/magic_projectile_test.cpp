#include "combat/projectiles/magic_projectiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/world_objects.h"
#include "combat/magic/buff_units.h"
#include "data/asset_path_tool.h"
#include "data/enums/buff_types.h"
#include "data/magic/magic.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "foundation/game_manager.h"
#include "projectile_fixture.h"

namespace {

using hw::ETeam;
using projectile_testing::ProjectileTest;

using projectile_testing::FakeBlock;
using projectile_testing::FakeProp;
using projectile_testing::FakeVehicle;

class MagicProjectileTest : public ProjectileTest {
 protected:
  MagicProjectileTest() {
    shooter = SpawnRole({0.f, 0.f, 0.f}, ETeam::TeamA);
    magic = std::make_shared<hw::Magic>();
    magic->m_fAttack = 15.f;
    magic->m_fHeal = 4.f;
    sandbox->Step();
  }

  // A projectile of the named pool cast by the shooter from `start` along +z (or `direction`),
  // with the shot item's attack set to `itemAttack` afterwards.
  template <class T>
  T* Cast(const char* pool, const eng::Vector3& start, float itemAttack = 10.f,
          const eng::Vector3& direction = {0.f, 0.f, 1.f}, float life = 5.f) {
    hw::PoolUnitBase* unit = hw::TakePoolUnit(hw::AssetPathTool::GetProjectilePath(pool), life);
    auto* p = dynamic_cast<T*>(unit);
    EXPECT_NE(p, nullptr) << pool;
    if (!p) return nullptr;
    hw::MagicCastArgs args;
    args.caster = shooter;
    args.slot = magic;
    args.position = start;
    args.direction = eng::Normalized(direction);
    p->CastDamage(args);
    p->m_fAttack = itemAttack;
    return p;
  }
  hw::Role* Stand(float x, float z, ETeam team) {
    hw::Role* r = SpawnRole({x, 0.f, z}, team);
    sandbox->Step();
    return r;
  }
  eng::Vector3 Lane(hw::Character& c) {
    const eng::Vector3 s = SpineOf(c);
    return {s.x, s.y, 2.f};
  }
  static bool Has(const hw::Character& c, hw::BuffType b) { return c.m_pPlayingBuffHashSet.contains(b); }

  hw::Role* shooter = nullptr;
  std::shared_ptr<hw::Magic> magic;
};

// The shared rules by layer, as the dagger (which follows them) meets each in its own lane.
TEST_F(MagicProjectileTest, TheSharedImpactRulesByLayer) {
  struct Case {
    const char* what;
    const char* layer;
    ETeam blockTeam;
    bool ends;
    float vehicle, prop;
  };
  const Case cases[] = {
      {"friendly bullet block", "BulletBlock", ETeam::TeamA, false, 0.f, 0.f},
      {"enemy bullet block", "BulletBlock", ETeam::TeamB, true, 0.f, 0.f},
      {"vehicle", "Vehicle", ETeam::None, true, 2.f, 0.f},
      {"prop", "Prop", ETeam::None, true, 0.f, 2.f},
      {"obstacle", "Obstacle", ETeam::None, false, 0.f, 0.f},
      {"ground", "Ground", ETeam::None, true, 0.f, 0.f},
  };
  // Lanes well clear of the test ground's ramps.
  float x = -30.f;
  for (const Case& c : cases) {
    x += 10.f;
    eng::GameObject* box = Box(c.what, {x, 1.f, -52.f}, {2.f, 2.f, 0.5f}, c.layer);
    FakeVehicle* vehicle = nullptr;
    FakeProp* prop = nullptr;
    if (std::string(c.layer) == "BulletBlock") box->AddComponent<FakeBlock>()->team = c.blockTeam;
    if (std::string(c.layer) == "Vehicle") vehicle = box->AddComponent<FakeVehicle>();
    if (std::string(c.layer) == "Prop") prop = box->AddComponent<FakeProp>();
    sandbox->Step();
    auto* dagger = Cast<hw::PoisonedDagger>("PoisonedDagger", {x, 1.f, -58.f});
    ASSERT_NE(dagger, nullptr);
    Fly(0.5f);
    EXPECT_EQ(!dagger->m_bActiveGo, c.ends) << c.what;
    if (vehicle) {
      EXPECT_FLOAT_EQ(vehicle->taken, c.vehicle) << "a fifth of the item attack";
    }
    if (prop) {
      EXPECT_FLOAT_EQ(prop->taken, c.prop) << "a fifth of the attack";
    }
    dagger->Collect();
  }
}

TEST_F(MagicProjectileTest, AnEnemyOwnedShieldBlocksTheDaggerAndAMatesDoesNot) {
  hw::Role* mate = SpawnRole({20.f, 0.f, -5.f}, ETeam::TeamA);
  hw::Role* rival = SpawnRole({22.f, 0.f, -5.f}, ETeam::TeamB);
  for (hw::Character* owner : {static_cast<hw::Character*>(mate), static_cast<hw::Character*>(rival)}) {
    const float x = owner == mate ? -4.f : 4.f;
    eng::GameObject* shield = Box("Shield", {x, 1.f, 8.f}, {2.f, 2.f, 0.1f}, "Item");
    float blocked = 0.f;
    hw::ProjectilePools::s_shields.ownerOf = [&](eng::Collider& col) {
      return &col.gameObject() == shield ? owner : nullptr;
    };
    hw::ProjectilePools::s_shields.block = [&](eng::Collider&, float damage, hw::Role&) { blocked += damage; };
    sandbox->Step();
    auto* dagger = Cast<hw::PoisonedDagger>("PoisonedDagger", {x, 1.f, 2.f}, 12.f);
    Fly(0.5f);
    EXPECT_EQ(dagger->m_bActiveGo, owner == mate);
    EXPECT_FLOAT_EQ(blocked, owner == mate ? 0.f : 12.f);
    dagger->Collect();
  }
}

TEST_F(MagicProjectileTest, AHealBallHealsAMateOnceHurtsAnEnemyAndPassesTheGround) {
  hw::Role* mate = Stand(-4.f, 10.f, ETeam::TeamA);
  hw::Role* enemy = Stand(4.f, 10.f, ETeam::TeamB);
  Box("Ground", {0.f, 1.f, 6.f}, {2.f, 2.f, 0.5f}, "Ground");
  sandbox->Step();

  auto* toMate = Cast<hw::HealBall>("HealBall", Lane(*mate));
  auto* toEnemy = Cast<hw::HealBall>("HealBall", Lane(*enemy));
  auto* toGround = Cast<hw::HealBall>("HealBall", {0.f, 1.f, 2.f});
  const float enemyBefore = Health(*enemy);
  Fly(0.6f);
  EXPECT_TRUE(Has(*mate, hw::BuffType::Heal));
  EXPECT_FALSE(toMate->m_bActiveGo);
  EXPECT_LT(Health(*enemy), enemyBefore);
  EXPECT_FALSE(Has(*enemy, hw::BuffType::Heal));
  EXPECT_FALSE(toEnemy->m_bActiveGo);
  EXPECT_TRUE(toGround->m_bActiveGo) << "the ground is flown through";
  EXPECT_GT(toGround->m_vFlightPosition.z, 8.f);

  // A mate already healing: the ball ends and starts nothing more.
  const std::size_t buffs = mate->m_pPlayingBuffHashSet.size();
  auto* again = Cast<hw::HealBall>("HealBall", Lane(*mate));
  Fly(0.6f);
  EXPECT_FALSE(again->m_bActiveGo);
  EXPECT_EQ(mate->m_pPlayingBuffHashSet.size(), buffs);
}

TEST_F(MagicProjectileTest, DaggersHurtByTheMagicAttackPoisonOnceAndPassMates) {
  hw::Role* enemy = Stand(4.f, 10.f, ETeam::TeamB);
  hw::Role* mate = Stand(-4.f, 10.f, ETeam::TeamA);
  const float before = Health(*enemy), mateBefore = Health(*mate);
  auto* first = Cast<hw::PoisonedDagger>("PoisonedDagger", Lane(*enemy), 1.f);
  Fly(0.6f);
  EXPECT_FALSE(first->m_bActiveGo);
  EXPECT_TRUE(Has(*enemy, hw::BuffType::Poison));
  const float afterFirst = Health(*enemy);
  EXPECT_LT(afterFirst, before - 5.f) << "the magic's attack, not the item's";
  const std::size_t buffs = enemy->m_pPlayingBuffHashSet.size();
  enemy->m_pInvincibleClock.Stop();
  Cast<hw::PoisonedDagger>("PoisonedDagger", Lane(*enemy), 1.f);
  Fly(0.6f);
  EXPECT_LT(Health(*enemy), afterFirst);
  EXPECT_EQ(enemy->m_pPlayingBuffHashSet.size(), buffs) << "one poison per target";

  auto* past = Cast<hw::PoisonedDagger>("PoisonedDagger", Lane(*mate), 1.f);
  Fly(0.6f);
  EXPECT_FLOAT_EQ(Health(*mate), mateBefore);
  EXPECT_FALSE(Has(*mate, hw::BuffType::Poison));
  EXPECT_TRUE(past->m_bActiveGo) << "a mate is flown through";
}

TEST_F(MagicProjectileTest, AStunKnifeStunsALineOfEnemiesWithoutDamageAndEndsAtTheWall) {
  hw::Role* line[] = {Stand(0.f, 6.f, ETeam::TeamB), Stand(0.f, 9.f, ETeam::TeamB), Stand(0.f, 12.f, ETeam::TeamB)};
  Box("Wall", {0.f, 1.f, 15.f}, {4.f, 4.f, 0.5f}, "Ground");
  sandbox->Step();
  float before[3];
  for (int i = 0; i < 3; ++i) before[i] = Health(*line[i]);
  auto* knife = Cast<hw::StunKnife>("StunKnife", Lane(*line[0]), 50.f);
  Fly(1.2f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(line[i]->m_pLoseControlClock.IsUp()) << "stunned " << i;
    EXPECT_FLOAT_EQ(Health(*line[i]), before[i]) << "no damage " << i;
  }
  EXPECT_FALSE(knife->m_bActiveGo);
  EXPECT_LT(knife->m_vFlightPosition.z, 16.f) << "ended at the wall";
}

TEST_F(MagicProjectileTest, AnIceWallBoltLeavesAWallAtTheGroundTurnedAsItsShooter) {
  shooter->transform().SetRotation(eng::AngleAxis(30.f, eng::vec3::up));
  sandbox->Step();
  // Toward the test ground's wall, whose face is at z 19.5.
  auto* bolt = Cast<hw::IceWallBolt>("IceWallBolt", {0.f, 1.f, 2.f});
  const eng::Quaternion turned = shooter->transform().rotation();
  Fly(0.3f);
  EXPECT_FALSE(bolt->m_bActiveGo);
  const eng::Vector3 wallFacing = bolt->m_vWallQuaternion * eng::vec3::forward, facing = turned * eng::vec3::forward;
  EXPECT_NEAR(wallFacing.x, facing.x, 1e-4f);
  EXPECT_NEAR(wallFacing.z, facing.z, 1e-4f);
  EXPECT_GT(facing.x, 0.1f) << "the shooter was turned";
  EXPECT_NEAR(bolt->m_vRaycastHit.point.z, 19.5f, 1e-3f);
}

TEST_F(MagicProjectileTest, AShieldBoltShieldsMatesWithinSevenMetresOfItsImpact) {
  Box("Ground", {0.f, 1.f, 10.f}, {4.f, 4.f, 0.5f}, "Ground");
  hw::Role* near = Stand(5.f, 10.f, ETeam::TeamA);
  hw::Role* far = Stand(9.f, 10.f, ETeam::TeamA);
  hw::Role* enemy = Stand(-4.f, 10.f, ETeam::TeamB);
  auto* bolt = Cast<hw::ShieldBolt>("ShieldBolt", {0.f, 1.f, 2.f});
  Fly(1.f);
  EXPECT_FALSE(bolt->m_bActiveGo);
  EXPECT_TRUE(Has(*near, hw::BuffType::Shield));
  EXPECT_FALSE(Has(*far, hw::BuffType::Shield));
  EXPECT_FALSE(Has(*enemy, hw::BuffType::Shield));
}

TEST_F(MagicProjectileTest, APushBombBlastsWhateverItMeets) {
  Box("Crate", {0.f, 1.f, 10.f}, {4.f, 4.f, 0.5f}, "Obstacle");
  hw::Role* enemy = Stand(2.f, 8.f, ETeam::TeamB);
  const float before = Health(*enemy);
  auto* bomb = Cast<hw::PushBomb>("PushBomb", {0.f, 1.f, 2.f});
  Fly(1.f);
  EXPECT_FALSE(bomb->m_bActiveGo) << "an obstacle ends it too";
  EXPECT_LT(Health(*enemy), before);
}

TEST_F(MagicProjectileTest, ATimeBombStuckToAWallBlastsOnceAtTheFuseEnd) {
  Box("Wall", {0.f, 1.f, 8.f}, {4.f, 4.f, 0.5f}, "Ground");
  hw::Role* enemy = Stand(1.5f, 7.f, ETeam::TeamB);
  const float before = Health(*enemy);
  auto* bomb = Cast<hw::TimeBomb>("TimeBomb", {0.f, 1.f, 2.f});
  Fly(0.4f);
  ASSERT_TRUE(bomb->m_bActiveGo);
  EXPECT_TRUE(bomb->m_bStuck);
  const eng::Vector3 stuck = bomb->m_vStickPosition;
  EXPECT_NEAR(stuck.z, 7.75f, 1e-3f);
  Fly(0.8f);
  EXPECT_FLOAT_EQ(Health(*enemy), before) << "the fuse still burns";
  EXPECT_EQ(bomb->m_vStickPosition, stuck);
  Fly(0.6f);
  EXPECT_FALSE(bomb->m_bActiveGo);
  EXPECT_LT(Health(*enemy), before);
}

TEST_F(MagicProjectileTest, ATimeBombThatNeverSticksReturnsUnexplodedAtItsLifetime) {
  hw::Role* enemy = Stand(0.f, 160.f, ETeam::TeamB);
  const float before = Health(*enemy);
  auto* bomb = Cast<hw::TimeBomb>("TimeBomb", {0.f, 30.f, 2.f});
  Fly(4.8f);
  EXPECT_TRUE(bomb->m_bActiveGo);
  Fly(0.4f);
  EXPECT_FALSE(bomb->m_bActiveGo);
  EXPECT_FALSE(bomb->m_bStuck);
  EXPECT_FLOAT_EQ(Health(*enemy), before);
}

TEST_F(MagicProjectileTest, APinBallBouncesOffAWallAndPulsesEveryFifthOfASecond) {
  Box("Wall", {0.f, 1.f, 6.f}, {4.f, 4.f, 0.5f}, "Ground");
  sandbox->Step();
  auto* ball = Cast<hw::PinBall>("PinBall", {0.f, 1.f, 2.f}, 10.f, {0.f, 0.f, 1.f}, 15.f);
  Fly(0.6f);
  ASSERT_TRUE(ball->m_bActiveGo);
  EXPECT_NEAR(ball->m_vDirection.z, -1.f, 1e-4f) << "mirrored by the wall";
  EXPECT_LT(ball->m_vFlightPosition.z, 5.75f);

  // Held still between a mate and an enemy: the enemy is hurt once a pulse, the mate healed.
  hw::Role* enemy = Stand(1.5f, -20.f, ETeam::TeamB);
  hw::Role* mate = Stand(-1.5f, -20.f, ETeam::TeamA);
  auto* still = Cast<hw::PinBall>("PinBall", {0.f, 0.5f, -20.f}, 10.f, {0.f, 0.f, 1.f}, 15.f);
  still->m_fSpeed = 0.f;
  std::vector<float> pulses;
  float health = Health(*enemy);
  for (int frame = 0; frame < 70; ++frame) {
    sandbox->Step();
    enemy->m_pInvincibleClock.Stop();
    if (Health(*enemy) < health) pulses.push_back(hw::GameManager::m_fTime);
    health = Health(*enemy);
  }
  ASSERT_GE(pulses.size(), 4u);
  for (std::size_t i = 1; i < pulses.size(); ++i) {
    EXPECT_GE(pulses[i] - pulses[i - 1], hw::PinBall::kPulseSeconds - 1e-4f);
    EXPECT_LT(pulses[i] - pulses[i - 1], hw::PinBall::kPulseSeconds + 0.05f);
  }
  EXPECT_TRUE(Has(*mate, hw::BuffType::Heal));
  EXPECT_FALSE(Has(*enemy, hw::BuffType::Heal));
}

// Where the last flash-back effect played: the rope bolt's teleport point.
eng::Vector3 LastFlashBack() {
  const auto& plays = eng::ParticleRecord::Current().plays();
  for (auto it = plays.rbegin(); it != plays.rend(); ++it)
    if (it->name.find("FlashBack") != std::string::npos) return it->position;
  ADD_FAILURE() << "no flash back";
  return eng::Vector3(0.f);
}

TEST_F(MagicProjectileTest, ARopeBoltFindsFootingPastALedgeOrKeepsTheHitPoint) {
  // A step of 1 m: the bolt meets its face and the probe finds its top just past the edge.
  Box("Step", {0.f, 0.5f, 7.5f}, {4.f, 1.f, 5.f}, "Ground");
  sandbox->Step();
  // Started off the frame grid, so that no frame's segment ends exactly on the face.
  auto* bolt = Cast<hw::RopeBolt>("RopeBolt", {0.f, 0.5f, 4.1f});
  Fly(0.2f);
  EXPECT_FALSE(bolt->m_bActiveGo);
  const eng::Vector3 onStep = LastFlashBack();
  EXPECT_NEAR(onStep.z, 5.15f, 1e-3f);
  EXPECT_NEAR(onStep.y, 1.f, 1e-3f);
  EXPECT_NEAR(shooter->transform().position().z, 5.15f, 0.3f) << "the shooter went there";

  // A thin wall high in the air: nothing below the probe, so the hit point itself.
  Box("Ledge", {30.f, 11.f, 5.f}, {4.f, 2.f, 0.1f}, "Ground");
  sandbox->Step();
  auto* high = Cast<hw::RopeBolt>("RopeBolt", {30.f, 11.f, 4.1f});
  Fly(0.1f);
  EXPECT_FALSE(high->m_bActiveGo);
  const eng::Vector3 atHit = LastFlashBack();
  EXPECT_NEAR(atHit.z, 4.95f, 1e-3f);
  EXPECT_NEAR(atHit.y, 11.f, 1e-3f);
}

TEST_F(MagicProjectileTest, AMortarShellArcsAndBlastsWhereItLands) {
  const eng::Vector3 up45 = eng::Normalized(eng::Vector3(0.f, 1.f, 1.f));
  auto* shell = Cast<hw::SkillMortar>("SkillMortar", {0.f, 1.f, -60.f}, 10.f, up45, 15.f);
  Fly(2.f);
  ASSERT_TRUE(shell->m_bActiveGo);
  EXPECT_LT(shell->m_vDirection.y, up45.y - 0.4f) << "the direction falls 0.25 a second";
  EXPECT_GT(shell->m_vFlightPosition.y, 10.f);
  // Where y = 1 + 10 (0.707 t - 0.125 t^2) meets the ground: t about 5.8 s, 41 m on.
  hw::Role* enemy = Stand(0.f, -60.f + 41.f, ETeam::TeamB);
  const float before = Health(*enemy);
  Fly(4.5f);
  EXPECT_FALSE(shell->m_bActiveGo);
  EXPECT_NEAR(shell->m_vRaycastHit.point.z, -19.f, 2.f);
  EXPECT_LT(Health(*enemy), before);
}

TEST_F(MagicProjectileTest, ATrackHealTravelsInTwoSecondsThenHealsAndEndsWhenAnEndIsGone) {
  hw::Role* mate = Stand(6.f, 0.f, ETeam::TeamA);
  auto* unit = dynamic_cast<hw::TrackHeal*>(hw::TakePoolUnit(hw::AssetPathTool::GetProjectilePath("TrackHeal"), 0.f));
  ASSERT_NE(unit, nullptr);
  hw::MagicCastArgs args;
  args.caster = shooter;
  args.target = mate;
  args.slot = magic;
  unit->CastDamage(args);
  Fly(1.f);
  EXPECT_NEAR(unit->transform().position().x, 3.f, 0.3f) << "half way";
  EXPECT_FALSE(Has(*mate, hw::BuffType::Heal));
  Fly(1.2f);
  EXPECT_FALSE(unit->m_bActiveGo);
  EXPECT_TRUE(Has(*mate, hw::BuffType::Heal));

  hw::Role* other = Stand(-6.f, 0.f, ETeam::TeamA);
  auto* second = dynamic_cast<hw::TrackHeal*>(hw::TakePoolUnit(hw::AssetPathTool::GetProjectilePath("TrackHeal"), 0.f));
  ASSERT_NE(second, nullptr);
  args.target = other;
  second->CastDamage(args);
  Fly(0.5f);
  other->Collect();
  Fly(2.f);
  EXPECT_FALSE(second->m_bActiveGo);
  EXPECT_FALSE(Has(*other, hw::BuffType::Heal));
}

TEST_F(MagicProjectileTest, ATrackBallTurnsTowardItsRivalByAtMostFourRadiansASecond) {
  hw::Role* rival = Stand(30.f, 2.f, ETeam::TeamB);
  shooter->m_pLookAtRivalCharacter = rival;
  auto* ball = Cast<hw::TrackBall>("TrackBall", {0.f, 1.f, 2.f}, 10.f, {0.f, 0.f, 1.f}, 1.f);
  ASSERT_EQ(ball->m_pTarget.Get(), rival);
  eng::Vector3 before = ball->m_vDirection;
  for (int frame = 0; frame < 10; ++frame) {
    sandbox->Step();
    const float turned = std::acos(std::clamp(eng::Dot(before, eng::Normalized(ball->m_vDirection)), -1.f, 1.f));
    EXPECT_LE(turned, hw::TrackBall::kTurnRadiansPerSecond * hw::GameManager::m_fDeltaTime + 1e-4f);
    EXPECT_GT(turned, 0.f);
    before = eng::Normalized(ball->m_vDirection);
  }
  EXPECT_GT(ball->m_vDirection.x, 0.3f) << "turning toward the rival";
  EXPECT_NEAR(eng::Magnitude(ball->m_vDirection), 1.f, 1e-4f);
}

TEST_F(MagicProjectileTest, AnAbsorbBombTurnsBackAtHalfItsLifeAndPullsOnlyEnemiesInReach) {
  hw::Role* enemy = Stand(2.f, 8.f, ETeam::TeamB);
  hw::Role* far = Stand(9.f, 8.f, ETeam::TeamB);
  hw::Role* mate = Stand(-2.f, 8.f, ETeam::TeamA);
  auto* bomb = Cast<hw::AbsorbBomb>("AbsorbBomb", {0.f, 1.f, 6.f}, 10.f, {0.f, 0.f, 1.f}, 2.f);
  sandbox->Step();
  EXPECT_GT(bomb->m_vDirection.z, 0.f);
  EXPECT_FALSE(enemy->m_pLoseControlClock.IsUp()) << "pulled";
  EXPECT_FALSE(enemy->m_pActiveCharacterControllerClock.IsUp());
  EXPECT_TRUE(far->m_pLoseControlClock.IsUp()) << "beyond 4 m";
  EXPECT_TRUE(mate->m_pLoseControlClock.IsUp()) << "a mate";
  Fly(1.1f);
  ASSERT_TRUE(bomb->m_bActiveGo);
  EXPECT_TRUE(bomb->m_bReversed);
  EXPECT_LT(bomb->m_vDirection.z, 0.f);
}

}  // namespace

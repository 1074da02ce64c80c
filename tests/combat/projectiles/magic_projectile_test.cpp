/*
 * Casts pooled projectiles at characters and boxes in a simulated match, flies them for a set
 * time, and checks what they did to health, buffs, position and their own active state. Most tests
 * share one path: place the targets, note their health, cast through the fixture's helper, let
 * time pass, then compare. Targets have to stand before the cast, because placing one also
 * advances the simulation by a step. Several tests swap static hooks for lambdas that record calls
 * into local variables, so those variables must outlive the flight being recorded.
 */
#include "combat/projectiles/magic_projectiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/character_services.h"
#include "characters/world_objects.h"
#include "combat/magic/buff_units.h"
#include "combat/magic/magic_grant.h"
#include "combat/magic/magic_unit.h"
#include "combat/projectiles/magic_bolts.h"
#include "combat/projectiles/skill_flashbang.h"
#include "data/enums/character_types.h"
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

// Gives each test a team A shooter at the origin and one magic that the casts share. The magic's
// attack of 15 differs from the default item attack of 10, so a test can tell from the damage
// which of the two a projectile used.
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
    // The pool is looked up by asset path and returns the base type. The cast yields null if the
    // pool gave nothing or a unit of another class, and the helper then returns null to its
    // caller.
    hw::PoolUnitBase* unit = hw::TakePoolUnit(hw::AssetPathTool::GetProjectilePath(pool), life);
    auto* p = dynamic_cast<T*>(unit);
    // A fatal ASSERT cannot be used in a function that returns a value, so the failure is recorded
    // here and the null is handled by hand.
    EXPECT_NE(p, nullptr) << pool;
    if (!p) return nullptr;
    hw::MagicCastArgs args;
    args.caster = shooter;
    args.slot = magic;
    args.position = start;
    // Callers may pass a direction of any length except zero; the cast gets a unit vector.
    args.direction = eng::Normalized(direction);
    p->CastDamage(args);
    // Written after the cast, so the value holds whatever attack the cast itself gave the
    // projectile.
    p->m_fAttack = itemAttack;
    return p;
  }
  // Each call steps the simulation once after spawning. Anything already in flight moves on by
  // that step too, which matters when a target is added halfway through a test.
  hw::Role* Stand(float x, float z, ETeam team) {
    hw::Role* r = SpawnRole({x, 0.f, z}, team);
    sandbox->Step();
    return r;
  }
  // Start point for a shot along +z that meets the character's spine: x and y come from the spine,
  // while z is fixed at 2. It therefore suits only targets standing beyond z 2, such as those at z
  // 10.
  eng::Vector3 Lane(hw::Character& c) {
    const eng::Vector3 s = SpineOf(c);
    return {s.x, s.y, 2.f};
  }
  static bool Has(const hw::Character& c, hw::BuffType b) { return c.m_pPlayingBuffHashSet.contains(b); }
  // The active characters of the match with the id.
  static std::vector<hw::Character*> WithId(std::int32_t id) {
    std::vector<hw::Character*> out;
    // A handle can resolve to null, so it is tested before use. Bodies that are no longer active
    // are passed over, which lets a test expect exactly one match after a character has been
    // replaced by another with the same id.
    for (const auto& list : hw::IMatch::Instance()->m_pAllCharacterDict)
      for (const eng::Handle<hw::Character>& h : list)
        if (hw::Character* c = h.Get(); c && c->m_bActiveGo && c->m_iId == id) out.push_back(c);
    return out;
  }

  hw::Role* shooter = nullptr;
  std::shared_ptr<hw::Magic> magic;
};

// The shared rules by layer, as the dagger (which follows them) meets each in its own lane.
TEST_F(MagicProjectileTest, TheSharedImpactRulesByLayer) {
  // One row of the layer table: the box to put in the way, whether the dagger should end on it,
  // and the damage a vehicle or prop should take. The team matters only on the BulletBlock layer.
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
  // The step is added before use, so the six lanes lie at x -20, -10, 0, 10, 20 and 30. The boxes
  // are 2 m wide, which leaves 8 m between neighbours, and a box left from one case cannot stop
  // the dagger of the next.
  for (const Case& c : cases) {
    x += 10.f;
    eng::GameObject* box = Box(c.what, {x, 1.f, -52.f}, {2.f, 2.f, 0.5f}, c.layer);
    FakeVehicle* vehicle = nullptr;
    FakeProp* prop = nullptr;
    // The layer alone is not the whole target: blocks, vehicles and props also carry a fake
    // component, which supplies the team or records the damage. The obstacle and ground boxes have
    // none.
    if (std::string(c.layer) == "BulletBlock") box->AddComponent<FakeBlock>()->team = c.blockTeam;
    if (std::string(c.layer) == "Vehicle") vehicle = box->AddComponent<FakeVehicle>();
    if (std::string(c.layer) == "Prop") prop = box->AddComponent<FakeProp>();
    sandbox->Step();
    auto* dagger = Cast<hw::PoisonedDagger>("PoisonedDagger", {x, 1.f, -58.f});
    ASSERT_NE(dagger, nullptr);
    // The near face is at z -52.25, 5.75 m from the start, so the dagger has to average more than
    // 11.5 m/s to reach it in this time.
    Fly(0.5f);
    EXPECT_EQ(!dagger->m_bActiveGo, c.ends) << c.what;
    if (vehicle) {
      // The default item attack of 10 gives 10 / 5 = 2. The magic's attack of 15 would have given
      // 3, so this also shows which attack is used.
      EXPECT_FLOAT_EQ(vehicle->taken, c.vehicle) << "a fifth of the item attack";
    }
    if (prop) {
      EXPECT_FLOAT_EQ(prop->taken, c.prop) << "a fifth of the attack";
    }
    // Daggers that flew through their box are still active, so each is sent back before the next
    // lane starts.
    dagger->Collect();
  }
}

TEST_F(MagicProjectileTest, AnEnemyOwnedShieldBlocksTheDaggerAndAMatesDoesNot) {
  hw::Role* mate = SpawnRole({20.f, 0.f, -5.f}, ETeam::TeamA);
  hw::Role* rival = SpawnRole({22.f, 0.f, -5.f}, ETeam::TeamB);
  // Both owners stand away from the lanes at z -5, so the dagger can meet only the shield box and
  // not the body of its owner.
  for (hw::Character* owner : {static_cast<hw::Character*>(mate), static_cast<hw::Character*>(rival)}) {
    const float x = owner == mate ? -4.f : 4.f;
    eng::GameObject* shield = Box("Shield", {x, 1.f, 8.f}, {2.f, 2.f, 0.1f}, "Item");
    float blocked = 0.f;
    // Only this pass's box counts as a shield; any other collider has no owner. The lambda refers
    // to the loop's own variables, so it is set again for each owner.
    hw::ProjectilePools::s_shields.ownerOf = [&](eng::Collider& col) {
      return &col.gameObject() == shield ? owner : nullptr;
    };
    // Adds up the damage passed on to the shield, so that a second block of the same dagger would
    // show as 24 instead of 12.
    hw::ProjectilePools::s_shields.block = [&](eng::Collider&, float damage, hw::Role&) { blocked += damage; };
    sandbox->Step();
    auto* dagger = Cast<hw::PoisonedDagger>("PoisonedDagger", {x, 1.f, 2.f}, 12.f);
    Fly(0.5f);
    EXPECT_EQ(dagger->m_bActiveGo, owner == mate);
    // A shield receives the full item attack of 12, unlike a vehicle or prop, which takes a fifth.
    EXPECT_FLOAT_EQ(blocked, owner == mate ? 0.f : 12.f);
    dagger->Collect();
  }
}

TEST_F(MagicProjectileTest, AHealBallHealsAMateOnceHurtsAnEnemyAndPassesTheGround) {
  hw::Role* mate = Stand(-4.f, 10.f, ETeam::TeamA);
  hw::Role* enemy = Stand(4.f, 10.f, ETeam::TeamB);
  // The box spans x -1 to 1, clear of the lanes at -4 and 4, so only the third ball meets it.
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
  // The box ends at z 6.25, so a ball beyond z 8 has passed through it and was not merely still on
  // its way.
  EXPECT_GT(toGround->m_vFlightPosition.z, 8.f);

  // A mate already healing: the ball ends and starts nothing more.
  const std::size_t buffs = mate->m_pPlayingBuffHashSet.size();
  // The buff count is compared as well as the ball's state, because a repeated heal would leave
  // the Heal entry present either way.
  auto* again = Cast<hw::HealBall>("HealBall", Lane(*mate));
  Fly(0.6f);
  EXPECT_FALSE(again->m_bActiveGo);
  EXPECT_EQ(mate->m_pPlayingBuffHashSet.size(), buffs);
}

TEST_F(MagicProjectileTest, DaggersHurtByTheMagicAttackPoisonOnceAndPassMates) {
  hw::Role* enemy = Stand(4.f, 10.f, ETeam::TeamB);
  hw::Role* mate = Stand(-4.f, 10.f, ETeam::TeamA);
  const float before = Health(*enemy), mateBefore = Health(*mate);
  // The item attack is set to 1 here against the magic's 15, so a loss of more than 5 health
  // points to the magic's attack.
  auto* first = Cast<hw::PoisonedDagger>("PoisonedDagger", Lane(*enemy), 1.f);
  Fly(0.6f);
  EXPECT_FALSE(first->m_bActiveGo);
  EXPECT_TRUE(Has(*enemy, hw::BuffType::Poison));
  const float afterFirst = Health(*enemy);
  EXPECT_LT(afterFirst, before - 5.f) << "the magic's attack, not the item's";
  const std::size_t buffs = enemy->m_pPlayingBuffHashSet.size();
  // Ends the invincibility left by the first hit, so that it cannot keep the second dagger from
  // taking effect.
  enemy->m_pInvincibleClock.Stop();
  Cast<hw::PoisonedDagger>("PoisonedDagger", Lane(*enemy), 1.f);
  Fly(0.6f);
  EXPECT_LT(Health(*enemy), afterFirst);
  EXPECT_EQ(enemy->m_pPlayingBuffHashSet.size(), buffs) << "one poison per target";

  // The mate's lane is at x -4 and the enemy's at x 4, so this dagger never comes near the
  // poisoned enemy.
  auto* past = Cast<hw::PoisonedDagger>("PoisonedDagger", Lane(*mate), 1.f);
  Fly(0.6f);
  EXPECT_FLOAT_EQ(Health(*mate), mateBefore);
  EXPECT_FALSE(Has(*mate, hw::BuffType::Poison));
  EXPECT_TRUE(past->m_bActiveGo) << "a mate is flown through";
}

// The table's dagger has no attack of its own: its hit reads 0 and the harm is the poison's, a
// second at a time.
TEST_F(MagicProjectileTest, TheTablesDaggerHurtsThroughItsPoisonNotItsHit) {
  const auto* record = hw::StaticInfo::Instance().m_pMagicInitialData.Find(hw::EMagicType::PoisonedDagger);
  // Both the lookup result and the entry it points to may be null, so both are checked before the
  // record is copied over the fixture's magic. The copy replaces the attack of 15, and the cast
  // below then uses the table's values.
  ASSERT_TRUE(record && *record);
  *magic = **record;
  ASSERT_FLOAT_EQ(magic->m_fAttack, 0.f);
  hw::Role* enemy = Stand(4.f, 10.f, ETeam::TeamB);
  const float before = Health(*enemy);
  Cast<hw::PoisonedDagger>("PoisonedDagger", Lane(*enemy), 1.f);
  Fly(0.6f);
  ASSERT_TRUE(Has(*enemy, hw::BuffType::Poison));
  const float afterHit = Health(*enemy);
  // A hit with the fixture's attack would cost far more than 3.5, so this bound separates the
  // poison from a direct hit while leaving room for its first tick.
  EXPECT_GT(afterHit, before - 3.5f) << "at most one poison tick so far";
  Fly(3.f);
  // More than 6 health in three further seconds means over 2 a second on average, which a single
  // tick of at most 3.5 could not explain.
  EXPECT_LT(Health(*enemy), afterHit - 6.f) << "the poison ticks on";
}

TEST_F(MagicProjectileTest, AStunKnifeStunsALineOfEnemiesWithoutDamageAndEndsAtTheWall) {
  // The three stand in one lane at 3 m intervals, so the knife has to pass through the first two
  // to reach the third.
  hw::Role* line[] = {Stand(0.f, 6.f, ETeam::TeamB), Stand(0.f, 9.f, ETeam::TeamB), Stand(0.f, 12.f, ETeam::TeamB)};
  Box("Wall", {0.f, 1.f, 15.f}, {4.f, 4.f, 0.5f}, "Ground");
  sandbox->Step();
  float before[3];
  for (int i = 0; i < 3; ++i) before[i] = Health(*line[i]);
  // An item attack of 50 makes the health checks meaningful: if the knife used it at all, the loss
  // would be plain.
  auto* knife = Cast<hw::StunKnife>("StunKnife", Lane(*line[0]), 50.f);
  Fly(1.2f);
  for (int i = 0; i < 3; ++i) {
    // The clock reads as up when no loss of control is running, so a stunned character is one
    // whose clock is not up.
    EXPECT_FALSE(line[i]->m_pLoseControlClock.IsUp()) << "stunned " << i;
    EXPECT_FLOAT_EQ(Health(*line[i]), before[i]) << "no damage " << i;
  }
  EXPECT_FALSE(knife->m_bActiveGo);
  // The wall's near face is at z 14.75; the looser limit of 16 leaves room for where the last
  // frame puts the flight position.
  EXPECT_LT(knife->m_vFlightPosition.z, 16.f) << "ended at the wall";
}

TEST_F(MagicProjectileTest, AnIceWallBoltLeavesAWallAtTheGroundTurnedAsItsShooter) {
  // The bolt still flies along +z while the body is turned by 30 degrees. The wall's rotation can
  // therefore match only if it is taken from the shooter and not from the flight direction.
  shooter->transform().SetRotation(eng::AngleAxis(30.f, eng::vec3::up));
  sandbox->Step();
  // Toward the test ground's wall, whose face is at z 19.5.
  auto* bolt = Cast<hw::IceWallBolt>("IceWallBolt", {0.f, 1.f, 2.f});
  const eng::Quaternion turned = shooter->transform().rotation();
  // From z 2 to the face at 19.5 is 17.5 m, so the bolt must average over 58 m/s to arrive within
  // 0.3 s.
  Fly(0.3f);
  EXPECT_FALSE(bolt->m_bActiveGo);
  const eng::Vector3 wallFacing = bolt->m_vWallQuaternion * eng::vec3::forward, facing = turned * eng::vec3::forward;
  EXPECT_NEAR(wallFacing.x, facing.x, 1e-4f);
  EXPECT_NEAR(wallFacing.z, facing.z, 1e-4f);
  // Guards the two comparisons above: had the turn not taken effect, both facings could be plain
  // forward and agree for nothing. At 30 degrees the x part is 0.5.
  EXPECT_GT(facing.x, 0.1f) << "the shooter was turned";
  EXPECT_NEAR(bolt->m_vRaycastHit.point.z, 19.5f, 1e-3f);
}

TEST_F(MagicProjectileTest, AShieldBoltShieldsMatesWithinSevenMetresOfItsImpact) {
  Box("Ground", {0.f, 1.f, 10.f}, {4.f, 4.f, 0.5f}, "Ground");
  // The bolt meets the box at about z 9.75 on x 0. That puts this mate about 5 m from the impact
  // and the next one about 9 m, on either side of the limit. The enemy, at about 4 m, is within
  // reach and is left out only because of its team.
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
  // Stands 2 m to the side of the flight line and before the crate's face at z 9.75, so the harm
  // comes from the blast and not from a direct hit.
  hw::Role* enemy = Stand(2.f, 8.f, ETeam::TeamB);
  const float before = Health(*enemy);
  auto* bomb = Cast<hw::PushBomb>("PushBomb", {0.f, 1.f, 2.f});
  Fly(1.f);
  EXPECT_FALSE(bomb->m_bActiveGo) << "an obstacle ends it too";
  EXPECT_LT(Health(*enemy), before);
}

// The live-magic registry as a list of the test's own, for the shooter casting its time bombs.
class TimeBombTest : public MagicProjectileTest {
 protected:
  // The old hook is saved before it is replaced. The new one answers only for team A with the
  // green time bomb and returns null for anything else, so a bomb filed under a wrong team or
  // magic would not show up in the list. The magic's type and the shooter's current magic are set
  // to fit that key.
  TimeBombTest() : saved(hw::MagicUnitBase::s_registryList) {
    magic->m_eMagic = hw::EMagicType::TimeBomb_Green;
    shooter->m_pCurrentMagic = magic;
    hw::MagicUnitBase::s_registryList = [this](ETeam team, hw::EMagicType type) -> std::vector<eng::Handle<hw::Unit>>* {
      return team == ETeam::TeamA && type == hw::EMagicType::TimeBomb_Green ? &live : nullptr;
    };
  }
  // The hook captures this fixture, so it has to go before the fixture does. A destructor's body
  // runs before the members are destroyed, so the list is still alive when the old hook is put
  // back.
  ~TimeBombTest() override { hw::MagicUnitBase::s_registryList = saved; }
  bool Live(const hw::Unit* unit) const {
    return std::any_of(live.begin(), live.end(), [unit](const eng::Handle<hw::Unit>& h) { return h.Get() == unit; });
  }
  std::function<std::vector<eng::Handle<hw::Unit>>*(ETeam, hw::EMagicType)> saved;
  std::vector<eng::Handle<hw::Unit>> live;
};

TEST_F(TimeBombTest, ATimeBombStuckToAWallBlastsOnceAtTheFuseEnd) {
  Box("Wall", {0.f, 1.f, 8.f}, {4.f, 4.f, 0.5f}, "Ground");
  hw::Role* enemy = Stand(1.5f, 7.f, ETeam::TeamB);
  const float before = Health(*enemy);
  auto* bomb = Cast<hw::TimeBomb>("TimeBomb", {0.f, 1.f, 2.f});
  EXPECT_TRUE(Live(bomb)) << "filed under its team and magic from the shot";
  Fly(0.4f);
  ASSERT_TRUE(bomb->m_bActiveGo);
  EXPECT_TRUE(bomb->m_bStuck);
  const eng::Vector3 stuck = bomb->m_vStickPosition;
  // The wall is centred at z 8 and 0.5 m thick, so its near face is at 7.75 and the bomb holds the
  // hit point itself.
  EXPECT_NEAR(stuck.z, 7.75f, 1e-3f);
  // This makes 1.2 s since the shot with the fuse still burning, and the next flight makes 1.8 s,
  // so the blast has to fall between the two.
  Fly(0.8f);
  EXPECT_FLOAT_EQ(Health(*enemy), before) << "the fuse still burns";
  EXPECT_EQ(bomb->m_vStickPosition, stuck);
  EXPECT_TRUE(Live(bomb));
  Fly(0.6f);
  EXPECT_FALSE(bomb->m_bActiveGo);
  EXPECT_LT(Health(*enemy), before);
  // Checks the whole list and not just this bomb, so an entry filed twice and removed once would
  // also fail.
  EXPECT_TRUE(live.empty()) << "out once it has blasted";
}

TEST_F(TimeBombTest, ATimeBombThatNeverSticksReturnsUnexplodedAtItsLifetime) {
  hw::Role* enemy = Stand(0.f, 160.f, ETeam::TeamB);
  const float before = Health(*enemy);
  // Shot level at a height of 30 m, so that it meets nothing to stick to. The default life is 5 s:
  // at 4.8 s it is still out, and at 5.2 s it has gone back.
  auto* bomb = Cast<hw::TimeBomb>("TimeBomb", {0.f, 30.f, 2.f});
  Fly(4.8f);
  EXPECT_TRUE(bomb->m_bActiveGo);
  EXPECT_TRUE(Live(bomb));
  Fly(0.4f);
  EXPECT_FALSE(bomb->m_bActiveGo);
  EXPECT_FALSE(bomb->m_bStuck);
  EXPECT_FLOAT_EQ(Health(*enemy), before);
  EXPECT_TRUE(live.empty()) << "out at its lifetime's end";
}

TEST_F(MagicProjectileTest, APinBallBouncesOffAWallAndPulsesEveryFifthOfASecond) {
  Box("Wall", {0.f, 1.f, 6.f}, {4.f, 4.f, 0.5f}, "Ground");
  sandbox->Step();
  // The life of 15 s is longer than the whole test, so the ball cannot end by age.
  auto* ball = Cast<hw::PinBall>("PinBall", {0.f, 1.f, 2.f}, 10.f, {0.f, 0.f, 1.f}, 15.f);
  Fly(0.6f);
  ASSERT_TRUE(ball->m_bActiveGo);
  EXPECT_NEAR(ball->m_vDirection.z, -1.f, 1e-4f) << "mirrored by the wall";
  // The wall's near face is at z 5.75, so the ball must have stayed on the side it came from.
  EXPECT_LT(ball->m_vFlightPosition.z, 5.75f);

  // Held still between a mate and an enemy: the enemy is hurt once a pulse, the mate healed.
  hw::Role* enemy = Stand(1.5f, -20.f, ETeam::TeamB);
  hw::Role* mate = Stand(-1.5f, -20.f, ETeam::TeamA);
  auto* still = Cast<hw::PinBall>("PinBall", {0.f, 0.5f, -20.f}, 10.f, {0.f, 0.f, 1.f}, 15.f);
  // With no speed the ball stays between the two characters, so the gaps between hits depend on
  // the pulse timer alone and not on the distance.
  still->m_fSpeed = 0.f;
  std::vector<float> pulses;
  float health = Health(*enemy);
  for (int frame = 0; frame < 70; ++frame) {
    sandbox->Step();
    // Cleared on every frame, so that invincibility from one pulse cannot hide the next and make a
    // gap look longer.
    enemy->m_pInvincibleClock.Stop();
    if (Health(*enemy) < health) pulses.push_back(hw::GameManager::m_fTime);
    health = Health(*enemy);
  }
  ASSERT_GE(pulses.size(), 4u);
  for (std::size_t i = 1; i < pulses.size(); ++i) {
    // A pulse is noticed only on a frame, so a gap can run over by part of a frame but should not
    // fall short. The upper margin of 0.05 s allows for that, and the lower one only for rounding.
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
  // The step's face is at 7.5 - 2.5 = 5, so the landing point lies 0.15 m beyond the edge. Its top
  // is at 0.5 + 0.5 = 1, which gives the height checked next.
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
  // The wall's near face is at 5 - 0.05 = 4.95. With a footing the point would have been moved
  // past the face as on the step, and the height would not have stayed at the bolt's 11 m.
  EXPECT_NEAR(atHit.z, 4.95f, 1e-3f);
  EXPECT_NEAR(atHit.y, 11.f, 1e-3f);
}

TEST_F(MagicProjectileTest, AMortarShellArcsAndBlastsWhereItLands) {
  std::vector<std::pair<hw::Unit*, bool>> registry;
  // Records each call with its flag, true for joining and false for leaving, so the order of the
  // two can be checked as well as their number.
  hw::ProjectilePools::s_hooks.damageUnit = [&](hw::Unit& unit, bool joins) { registry.emplace_back(&unit, joins); };
  const eng::Vector3 up45 = eng::Normalized(eng::Vector3(0.f, 1.f, 1.f));
  auto* shell = Cast<hw::SkillMortar>("SkillMortar", {0.f, 1.f, -60.f}, 10.f, up45, 15.f);
  ASSERT_EQ(registry.size(), 1u);
  EXPECT_EQ(registry[0], std::make_pair(static_cast<hw::Unit*>(shell), true)) << "a damaging unit from its shot";
  ASSERT_NE(shell->m_pParticleSystem.Get(), nullptr);
  EXPECT_TRUE(shell->m_pParticleSystem.Get()->isPlaying()) << "its trail plays from the shot";
  Fly(2.f);
  ASSERT_TRUE(shell->m_bActiveGo);
  EXPECT_LT(shell->m_vDirection.y, up45.y - 0.4f) << "the direction falls 0.25 a second";
  // After 2 s the formula below gives 1 + 10 (1.414 - 0.5), about 10.1 m, and the direction's y
  // has dropped from 0.707 to about 0.207.
  EXPECT_GT(shell->m_vFlightPosition.y, 10.f);
  // Where y = 1 + 10 (0.707 t - 0.125 t^2) meets the ground: t about 5.8 s, 41 m on.
  hw::Role* enemy = Stand(0.f, -60.f + 41.f, ETeam::TeamB);
  const float before = Health(*enemy);
  // With the first 2 s this makes 6.5 s, enough to cover the landing at about 5.8 s and still well
  // inside the shell's life of 15 s.
  Fly(4.5f);
  EXPECT_FALSE(shell->m_bActiveGo);
  EXPECT_NEAR(shell->m_vRaycastHit.point.z, -19.f, 2.f);
  EXPECT_LT(Health(*enemy), before);
  ASSERT_EQ(registry.size(), 2u);
  EXPECT_EQ(registry[1], std::make_pair(static_cast<hw::Unit*>(shell), false)) << "and out at its return";
}

TEST_F(MagicProjectileTest, ATrackHealTravelsInTwoSecondsThenHealsAndEndsWhenAnEndIsGone) {
  hw::Role* mate = Stand(6.f, 0.f, ETeam::TeamA);
  // Taken with a lifetime of 0 and cast directly, because this unit needs a target, which the
  // shared helper does not set.
  auto* unit = dynamic_cast<hw::TrackHeal*>(hw::TakePoolUnit(hw::AssetPathTool::GetProjectilePath("TrackHeal"), 0.f));
  ASSERT_NE(unit, nullptr);
  hw::MagicCastArgs args;
  args.caster = shooter;
  args.target = mate;
  args.slot = magic;
  unit->CastDamage(args);
  Fly(1.f);
  // The mate stands at x 6 and the trip takes 2 s, so after 1 s the unit should be near x 3.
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
  // Takes the target away during the trip. The 2 s that follow bring the total to 2.5 s, when an
  // undisturbed heal would already have arrived.
  other->Collect();
  Fly(2.f);
  EXPECT_FALSE(second->m_bActiveGo);
  EXPECT_FALSE(Has(*other, hw::BuffType::Heal));
}

TEST_F(MagicProjectileTest, ATrackBallTurnsTowardItsRivalByAtMostFourRadiansASecond) {
  hw::Role* rival = Stand(30.f, 2.f, ETeam::TeamB);
  // The ball takes its target from the shooter's current rival at the cast, so this must be set
  // first.
  shooter->m_pLookAtRivalCharacter = rival;
  auto* ball = Cast<hw::TrackBall>("TrackBall", {0.f, 1.f, 2.f}, 10.f, {0.f, 0.f, 1.f}, 1.f);
  ASSERT_EQ(ball->m_pTarget.Get(), rival);
  eng::Vector3 before = ball->m_vDirection;
  for (int frame = 0; frame < 10; ++frame) {
    sandbox->Step();
    // The dot product of two unit vectors can land slightly outside -1 to 1 through rounding, and
    // acos would then return NaN; the clamp prevents that.
    const float turned = std::acos(std::clamp(eng::Dot(before, eng::Normalized(ball->m_vDirection)), -1.f, 1.f));
    EXPECT_LE(turned, hw::TrackBall::kTurnRadiansPerSecond * hw::GameManager::m_fDeltaTime + 1e-4f);
    // A ball that did not turn at all would pass the upper limit, so each frame must show some
    // turn. The rival is far off to the side, which keeps the ball from lining up with it within
    // ten frames.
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
  // One step is enough for the pull to show, and the bomb has hardly moved from z 6. The enemy and
  // the mate are then equally far from it on opposite sides, so only the team tells them apart.
  sandbox->Step();
  EXPECT_GT(bomb->m_vDirection.z, 0.f);
  EXPECT_FALSE(enemy->m_pLoseControlClock.IsUp()) << "pulled";
  EXPECT_FALSE(enemy->m_pActiveCharacterControllerClock.IsUp());
  EXPECT_TRUE(far->m_pLoseControlClock.IsUp()) << "beyond 4 m";
  EXPECT_TRUE(mate->m_pLoseControlClock.IsUp()) << "a mate";
  // The life is 2 s, so its half is reached at 1 s. Flying to just past that point shows the turn
  // while the bomb is still out.
  Fly(1.1f);
  ASSERT_TRUE(bomb->m_bActiveGo);
  EXPECT_TRUE(bomb->m_bReversed);
  EXPECT_LT(bomb->m_vDirection.z, 0.f);
}

// An AI and the player, each struck in turn: the body becomes the bolt's dog under the same id,
// with its team, health and backpack (the paw first), the dog form on it; the player's role
// and HUD follow the dog. A bolt on a dog already in that form only ends.
TEST_F(MagicProjectileTest, ADogBoltTurnsAnEnemyIntoADogKeepingItsIdHealthAndBackpack) {
  for (const bool player : {false, true}) {
    SCOPED_TRACE(player ? "the player" : "an AI");
    hw::Role* enemy = SpawnRole({player ? 6.f : -6.f, 0.f, 10.f}, ETeam::TeamB, player);
    sandbox->Step();
    // A rifle in the first slot makes the paw's arrival visible: the paw must take that slot while
    // the rifle turns up elsewhere in the backpack.
    enemy->m_pBackPackDataList[0].SetItemType(hw::EItemType::AK47);
    enemy->m_pBackPackDataList[0].m_iCount = 1;
    // An uncommon value, so that finding it on the dog shows it was carried over and is not a
    // fresh body's starting health.
    enemy->m_pCurrentData->SetHealth(37.f);
    const std::int32_t id = enemy->m_iId;
    int redraws = 0;
    const auto savedSprites = hw::Role::s_hudButtonSprites;
    hw::Role::s_hudButtonSprites = [&](hw::Role&) { ++redraws; };
    auto* bolt = Cast<hw::DogMagicBolt>("DogMagicBolt", Lane(*enemy));
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->m_eBoltCharacterType, hw::ECharacterType::GermanShepherd);
    Fly(0.6f);
    // Put back before the checks, since a fatal one would leave the test early with the hook still
    // pointing at this pass's counter.
    hw::Role::s_hudButtonSprites = savedSprites;
    EXPECT_FALSE(bolt->m_bActiveGo);
    EXPECT_FALSE(enemy->m_bActiveGo) << "the old body went back to its pool";
    const std::vector<hw::Character*> now = WithId(id);
    ASSERT_EQ(now.size(), 1u);
    hw::Character* dog = now[0];
    EXPECT_EQ(dog->m_eCharacterType, hw::ECharacterType::GermanShepherd);
    EXPECT_EQ(dog->m_eTeam, ETeam::TeamB);
    EXPECT_FLOAT_EQ(Health(*dog), 37.f);
    EXPECT_TRUE(Has(*dog, hw::BuffType::DogMagicBuff));
    ASSERT_FALSE(dog->m_pBackPackDataList.empty());
    EXPECT_EQ(dog->m_pBackPackDataList[0].ItemType(), hw::EItemType::GermanShepherdPaw);
    EXPECT_TRUE(std::any_of(dog->m_pBackPackDataList.begin(), dog->m_pBackPackDataList.end(),
                            [](const hw::StackItem& slot) { return slot.ItemType() == hw::EItemType::AK47; }))
        << "the first slot's rifle was swapped, not lost";
    EXPECT_EQ(hw::IMatch::Instance()->m_pPlayer.Get() == dog, player);
    EXPECT_EQ(redraws > 0, player);

    // Clears any invincibility on the new body, so that it cannot be the reason why the second
    // bolt changes nothing.
    dog->m_pInvincibleClock.Stop();
    auto* again = Cast<hw::DogMagicBolt>("DogMagicBolt", Lane(*dog));
    Fly(0.6f);
    EXPECT_FALSE(again->m_bActiveGo);
    ASSERT_EQ(WithId(id).size(), 1u);
    // Compares the body and not just the id, because a second transformation would keep the id as
    // the first one did.
    EXPECT_EQ(WithId(id)[0], dog) << "no second transformation";
  }
}

TEST_F(MagicProjectileTest, ADogBoltFliesPastAMateAndLeavesAFullBackpackAsItWas) {
  hw::Role* mate = Stand(-6.f, 10.f, ETeam::TeamA);
  auto* past = Cast<hw::DogMagicBolt>("DogMagicBolt", Lane(*mate));
  Fly(0.6f);
  EXPECT_TRUE(past->m_bActiveGo);
  EXPECT_TRUE(mate->m_bActiveGo);
  EXPECT_EQ(mate->m_eCharacterType, hw::ECharacterType::Soldier);

  hw::Role* enemy = Stand(6.f, 10.f, ETeam::TeamB);
  // Fills every slot, so there is no free place to move a rifle to. The dog must then keep all of
  // them and go without the paw.
  for (hw::StackItem& slot : enemy->m_pBackPackDataList) {
    slot.SetItemType(hw::EItemType::AK47);
    slot.m_iCount = 1;
  }
  const std::size_t slots = enemy->m_pBackPackDataList.size();
  const std::int32_t id = enemy->m_iId;
  Cast<hw::DogMagicBolt>("DogMagicBolt", Lane(*enemy));
  Fly(0.6f);
  ASSERT_EQ(WithId(id).size(), 1u);
  const hw::Character* dog = WithId(id)[0];
  EXPECT_EQ(dog->m_eCharacterType, hw::ECharacterType::GermanShepherd);
  ASSERT_EQ(dog->m_pBackPackDataList.size(), slots);
  for (const hw::StackItem& slot : dog->m_pBackPackDataList) EXPECT_EQ(slot.ItemType(), hw::EItemType::AK47);
}

// Through the cast road: a bolt falls onto every enemy, none onto a mate, and each leaves a
// thunder flash where it struck when the camera would see it.
TEST_F(MagicProjectileTest, ThunderFallsOnEveryEnemyAndFlashesWhereTheCameraSeesIt) {
  hw::CharacterUIHooks& ui = hw::CharacterServices::s_ui;
  const hw::CharacterUIHooks savedUi = ui;
  // The camera is fixed at the origin's side of the field and looks along +z. The flash check then
  // depends on the targets' distance and not on where a real camera happens to be.
  ui.cameraPosition = [] { return eng::Vector3(0.f, 2.f, 0.f); };
  ui.cameraForward = [] { return eng::Vector3(0.f, 0.f, 1.f); };
  // The view is dropped whenever the camera hooks change, so that no answer worked out from the
  // old camera is used.
  hw::CameraView::Invalidate();
  hw::Role* seen[] = {Stand(-5.f, 12.f, ETeam::TeamB), Stand(5.f, 12.f, ETeam::TeamB)};
  hw::Role* far = Stand(0.f, 70.f, ETeam::TeamB);
  hw::Role* mate = Stand(0.f, 12.f, ETeam::TeamA);
  float before[3];
  hw::Role* enemies[] = {seen[0], seen[1], far};
  for (int i = 0; i < 3; ++i) before[i] = Health(*enemies[i]);
  const float mateBefore = Health(*mate);
  hw::GrantMagicOfType(*shooter, hw::EMagicType::ThunderRolling);
  // The magic has to be granted before its entry can be looked up here, and its cooldown made
  // ready before the spell below.
  shooter->m_pCurrentMagicDict.at(hw::EMagicType::ThunderRolling)->m_fCD = hw::Magic::kReadyCD;
  // Forgets earlier plays, so that the flashes counted later come from this spell.
  eng::ParticleRecord::Current().ClearPlays();
  shooter->SpellMagic(static_cast<int>(hw::EMagicType::ThunderRolling));
  Fly(1.5f);
  // The hooks are restored before the first fatal check, so an early exit cannot leave them in
  // place for other tests.
  ui = savedUi;
  hw::CameraView::Invalidate();
  for (int i = 0; i < 3; ++i) EXPECT_LT(Health(*enemies[i]), before[i]) << "enemy " << i;
  EXPECT_FLOAT_EQ(Health(*mate), mateBefore);
  std::vector<eng::Vector3> flashes;
  for (const eng::ParticlePlay& play : eng::ParticleRecord::Current().plays())
    if (play.name.rfind("Thunder", 0) == 0) flashes.push_back(play.position);
  ASSERT_EQ(flashes.size(), 2u) << "the far one is culled";
  for (const eng::Vector3& at : flashes) {
    // The two visible enemies stand at x -5 and 5 with the same z, so the absolute value lets one
    // check serve both, in whatever order they were struck.
    EXPECT_NEAR(std::abs(at.x), 5.f, 0.3f);
    EXPECT_NEAR(at.z, 12.f, 0.3f);
  }
}

// Thrown toward the look-at point and carried by physics, it bursts a second later and blinds
// who is near; it is a damaging unit and one of its magic's units until then. With its caster
// dead it ends without a flash.
TEST_F(MagicProjectileTest, AFlashbangBurstsASecondAfterItsThrowAndEndsQuietlyWithoutItsCaster) {
  std::vector<std::pair<hw::Unit*, bool>> registry;
  hw::ProjectilePools::s_hooks.damageUnit = [&](hw::Unit& unit, bool joins) { registry.emplace_back(&unit, joins); };
  hw::Role* enemy = Stand(3.f, 8.f, ETeam::TeamB);
  const auto throwOne = [&] {
    auto* bang = dynamic_cast<hw::SkillFlashbang*>(
        hw::TakePoolUnit(hw::AssetPathTool::GetProjectilePath("SkillFlashbang"), 0.f));
    EXPECT_NE(bang, nullptr);
    if (!bang) return bang;
    // The aim is 10 m ahead and 1 m above the hip. It is set on each throw before the cast, since
    // the throw is made toward it.
    shooter->m_vLookAtPos = shooter->OffsetHipPos() + eng::Vector3(0.f, 1.f, 10.f);
    hw::MagicCastArgs args;
    args.caster = shooter;
    args.slot = magic;
    bang->CastDamage(args);
    return bang;
  };
  // The magic's list may not exist yet, so a null list counts as not containing the unit.
  const auto inList = [&](const hw::PoolUnitBase* unit) {
    return magic->m_pMagicUnitList &&
           std::any_of(magic->m_pMagicUnitList->begin(), magic->m_pMagicUnitList->end(),
                       [unit](const eng::Handle<hw::PoolUnitBase>& h) { return h.Get() == unit; });
  };
  hw::SkillFlashbang* bang = throwOne();
  ASSERT_NE(bang, nullptr);
  const eng::Vector3 start = bang->transform().position();
  ASSERT_EQ(registry.size(), 1u);
  EXPECT_TRUE(registry[0].second);
  EXPECT_TRUE(inList(bang));
  Fly(0.9f);
  ASSERT_TRUE(bang->m_bActiveGo);
  EXPECT_GT(bang->transform().position().z, start.z + 2.f) << "thrown forward";
  EXPECT_FALSE(Has(*enemy, hw::BuffType::Blindness));
  // Together the two flights make 1.1 s, so the burst falls between 0.9 s and 1.1 s after the
  // throw.
  Fly(0.2f);
  EXPECT_FALSE(bang->m_bActiveGo);
  EXPECT_TRUE(Has(*enemy, hw::BuffType::Blindness));
  ASSERT_EQ(registry.size(), 2u);
  EXPECT_EQ(registry[1], std::make_pair(static_cast<hw::Unit*>(bang), false));
  EXPECT_FALSE(inList(bang));

  hw::Role* other = Stand(-3.f, 8.f, ETeam::TeamB);
  hw::SkillFlashbang* second = throwOne();
  ASSERT_NE(second, nullptr);
  Fly(0.3f);
  // The caster dies 0.3 s into the throw. By the end 1.3 s have passed, so the burst time is well
  // behind and a flash would have shown on the enemy nearby.
  shooter->m_pCurrentData->SetHealth(0.f);
  Fly(1.f);
  EXPECT_FALSE(second->m_bActiveGo);
  EXPECT_FALSE(Has(*other, hw::BuffType::Blindness));
  EXPECT_FALSE(registry.back().second) << "it left the registry";
  EXPECT_FALSE(inList(second));
}

// Each effect plays the level its shooter's camera distance picks: the detailed one near, the
// simple one farther, none beyond 50 m.
TEST_F(MagicProjectileTest, BombAndHealEffectsPlayTheLevelOfTheShootersCameraDistance) {
  hw::CharacterUIHooks& ui = hw::CharacterServices::s_ui;
  const hw::CharacterUIHooks savedUi = ui;
  hw::Role* mate = Stand(3.f, 0.f, ETeam::TeamA);
  struct Case {
    float cameraAway;
    const char* level;  // the suffix of the system played, or none
  };
  const Case cases[] = {{5.f, "Near"}, {30.f, "Far"}, {60.f, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cameraAway);
    // The shooter stands at the origin, so the camera's offset along -z is the distance itself: 5,
    // 30 and 60 m.
    ui.cameraPosition = [&c] { return eng::Vector3(0.f, 0.f, -c.cameraAway); };
    ui.cameraForward = [] { return eng::Vector3(0.f, 0.f, 1.f); };
    hw::CameraView::Invalidate();
    eng::ParticleRecord::Current().ClearPlays();
    // The bombs start at a height of 20 m, away from the ground and the characters, so that
    // nothing ends them during the single step.
    hw::PoolUnitBase* units[] = {Cast<hw::PushBomb>("PushBomb", {0.f, 20.f, 2.f}),
                                 Cast<hw::AbsorbBomb>("AbsorbBomb", {0.f, 20.f, 2.f}),
                                 hw::TakePoolUnit(hw::AssetPathTool::GetProjectilePath("TrackHeal"), 0.f)};
    hw::MagicCastArgs args;
    args.caster = shooter;
    args.target = mate;
    args.slot = magic;
    ASSERT_NE(dynamic_cast<hw::TrackHeal*>(units[2]), nullptr);
    dynamic_cast<hw::TrackHeal*>(units[2])->CastDamage(args);
    sandbox->Step();
    for (const char* kind : {"PushBomb", "AbsorbBomb", "TrackHeal"}) {
      std::vector<std::string> played;
      // Keeps the plays whose name starts with the unit's kind and strips that part, so
      // PushBombNear becomes Near. Comparing the full list below also fails if two levels play at
      // once.
      for (const eng::ParticlePlay& play : eng::ParticleRecord::Current().plays())
        if (play.name.rfind(kind, 0) == 0) played.push_back(play.name.substr(std::string(kind).size()));
      if (c.level) {
        EXPECT_EQ(played, std::vector<std::string>{c.level}) << kind;
      } else {
        EXPECT_TRUE(played.empty()) << kind;
      }
    }
    // Sends the units back before the next distance, so that none of them is still flying when the
    // plays are cleared and counted again.
    for (hw::PoolUnitBase* unit : units) unit->Collect();
  }
  ui = savedUi;
  hw::CameraView::Invalidate();
}

}  // namespace

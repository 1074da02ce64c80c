// The melee weapon base: the swing start, the blade sweep through real box casts, what a blade
// hit does (team, penetration, rate, hammer and charge-speed factors), shield blocks and the
// generic attack-direction choice.
#include "combat/weapons/melee_weapon.h"

#include <string>
#include <vector>

#include "characters/animal_drivable.h"
#include "characters/character_templates.h"
#include "foundation/game_manager.h"
#include "combat/weapons/melee_kinds.h"
#include "data/complex_param.h"
#include "data/item_initial.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/weapon_trail.h"
#include "characters/world_objects.h"
#include "melee_fixture.h"

namespace {

using namespace hw;
using melee_testing::MeleeTest;

// ---- The sweep -----------------------------------------------------------------------------------

class SweepTest : public MeleeTest {
 protected:
  // A constructor cannot use the ASSERT macros, because they return from the function. The sword
  // may therefore be null here, and the first test checks it.
  SweepTest() {
    attacker = Fighter(ETeam::TeamA, {0.f, 0.f, 0.f});
    sword = Wield<Sword>(*attacker, EItemType::Sword);
  }
  // The hand at (x, 1.26, 0.5): the blade's sweep origin lies 1 m ahead of it.
  void HandAt(float x) { attacker->m_pRightHand->transform().SetPosition({x, 1.26f, 0.5f}); }
  // A swing start only begins the charge, and the blade sweeps only in the Damage state. Setting
  // the state by hand saves playing the animation up to its event.
  void Swing() {
    sword->OnChargeStart();
    attacker->m_eChargeState = EChargeState::Damage;  // the damage event
  }
  Role* attacker = nullptr;
  Sword* sword = nullptr;
};

// The soldier stands at z 1.5, exactly where the blade's origin lies when the hand is at x 0. The
// first pose therefore starts the blade inside the body, and the hit has to come from movement.
TEST_F(SweepTest, ASwordsSweepAcrossASoldierLandsItsHitThroughARealBoxCast) {
  ASSERT_NE(sword, nullptr) << "the factory gives swords their class";
  Character* soldier = sandbox->Spawn(ECharacterType::Soldier, ETeam::TeamB, {0.f, 0.f, 1.5f});
  ASSERT_NE(soldier, nullptr);
  eng::Physics::SyncTransforms();
  const float before = Health(*soldier);
  HandAt(0.f);  // the blade lies inside the soldier's body
  Swing();
  // The first step records the blade's position and the second finds it unchanged, so the sweep
  // has no length in either frame.
  sandbox->Step();
  sandbox->Step();
  EXPECT_EQ(Health(*soldier), before) << "standing still the blade's step is zero: the casts meet nothing";
  EXPECT_EQ(attacker->m_eChargeState, EChargeState::Damage);
  HandAt(1.f);
  sandbox->Step();
  EXPECT_LT(Health(*soldier), before) << "the box swept from beyond the blade back across the body";
  EXPECT_EQ(attacker->m_eChargeState, EChargeState::End) << "a sword without penetration stops at its first hit";
  // The cast runs backwards, from the new position to the previous one: 0 - 1 = -1 along x. Code
  // that needs the direction of the swing has to turn the sign round.
  EXPECT_EQ(sword->m_vCastStep, eng::Vector3(-1.f, 0.f, 0.f));
  const float after = Health(*soldier);
  // This movement crosses the body again, from x 1 to x -1, so unchanged health can only come from
  // the ended state.
  HandAt(-1.f);
  sandbox->Step();
  EXPECT_EQ(Health(*soldier), after) << "an ended swing sweeps no more";
}

// The blade rests at x -3, starts its swing at -1 and then moves to 1. If the old position
// counted, the first frame would already have a step of -2 along x.
TEST_F(SweepTest, TheFirstSweepFrameOfASwingStepsFromWhereTheBladeIsThen) {
  Role* target = Fighter(ETeam::TeamB, {0.f, 0.f, 1.5f});
  Body(*target);
  eng::Physics::SyncTransforms();
  HandAt(-3.f);
  sandbox->Step();  // the blade rests far to the left before the swing
  HandAt(-1.f);
  Swing();
  sandbox->Step();
  EXPECT_EQ(sword->m_vCastStep, eng::vec3::zero) << "positions of an earlier swing do not count";
  EXPECT_EQ(Health(*target), 1000.f);
  HandAt(1.f);
  sandbox->Step();
  // The spine layer has an armour factor of 1, so the loss equals the plain attack value.
  EXPECT_EQ(Health(*target), 1000.f - sword->Attack());
}

// The hand makes the same move from x -1 to 1 that lands a hit in the test before, so in each case
// only the named condition can hold the blade back.
TEST_F(SweepTest, NoSweepWhileTheOwnerIsBlockedRagdolledOrNotDealingDamage) {
  Role* target = Fighter(ETeam::TeamB, {0.f, 0.f, 1.5f});
  Body(*target);
  eng::Physics::SyncTransforms();
  struct Case {
    const char* name;
    EChargeState state;
    bool blocked, ragdoll;
  };
  for (const Case& c : {Case{"charging", EChargeState::Charging, false, false},
                        Case{"be-blocked clock runs", EChargeState::Damage, true, false},
                        Case{"ragdoll", EChargeState::Damage, false, true}}) {
    SCOPED_TRACE(c.name);
    HandAt(-1.f);
    Swing();
    // Swing has just set Damage, so the case's own state has to be written after it.
    attacker->m_eChargeState = c.state;
    // The second case starts this clock for 10 seconds. Without the stop it would still run in the
    // ragdoll case and hide whether the ragdoll flag works by itself.
    attacker->m_pBeBlockClock.Stop();
    if (c.blocked) attacker->m_pBeBlockClock.StartFor(10.f);
    attacker->m_bRagdollActive = c.ragdoll;
    sandbox->Step();
    HandAt(1.f);
    sandbox->Step();
    EXPECT_EQ(Health(*target), 1000.f);
  }
}

// ---- The swing start ----------------------------------------------------------------------------

TEST_F(SweepTest, ASwingStartCostsStaminaCountsAndClearsWhatTheLastSwingLeft) {
  // Half a point is less than a swing costs, so the result shows that the cost is taken in full
  // and not cut off at zero.
  attacker->m_pCurrentData->m_fStamina = 0.5f;
  // The entry and the origin added here stand for what an earlier swing left behind. A leftover id
  // could spare a new target, and a leftover origin would sweep from the wrong place.
  sword->m_pPenetrateUnitHashSet.insert(42);
  sword->m_pCastStartList.push_back(attacker->m_pHead);
  attacker->SetPressAAnimator(0);
  sword->OnChargeStart();
  EXPECT_FLOAT_EQ(attacker->m_pCurrentData->m_fStamina, 0.5f - sword->m_pInitialData->m_fStamina)
      << "a swing may take stamina below zero";
  EXPECT_EQ(sword->m_iAttackCount, 1);
  EXPECT_TRUE(sword->m_pPenetrateUnitHashSet.empty());
  EXPECT_TRUE(sword->m_pCastStartList.empty());
  // This flag goes with the zero step of a swing's first frame, which keeps positions from before
  // the swing out of the sweep.
  EXPECT_TRUE(sword->m_bSkipFrame);
  EXPECT_TRUE(sword->m_bSwingAudioPending);
  EXPECT_EQ(attacker->m_iPressAAnimator, 1);
  ASSERT_TRUE(sword->m_pWeaponTrail);
  EXPECT_TRUE(sword->m_pWeaponTrail->emitting()) << "a visible owner's swing shows its trail";
  // The trail stays on after the swing start until this event of the attack clip switches it off.
  sword->SkillEndAEvent();
  EXPECT_FALSE(sword->m_pWeaponTrail->emitting());
}

// Two limbs give two origins after each of the three starts. Without the clearing the list would
// grow to 2, 4 and 6, and one fist would sweep several times in a frame.
TEST_F(SweepTest, MultiLimbOriginsAreRefilledAtEverySwingNotAddedUp) {
  auto p = ComplexParam::Create();
  p->m_eBodyPart = EBodyPart::RightHandLeftHand;
  for (int swing = 0; swing < 3; ++swing) {
    sword->m_pComplexParam = p;  // the direction setter's choice
    // The qualified call runs the base class's start without virtual dispatch, so the parameters
    // set by hand are not replaced by a direction choice in the sword's own start.
    sword->MeleeWeapon::OnChargeStart();
    EXPECT_EQ(sword->m_pCastStartList.size(), 2u);
  }
}

TEST_F(SweepTest, AnAttackWithoutParametersSweepsWithTheWeaponsOwnOriginAndSize) {
  // Skill group E, direction 2: key 10, which a sword's parameters lack.
  attacker->m_eSkillGroup = static_cast<ESkillGroup>(8);
  // A foreign origin and size are planted first, so the checks below show that the start restores
  // both and did not merely find them unchanged.
  sword->m_pCastStart = attacker->m_pHead;
  sword->m_vPhysicalSize = {1.f, 1.f, 1.f};
  // The setter looks the parameters up at once. When there are none it leaves a null pointer and
  // an animation speed of 1, so nothing of an earlier attack remains.
  attacker->SetAttackDirectionAnimator(2);
  EXPECT_EQ(sword->m_pComplexParam, nullptr);
  EXPECT_EQ(attacker->m_fAnimationSpeedValue, 1.f);
  sword->MeleeWeapon::OnChargeStart();
  EXPECT_EQ(sword->m_pCastStart, sword->m_pDefaultCastStart);
  EXPECT_EQ(sword->m_vPhysicalSize, sword->m_vDefaultPhysicalSize);
  EXPECT_EQ(sword->m_vDefaultPhysicalSize, eng::Vector3(0.05f, 0.05f, 0.5f)) << "the template's blade box";

  // A record with a size replaces the box for its attack; a zero size keeps the weapon's own.
  auto sized = ComplexParam::Create();
  sized->m_vPhysicalSize = {0.1f, 0.1f, 0.5f};
  sword->m_pComplexParam = sized;
  sword->MeleeWeapon::OnChargeStart();
  EXPECT_EQ(sword->m_vPhysicalSize, eng::Vector3(0.1f, 0.1f, 0.5f));
  // Fresh parameters have a zero size, which means no size of their own. Taking it literally would
  // shrink the blade's box to a point.
  sword->m_pComplexParam = ComplexParam::Create();
  sword->MeleeWeapon::OnChargeStart();
  EXPECT_EQ(sword->m_vPhysicalSize, sword->m_vDefaultPhysicalSize);
}

// ---- A swing played by the animator -------------------------------------------------------------

// Made before the sandbox, so that its character templates carry role bodies.
struct RoleBodies {
  // The scope works through its lifetime alone: it has to exist when the sandbox builds its
  // templates.
  RoleBodiesScope scope;
};

// Base classes are built in the order they are listed and destroyed in reverse. RoleBodies has to
// stay first, or the sandbox would make its templates before the scope is open.
class AnimatedSwingTest : private RoleBodies, public sandbox_testing::SandboxFixture {
 protected:
  // ASSERT macros need a function that returns void, so this one only records the failure and may
  // return null. The caller has to check the pointer before using it.
  Role* Soldier(ETeam team, const eng::Vector3& at) {
    auto* r = dynamic_cast<Role*>(sandbox->Spawn(ECharacterType::Soldier, team, at));
    EXPECT_NE(r, nullptr);
    return r;
  }
};

TEST_F(AnimatedSwingTest, ASwordSwungByItsClipSweepsAcrossARivalInReachAndLandsItsHit) {
  // The weapon choice is read when a soldier is equipped, so it has to be set before the spawn.
  GameManager::Instance()->m_eLevelSelectPrimaryItemTypeTeamA = EItemType::Sword;
  // The two stand 1.1 m apart, close enough for the blade to reach the rival without either of
  // them walking.
  Role* attacker = Soldier(ETeam::TeamA, {0.f, 0.f, 8.f});
  Role* rival = Soldier(ETeam::TeamB, {0.f, 0.f, 9.1f});
  ASSERT_TRUE(attacker && rival);
  sandbox->StepSeconds(1.f);  // the sword is drawn
  auto* sword = dynamic_cast<Sword*>(attacker->m_pAcitveItem.Get());
  ASSERT_NE(sword, nullptr);
  // The reference follows the moving tip, while resting is a copy of its position now. The
  // distance between them at the end tells whether the arm came back.
  const eng::Transform& tip = sword->m_pCastStart.Get()->transform();
  const eng::Vector3 resting = tip.position();
  const float before = rival->m_pCurrentData->Health();

  // Press and release are one frame apart, so the swing is started through the same input path as
  // in play.
  attacker->OnTouchDownA();
  sandbox->Step();
  attacker->OnTouchUpA();
  EXPECT_NE(attacker->m_eChargeState, EChargeState::End) << "the swing started";
  float travelled = 0.f;
  eng::Vector3 last = tip.position();
  // The loop ends at the first loss of health, so the path is measured only up to the hit. The
  // limit of 45 frames keeps a miss from running on.
  for (int frame = 0; frame < 45 && rival->m_pCurrentData->Health() == before; ++frame) {
    sandbox->Step();
    // The path is added up frame by frame, because an arc may end near its start and a plain
    // distance would then hide the movement.
    travelled += eng::Distance(tip.position(), last);
    last = tip.position();
  }
  EXPECT_GT(travelled, 0.5f) << "the blade's tip moves with the arm the clip turns";
  EXPECT_LT(rival->m_pCurrentData->Health(), before) << "the sweep crossed the rival's body";
  // Being hit also makes the attacker the victim's rival target, so the blow went through the full
  // hit handling and not just the health.
  EXPECT_EQ(rival->m_pRivalHostility.Get(), attacker);
  sandbox->StepSeconds(1.5f);
  EXPECT_LT(eng::Distance(tip.position(), resting), 1e-3f) << "the arm rests again after the swing";
}

// ---- Blade hits on characters -------------------------------------------------------------------

class BladeHitTest : public MeleeTest {
 protected:
  BladeHitTest() { attacker = Fighter(ETeam::TeamA, {0.f, 0.f, 0.f}); }
  // Hits the target's body once with a fresh swing of the weapon; the health it lost.
  float Strike(MeleeWeapon& w, Role& target) {
    // A body added earlier is used again, so striking one target repeatedly does not stack several
    // boxes on it.
    eng::BoxCollider* body = target.gameObject().transform().Find("Body")
                                 ? target.gameObject().transform().Find("Body")->gameObject().GetComponent<eng::BoxCollider>()
                                 : Body(target);
    const float before = Health(target);
    // A character already in this set is not hurt again in the same swing, and the first hit of a
    // sword ends the swing. Both are reset, so each call counts as a new one.
    w.m_pPenetrateUnitHashSet.clear();
    attacker->m_eChargeState = EChargeState::Damage;
    w.ApplyBladeHit(HitOn(*body), {-1.f, 0.f, 0.f});
    return before - Health(target);
  }
  Role* attacker = nullptr;
};

TEST_F(BladeHitTest, MatesTakeAThirdOfTheAttackExceptFromTheFirstZombieHandsRivalsAll) {
  struct Case {
    EItemType weapon;
    ETeam targetTeam;
    float share;  // of the weapon's attack
  };
  // Shares are measured against the weapon's own Attack, so the rows hold even when the item
  // table's values change. The first two zombie hands do nothing to mates, while the third follows
  // the common 0.3.
  const Case cases[] = {
      {EItemType::Sword, ETeam::TeamB, 1.f},       {EItemType::Sword, ETeam::TeamA, 0.3f},
      {EItemType::ZombieHand1, ETeam::TeamA, 0.f}, {EItemType::ZombieHand0, ETeam::TeamA, 0.f},
      {EItemType::ZombieHand2, ETeam::TeamA, 0.3f}, {EItemType::ZombieHand1, ETeam::TeamB, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.weapon)) + " on team " + std::to_string(static_cast<int>(c.targetTeam)));
    MeleeWeapon* w = Wield(*attacker, c.weapon);
    ASSERT_NE(w, nullptr);
    // Each row gets a fresh target with 1000 health, so earlier blows cannot add to its loss.
    Role* target = Fighter(c.targetTeam, {0.f, 0.f, 1.f});
    EXPECT_FLOAT_EQ(Strike(*w, *target), w->Attack() * c.share);
  }
}

TEST_F(BladeHitTest, NoHitOnItselfItsMountTheDeadOrAnInvincibleRival) {
  MeleeWeapon* w = Wield(*attacker, EItemType::Sword);
  // The mount is on the other team and would normally be hurt, so only being the attacker's
  // drivable can spare it.
  Role* mount = Fighter(ETeam::TeamB, {0.f, 0.f, 1.f});
  attacker->m_pDrivable = mount;
  EXPECT_EQ(Strike(*w, *mount), 0.f);
  Role* invincible = Fighter(ETeam::TeamB, {1.f, 0.f, 1.f});
  // No simulation step runs in this test, so the clock is still going when the target changes
  // teams below.
  invincible->m_pInvincibleClock.StartFor(1.f);
  EXPECT_EQ(Strike(*w, *invincible), 0.f);
  invincible->m_eTeam = ETeam::TeamA;
  EXPECT_GT(Strike(*w, *invincible), 0.f) << "the invincible clock shields from rivals only";
  Body(*attacker);
  EXPECT_EQ(Strike(*w, *attacker), 0.f);
  Role* dead = Fighter(ETeam::TeamB, {2.f, 0.f, 1.f});
  // Strike works on a target whose health is already 0, and the value must not sink below that.
  dead->m_pCurrentData->SetHealth(0.f);
  const float before = Health(*dead);
  Strike(*w, *dead);
  EXPECT_EQ(Health(*dead), before);
}

// With a count of 2, the first and second character leave the swing running and the third ends it.
// That third one still takes the full damage, since the end comes with its hit and not before it.
TEST_F(BladeHitTest, APenetratingSwingHurtsEachCharacterOnceAndEndsPastItsCount) {
  MeleeWeapon* w = Wield(*attacker, EItemType::Sword);
  w->m_iPenetrateCount = 2;
  attacker->m_eChargeState = EChargeState::Damage;
  std::vector<Role*> targets;
  for (int i = 0; i < 3; ++i) {
    targets.push_back(Fighter(ETeam::TeamB, {static_cast<float>(i), 0.f, 1.f}));
    Body(*targets.back());
  }
  // Strike cannot be used here: it clears the set of those already hit and restores the Damage
  // state, and those are the two things this test watches.
  auto hit = [&](Role& t) {
    w->ApplyBladeHit(HitOn(*t.gameObject().transform().Find("Body")->gameObject().GetComponent<eng::BoxCollider>()),
                     {-1.f, 0.f, 0.f});
  };
  hit(*targets[0]);
  hit(*targets[0]);
  EXPECT_FLOAT_EQ(Health(*targets[0]), 1000.f - w->Attack()) << "struck twice in one swing, hurt once";
  hit(*targets[1]);
  EXPECT_EQ(attacker->m_eChargeState, EChargeState::Damage);
  hit(*targets[2]);
  EXPECT_FLOAT_EQ(Health(*targets[2]), 1000.f - w->Attack());
  EXPECT_EQ(attacker->m_eChargeState, EChargeState::End) << "the third character ends a swing of count 2";
}

TEST_F(BladeHitTest, TheAttacksRateAndHammersOnHeavyArmourScaleTheDamage) {
  MeleeWeapon* w = Wield(*attacker, EItemType::Sword);
  // The hammer is a copy of the sword's record with one more bit, so the attack value stays equal
  // and only the factor can differ.
  ItemInitial hammer = *w->m_pInitialData;
  hammer.m_iTrunkItemType |= 1 << static_cast<int>(ETrunkItemType::Hammer);
  auto heavy = std::make_shared<CharacterInitial>();
  // A target counts as heavily armoured through the equipment its character data allows, so no
  // armour item has to be worn.
  heavy->m_iCanUseTrunkItemType = 1 << static_cast<int>(ETrunkItemType::HeavyArmor);
  struct Case {
    const char* name;
    bool hammerWeapon, heavyTarget;
    float rate;  // 0: no parameters apply
    float factor;
  };
  // The extra half needs both sides, a hammer and heavy armour. It multiplies with the attack's
  // rate: 1.5 × 1.3 = 1.95.
  const Case cases[] = {
      {"plain", false, false, 0.f, 1.f},          {"rate", false, false, 1.3f, 1.3f},
      {"hammer on cloth", true, false, 0.f, 1.f}, {"sword on heavy armour", false, true, 0.f, 1.f},
      {"hammer on heavy armour", true, true, 0.f, 1.5f}, {"both", true, true, 1.3f, 1.95f},
  };
  const ItemInitial* own = w->m_pInitialData;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->m_pInitialData = c.hammerWeapon ? &hammer : own;
    // Parameters from the row before are dropped first, or the rate of 1.3 would carry over into
    // the next hammer case.
    w->m_pComplexParam = nullptr;
    if (c.rate > 0.f) {
      w->m_pComplexParam = ComplexParam::Create();
      w->m_pComplexParam->m_fAttackRate = c.rate;
    }
    Role* target = Fighter(ETeam::TeamB, {0.f, 0.f, 1.f});
    if (c.heavyTarget) target->m_pInitialData = heavy;
    EXPECT_NEAR(Strike(*w, *target), w->Attack() * c.factor, 1e-3f);
  }
  // The hammer record is local to this test, so the weapon must not go on pointing at it.
  w->m_pInitialData = own;
}

TEST(ChargeSpeed, RunningIntoEachOtherAddsUpToFourTimesForSpearsAndOneAndThreeQuartersElse) {
  struct Case {
    float g;
    bool spear;
    float factor;
  };
  // The value g is a squared speed, and the share is min(g² × 0.0002, 1). For 40 that is 0.32,
  // which gives a spear 1 + 3 × 0.32 = 1.96 and others 1 + 0.75 × 0.32 = 1.24. For 100 the share
  // would be 2 and is held at 1. At 20 and below there is no bonus at all.
  const Case cases[] = {
      {40.f, true, 1.96f},  {40.f, false, 1.f + 0.75f * 0.32f}, {20.f, true, 1.f},
      {19.f, false, 1.f},   {100.f, true, 4.f},                  {100.f, false, 1.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.g) + (c.spear ? " spear" : " sword"));
    EXPECT_NEAR(MeleeWeapon::ChargeSpeedDamage(100.f, c.g, c.spear), 100.f * c.factor, 1e-3f);
  }
  // The difference is (3, 4, -1). The height of 4 shrinks to 3 before squaring, so the sum is 9 +
  // 9 + 1 = 19.
  EXPECT_FLOAT_EQ(MeleeWeapon::ChargeSpeedSquared({3.f, 4.f, 0.f}, {0.f, 0.f, 1.f}), 9.f + 9.f + 1.f)
      << "height counts at three quarters";
}

TEST_F(BladeHitTest, EachBodysSpeedComesFromItsOwnMoverAndARiderMovesWithItsMount) {
  Role* rider = Fighter(ETeam::TeamB, {0.f, 0.f, 1.f});
  rider->m_pCharacterController->SetVelocity({1.f, 0.f, 0.f});
  EXPECT_EQ(MeleeWeapon::MovingBodyVelocity(*rider), eng::Vector3(1.f, 0.f, 0.f)) << "moved by physics";
  // The kinematic flag switches the source from the character controller to the agent. The
  // velocity set above is still in the controller, but it is no longer read.
  rider->SetIsKinematicCharacterController(true);
  EXPECT_EQ(MeleeWeapon::MovingBodyVelocity(*rider), eng::vec3::zero) << "moved by an agent it does not have";
  Role* horse = Fighter(ETeam::TeamB, {0.f, 0.f, 1.f});
  horse->m_pCharacterController->SetVelocity({0.f, 0.f, 7.f});
  // The rider is still kinematic while the horse is not, so the 7 can only come from the horse's
  // controller, chosen by the horse's own flag.
  rider->m_pDrivable = horse;
  EXPECT_EQ(MeleeWeapon::MovingBodyVelocity(*rider), eng::Vector3(0.f, 0.f, 7.f))
      << "the mount's own flag chooses its source, not the rider's";

  // A spear rider charging a standing rival: relative speed squared 49 gives the full fourfold
  // share of min(49² × 0.0002, 1) = 0.4802.
  MeleeWeapon* spear = Wield(*attacker, EItemType::Spear);
  // Only now does the attacker ride the horse, whose speed of 7 against a standing rival gives a
  // squared speed of 49. The factor becomes 1 + 3 × 0.4802 = 2.4406.
  attacker->m_pDrivable = horse;
  Role* rival = Fighter(ETeam::TeamB, {0.f, 0.f, 3.f});
  EXPECT_NEAR(Strike(*spear, *rival), spear->Attack() * (1.f + 3.f * 0.4802f), 1e-2f);
}

// A vehicle whose body is its own object: it counts the damage it takes.
class CountingVehicle : public eng::Component, public IVehicle {
 public:
  EVehicleType VehicleType() const override { return EVehicleType{}; }
  // Without an agent, the vehicle's speed has to come from a rigid body on its node, if it has
  // one.
  eng::NavMeshAgent* VehicleAgent() override { return nullptr; }
  eng::Transform* VehicleNode() override { return &transform(); }
  void BeHit(float damage) override { taken += damage; }
  float taken = 0.f;
};

// It is both a unit and attackable, so the hit code can find it as the unit on a root object and
// then deliver the damage through the interface.
class CountingProp : public Unit, public IAttackable {
 public:
  void BeHit(Character& by, float damage) override {
    taken += damage;
    attacker = &by;
  }
  float taken = 0.f;
  Character* attacker = nullptr;
};

// A car takes 0.2 of the attack and a crate all of it. Both stop the blade, while the rock at the
// end neither takes damage nor changes the swing's state.
TEST_F(BladeHitTest, VehiclesTakeAFifthPropsTheAttackAndBothEndTheSwing) {
  MeleeWeapon* w = Wield(*attacker, EItemType::Sword);
  eng::GameObject* car = sandbox->engine().CreateObject("Car");
  car->SetLayer(StaticInfo::VehicleLayer);
  auto* vehicle = car->AddComponent<CountingVehicle>();
  auto* hull = car->AddComponent<eng::BoxCollider>();
  attacker->m_eChargeState = EChargeState::Damage;
  w->ApplyBladeHit(HitOn(*hull), {-1.f, 0.f, 0.f});
  EXPECT_FLOAT_EQ(vehicle->taken, w->Attack() * 0.2f);
  EXPECT_EQ(attacker->m_eChargeState, EChargeState::End);

  eng::GameObject* crate = sandbox->engine().CreateObject("Crate");
  crate->SetLayer(StaticInfo::PropLayer);
  auto* prop = crate->AddComponent<CountingProp>();
  // The struck box sits on a child and the prop component on its parent, so the hit has to climb
  // from the collider to the root to find whom to damage.
  eng::GameObject* side = Child("Side", *crate);
  side->SetLayer(StaticInfo::PropLayer);
  auto* board = side->AddComponent<eng::BoxCollider>();
  // The car ended the swing, so the state is set back before the crate is struck.
  attacker->m_eChargeState = EChargeState::Damage;
  w->ApplyBladeHit(HitOn(*board), {-1.f, 0.f, 0.f});
  EXPECT_FLOAT_EQ(prop->taken, w->Attack()) << "the unit on the struck collider's root";
  EXPECT_EQ(prop->attacker, attacker);
  EXPECT_EQ(attacker->m_eChargeState, EChargeState::End);

  // Anything else on the prop layer, or any other layer, takes nothing and the swing goes on.
  prop->SetEnabled(false);
  eng::GameObject* rock = sandbox->engine().CreateObject("Rock");
  rock->SetLayer(StaticInfo::ObstacleLayer);
  auto* stone = rock->AddComponent<eng::BoxCollider>();
  attacker->m_eChargeState = EChargeState::Damage;
  w->ApplyBladeHit(HitOn(*stone), {-1.f, 0.f, 0.f});
  EXPECT_EQ(attacker->m_eChargeState, EChargeState::Damage);
}

TEST_F(BladeHitTest, ADriversBodyIsItsVehiclesRigidBody) {
  eng::GameObject* car = sandbox->engine().CreateObject("Car");
  auto* vehicle = car->AddComponent<CountingVehicle>();
  Role* driver = Fighter(ETeam::TeamB, {0.f, 0.f, 1.f});
  // The driver's own controller reports 3 along z. The zero expected below shows that this value
  // is ignored as soon as the driver sits in a vehicle.
  driver->m_pCharacterController->SetVelocity({0.f, 0.f, 3.f});
  driver->m_pDrivable = vehicle;
  EXPECT_EQ(MeleeWeapon::MovingBodyVelocity(*driver), eng::vec3::zero) << "a vehicle without a body stands";
  auto* body = car->AddComponent<eng::Rigidbody>();
  // Gravity is off so that the body keeps exactly the velocity given to it.
  body->SetUseGravity(false);
  body->SetVelocity({8.f, 0.f, 0.f});
  EXPECT_EQ(MeleeWeapon::MovingBodyVelocity(*driver), eng::Vector3(8.f, 0.f, 0.f));
}

// The step points to -x because casts run from the new position to the old one. The push is its
// opposite, so the body flies the way the blade was moving, and without a vertical part.
TEST_F(BladeHitTest, AKillingBlowPushesTheStruckBoneBackAlongTheBladesPath) {
  MeleeWeapon* w = Wield(*attacker, EItemType::Sword);
  Role* target = Fighter(ETeam::TeamB, {0.f, 0.f, 1.f});
  eng::BoxCollider* body = Body(*target);
  target->m_pCurrentData->SetHealth(10.f);
  attacker->m_eChargeState = EChargeState::Damage;
  w->ApplyBladeHit(HitOn(*body), {-2.f, 0.f, 0.f});
  ASSERT_TRUE(target->IsDie());
  EXPECT_EQ(target->m_eRagdollHitKind, RagdollHitKind::Muscle);
  // The push is tied to the object of the struck collider, so the ragdoll reacts at the place of
  // the hit.
  EXPECT_EQ(target->m_pMuscleHitTarget.Get(), &body->gameObject());
  EXPECT_GT(target->m_vMuscleHitForce.x, 0.f) << "against the step back, along the swing";
  EXPECT_EQ(target->m_vMuscleHitForce.y, 0.f);
}

TEST_F(BladeHitTest, TheSwingSoundPlaysOnReleaseOnlyNearTheCameraAndWaitsOtherwise) {
  MeleeWeapon* w = Wield(*attacker, EItemType::Sword);
  w->m_pSkillAAudioClipArray = {std::make_shared<eng::AudioClip>("Sound/Swing", 0.3f)};
  w->OnChargeStart();
  // The distance is squared: 200 is about 14 m and 100 is 10 m, so the limit for the sound lies
  // somewhere between these two.
  attacker->m_fCameraSqrDistance = 200.f;
  w->OnChargeEnd();
  EXPECT_TRUE(w->m_bSwingAudioPending) << "too far: the sound waits";
  EXPECT_EQ(attacker->m_iPressAAnimator, 1);
  attacker->m_fCameraSqrDistance = 100.f;
  // The pending flag survived the first release, so a second one nearby can still play the sound.
  // Playing it clears the flag, which keeps one swing from sounding twice.
  w->OnChargeEnd();
  EXPECT_FALSE(w->m_bSwingAudioPending);
  ASSERT_FALSE(w->m_pAudioSourceList.empty());
  EXPECT_TRUE(w->m_pAudioSourceList.front()->isPlaying());
}

TEST_F(BladeHitTest, DroppingTheWeaponInHandStopsTheAimAndDrawsAnotherItem) {
  MeleeWeapon* w = Wield(*attacker, EItemType::Spear);
  std::vector<Role*> switched;
  // The lambda refers to a local vector. The fixture's destructor clears the hooks, so it does not
  // stay behind for the next test.
  MeleeWeapon::s_hooks.switchItem = [&switched](Role& r) { switched.push_back(&r); };
  attacker->m_bStartFocusIK = true;
  w->m_eCurrentAimType = EAimType::Item;
  w->DetachFromOwner();
  EXPECT_FALSE(attacker->m_bStartFocusIK);
  // The thrust had changed the current aim for one attack. Detaching returns it to the weapon's
  // own type, so the next owner does not start with a leftover aim.
  EXPECT_EQ(w->m_eCurrentAimType, w->m_eAimType);
  EXPECT_EQ(switched, std::vector<Role*>{attacker});
  EXPECT_EQ(w->m_pPreOwner.Get(), attacker);

  // This sword goes into slot 3 without becoming the active item, so detaching it must neither
  // stop the aim nor ask for another weapon.
  MeleeWeapon* backup = dynamic_cast<MeleeWeapon*>(Give(*attacker, 3, EItemType::Sword));
  ASSERT_NE(backup, nullptr);
  attacker->m_bStartFocusIK = true;
  backup->DetachFromOwner();
  EXPECT_TRUE(attacker->m_bStartFocusIK) << "an item not in hand leaves the aim alone";
  EXPECT_EQ(switched.size(), 1u);
}

// ---- Shields ------------------------------------------------------------------------------------

class BlockTest : public BladeHitTest {
 protected:
  BlockTest() {
    defender = Fighter(ETeam::TeamB, {0.f, 0.f, 1.f});
    shield = Give(*defender, 1, EItemType::SquareShield);
    // Only the defender has a shield to show, and the two hooks replace the real shield handling.
    // A test can then read from blocks which shield was hit, how hard and by whom.
    MeleeWeapon::s_hooks.activeShield = [this](const Character& c) -> Item* { return &c == defender ? shield : nullptr; };
    MeleeWeapon::s_hooks.blockShield = [this](Item& s, float damage, Character* by) {
      blocks.push_back({&s, damage, by});
    };
    // The stock of 20 leaves room for a swing's cost and the 8 points of a block.
    attacker->m_pCurrentData->m_fStamina = 20.f;
  }
  void Face(Role& r, const eng::Vector3& forward) { r.SetForwardCache(forward); }
  struct Block {
    Item* shield;
    float damage;
    Character* by;
  };
  Role* defender = nullptr;
  Item* shield = nullptr;
  std::vector<Block> blocks;
};

TEST_F(BlockTest, ARaisedShieldFacingTheBladeBlocksItAndNothingElseDoes) {
  MeleeWeapon* w = Wield(*attacker, EItemType::Sword);
  ASSERT_TRUE(w && shield);
  struct Case {
    const char* name;
    bool holdsBlock;
    eng::Vector3 defenderForward;
    bool blocked;
  };
  // The attacker looks along +z, so the sign of the defender's z decides: at -0.2 the two face
  // each other slightly and the shield blocks, at +0.2 it does not. A block takes the whole
  // damage, not a part of it.
  const Case cases[] = {
      {"facing the attacker", true, {0.f, 0.f, -1.f}, true},
      {"turned away", true, {0.f, 0.f, 1.f}, false},
      {"sideways, a little away", true, {1.f, 0.f, 0.2f}, false},
      {"sideways, a little toward", true, {1.f, 0.f, -0.2f}, true},
      {"shield lowered", false, {0.f, 0.f, -1.f}, false},
  };
  Face(*attacker, {0.f, 0.f, 1.f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blocks.clear();
    // For this button 0 means held, which raises the shield, and 1 means released.
    defender->SetPressBAnimator(c.holdsBlock ? 0 : 1);
    Face(*defender, c.defenderForward);
    const float lost = Strike(*w, *defender);
    EXPECT_EQ(blocks.size(), c.blocked ? 1u : 0u);
    EXPECT_EQ(lost, c.blocked ? 0.f : w->Attack());
  }
}

TEST_F(BlockTest, ABlockEndsTheSwingCostsEightStaminaAndHoldsTheAttackerOffForOneAndAHalfSeconds) {
  MeleeWeapon* w = Wield(*attacker, EItemType::Sword);
  w->OnChargeStart();
  ASSERT_TRUE(w->m_pWeaponTrail->emitting());
  // The swing start has already taken its own cost, so the value is read after it and the
  // difference shows the block alone.
  const float stamina = attacker->m_pCurrentData->m_fStamina;
  defender->SetPressBAnimator(0);
  attacker->m_eChargeState = EChargeState::Damage;
  w->OnBlockedByShield(*shield);
  EXPECT_EQ(attacker->m_eChargeState, EChargeState::End);
  EXPECT_FLOAT_EQ(attacker->m_pCurrentData->m_fStamina, stamina - 8.f);
  EXPECT_FALSE(attacker->m_pBeBlockClock.IsUp());
  EXPECT_FALSE(w->m_pWeaponTrail->emitting());
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].shield, shield);
  EXPECT_EQ(blocks[0].by, attacker);
  EXPECT_FLOAT_EQ(blocks[0].damage, w->Attack());
  // The two waits reach 1.4 s and 1.6 s, on either side of the one and a half seconds, so a
  // rounding of single frames does not matter.
  sandbox->StepSeconds(1.4f);
  EXPECT_FALSE(attacker->m_pBeBlockClock.IsUp());
  sandbox->StepSeconds(0.2f);
  EXPECT_TRUE(attacker->m_pBeBlockClock.IsUp());

  // An axe's blow is four and a half times its attack on the shield; a lowered shield costs the
  // attacker no stamina.
  ItemInitial axe = *w->m_pInitialData;
  axe.m_iTrunkItemType |= 1 << static_cast<int>(ETrunkItemType::Axe);
  const ItemInitial* own = w->m_pInitialData;
  w->m_pInitialData = &axe;
  defender->SetPressBAnimator(1);
  const float before = attacker->m_pCurrentData->m_fStamina;
  w->OnBlockedByShield(*shield);
  // The axe record is local, so the sword's own one is put back before anything else reads it. The
  // attack value below then comes from the original record, and the 4.5 is the axe's factor alone.
  w->m_pInitialData = own;
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_FLOAT_EQ(blocks[1].damage, w->Attack() * 4.5f);
  EXPECT_EQ(attacker->m_pCurrentData->m_fStamina, before);
}

TEST_F(BlockTest, StrikingARivalsShieldColliderBlocksEvenFromBehindAndAMatesDoesNothing) {
  MeleeWeapon* w = Wield(*attacker, EItemType::Sword);
  ASSERT_NE(shield->m_pCollider.Get(), nullptr);
  ASSERT_EQ(shield->gameObject().layer(), StaticInfo::ItemLayer);
  // The shield is lowered and its bearer turned away, so the checks for a blow on the body would
  // both refuse. Touching the shield's collider blocks without asking them.
  defender->SetPressBAnimator(1);
  Face(*defender, {0.f, 0.f, 1.f});
  attacker->m_eChargeState = EChargeState::Damage;
  w->ApplyBladeHit(HitOn(*shield->m_pCollider.Get()), {-1.f, 0.f, 0.f});
  EXPECT_EQ(blocks.size(), 1u);
  EXPECT_EQ(attacker->m_eChargeState, EChargeState::End);

  // On a mate's shield the blade passes through: no block is recorded and the swing remains in the
  // Damage state.
  defender->m_eTeam = ETeam::TeamA;
  attacker->m_eChargeState = EChargeState::Damage;
  w->ApplyBladeHit(HitOn(*shield->m_pCollider.Get()), {-1.f, 0.f, 0.f});
  EXPECT_EQ(blocks.size(), 1u);
  EXPECT_EQ(attacker->m_eChargeState, EChargeState::Damage);
  // Any other item is no block at all.
  Item* gun = Give(*defender, 2, EItemType::AK74);
  // The defender is a rival again, so only the kind of item can explain why the gun does not
  // block.
  defender->m_eTeam = ETeam::TeamB;
  w->ApplyBladeHit(HitOn(*gun->m_pCollider.Get()), {-1.f, 0.f, 0.f});
  EXPECT_EQ(blocks.size(), 1u);
}

// ---- The generic direction choice ---------------------------------------------------------------

class DirectionTest : public MeleeTest {
 protected:
  // The stick is written straight into the movement fields, the same values the direction choice
  // reads.
  void Stick(Role& r, float x, float z) {
    r.m_fMovementX = x;
    r.m_fMovementZ = z;
  }
};

TEST_F(DirectionTest, ThePlayersStickOnFootPicksADirectionTheWeaponHasParametersFor) {
  Role* player = Fighter(ETeam::TeamA, {0.f, 0.f, 0.f}, true);
  MeleeWeapon* cudgel = Wield(*player, EItemType::Cudgel);  // parameters 0, 1, 3, 4, 5, 6
  ASSERT_NE(cudgel, nullptr);
  struct Case {
    float x, z;
    std::int32_t direction;
  };
  // The rows depend on their order, because a direction without parameters leaves the one before
  // it. The sixth row keeps 4 from the fifth, and the last keeps 6 from the seventh.
  const Case cases[] = {
      {0.f, 0.f, 5},  {-1.f, 0.f, 0}, {1.f, 0.f, 1},  {0.6f, 0.6f, 3},  {0.f, 1.f, 4},
      {0.6f, -0.6f, 4} /* 7 has no parameters: the last direction stays */, {-0.6f, -0.6f, 6},
      {-0.6f, 0.6f, 6} /* 2 has none either */,
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
    Stick(*player, c.x, c.z);
    cudgel->ChooseAttackDirection();
    EXPECT_EQ(player->m_iAttackDirectionAnimator, c.direction);
  }
  // The last stick, (-0.6, 0.6), is only about 0.85 long, so the input was normalised before its
  // direction was taken. Each part then becomes about 0.71, which falls in the diagonal range.
  EXPECT_NEAR(eng::Magnitude(cudgel->m_vAttackInputDir), 1.f, 1e-5f);
}

TEST(StickDirections, TheStickSplitsIntoEightDirectionsAtFourTenthsAndNineTenths) {
  // The x value picks the band and z then picks forward or back. The edges are not symmetrical:
  // 0.9 already counts as right, but -0.9 is still diagonal and only values beyond it are left. A
  // z of 0 counts as back, so a stick at rest gives 5.
  const std::pair<eng::Vector3, std::int32_t> cases[] = {
      {{-1.f, 0.f, 0.f}, 0},   {{-0.9f, 0.f, 0.1f}, 2}, {{-0.4f, 0.f, -0.9f}, 6}, {{-0.39f, 0.f, 0.9f}, 4},
      {{0.39f, 0.f, -0.9f}, 5}, {{0.4f, 0.f, 0.9f}, 3},  {{0.89f, 0.f, -0.4f}, 7}, {{0.9f, 0.f, 0.4f}, 1},
      {{0.f, 0.f, 0.f}, 5},
  };
  for (const auto& [v, direction] : cases) EXPECT_EQ(StickDirection(v), direction) << v.x << ", " << v.z;
}

TEST_F(DirectionTest, ThePlayerOnAnAnimalMountSwingsByItsTurnAndKeepsWhileGoingStraight) {
  Role* player = Fighter(ETeam::TeamA, {0.f, 0.f, 0.f}, true);
  MeleeWeapon* hand = Wield(*player, EItemType::Cudgel);
  auto* horse = sandbox->engine().CreateObject("Horse")->AddComponent<AnimalDrivable>();
  player->m_pDrivable = horse;
  struct Case {
    float turn;
    std::int32_t current, expected;
  };
  // Going straight keeps only the two mounted directions 4 and 5. Coming from 1, the choice moves
  // to 5, since a swing made for walking does not fit the saddle.
  for (const Case& c : {Case{0.f, 4, 4}, Case{0.f, 5, 5}, Case{0.5f, 5, 4}, Case{-0.5f, 4, 5}, Case{0.f, 1, 5}}) {
    SCOPED_TRACE(std::to_string(c.turn) + " from " + std::to_string(c.current));
    horse->m_fMovementX = c.turn;
    player->m_iAttackDirectionAnimator = c.current;
    hand->ChooseAttackDirection();
    EXPECT_EQ(player->m_iAttackDirectionAnimator, c.expected);
  }
  // The last case left the mount going straight with direction 5, which would normally be kept, so
  // the 0 comes from the skill group alone.
  player->m_eSkillGroup = static_cast<ESkillGroup>(32);
  hand->ChooseAttackDirection();
  EXPECT_EQ(player->m_iAttackDirectionAnimator, 0) << "a magic swings straight";
}

TEST_F(DirectionTest, TheComputerTakesTheDirectionItsTreeAskedForOnceThenCyclesByTheSwingCount) {
  Role* ai = Fighter(ETeam::TeamB, {0.f, 0.f, 0.f});
  MeleeWeapon* sword = Wield(*ai, EItemType::Sword);  // five directions: 0, 1, 2, 3, 6
  // The request is used once and reset to -1, so the next choice falls back on the cycle and does
  // not repeat the order.
  ai->m_iAIAttackDirection = 3;
  sword->ChooseAttackDirection();
  EXPECT_EQ(ai->m_iAttackDirectionAnimator, 3);
  EXPECT_EQ(ai->m_iAIAttackDirection, -1);
  std::vector<std::int32_t> seen;
  for (int i = 0; i < 6; ++i) {
    // The count is set by hand because only the choice is called here, not the swing start that
    // raises it. With five directions the index is the count modulo 5: count 4 asks for direction
    // 4, which the sword lacks, so 3 stays, and count 5 begins again at 0.
    sword->m_iAttackCount = i;
    sword->ChooseAttackDirection();
    seen.push_back(ai->m_iAttackDirectionAnimator);
  }
  EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 1, 2, 3, 3, 0})) << "4 has no parameters: the last one stays";
}

}  // namespace

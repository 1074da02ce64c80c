// Staffs: every class's cast plan as one table, real casts from the match's pools (the fan's
// turns, the cast start, the turned placement), no harm by touch and the cast sound's culling.
#include "combat/weapons/staff_weapon.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/projectiles/magic_projectiles.h"
#include "combat/projectiles/projectile_pools.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "foundation/game_util_ids.h"
#include "melee_fixture.h"

namespace {

using namespace hw;
using melee_testing::MeleeTest;

// Gives each test a caster on team A with its hand off the body's origin, and a way to measure the
// turn between two directions.
class StaffTest : public MeleeTest {
 protected:
  StaffTest() {
    caster = Fighter(ETeam::TeamA, {0.f, 0.f, 0.f});
    caster->m_pRightHand->transform().SetPosition({0.3f, 1.3f, 0.2f});
  }
  // The angle about the up axis from `from` to `to`, degrees, positive clockwise seen from above.
  static float TurnDegrees(const eng::Vector3& from, const eng::Vector3& to) {
    // Measured from +z towards +x, with height ignored: +z gives 0 and +x gives 90 degrees.
    const float a = std::atan2(from.x, from.z), b = std::atan2(to.x, to.z);
    // The raw difference can leave the half circle, so it is wrapped: from 170 to -170 gives -340,
    // which becomes 20.
    float d = (b - a) * 57.29578f;
    while (d > 180.f) d -= 360.f;
    while (d < -180.f) d += 360.f;
    return d;
  }
  Role* caster = nullptr;
};

// ---- The table -----------------------------------------------------------------------------------

struct Cast {
  StaffPool pool;
  float lifetime;
  // Turns in degrees away from the aim, one per shot. Their order counts, because the table test
  // compares whole lists.
  std::vector<float> angles;
};
struct Row {
  const char* name;
  bool fromCastStart, turned;
  Cast direction0, direction1, direction2;  // direction 2 stands for every other direction
};

// A single shot straight along the aim.
const std::vector<float> kOne = {0.f};
// Builds a row for a staff whose plan does not depend on the attack direction, by repeating one
// cast three times.
Row Same(const char* name, bool fromCastStart, bool turned, StaffPool pool, float lifetime,
         std::vector<float> angles = kOne) {
  const Cast c{pool, lifetime, angles};
  return {name, fromCastStart, turned, c, c, c};
}

TEST_F(StaffTest, EveryStaffClassCastsItsPoolLifetimeAndFanByAttackDirection) {
  using P = StaffPool;
  // A full circle of 18 shots, 20 degrees apart.
  const std::vector<float> ring = {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320, 340};
  const std::vector<Row> rows = {
      Same("GuardStaff", false, false, P::TrackBall, 1.f),
      Same("PrayerStaff", false, false, P::FireBall, 10.f),
      Same("Scythe", false, false, P::FireBall, 10.f),
      Same("ArchangelStaff", false, false, P::FireBall, 10.f),
      Same("SkeletonMageStaff", false, false, P::FireBall, 10.f),
      Same("ShortWoodenStaff", false, false, P::FireBall, 10.f),
      Same("GrandMasterStaff", false, false, P::FireBall, 10.f),
      Same("CureMageStaff", false, false, P::HealBall, 3.5f),
      Same("SkilledStaff", true, true, P::EnergyBullet, 6.f),
      Same("WizardGirlStaff", true, true, P::EnergyRocket, 7.f),
      Same("PoisonousSnakeStaff", true, false, P::PoisonedDagger, 5.f),
      Same("AzureStaff", true, false, P::Beam, 2.f),
      Same("GemStaff", false, false, P::FlameThrower, 2.f),
      Same("ConfessorStaff", false, false, P::SacreBall, 5.f, {0, -3, -6, -9, -12, 3, 6, 9, 12}),
      {"UndeadStaff", false, false, {P::FireBall, 10.f, ring}, {P::FireBall, 10.f, {0, -20, -40, 20, 40}},
       {P::FireBall, 10.f, {0, -10, -20, 10, 20}}},
  };
  eng::GameObject* holder = sandbox->engine().CreateObject("Staffs");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Classes are found by their registered name, so a staff missing from the registry fails here
    // before its plan is read.
    const eng::ComponentClass* cls = eng::ComponentRegistry::Instance().Find(row.name);
    ASSERT_NE(cls, nullptr);
    // The cast gives null if the name belongs to a component that is not a staff.
    auto* staff = dynamic_cast<StaffWeapon*>(cls->add(*holder));
    ASSERT_NE(staff, nullptr);
    // The last entry repeats direction 2, to be compared with a larger direction in the loop.
    const Cast* byDirection[] = {&row.direction0, &row.direction1, &row.direction2, &row.direction2};
    for (int direction = 0; direction < 4; ++direction) {
      SCOPED_TRACE(direction);
      // The fourth pass asks for direction 6 in place of 3, which shows that a value well past 2
      // falls into the same plan as 2.
      const StaffPlan plan = staff->CastPlan(direction == 3 ? 6 : direction);
      const Cast& want = *byDirection[direction];
      EXPECT_EQ(plan.pool, want.pool);
      EXPECT_FLOAT_EQ(plan.lifetime, want.lifetime);
      EXPECT_EQ(plan.fromCastStart, row.fromCastStart);
      EXPECT_EQ(plan.turned, row.turned);
      EXPECT_EQ(std::vector<float>(plan.angles.begin(), plan.angles.end()), want.angles);
    }
  }
  // The three-phase staff changes everything with the direction.
  auto* three = dynamic_cast<StaffWeapon*>(eng::ComponentRegistry::Instance().Find("ThreePhaseStaff")->add(*holder));
  ASSERT_NE(three, nullptr);
  struct Phase {
    int direction;
    StaffPool pool;
    float lifetime;
    bool fromCastStart, turned;
  };
  // Directions 2 and 7 expect the same plan, again to cover the fall-through for higher values.
  for (const Phase& p : {Phase{0, P::FireBall, 10.f, false, false}, Phase{1, P::HealBall, 3.5f, false, false},
                         Phase{2, P::EnergyRocket, 7.f, true, true}, Phase{7, P::EnergyRocket, 7.f, true, true}}) {
    SCOPED_TRACE(p.direction);
    const StaffPlan plan = three->CastPlan(p.direction);
    EXPECT_EQ(plan.pool, p.pool);
    EXPECT_FLOAT_EQ(plan.lifetime, p.lifetime);
    EXPECT_EQ(plan.fromCastStart, p.fromCastStart);
    EXPECT_EQ(plan.turned, p.turned);
    // Only the number of shots is checked here, not the angle.
    EXPECT_EQ(plan.angles.size(), 1u);
  }
  auto* base = dynamic_cast<StaffWeapon*>(eng::ComponentRegistry::Instance().Find("StaffWeapon")->add(*holder));
  ASSERT_NE(base, nullptr);
  // An empty list of angles means no shots, so a subclass has to supply its own plan.
  EXPECT_TRUE(base->CastPlan(0).angles.empty()) << "the base casts nothing";
}

// ---- Real casts ----------------------------------------------------------------------------------


TEST_F(StaffTest, AConfessorStaffSendsNineSacredBallsInATwentyFourDegreeFanFromTheStaff) {
  auto* staff = Wield<ConfessorStaff>(*caster, EItemType::ConfessorStaff);
  ASSERT_NE(staff, nullptr) << "the factory gives the record its class";
  // Read before the cast, as the point that each ball is measured against.
  const eng::Vector3 o = staff->transform().position();
  // Level with the staff and 45 degrees between +x and +z, so the aim is flat and a fan built
  // around the world's forward would show up as wrong turns.
  caster->m_vLookAtPos = o + eng::Vector3(10.f, 0.f, 10.f);
  const eng::Vector3 d = eng::Normalized(caster->m_vLookAtPos - o);
  ASSERT_EQ(staff->Cast(), 9);
  std::vector<float> turns;
  std::vector<SacreBall*> balls;
  // Goes through all objects in the engine and keeps the active balls only, since pooled ones may
  // exist without being in flight.
  for (const auto& object : sandbox->engine().objects())
    if (auto* b = object->GetComponent<SacreBall>(); b && b->m_bActiveGo) balls.push_back(b);
  ASSERT_EQ(balls.size(), 9u);
  for (SacreBall* b : balls) {
    EXPECT_EQ(b->m_pShooter.Get(), caster);
    EXPECT_STREQ(b->KindName(), "SacreBall") << "the hit trace names the staff's projectile";
    EXPECT_LT(eng::Distance(b->m_vFlightPosition, o), 1e-3f) << "every ball leaves the staff itself";
    // The collect time is a point on the game clock, so the present time is taken off to get the
    // five-second lifetime.
    EXPECT_NEAR(b->m_fCollectTime - GameManager::m_fTime, 5.f, 1e-3f);
    // Rounding to whole degrees removes float noise, which lets the list be compared exactly
    // below.
    turns.push_back(std::round(TurnDegrees(d, b->m_vDirection)));
  }
  // The order of objects in the engine need not be the order of the shots, so the turns are sorted
  // first.
  std::sort(turns.begin(), turns.end());
  EXPECT_EQ(turns, (std::vector<float>{-12, -9, -6, -3, 0, 3, 6, 9, 12}));
}

TEST_F(StaffTest, ACastStartStaffShootsFromItsCastStartTurnedOntoTheLookAtPoint) {
  // A skilled staff's class on a guard staff's record: the record only gives the attack.
  auto* staff = Wield<GuardStaff>(*caster, EItemType::GuardStaff);
  ASSERT_NE(staff, nullptr);
  eng::GameObject* object = sandbox->engine().CreateObject("Skilled");
  auto* skilled = object->AddComponent<SkilledStaff>();
  eng::GameObject* castStart = Child("CastStart", *object);
  // Sets the cast start 0.8 away from the staff's own origin, so that a shot leaving from the
  // wrong one is caught.
  castStart->transform().SetLocalPosition({0.f, 0.f, 0.8f});
  skilled->m_pCastStart = castStart;
  // Slot 1 is filled in again before Init, which takes its address.
  StackItem& slot = caster->m_pBackPackDataList[1];
  slot.SetItemType(EItemType::GuardStaff);
  slot.m_iCount = 1;
  skilled->Init(GameUtil::NextUniqueId(), EItemType::GuardStaff, caster, &slot);
  caster->m_pAcitveItem = skilled;
  skilled->OnSwitch(true);
  std::vector<std::pair<Projectile*, ProjectilePool>> taken;
  // The hooks are shared static state, so they are saved here and put back after the cast.
  const ProjectilePoolHooks saved = ProjectilePools::s_hooks;
  // Passes the request on to the saved hook and notes what came back. The projectile is real, and
  // the test also learns which pool it was taken from.
  ProjectilePools::s_hooks.take = [&](ProjectilePool pool, float lifetime) {
    Projectile* p = saved.take(pool, lifetime);
    if (p) taken.emplace_back(p, pool);
    return p;
  };
  const eng::Vector3 from = castStart->transform().position();
  // The target lies straight along +z from the cast start, which is why the shot's forward is
  // expected to be (0, 0, 1).
  caster->m_vLookAtPos = from + eng::Vector3(0.f, 0.f, 20.f);
  EXPECT_EQ(skilled->Cast(), 1);
  // Restored before the checks: a failing ASSERT returns at once, and the hook would then outlive
  // the local list it refers to.
  ProjectilePools::s_hooks = saved;
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].second, ProjectilePool::EnergyBullet);
  Projectile* p = taken[0].first;
  EXPECT_LT(eng::Distance(p->m_vFlightPosition, from), 1e-3f);
  EXPECT_LT(eng::Distance(p->transform().position(), from), 1e-3f);
  EXPECT_LT(eng::Distance(p->transform().forward(), eng::Vector3(0.f, 0.f, 1.f)), 1e-3f) << "turned onto the aim";
  // Both staffs were set up with the same item type, so their attack values must agree.
  EXPECT_FLOAT_EQ(p->m_fAttack, staff->Attack()) << "the shot takes the staff's record attack";
}

TEST_F(StaffTest, ALookAtPointOnTheStartCastsAlongTheOwnersForward) {
  auto* staff = Wield<GuardStaff>(*caster, EItemType::GuardStaff);
  ASSERT_NE(staff, nullptr);
  // Turned by 90 degrees so that the owner's forward differs from the world's, and a fixed default
  // direction would not pass.
  caster->transform().SetRotation(eng::Euler(0.f, 90.f, 0.f));
  // The look-at point equals the start, so their difference is zero and has no direction to
  // normalize.
  caster->m_vLookAtPos = staff->transform().position();
  const eng::Vector3 d = staff->AimDirection(staff->transform().position());
  EXPECT_LT(eng::Distance(d, caster->transform().forward()), 1e-4f);
  EXPECT_NEAR(eng::Magnitude(d), 1.f, 1e-5f);
}

TEST_F(StaffTest, AStaffInTheDamageStateNeverHurtsByTouch) {
  auto* staff = Wield<GuardStaff>(*caster, EItemType::GuardStaff);
  ASSERT_NE(staff, nullptr);
  Role* target = Fighter(ETeam::TeamB, {0.f, 0.f, 1.f});
  Body(*target);
  // Brings the physics world up to date with the placed bodies before the sweep starts.
  eng::Physics::SyncTransforms();
  staff->OnChargeStart();
  // Set by hand after the charge starts, so the sweep runs in the state in which a blade would do
  // harm.
  caster->m_eChargeState = EChargeState::Damage;
  // Sweeps the hand from side to side in front of the target, crossing the middle twice, with one
  // step at each stop.
  for (float x : {-1.5f, 0.f, 1.5f, 0.f, -1.5f}) {
    caster->m_pRightHand->transform().SetPosition({x, 1.2f, 0.55f});
    sandbox->Step();
  }
  EXPECT_EQ(Health(*target), 1000.f);
  EXPECT_EQ(caster->m_eChargeState, EChargeState::Damage) << "no blade hit ended the charge";
  EXPECT_FALSE(staff->m_bSwingAudioPending) << "a staff has no swing sound";
  EXPECT_FLOAT_EQ(staff->Attack(), staff->m_pInitialData->m_fAttack);
}

TEST_F(StaffTest, TheCastSoundIsHeardOnlyFromAVisibleOwnerWithinFortyMetres) {
  auto* staff = Wield<GuardStaff>(*caster, EItemType::GuardStaff);
  ASSERT_NE(staff, nullptr);
  staff->m_pSkillAAudioClipArray = {std::make_shared<eng::AudioClip>("Sound/Cast", 0.3f)};
  // The loop calls front() on this list, which is not allowed when it is empty.
  ASSERT_FALSE(staff->m_pAudioSourceList.empty());
  struct Case {
    bool visible;
    float sqrDistance;
    bool heard;
  };
  // The limit is kept squared: 40 * 40 = 1600. 1599 is heard and 1600 is not, so the limit itself
  // is already too far. The last row is only 2 metres away but hidden, which shows that distance
  // alone is not enough.
  for (const Case& c : {Case{true, 1599.f, true}, Case{true, 1600.f, false}, Case{false, 4.f, false}}) {
    SCOPED_TRACE(c.sqrDistance);
    eng::AudioSource* source = staff->m_pAudioSourceList.front().Get();
    // Stops what an earlier row started, so that isPlaying tells about this row alone.
    source->Stop();
    caster->m_bIsVisable = c.visible;
    caster->m_fCameraSqrDistance = c.sqrDistance;
    caster->m_vLookAtPos = {0.f, 1.f, 30.f};
    // The sound is triggered through the damage step of the attack, not by a direct call to Cast.
    staff->OnDamage();
    EXPECT_EQ(source->isPlaying(), c.heard);
  }
}

}  // namespace

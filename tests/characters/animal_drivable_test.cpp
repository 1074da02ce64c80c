// Riding: the registry moves of mounting and dismounting, the speed steps, steering and turning,
// the stuck timer, the horse's charge and its hit zones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "characters/animal_drivable.h"
#include "characters/dog.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "match/match.h"
#include "role_fixture.h"
#include "trace_capture.h"

namespace characters_testing {
namespace {

using hw::ECharacterType;
using hw::ETeam;

// The helpers supply mounts and roles that keep still, look into the match's registries, and
// change one mount's data without touching that of others. The sandbox they work in comes from the
// base fixture.
class RideTest : public RoleTest {
 protected:
  // A failed spawn or cast is reported here but still returns null, so callers assert on the
  // pointer before using it.
  hw::Horse* MakeHorse(const eng::Vector3& at = {0.f, 0.f, 10.f}, ETeam team = ETeam::None) {
    auto* horse = dynamic_cast<hw::Horse*>(Spawn(ECharacterType::Horse, at, team));
    EXPECT_NE(horse, nullptr);
    return horse;
  }
  // A computer role that does nothing by itself.
  hw::Role* Still(ECharacterType type, const eng::Vector3& at, ETeam team) {
    auto* role = dynamic_cast<hw::Role*>(Spawn(type, at, team));
    // A loss of control lasting 1000 seconds outlives the few seconds a test simulates, so the
    // role never gets to act on its own.
    if (role) role->m_pLoseControlClock.StartFor(1000.f);
    return role;
  }
  bool Listed(const hw::AnimalDrivable& mount, ETeam team) {
    // The registry holds handles, so the mount's address is wrapped in one for the comparison.
    // This list of mounts is separate from the list of characters searched below, and a horse may
    // be in one, both or neither for a given team.
    const auto& list = sandbox->match().m_pAllAnimalDrivableDict[team];
    return std::find(list.begin(), list.end(), eng::Handle<hw::AnimalDrivable>(&mount)) != list.end();
  }
  bool InCharacterList(hw::Character& c, ETeam team) {
    const auto& list = sandbox->match().m_pAllCharacterDict[static_cast<std::size_t>(team)];
    return std::find(list.begin(), list.end(), eng::Handle<hw::Character>(&c)) != list.end();
  }
  // Gives the mount a record of its own with a changed value.
  template <class F>
  static void ChangeRecord(hw::Character& c, F&& change) {
    // The record is held through a shared pointer, so writing into it could change other
    // characters that use it. The copy is altered first and then put in its place, for this
    // character alone.
    auto copy = std::make_shared<hw::CharacterInitial>(*c.m_pInitialData);
    change(*copy);
    c.m_pInitialData = copy;
  }
  // It returns a reference, so tests can set the speed as well as read it.
  static float& Speed(hw::Character& c) { return c.m_pCurrentData->m_fSpeed; }
};

TEST_F(RideTest, ARiddenHorseIsListedUnderItsRidersTeamAndFreeUnderNoneAfter) {
  // The second pass gives the horse room for a backpack, which changes what dismounting leaves
  // behind. Without one the horse goes back to team None; with one it keeps TeamB and is entered
  // among that team's characters. In both cases the mount list has it under None again, free to be
  // ridden.
  for (const bool backpack : {false, true}) {
    hw::Horse* horse = MakeHorse();
    ASSERT_NE(horse, nullptr);
    if (backpack) ChangeRecord(*horse, [](hw::CharacterInitial& r) { r.m_iBackPackCount = 2; });
    // The rider stands one metre to the horse's side, which gives the enter offset a clear
    // direction.
    hw::Role* rider = Still(ECharacterType::Soldier, {1.f, 0.f, 10.f}, ETeam::TeamB);
    ASSERT_NE(rider, nullptr);
    sandbox->Step();
    EXPECT_TRUE(Listed(*horse, ETeam::None));
    ASSERT_TRUE(horse->IsUsable());

    horse->DriverEnter(*rider, false);
    EXPECT_EQ(horse->m_eTeam, ETeam::TeamB);
    EXPECT_TRUE(Listed(*horse, ETeam::TeamB));
    EXPECT_FALSE(Listed(*horse, ETeam::None));
    EXPECT_EQ(rider->m_pDrivable.Get(), horse);
    EXPECT_FALSE(horse->IsUsable()) << "one rider";
    EXPECT_NEAR(eng::Magnitude(horse->m_vEnterOffset), 1.f, 1e-4f);

    // The position has to be read before the exit, which moves the rider by the enter offset from
    // where it sat.
    const eng::Vector3 before = rider->transform().position();
    horse->DriverExit(*rider);
    EXPECT_TRUE(Listed(*horse, ETeam::None));
    EXPECT_FALSE(Listed(*horse, ETeam::TeamB));
    EXPECT_EQ(horse->m_eTeam, backpack ? ETeam::TeamB : ETeam::None) << "backpack " << backpack;
    EXPECT_EQ(InCharacterList(*horse, ETeam::TeamB), backpack);
    EXPECT_EQ(rider->m_pDrivable.Get(), nullptr);
    EXPECT_NEAR(eng::Distance(rider->transform().position(), before + horse->m_vEnterOffset), 0.f, 1e-4f)
        << "one metre back toward where it mounted from";
    EXPECT_TRUE(horse->IsUsable());
  }
}

TEST_F(RideTest, AMountCreatedWithItsRiderStaysInItsListAndADogOutsideTheLastMinuteTakesNone) {
  hw::Horse* horse = MakeHorse();
  hw::Role* rider = Still(ECharacterType::Soldier, {1.f, 0.f, 10.f}, ETeam::TeamB);
  auto* dog = dynamic_cast<hw::Dog*>(Spawn(ECharacterType::GermanShepherd, {4.f, 0.f, 10.f}, ETeam::None));
  ASSERT_TRUE(horse && rider && dog);
  sandbox->Step();
  // With true as second argument the mounting skips the change of team and list that false brings
  // in the test above.
  horse->DriverEnter(*rider, true);
  EXPECT_TRUE(Listed(*horse, ETeam::None)) << "kept where it was created";
  EXPECT_EQ(horse->m_eTeam, ETeam::None);
  horse->DriverExit(*rider);

  // A refused mounting reports nothing; the rider's empty drivable is the sign of it. The rider
  // has left the horse before this, so the pointer can't be a leftover.
  dog->DriverEnter(*rider, false);
  EXPECT_EQ(rider->m_pDrivable.Get(), nullptr) << "a round without a limit never lets the dog be ridden";
  // A round ending at 30 seconds is already within its last minute, whatever time has passed so
  // far, so the same call now succeeds.
  sandbox->match().m_fRoundEndTime = 30.f;
  dog->DriverEnter(*rider, false);
  EXPECT_EQ(rider->m_pDrivable.Get(), dog);
  EXPECT_FALSE(Listed(*dog, ETeam::TeamB)) << "only a horse takes the rider's team";
  dog->DriverExit(*rider);
}

TEST_F(RideTest, SpeedStepsBoostBelowTheThresholdAndNeverGoBelowStanding) {
  hw::Horse* horse = MakeHorse();
  ASSERT_NE(horse, nullptr);
  sandbox->Step();
  // One step is the acceleration over one frame. It must be above zero, or the speeds would not
  // change and the comparisons below would hold without proving anything.
  const float step = horse->m_pInitialData->m_fAcceleration * hw::GameManager::m_fDeltaTime;
  ASSERT_GT(step, 0.f);
  // 1.7 and 1.8 lie on either side of the boost threshold: below it a call adds five steps, above
  // it one.
  Speed(*horse) = 1.7f;
  horse->Acceleration();
  EXPECT_NEAR(Speed(*horse) - 1.7f, 5.f * step, 1e-5f);
  Speed(*horse) = 1.8f;
  horse->Acceleration();
  EXPECT_NEAR(Speed(*horse) - 1.8f, step, 1e-5f);

  Speed(*horse) = 1.f;
  horse->Deceleration();
  EXPECT_NEAR(Speed(*horse), std::max(0.f, 1.f - 4.f * step), 1e-5f);
  // Braking takes four steps, so half a step of speed would end at minus three and a half steps
  // without the limit at zero.
  Speed(*horse) = 0.5f * step;
  horse->Deceleration();
  EXPECT_EQ(Speed(*horse), 0.f) << "a step larger than the speed stops the mount, no further";
}

TEST_F(RideTest, RiddenSteeringTurnsBySteps) {
  hw::Horse* horse = MakeHorse();
  hw::Role* rider = Still(ECharacterType::Soldier, {1.f, 0.f, 10.f}, ETeam::TeamB);
  ASSERT_TRUE(horse && rider);
  rider->m_bIsAi = false;  // steered by the stick's target
  sandbox->Step();
  horse->DriverEnter(*rider, false);
  // Off the slope, the lower top speed of sloping ground cannot mix into the speed checks.
  horse->m_bOnSlope = false;
  const float step = horse->m_pInitialData->m_fAngleSpeed * hw::GameManager::m_fDeltaTime;
  ASSERT_GT(step, 0.f);
  // Each call starts afresh, facing +z, with a target five metres away at the given angle;
  // positive angles lie to the right, so 90 degrees would put it at +x. The result is the heading
  // in degrees after one Move.
  const auto yawAfterMove = [&](float degrees, float startSpeed) {
    horse->transform().SetRotation(eng::Quaternion(1.f, 0.f, 0.f, 0.f));
    // The cached rotation must follow the transform, and the cached position is marked stale, or
    // Move could steer from what the previous call left.
    horse->SetLocalQuaternionCache(horse->transform().rotation());
    horse->m_iLocalPosFrameCount = hw::Unit::kStaleFrame;
    Speed(*horse) = startSpeed;
    const float r = degrees * eng::kDeg2Rad;
    horse->Move(horse->LocalPosCache() + eng::Vector3(std::sin(r), 0.f, std::cos(r)) * 5.f);
    // The heading comes from the transform and not from the cache, so it is the turn the mount
    // really made.
    const eng::Vector3 f = horse->transform().rotation() * eng::Vector3(0.f, 0.f, 1.f);
    return std::atan2(f.x, f.z) / eng::kDeg2Rad;
  };
  EXPECT_NEAR(yawAfterMove(15.f, 1.f), 0.f, 1e-3f) << "inside the dead zone";
  EXPECT_EQ(horse->m_fTurn, 0.f);
  // A target 60 degrees to the left is far more than a step away, so the mount turns by exactly
  // one step, and the sign of m_fTurn follows the side.
  EXPECT_NEAR(yawAfterMove(-60.f, 1.f), -step, 1e-2f) << "one step toward the side of the target";
  EXPECT_LT(horse->m_fTurn, 0.f);
  // The target is almost behind, which counts as pulling the stick back. The start speed of 2
  // leaves something to lose.
  EXPECT_NEAR(yawAfterMove(170.f, 2.f), 0.f, 1e-3f) << "pulled back: no turn";
  EXPECT_LT(Speed(*horse), 2.f) << "pulled back: slower";
  // A fast turner: 20 degrees a frame, so 25 degrees lie within one and a half steps.
  ChangeRecord(*horse, [](hw::CharacterInitial& r) { r.m_fAngleSpeed = 600.f; });
  // A turn value left over from before shows that snapping clears it. 25 degrees is under the 30
  // of one and a half steps and is taken whole; the 40 degrees of the next call are over it and
  // give a single step of 20.
  horse->m_fTurn = 0.5f;
  EXPECT_NEAR(yawAfterMove(25.f, 1.f), 25.f, 1e-2f) << "snaps onto the direction";
  EXPECT_EQ(horse->m_fTurn, 0.f);
  EXPECT_NEAR(yawAfterMove(-40.f, 1.f), -20.f, 1e-2f) << "one fast step";
  horse->DriverExit(*rider);
}

TEST_F(RideTest, TopSpeedFallsWithTheSlopeCubed) {
  hw::Horse* horse = MakeHorse();
  hw::Role* rider = Still(ECharacterType::Soldier, {1.f, 0.f, 10.f}, ETeam::TeamB);
  ASSERT_TRUE(horse && rider);
  rider->m_bIsAi = false;
  sandbox->Step();
  horse->DriverEnter(*rider, false);
  // The cap is the flat top speed times the cube of the slope's dot: 0.9 leaves 0.729 of it and
  // 0.7 leaves 0.343. The start speed of 100 is above the cap in all three cases, so one Move has
  // to cut it, and a target straight ahead keeps turning out of it.
  for (const float dot : {1.f, 0.9f, 0.7f}) {
    horse->m_bOnSlope = dot < 1.f;
    horse->m_fGroundSlopeDot = dot;
    Speed(*horse) = 100.f;
    horse->Move(horse->LocalPosCache() + horse->ForwardCache() * 5.f);
    EXPECT_NEAR(Speed(*horse), horse->MaxSpeed() * dot * dot * dot, 1e-3f) << dot;
  }
  horse->DriverExit(*rider);
}

TEST_F(RideTest, AFreeComputerMountFollowsItsPathAndRaisesItsGoalWhenStuck) {
  hw::Horse* horse = MakeHorse();
  ASSERT_NE(horse, nullptr);
  sandbox->Step();
  ASSERT_TRUE(horse->m_bIsAi);
  // The timer starts from zero, so the calls counted below measure the whole wait.
  horse->m_fNoPathTime = 0.f;
  const eng::Vector3 goal = horse->LocalPosCache() + eng::Vector3(0.f, 0.f, 30.f);
  // Find the frame of its slot, so the goal is remembered.
  while (hw::GameManager::m_iTimeframeCount % 8 != horse->m_iMoveFrameSlot) ++hw::GameManager::m_iTimeframeCount;
  // Without an agent no path can arrive, which is what makes the mount count as stuck.
  horse->m_pNavMeshAgent.Reset();  // no path ever comes
  horse->Move(goal);
  EXPECT_EQ(horse->m_vLastNavDestination, goal) << "a free computer mount asks for a path, it does not head straight";
  // The Move above has already run the timer once, so the count starts at one. The loop ends when
  // the timer falls back to zero, and the bound of 1000 ends it if that never happens. The sandbox
  // does not step meanwhile.
  int calls = 1;
  while (horse->m_fNoPathTime > 0.f && calls < 1000) {
    horse->Move(goal);
    ++calls;
  }
  EXPECT_NEAR(calls * hw::GameManager::m_fDeltaTime, hw::AnimalDrivable::kStuckSeconds, 0.05f);
  EXPECT_NEAR(horse->m_vLastNavDestination.y, goal.y + 0.1f, 1e-5f) << "raised so the next call asks again";
}

TEST_F(RideTest, TramplesARivalAheadOnceASecondAndStopsAtARivalInADrivable) {
  hw::Horse* horse = MakeHorse({0.f, 0.f, 10.f});
  hw::Role* rider = Still(ECharacterType::Soldier, {1.f, 0.f, 10.f}, ETeam::TeamA);
  ASSERT_TRUE(horse && rider);
  sandbox->Step();
  horse->DriverEnter(*rider, false);
  // Facing +z puts the rival, placed 1.5 metres further along z, straight ahead.
  horse->transform().SetRotation(eng::Quaternion(1.f, 0.f, 0.f, 0.f));
  horse->SetLocalQuaternionCache(horse->transform().rotation());
  hw::Role* rival = Still(ECharacterType::Soldier, horse->LocalPosCache() + eng::Vector3(0.f, 0.f, 1.5f), ETeam::TeamB);
  ASSERT_NE(rival, nullptr);
  // The rival must be open to damage and survive several hits. Near a million, neighbouring floats
  // are 0.0625 apart, so a hit has to be larger than that order to show in the health.
  rival->m_pInvincibleClock.Stop();
  rival->m_pCurrentData->SetHealth(1e6f);
  // The nearest rival and the velocity are set by hand, so the charge does not depend on the frame
  // in which the horse would work them out.
  horse->m_pNearestRivalCharacter = rival;
  horse->m_vLocalVelocity = {0.f, 0.f, 3.f};
  const float full = rival->m_pCurrentData->Health();
  {
    // The block limits the life of the capture to this one charge.
    const testing_support::TraceCapture hits(hw::TraceKind::Hits);
    horse->TrampleCheck(eng::Vector3(0.f, 0.f, 3.f));
    EXPECT_NE(hits.Text().find("hit source=AnimalDrivable "), std::string::npos) << hits.Text();
  }
  const float once = rival->m_pCurrentData->Health();
  EXPECT_LT(once, full);
  horse->TrampleCheck(eng::Vector3(0.f, 0.f, 3.f));
  EXPECT_EQ(rival->m_pCurrentData->Health(), once) << "within the second";
  // The world runs on during these 1.1 seconds, so the rival's place, the horse's velocity and its
  // nearest rival all have to be set again before the next charge.
  sandbox->StepSeconds(1.1f);
  rival->transform().SetPosition(horse->LocalPosCache() + horse->ForwardCache() * 1.5f);
  // Moving the transform leaves the cached position behind; marking it stale makes the check see
  // the new place.
  rival->m_iLocalPosFrameCount = hw::Unit::kStaleFrame;
  horse->m_vLocalVelocity = {0.f, 0.f, 3.f};
  horse->m_pNearestRivalCharacter = rival;
  horse->TrampleCheck(eng::Vector3(0.f, 0.f, 3.f));
  EXPECT_LT(rival->m_pCurrentData->Health(), once) << "a second later";

  // The rival rides a mount of its own: the charge stops and nobody is hit.
  hw::Horse* other = MakeHorse({20.f, 0.f, 10.f});
  ASSERT_NE(other, nullptr);
  sandbox->Step();
  // Mounting ties the rival to a horse 20 metres away, so it is put back in front of the charging
  // horse afterwards.
  other->DriverEnter(*rival, false);
  rival->transform().SetPosition(horse->LocalPosCache() + horse->ForwardCache() * 1.5f);
  rival->m_iLocalPosFrameCount = hw::Unit::kStaleFrame;
  // With the one-second wait cleared, the missing damage can't be put down to the charge before.
  horse->m_fNextTrampleTime = 0.f;
  horse->m_vLocalVelocity = {0.f, 0.f, 3.f};
  horse->m_pNearestRivalCharacter = rival;
  // A speed above zero is needed to see that the charge was stopped.
  Speed(*horse) = 3.f;
  const float before = rival->m_pCurrentData->Health();
  horse->TrampleCheck(eng::Vector3(0.f, 0.f, 3.f));
  EXPECT_EQ(rival->m_pCurrentData->Health(), before);
  EXPECT_EQ(Speed(*horse), 0.f);

  // Slow forward motion tramples nothing.
  other->DriverExit(*rival);
  // The rival is on foot again, so its mount no longer blocks the charge; 0.4 is too slow to
  // trample.
  horse->m_vLocalVelocity = {0.f, 0.f, 0.4f};
  horse->TrampleCheck(eng::Vector3(0.f, 0.f, 0.4f));
  EXPECT_EQ(rival->m_pCurrentData->Health(), before);
}

TEST_F(RideTest, AHorseTakesHitsByZoneWithoutArmour) {
  hw::Horse* horse = MakeHorse();
  hw::Role* attacker = Still(ECharacterType::Soldier, {3.f, 0.f, 10.f}, ETeam::TeamB);
  ASSERT_TRUE(horse && attacker);
  sandbox->Step();
  // The same hit of 10 costs four times as much on the head, 0.6 times on a limb and its plain
  // value on the spine. BeHit returns true for the head alone.
  const struct {
    std::int32_t layer;
    float loss;
    bool head;
  } cases[] = {{hw::StaticInfo::HeadTeamALayer, 40.f, true},
               {hw::StaticInfo::LimbTeamALayer, 6.f, false},
               {hw::StaticInfo::SpineTeamALayer, 10.f, false}};
  for (const auto& c : cases) {
    // Health is filled up again for each zone, so the losses do not add up.
    horse->m_pCurrentData->SetHealth(1000.f);
    EXPECT_EQ(horse->BeHit(*attacker, 10.f, c.layer, hw::EGrade{}), c.head) << c.layer;
    EXPECT_NEAR(horse->m_pCurrentData->Health(), 1000.f - c.loss, 1e-3f) << c.layer;
    // No frame passes between the hit and this check, so the times must be exactly equal.
    EXPECT_EQ(horse->m_fBeAttackedTime, hw::GameManager::m_fTime);
  }
}

}  // namespace
}  // namespace characters_testing

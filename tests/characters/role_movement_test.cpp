// The role's movement: the speed caps by direction and load, the run rule, the speed factors,
// turning, the no-path rule, walking around the sandbox's wall, off-mesh links by area and
// visibility, footsteps, the lock release, where the role looks, the aim weight and the jump
// animator values.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/character_services.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_link.h"
#include "engine/physics/rigidbody.h"
#include "engine/rig/ik.h"
#include "foundation/game_manager.h"
#include "role_fixture.h"

namespace characters_testing {
namespace {

using hw::Role;

// Puts a player at the origin, on the ground, under a fixed camera. Most tests then set the role's
// fields by hand and call one movement method directly, so a single call accounts for the result;
// the tests that walk a path step the whole sandbox instead.
class RoleMovementTest : public RoleTest {
 protected:
  void SetUp() override {
    // The camera stands at (0, 1, -3) and faces +z. The look test depends on these numbers, and
    // they are set before the role spawns so that its first frames already see them.
    hw::CharacterServices::s_ui.cameraForward = [] { return eng::Vector3(0.f, 0.f, 1.f); };
    hw::CharacterServices::s_ui.cameraPosition = [] { return eng::Vector3(0.f, 1.f, -3.f); };
    hw::CameraView::Invalidate();
    player = SpawnRole({0.f, 0.f, 0.f}, true);
    ASSERT_NE(player, nullptr);
    StepPastVisibilityCheck();
    ASSERT_TRUE(player->m_bIsGrounded);
  }
  // One step of the player toward a point in the direction, from a speed above every cap.
  void StepToward(const eng::Vector3& direction) {
    player->m_bOnSlope = false;
    // Starting far above every cap means the speed left after Move is the cap itself, not a sum of
    // accelerations. The direction should have length 1, which puts the target 3 m away.
    player->m_pCurrentData->m_fSpeed = 100.f;
    player->Move(player->LocalPosCache() + direction * 3.f);
  }
  Role* player = nullptr;
};

TEST_F(RoleMovementTest, TheSpeedCapFollowsTheDirectionWithAnItemAndIsFlatWithEmptyHands) {
  struct Case {
    eng::Vector3 direction;
    bool holding;
    float fraction;
  };
  // Each fraction is a share of MaxSpeed(). With an item, forward and sideways give 0.6 and
  // backward 0.25; with empty hands forward and backward both give 0.65.
  const Case cases[] = {
      {{0.f, 0.f, 1.f}, true, 0.6f},  {{0.f, 0.f, -1.f}, true, 0.25f}, {{1.f, 0.f, 0.f}, true, 0.6f},
      {{0.f, 0.f, 1.f}, false, 0.65f}, {{0.f, 0.f, -1.f}, false, 0.65f},
  };
  for (const Case& c : cases) {
    inHand = c.holding ? &item : nullptr;
    StepToward(c.direction);
    EXPECT_NEAR(player->m_pCurrentData->m_fSpeed, c.fraction * player->MaxSpeed(), 1e-4f)
        << c.direction.x << "," << c.direction.z << (c.holding ? " holding" : " empty");
  }
  // Below the cap the speed grows by the acceleration and nobody runs.
  player->m_pCurrentData->m_fSpeed = 0.f;
  // Set beforehand so that the check below proves Move clears the flag. The last case left the
  // hands empty, so no item plays a part here.
  player->m_bRun = true;
  player->Move(player->LocalPosCache() + eng::Vector3(0.f, 0.f, 3.f));
  // One Move from standstill adds exactly one frame's worth of acceleration.
  EXPECT_NEAR(player->m_pCurrentData->m_fSpeed, player->m_pInitialData->m_fAcceleration * hw::GameManager::m_fDeltaTime,
              1e-4f);
  EXPECT_FALSE(player->m_bRun);
}

TEST_F(RoleMovementTest, RunningNeedsTheStraightStickAndEveryOtherCondition) {
  struct Case {
    const char* name;
    std::function<void(Role&)> arrange;
    eng::Vector3 direction;
    bool runs;
  };
  const eng::Vector3 ahead{0.f, 0.f, 1.f};
  // The first row is the control, in which every condition holds. Each other row breaks a single
  // condition, so a failure names the rule that was lost.
  const Case cases[] = {
      {"straight ahead", [](Role&) {}, ahead, true},
      {"a little to the side", [](Role&) {}, {0.5f, 0.f, 1.f}, false},
      {"crouched", [](Role& r) { r.SetCrouch(true); }, ahead, false},
      {"aiming", [](Role& r) { r.m_bAim = true; }, ahead, false},
      {"A held", [](Role& r) { r.m_bPressA = true; }, ahead, false},
      {"attacking", [](Role& r) { r.m_eChargeState = hw::EChargeState::Charging; }, ahead, false},
      {"exhausted", [](Role& r) { r.m_bStaminaRecovered = false; }, ahead, false},
      {"run forbidden", [](Role& r) { r.m_pRunForbidClock.Restart(); }, ahead, false},
      {"airborne", [](Role& r) { r.m_bIsGrounded = false; }, ahead, false},
  };
  for (const Case& c : cases) {
    // What a row arranges stays on the player, so everything is put back first. Without this the
    // crouch of one row would keep the later rows from running and hide whether their own
    // condition works.
    player->SetCrouch(false);
    player->m_bAim = player->m_bPressA = false;
    player->m_eChargeState = hw::EChargeState::End;
    player->m_bStaminaRecovered = player->m_bIsGrounded = true;
    player->m_pRunForbidClock.ExpireNow();
    c.arrange(*player);
    // (0.5, 0, 1) is about 1.12 long and is scaled to length 1 here; it points some 27 degrees off
    // straight ahead, which is already too far to run.
    StepToward(eng::Normalized(c.direction));
    EXPECT_EQ(player->m_bRun, c.runs) << c.name;
  }
  // A reloading item in hand keeps the role walking.
  player->m_bIsGrounded = true;
  // The airborne row came last, hence the return to the ground just above. The reloading item is
  // then the only thing left that can stop the run.
  inHand = &item;
  item.reload = 1.f;
  StepToward(ahead);
  EXPECT_FALSE(player->m_bRun);
}

TEST_F(RoleMovementTest, TheSpeedFactorsMultiply) {
  struct Case {
    bool crouch, aim, reloading, run;
    float factor;
  };
  // Crouching and aiming each give 0.7, and together 0.7 x 0.7 = 0.49, so a speed of 2 becomes
  // 0.98. Running raises it to 2.6.
  const Case cases[] = {{false, false, false, false, 1.f}, {true, false, false, false, 0.7f},
                        {false, true, false, false, 0.7f}, {true, true, false, false, 0.49f},
                        {false, false, true, false, 0.8f}, {false, false, false, true, 1.3f}};
  // The item stays in hand for all rows; only its reload time tells a reloading row from the
  // others, with kIdleReloadTime meaning no reload.
  inHand = &item;
  for (const Case& c : cases) {
    player->m_pCurrentData->m_fSpeed = 2.f;
    player->SetCrouch(c.crouch);
    player->m_bAim = c.aim;
    item.reload = c.reloading ? 1.f : hw::IRoleItem::kIdleReloadTime;
    player->m_bRun = c.run;
    EXPECT_NEAR(player->CalculateSpeed(), 2.f * c.factor, 1e-5f);
  }
}

TEST_F(RoleMovementTest, SmallTurnsSnapAndLargeOnesGoAtTheAngleSpeed) {
  Role* ai = SpawnRole({4.f, 0.f, 0.f}, false);
  ASSERT_NE(ai, nullptr);
  // The degrees a role may turn in one frame; every expected yaw below is a multiple of it.
  const float step = ai->m_pInitialData->m_fAngleSpeed * hw::GameManager::m_fDeltaTime;
  ASSERT_GT(step, 0.f);
  // Yaw in degrees, 0 along +z and growing toward +x.
  const auto yaw = [](Role& r) { return std::atan2(r.ForwardCache().x, r.ForwardCache().z) * 57.29578f; };
  for (Role* r : {player, ai}) {
    // The transform and the cached rotation are set together, because yaw is read from the cached
    // forward and would otherwise start from the previous heading.
    r->m_pTransform->SetRotation(eng::Quaternion(1.f, 0.f, 0.f, 0.f));
    r->SetLocalQuaternionCache(r->m_pTransform->rotation());
    const float small = step;  // below 1.5 steps
    r->m_vToWardDir = {std::sin(small / 57.29578f), 0.f, std::cos(small / 57.29578f)};
    r->RotateHandle();
    EXPECT_NEAR(yaw(*r), small, 1e-2f);
    // Now 90 degrees is asked for, so only one step is made and the yaw goes from one step to two.
    r->m_vToWardDir = {1.f, 0.f, 0.f};
    r->RotateHandle();
    EXPECT_NEAR(yaw(*r), small + step, 1e-2f);
    // From two steps, the shorter way to -90 degrees is back through zero, so the yaw returns to
    // one step.
    r->m_vToWardDir = {-1.f, 0.f, 0.f};
    r->RotateHandle();
    EXPECT_NEAR(yaw(*r), small, 1e-2f);
  }
}

TEST_F(RoleMovementTest, WithoutAPathFiveSecondsTheRoleHeadsStraightOnAndSendsTheDestinationAgain) {
  Role* ai = SpawnRole({4.f, 0.f, 0.f}, false);
  ASSERT_NE(ai, nullptr);
  ai->m_iMoveSlot = 99;  // never the frame's slot: no destination reaches the agent
  ai->m_pNavMeshAgent->ResetPath();
  const eng::Vector3 target{4.f, 0.f, 8.f};
  const eng::Vector3 last = ai->m_vLastNavDestination;
  int frames = 0;
  // The last move direction stays zero along z until the role gives up on the path. The limit of
  // 400 frames ends the loop if that never happens, and the time check below then fails.
  while (ai->m_vLastMoveDirection.z == 0.f && frames < 400) {
    ai->Move(target);
    ++frames;
  }
  EXPECT_NEAR(frames * hw::GameManager::m_fDeltaTime, 5.f, 0.05f);
  // The direction is the whole offset to the target, from z 0 to z 8, not a unit vector.
  EXPECT_NEAR(ai->m_vLastMoveDirection.z, 8.f, 0.5f);
  // The stored destination has moved up 0.1 from its value before the loop, and the no-path time
  // starts again from zero.
  EXPECT_NEAR(ai->m_vLastNavDestination.y, last.y + 0.1f, 1e-3f);
  EXPECT_FLOAT_EQ(ai->m_fNoPathTime, 0.f);
}

TEST_F(RoleMovementTest, AComputerRoleWalksAroundTheWallToItsDestination) {
  Role* ai = SpawnRole({0.f, 0.f, 10.f}, false);
  ASSERT_NE(ai, nullptr);
  const eng::Vector3 target{0.f, 0.f, 30.f};
  sandbox->Step();  // the body starts and stands where it was put
  ai->m_vAIDestination = target;
  ai->m_vAIFocusPos = target;
  float widest = 0.f;
  // At most 1200 frames, or until the role is within 1 m. The final check allows 1.5 m.
  for (int frame = 0; frame < 30 * 40 && eng::SqrMagnitude(ai->LocalPosCache() - target) > 1.f; ++frame) {
    sandbox->Step();
    widest = std::max(widest, std::fabs(ai->LocalPosCache().x));
    // Never through the wall.
    const eng::Vector3 p = ai->LocalPosCache();
    EXPECT_FALSE(std::fabs(p.x) < 4.5f && p.z > 19.6f && p.z < 20.4f) << p.x << "," << p.z;
  }
  EXPECT_LT(eng::Magnitude(ai->LocalPosCache() - target), 1.5f);
  // Start and target both lie on x = 0 with the wall between them, so arriving requires a detour
  // past its end at 4.5; more than 5 shows the role kept some clearance.
  EXPECT_GT(widest, 5.f);
}

TEST_F(RoleMovementTest, FootstepsStopFarFromTheCameraAndCountWithTheMovement) {
  struct Case {
    float cameraSqr;
    bool crouch;
    float x, z;
    float timer;
  };
  const float dt = hw::GameManager::m_fDeltaTime;
  // Far away (a squared distance of 100 is 10 m) or crouched, the timer is set to 1, and standing
  // still leaves it at 0. Otherwise it grows by the frame delta times a rate: 0.5 and 0.5 give 1,
  // while 2 is held to 1.1 and 0.1 is raised to 0.3.
  const Case cases[] = {
      {100.f, false, 0.f, 1.f, 1.f}, {4.f, true, 0.f, 1.f, 1.f}, {4.f, false, 0.f, 0.f, 0.f},
      {4.f, false, 0.5f, 0.5f, 1.f * dt}, {4.f, false, 0.f, 2.f, 1.1f * dt}, {4.f, false, 0.f, 0.1f, 0.3f * dt},
  };
  for (const Case& c : cases) {
    player->m_fFootstepSoundTime = 0.f;
    player->m_fCameraSqrDistance = c.cameraSqr;
    player->SetCrouch(c.crouch);
    player->m_fMovementX = c.x;
    player->m_fMovementZ = c.z;
    player->FootStepSoundHandle();
    EXPECT_NEAR(player->m_fFootstepSoundTime, c.timer, 1e-5f) << c.cameraSqr << " " << c.x << "," << c.z;
  }
  // Past 0.35 the timer restarts.
  player->SetCrouch(false);
  // One frame at rate 1 carries 0.34 over the limit. The timer goes to exactly 0 and does not keep
  // the excess.
  player->m_fFootstepSoundTime = 0.34f;
  player->m_fMovementZ = 1.f;
  player->FootStepSoundHandle();
  EXPECT_FLOAT_EQ(player->m_fFootstepSoundTime, 0.f);
}

TEST_F(RoleMovementTest, TheLockIsReleasedWhenTheTargetDiesOrIsTwentyMetresAway) {
  Role* target = SpawnRole({0.f, 0.f, 5.f}, false);
  ASSERT_NE(target, nullptr);
  player->SetLockCharacter(target);
  player->LockHandle();
  EXPECT_TRUE(player->m_bIsLock);
  // Just over the 20 m limit from the player at the origin.
  target->DrivableOrSelfSetPos({0.f, 0.f, 20.5f});
  player->LockHandle();
  EXPECT_FALSE(player->m_bIsLock);
  // Back in range and locked again, so that only the death can release the lock this time.
  target->DrivableOrSelfSetPos({0.f, 0.f, 5.f});
  player->SetLockCharacter(target);
  Kill(*target);
  player->LockHandle();
  EXPECT_FALSE(player->m_bIsLock);
}

TEST_F(RoleMovementTest, AJumpLinkIsJumpedWhenSeenAndWalkedWhenUnseenOrADrop) {
  struct Case {
    int area;
    bool visible, jumped;
  };
  for (const Case c : {Case{29, true, true}, Case{29, false, false}, Case{5, true, false}}) {
    // The platform's link down, of the case's area.
    eng::GameObject* drop = sandbox->engine().Find("PlatformDrop");
    ASSERT_NE(drop, nullptr);
    auto* link = drop->GetComponent<eng::NavMeshLink>();
    // The link is off while its area changes, so it comes on again with the new area.
    link->SetEnabled(false);
    link->area = c.area;
    link->SetEnabled(true);
    Role* ai = SpawnRole({0.f, 2.f, -29.f}, false);
    ASSERT_NE(ai, nullptr);
    sandbox->Step();
    ai->m_vAIDestination = ai->m_vAIFocusPos = {0.f, 0.f, -20.f};
    eng::NavMeshAgent* agent = ai->m_pNavMeshAgent.Get();
    // The frame's end puts the agent on the link; the role's next movement step decides.
    for (int frame = 0; frame < 30 * 10 && !agent->isOnOffMeshLink(); ++frame) sandbox->Step();
    ASSERT_TRUE(agent->isOnOffMeshLink()) << c.area;
    // Set after the stepping and right before the deciding Move, so no frame in between can change
    // it.
    ai->m_bIsVisable = c.visible;
    ai->Move(ai->m_vAIDestination);
    EXPECT_EQ(ai->m_bInJumpTrigger, c.jumped) << c.area << " " << c.visible;
    // A jump takes the agent off the link at once; a walking role is still on it after this step.
    EXPECT_EQ(agent->isOnOffMeshLink(), !c.jumped) << c.area << " " << c.visible;
    // The next case spawns its own role at the same spot, so this one is killed and given a frame
    // to act on it.
    ai->m_pCurrentData->SetHealth(0.f);
    sandbox->Step();
  }
}

TEST_F(RoleMovementTest, ThePlayerLooksAlongTheCameraAndAComputerRoleTurnsItsLookTowardItsFocus) {
  player->UpdateLookAtPos();
  // The point lies 100 m along the camera's forward from the camera, not from the role's head,
  // hence z = 97.
  EXPECT_NEAR(player->m_vLookAtPos.z, -3.f + 100.f, 1e-3f);
  EXPECT_NEAR(player->m_vLookAtPos.y, 1.f, 1e-3f);

  Role* ai = SpawnRole({4.f, 0.f, 0.f}, false);
  ASSERT_NE(ai, nullptr);
  // The look starts 10 m from the focus along z alone, so z shows directly what share one call
  // covers.
  ai->m_vLookAtPos = {4.f, 0.f, 0.f};
  ai->m_vAIFocusPos = {4.f, 0.f, 10.f};
  ai->UpdateLookAtPos();
  // A third of the way per second: 3 x the frame delta.
  EXPECT_NEAR(ai->m_vLookAtPos.z, 10.f * 3.f * hw::GameManager::m_fDeltaTime, 1e-3f);

  // While climbing the focus is ignored, and the look goes at once, without easing, to 1 m in
  // front of the head.
  ai->m_bIsClimb = true;
  ai->UpdateLookAtPos();
  const eng::Vector3 ahead = ai->OffsetHeadPos() + ai->ForwardCache();
  EXPECT_NEAR(eng::Magnitude(ai->m_vLookAtPos - ahead), 0.f, 1e-4f);
  ai->m_bIsClimb = false;
}

TEST_F(RoleMovementTest, TheAimWeightRisesTwiceAndFallsFourTimesASecondWhenSeenAndJumpsWhenNot) {
  eng::AimIK* aim = player->m_pAimIK.Get();
  ASSERT_NE(aim, nullptr);
  const float dt = hw::GameManager::m_fDeltaTime;
  player->m_bIsVisable = true;
  player->m_bRun = false;
  player->m_bStartFocusIK = true;
  aim->IKPositionWeight = 0.f;
  player->UpdateAimIKWeight();
  EXPECT_NEAR(aim->IKPositionWeight, 2.f * dt, 1e-5f);
  EXPECT_TRUE(player->EnabledAimIK());
  // The weight is only 2 x dt here and a fall of 4 x dt would pass zero, so this also checks that
  // it stops at 0.
  player->m_bRun = true;  // running drops the aim
  player->UpdateAimIKWeight();
  EXPECT_NEAR(aim->IKPositionWeight, 0.f, 1e-5f);
  EXPECT_FALSE(player->EnabledAimIK());

  player->m_bRun = false;
  // Unseen, the weight goes from 0 to 1 in one call, with no easing.
  player->m_bIsVisable = false;
  player->UpdateAimIKWeight();
  EXPECT_FLOAT_EQ(aim->IKPositionWeight, 1.f);
  EXPECT_TRUE(player->EnabledAimIK());

  player->m_iSetLayerWeightFullBodyAnimator = 1;
  player->UpdateAimIKWeight();
  EXPECT_FALSE(player->EnabledAimIK()) << "a full-body action has no aim";
  player->m_iSetLayerWeightFullBodyAnimator = 0;
}

TEST_F(RoleMovementTest, OnTheGroundTheLegFollowsTheForwardMovementAndInTheAirTheFall) {
  Role* ai = SpawnRole({4.f, 0.f, 0.f}, false);
  ASSERT_NE(ai, nullptr);
  StepPastVisibilityCheck();
  eng::Animator* animator = ai->m_pAnimator.Get();
  ASSERT_NE(animator, nullptr);
  ai->m_bIsGrounded = true;
  ai->m_fMovementZ = 0.3f;
  ai->UpdateJumpAnimator();
  EXPECT_NEAR(animator->GetFloat(hw::StaticInfo::JumpLeg), 0.5f, 1e-5f);
  EXPECT_NEAR(ai->m_fJumpLegValue, 0.5f, 1e-5f);

  ai->m_bIsGrounded = false;
  eng::Rigidbody* body = ai->m_pCharacterController.Get();
  ASSERT_NE(body, nullptr);
  // A kinematic body is not driven by its velocity, so it is made dynamic before it is given a
  // fall.
  body->SetKinematic(false);
  body->SetVelocity({0.f, -3.f, 0.f});
  ai->UpdateJumpAnimator();
  // The vertical velocity reaches the animator with its sign, so falling is negative.
  EXPECT_NEAR(animator->GetFloat(hw::StaticInfo::Jump), -3.f, 1e-4f);
  EXPECT_FALSE(animator->GetBool(hw::StaticInfo::Grounded));
}

}  // namespace
}  // namespace characters_testing

/*
 * Checks what one simulated frame does to a character: stamina, timed health changes, visibility
 * and detail level, cached engine toggles, solvers, head look and delayed ragdoll hits. The tests
 * spawn characters in a sandbox scene, write their public fields or clocks directly, advance
 * simulated time, then read back both the character's cached state and the engine component behind
 * it. Visibility is not decided afresh on each frame, so tests that depend on it step past a check
 * before asserting. Some tests change static settings or UI callbacks that other characters read
 * too, so the order of changing, stepping and restoring them matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/event_receiver.h"
#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/rig/ik.h"
#include "engine/rig/secondary_motion.h"
#include "foundation/settings/game_settings.h"
#include "sandbox_fixture.h"

namespace {

using characters_testing::SandboxTest;
using hw::Character;
using hw::ECharacterType;
using hw::ETeam;

// Shared base of the plain tests here and of the parameterised visibility tests. The sandbox, the
// spawning and the stepping helpers come from SandboxTest.
class CharacterUpdateTest : public SandboxTest {
 protected:
  // Leaves team and player control at Spawn's defaults. The result is a plain pointer that tests
  // check for null before use.
  Character* Soldier(const eng::Vector3& at) { return Spawn(ECharacterType::Soldier, at); }
  // Writes the transform only. Visibility, camera distance and hold clocks keep their old values
  // until a later step updates them.
  static void MoveTo(Character& c, const eng::Vector3& at) { c.transform().SetPosition(at); }
};

// ---- Stamina ------------------------------------------------------------------------------------

TEST_F(CharacterUpdateTest, RunningDrainsStaminaAndAnEmptyOneRecoversTwiceAsFastUntilFull) {
  Character* c = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  const float max = c->MaxStamina();
  ASSERT_GT(max, 1.f);
  c->m_bRun = true;
  const float before = c->m_pCurrentData->m_fStamina;
  sandbox->StepSeconds(1.f);
  EXPECT_NEAR(c->m_pCurrentData->m_fStamina, before - 0.25f, 1e-3f);
  // One step is 1/30 s, so running costs 0.25 / 30 = 0.0083. Starting from 0.005, a single step
  // would go below zero, which shows the clamp at exactly 0 and the clearing of the recovered
  // flag.
  c->m_pCurrentData->m_fStamina = 0.005f;
  sandbox->Step();
  EXPECT_EQ(c->m_pCurrentData->m_fStamina, 0.f);
  EXPECT_FALSE(c->m_bStaminaRecovered);
  c->m_bRun = false;
  sandbox->StepSeconds(0.5f);
  EXPECT_NEAR(c->m_pCurrentData->m_fStamina, 4.f, 1e-3f) << "8 per second while not recovered";
  // Recovery from 4 needs (max - 4) / 8 seconds, so this overshoots on purpose. The exact
  // comparison below then proves that stamina is clamped to the maximum.
  sandbox->StepSeconds(max / 8.f + 0.2f);
  EXPECT_EQ(c->m_pCurrentData->m_fStamina, max);
  EXPECT_TRUE(c->m_bStaminaRecovered);
  // Lowering the value by hand leaves the recovered flag set, so the slower rate applies: 1 + 0.5
  // * 4 = 3. Only reaching zero brings back the faster rate.
  c->m_pCurrentData->m_fStamina = 1.f;
  sandbox->StepSeconds(0.5f);
  EXPECT_NEAR(c->m_pCurrentData->m_fStamina, 3.f, 1e-3f) << "4 per second once recovered";
}

TEST_F(CharacterUpdateTest, WhileAttackingOrAfterARollStaminaNeitherDrainsNorRecovers) {
  Character* c = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  // Each clock is tried alone, because either one must be enough to freeze stamina. The idle and
  // running phases last 0.8 s together, and the clock's hold has to cover both.
  for (hw::Clock* clock : {&c->m_pAttackEndClock, &c->m_pRunForbidClock}) {
    c->m_pCurrentData->m_fStamina = 2.f;
    clock->Restart();
    c->m_bRun = false;
    sandbox->StepSeconds(0.5f);
    c->m_bRun = true;
    sandbox->StepSeconds(0.3f);
    EXPECT_EQ(c->m_pCurrentData->m_fStamina, 2.f);
    // Stopped so that the next pass depends on the other clock only.
    clock->Stop();
  }
}

TEST_F(CharacterUpdateTest, ThePlayersToastShowsStaminaOnlyWhileBelowItsMaximum) {
  std::vector<float> fills;
  hw::CharacterServices::s_ui.staminaToast = [&](float seconds, float fill) {
    EXPECT_EQ(seconds, 3.f);
    fills.push_back(fill);
  };
  Character* player = Spawn(ECharacterType::Soldier, {0.f, 0.f, 2.f}, ETeam::TeamA, true);
  Soldier({1.f, 0.f, 8.f})->m_pCurrentData->m_fStamina = 1.f;  // an AI's stamina shows nothing
  ASSERT_NE(player, nullptr);
  // The player is at full stamina and the AI is not, so an empty list rules out both a toast at
  // the maximum and one raised by another character.
  sandbox->Step();
  EXPECT_TRUE(fills.empty());
  const float max = player->MaxStamina();
  player->m_pCurrentData->m_fStamina = max / 2.f;
  sandbox->Step();
  ASSERT_EQ(fills.size(), 1u);
  // At 4 per second one step adds 4 / 30 = 0.13 stamina. Divided by the maximum, that stays inside
  // the 0.02 tolerance as long as the maximum is above about 6.7.
  EXPECT_NEAR(fills[0], 0.5f, 0.02f) << "half, and one frame's recovery";
}

// ---- Heal or injury -----------------------------------------------------------------------------

TEST_F(CharacterUpdateTest, ASeriesOfNTicksChangesHealthNTimesAtTheInterval) {
  Character* c = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  const float max = c->MaxHealth();
  c->m_pCurrentData->SetHealth(max - 50.f);
  // Arguments are the interval in seconds, the number of ticks and the change per tick. The first
  // tick comes after one full interval, not at the call.
  c->StartHealOrInjury(1.f, 3, 10.f);
  std::vector<float> healths;
  // Shifts the samples to 1.5, 2.5, 3.5 s and so on, half an interval away from any tick, so frame
  // rounding cannot move a tick across a sample. Ticks at 1, 2 and 3 s give -40, -30 and -20, and
  // the last two samples show that nothing follows.
  sandbox->StepSeconds(0.5f);  // sample between the ticks
  for (int second = 1; second <= 5; ++second) {
    sandbox->StepSeconds(1.f);
    healths.push_back(c->m_pCurrentData->Health() - max);
  }
  EXPECT_EQ(healths, (std::vector<float>{-40.f, -30.f, -20.f, -20.f, -20.f}));
  EXPECT_EQ(c->m_iHealOrInjuryCout, 0);
  // A heal past the maximum is clamped.
  c->StartHealOrInjury(0.5f, 1, 100.f);
  sandbox->StepSeconds(0.6f);
  EXPECT_EQ(c->m_pCurrentData->Health(), max);
}

TEST_F(CharacterUpdateTest, ABandageStopsAnInjurySeriesButNeverAHeal) {
  Character* c = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  const float max = c->MaxHealth();
  c->StartHealOrInjury(1.f, 4, -5.f);
  // Long enough for the tick at 1 s but not the one at 2 s, so three ticks are still pending when
  // the bleeding is stopped.
  sandbox->StepSeconds(1.5f);
  EXPECT_EQ(c->m_pCurrentData->Health(), max - 5.f);
  c->StopBleeding();
  sandbox->StepSeconds(3.f);
  EXPECT_EQ(c->m_pCurrentData->Health(), max - 5.f);
  EXPECT_EQ(c->m_iHealOrInjuryCout, 0);
  c->StartHealOrInjury(1.f, 1, 5.f);
  // Called while the heal is still waiting for its only tick. The sign of the amount decides: a
  // negative series is cancelled, a positive one runs on.
  c->StopBleeding();
  sandbox->StepSeconds(1.5f);
  EXPECT_EQ(c->m_pCurrentData->Health(), max);
}

TEST_F(CharacterUpdateTest, AnInjuryThatKillsLeavesTheCharacterToItsOwnDeath) {
  // Far behind the camera, so the death is unseen and the body is deactivated at once instead of
  // staying in the scene.
  Character* c = Soldier({0.f, 0.f, -40.f});
  ASSERT_NE(c, nullptr);
  c->StartHealOrInjury(0.1f, 1, -100000.f);
  sandbox->StepSeconds(0.2f);
  EXPECT_TRUE(c->IsDie());
  EXPECT_FALSE(c->m_bActiveGo) << "unseen: collected at once";
  EXPECT_FALSE(c->m_pRivalHostility) << "ticks credit nobody";
}

// ---- Visibility ---------------------------------------------------------------------------------

struct VisibilityCase {
  // Used in failure messages and, with other characters replaced, as the test's name suffix, so
  // names must still differ after that replacement.
  const char* name;
  eng::Vector3 at;
  bool visible;
};

// Combines the character helpers with a parameter source, which is what lets TEST_P use both
// Soldier and GetParam.
class VisibilityTest : public CharacterUpdateTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTest, DistanceAngleAndWallDecide) {
  const VisibilityCase& v = GetParam();
  Character* c = Soldier(v.at);
  ASSERT_NE(c, nullptr);
  StepPastVisibilityCheck();
  // The decision, the cached renderer flag and the engine's renderer are compared separately,
  // since a toggle could update one without the others.
  EXPECT_EQ(c->m_bIsVisable, v.visible) << v.name;
  EXPECT_EQ(c->EnabledSkinnedMeshRenderer(), v.visible) << v.name;
  EXPECT_EQ(c->m_pSkinnedMeshRenderer->enabled(), v.visible) << v.name;
}

// The cases bracket each limit. Behind the camera, 12 m is visible and 16 m is not, so the near
// radius lies between them. Both side cases are about 21 m away, beyond that radius, so only the
// angle differs: atan(16 / 13.4) is 50 degrees and atan(20 / 7.3) is 70. The last two share a
// depth of 30 m and differ in whether the wall crosses the line of sight.
INSTANTIATE_TEST_SUITE_P(
    Sandbox, VisibilityTest,
    ::testing::Values(VisibilityCase{"in front", {0.f, 0.f, 10.f}, true},
                      VisibilityCase{"near, behind the camera", {0.f, 0.f, -12.f}, true},
                      VisibilityCase{"far, behind the camera", {0.f, 0.f, -16.f}, false},
                      VisibilityCase{"far, 50 degrees aside", {16.f, 0.f, 13.4f}, true},
                      VisibilityCase{"far, 70 degrees aside", {20.f, 0.f, 7.3f}, false},
                      VisibilityCase{"behind the wall", {0.f, 0.f, 30.f}, false},
                      VisibilityCase{"past the wall's end", {9.f, 0.f, 30.f}, true}),
    [](const ::testing::TestParamInfo<VisibilityCase>& i) {
      std::string n = i.param.name;
      // Googletest accepts only letters, digits and underscores here, so "near, behind the camera"
      // becomes "near__behind_the_camera". The cast is needed because isalnum is undefined for
      // negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(CharacterUpdateTest, ACharacterWithinTheNearRadiusIsVisibleEvenBehindTheWall) {
  // Brings the camera to 10 m from the character, inside the near radius, with the wall still
  // between them.
  sandbox->camera().transform().SetPosition({0.f, 1.6f, 15.f});
  Character* c = Soldier({0.f, 0.f, 25.f});
  ASSERT_NE(c, nullptr);
  StepPastVisibilityCheck();
  EXPECT_TRUE(c->m_bIsVisable);
}

TEST_F(CharacterUpdateTest, FarCharactersSwitchToTheirLowDetailModelUnlessThePlayerAims) {
  // Far, in view and past the wall's end.
  Character* alive = Soldier({40.f, 0.f, 90.f});
  // Both squared distances, 40² + 90² = 9700 and 43² + 90² = 9949, exceed the far threshold of
  // 7000, so each counts as far.
  Character* dead = Soldier({43.f, 0.f, 90.f});
  ASSERT_TRUE(alive && dead);
  StepPastVisibilityCheck();
  EXPECT_FALSE(alive->m_bIsVisable);
  EXPECT_TRUE(alive->ActiveModelLod());
  EXPECT_TRUE(alive->m_pModelLod->activeSelf());
  EXPECT_FALSE(alive->EnabledSkinnedMeshRenderer());
  // While the player aims nothing is far.
  hw::StaticInfo::FarLODSqrDistance = std::numeric_limits<float>::max();
  // Stopped so that no running hold can delay the decision under the new threshold.
  alive->m_pVisibleHoldClock.Stop();
  StepPastVisibilityCheck();
  EXPECT_TRUE(alive->m_bIsVisable);
  EXPECT_FALSE(alive->ActiveModelLod());
  hw::StaticInfo::FarLODSqrDistance = 7000.f;
  // A far dead body keeps its full body drawn and counts as not visible; a seen death needs
  // the body shown first.
  dead->m_pRivalHostility.Reset();
  dead->m_bIsVisable = true;
  Kill(*dead);
  sandbox->Step();
  ASSERT_TRUE(dead->m_bActiveGo);
  // The step checks living characters only; others (the role) ask for a dead one's.
  dead->m_pVisibleHoldClock.Stop();
  // Called directly with the hold stopped, so the result comes from distance alone. Unlike the
  // living character, the body keeps its full renderer on and its low-detail model off.
  dead->UpdateVisibility();
  EXPECT_FALSE(dead->m_bIsVisable);
  EXPECT_TRUE(dead->EnabledSkinnedMeshRenderer());
  EXPECT_FALSE(dead->ActiveModelLod());
}

TEST_F(CharacterUpdateTest, AShownCharacterStaysDrawnSevenSecondsAndAHiddenOneShowsWithinSevenFrames) {
  Character* c = Soldier({0.f, 0.f, 30.f});  // behind the wall
  ASSERT_NE(c, nullptr);
  StepPastVisibilityCheck();
  ASSERT_FALSE(c->m_bIsVisable);
  MoveTo(*c, {9.f, 0.f, 30.f});  // out from behind it
  StepPastVisibilityCheck();
  EXPECT_TRUE(c->m_bIsVisable);
  // Taken after the check, so the hold may have begun a few frames earlier. Looking at 6.5 s and
  // again at 7.3 s leaves room for that and for the frames until the next check.
  const float shown = Now();
  MoveTo(*c, {0.f, 0.f, 30.f});
  sandbox->StepSeconds(6.5f);
  EXPECT_TRUE(c->m_bIsVisable) << "held";
  while (Now() < shown + 7.3f) sandbox->Step();
  EXPECT_FALSE(c->m_bIsVisable);
}

TEST_F(CharacterUpdateTest, TheLocalPlayerIsAlwaysVisible) {
  Character* player = Spawn(ECharacterType::Soldier, {0.f, 0.f, -90.f}, ETeam::TeamA, true);
  ASSERT_NE(player, nullptr);
  // Being far behind the camera and in the disappeared stealth state would each be a reason to
  // hide another character.
  player->SetStealthState(hw::StealthState::Disappear);
  StepPastVisibilityCheck();
  EXPECT_TRUE(player->m_bIsVisable);
}

TEST_F(CharacterUpdateTest, AnUnboundCameraStandsAtTheOriginLookingAlongZ) {
  hw::CharacterServices::s_ui.cameraPosition = nullptr;
  hw::CharacterServices::s_ui.cameraForward = nullptr;
  // The view is cached, so it must be dropped after the callbacks change or the old camera would
  // still be read.
  hw::CameraView::Invalidate();
  sandbox->camera().transform().SetPosition({0.f, 50.f, 50.f});
  Character* c = Soldier({0.f, 0.f, 10.f});
  ASSERT_NE(c, nullptr);
  StepPastVisibilityCheck();
  // The sandbox camera was moved to (0, 50, 50), so this distance can only come from the fallback
  // at the origin. It is measured to a point 0.88 m above the feet: 10² + 0.88² = 100.77.
  EXPECT_NEAR(c->CameraSqrDistance(), 100.f + 0.88f * 0.88f, 0.01f);
  EXPECT_TRUE(c->m_bIsVisable);
}

// ---- Toggles ------------------------------------------------------------------------------------

TEST_F(CharacterUpdateTest, TogglesReachTheEngineOnlyWhenTheirValueChanges) {
  Character* c = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  eng::SkinnedMeshRenderer* body = c->m_pSkinnedMeshRenderer.Get();
  body->SetEnabled(false);  // changed behind the cache's back
  c->SetEnabledSkinnedMeshRenderer(true);
  EXPECT_FALSE(body->enabled()) << "an unchanged value is not sent";
  // Two real changes of the cached value, so both reach the renderer and put it back in step with
  // the cache.
  c->SetEnabledSkinnedMeshRenderer(false);
  c->SetEnabledSkinnedMeshRenderer(true);
  EXPECT_TRUE(body->enabled());
  c->m_pModelLod->SetActive(true);
  c->SetActiveModelLod(false);
  EXPECT_TRUE(c->m_pModelLod->activeSelf());
  eng::Animator* animator = c->m_pAnimator.Get();
  ASSERT_TRUE(animator && animator->HasParameter(hw::StaticInfo::PressB));
  // 5 is a marker that the setter never writes. It survives the call with 1 because the cached
  // value is already 1, and the call with 0 replaces it.
  animator->SetFloat(hw::StaticInfo::PressB, 5.f);
  c->SetPressBAnimator(1);
  EXPECT_EQ(animator->GetFloat(hw::StaticInfo::PressB), 5.f);
  c->SetPressBAnimator(0);
  EXPECT_EQ(animator->GetFloat(hw::StaticInfo::PressB), 0.f);
  c->SetIsKinematicCharacterController(true);
  c->SetIsKinematicCharacterController(false);
  EXPECT_FALSE(c->m_pCharacterController->isKinematic());
  // Changed directly on the body while the cache still says false, so the same request again must
  // leave the body kinematic.
  c->m_pCharacterController->SetKinematic(true);
  c->SetIsKinematicCharacterController(false);
  EXPECT_TRUE(c->m_pCharacterController->isKinematic());
}

TEST_F(CharacterUpdateTest, AStoppedAgentFlagIsSentOnlyToAnAgentOnItsMesh) {
  Character* c = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  c->SetIsStoppedNavMeshAgent(true);
  EXPECT_TRUE(c->IsStoppedNavMeshAgent());
  EXPECT_TRUE(c->m_pNavMeshAgent->isStopped());
  // A disabled agent is not on a mesh, so the later stop request is dropped and the cached flag
  // stays false rather than claiming a stop the agent never received.
  c->SetEnabledNavMeshAgent(false);
  EXPECT_FALSE(c->IsStoppedNavMeshAgent()) << "switching the agent clears the cached stop";
  c->SetIsStoppedNavMeshAgent(true);
  EXPECT_FALSE(c->IsStoppedNavMeshAgent());
}

// ---- Solvers and secondary motion ---------------------------------------------------------------

TEST_F(CharacterUpdateTest, OnASlopeTheGrounderFadesInAndTheFullBodyIKStaysTwoSecondsAfter) {
  // On the 20 degree ramp, its surface 8 tan(20) / 2 m up at the centre, seen from close by.
  sandbox->camera().transform().SetPosition({20.f, 3.f, 4.f});
  Character* c = Soldier({20.f, 4.f * std::tan(20.f * eng::kDeg2Rad), 10.f});
  ASSERT_NE(c, nullptr);
  // The ground ray does not run on every frame, so this waits up to ten steps for the flag to
  // change and stops on the very step that changes it. The frame-by-frame weights below rely on
  // that.
  const auto stepUntilSlopeIs = [&](bool slope) {
    for (int i = 0; i < 10 && c->m_bOnSlope != slope; ++i) sandbox->Step();
    ASSERT_EQ(c->m_bOnSlope, slope);
  };
  stepUntilSlopeIs(true);
  StepPastVisibilityCheck();
  ASSERT_TRUE(c->m_bIsVisable);
  // The grounder saw the slope from the frame after the ray found it, rising 15 a second.
  EXPECT_TRUE(c->EnabledGrounderIK());
  EXPECT_EQ(c->m_pGrounderIK->weight, 1.f);
  EXPECT_TRUE(c->EnabledFullBodyBipedIK());

  c->DrivableOrSelfSetPos({20.f, 0.f, 0.f});
  stepUntilSlopeIs(false);
  const float leftSlope = Now();
  EXPECT_EQ(c->m_pGrounderIK->weight, 1.f) << "the step that found flat ground read the slope before";
  // The weight falls by 15 / 30 = 0.5 per step. This step leaves 0.5, the second brings it to 0
  // with the solver still enabled, and the third switches it off.
  sandbox->Step();
  EXPECT_NEAR(c->m_pGrounderIK->weight, 0.5f, 1e-4f);
  EXPECT_TRUE(c->EnabledGrounderIK());
  sandbox->Step();
  EXPECT_TRUE(c->EnabledGrounderIK());
  sandbox->Step();
  EXPECT_FALSE(c->EnabledGrounderIK()) << "faded out";
  // The full-body IK stays two seconds after the last frame on the slope.
  sandbox->StepSeconds(leftSlope + 1.9f - Now());
  EXPECT_TRUE(c->EnabledFullBodyBipedIK());
  sandbox->StepSeconds(0.2f);
  EXPECT_FALSE(c->EnabledFullBodyBipedIK());
}

TEST_F(CharacterUpdateTest, TheGrounderNeedsAFastFrameAndANearCharacter) {
  Character* far = Soldier({12.f, 0.f, 18.f});  // in view, about 22 m away
  ASSERT_NE(far, nullptr);
  StepPastVisibilityCheck();
  // Set by hand because the ground here is flat. The next step reads the flag before the ray can
  // correct it, so distance alone keeps the grounder off.
  far->m_bOnSlope = true;
  sandbox->Step();
  EXPECT_FALSE(far->EnabledGrounderIK());
  Character* player = Spawn(ECharacterType::Soldier, {0.f, 0.f, -60.f}, ETeam::TeamA, true);
  ASSERT_NE(player, nullptr);
  player->m_bOnSlope = true;
  sandbox->Step();
  EXPECT_TRUE(player->EnabledGrounderIK()) << "the player's feet are placed wherever it is";
}

TEST_F(CharacterUpdateTest, SpringBonesWorkWithinTenMetresAndClothOnlyWhenAsked) {
  Character* c = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->m_bHasSpringBone && c->m_bHasCloth);
  StepPastVisibilityCheck();
  EXPECT_TRUE(c->EnabledSpringBone());
  MoveTo(*c, {0.f, 0.f, 14.f});
  // Lets the next check decide at the new distance instead of keeping the held result.
  c->m_pVisibleHoldClock.Stop();
  StepPastVisibilityCheck();
  EXPECT_FALSE(c->EnabledSpringBone());
  EXPECT_FALSE(c->m_pSpringBone->enabled());
  EXPECT_TRUE(c->EnabledCloth()) << "the step leaves cloth as the template has it";
  c->ClothHandle();
  EXPECT_FALSE(c->EnabledCloth());
  // The quality level is a process-wide static, so it is saved here and restored at the end for
  // the tests that follow.
  const std::int32_t quality = hw::GameSettings::QualityLevel;
  hw::GameSettings::QualityLevel = -1;
  MoveTo(*c, {0.f, 0.f, 8.f});
  c->m_pVisibleHoldClock.Stop();
  // The character is back at 8 m, where spring bones worked before, so only the quality level can
  // keep them off now.
  StepPastVisibilityCheck();
  EXPECT_FALSE(c->EnabledSpringBone());
  hw::GameSettings::QualityLevel = quality;
}

TEST_F(CharacterUpdateTest, TheHeadLooksAtItsTargetOnlyWhenAliveSeenAndWithinFortyMetres) {
  Character* c = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  eng::Animator* animator = c->m_pAnimator.Get();
  ASSERT_NE(animator, nullptr);
  StepPastVisibilityCheck();
  c->m_vLookAtPos = {1.f, 2.f, 3.f};
  c->m_pEventReceiver->OnAnimatorIK(0);
  EXPECT_EQ(animator->lookAtPosition(), eng::Vector3(1.f, 2.f, 3.f));
  EXPECT_EQ(animator->lookAtWeight(), 1.f);
  c->m_vLookAtPos = {4.f, 4.f, 4.f};
  c->m_pEventReceiver->SetEnabled(false);
  c->m_pEventReceiver->OnAnimatorIK(0);
  EXPECT_EQ(animator->lookAtPosition(), eng::Vector3(1.f, 2.f, 3.f)) << "a disabled receiver forwards nothing";
  c->m_pEventReceiver->SetEnabled(true);
  // Exactly 40², which shows that the limit itself is already out of range. No step runs in
  // between, so the value is not recomputed, and the animator keeping its old target proves that
  // nothing was sent.
  c->m_fCameraSqrDistance = 1600.f;
  c->m_pEventReceiver->OnAnimatorIK(0);
  EXPECT_EQ(animator->lookAtPosition(), eng::Vector3(1.f, 2.f, 3.f));
}

TEST_F(CharacterUpdateTest, APendingRagdollHitLandsOnceAfterItsDelay) {
  Character* c = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  sandbox->Step();
  ASSERT_FALSE(c->m_pMuscleHitReceiverDict.empty());
  eng::MuscleHitReceiver* head = nullptr;
  for (const auto& [bone, receiver] : c->m_pMuscleHitReceiverDict)
    if (bone == c->m_pHead) head = receiver.Get();
  ASSERT_NE(head, nullptr);
  c->m_eRagdollHitKind = hw::RagdollHitKind::Muscle;
  c->m_pMuscleHitTarget = c->m_pHead;
  c->m_vMuscleHitForce = {0.f, 0.f, 40.f};
  // The delay spans two steps: after one, 0.033 s have passed, after two, 0.067 s.
  c->m_pRagdollHitClock.StartFor(0.05f);
  sandbox->Step();
  EXPECT_EQ(head->hitCount(), 0) << "the delay has not passed";
  sandbox->Step();
  ASSERT_EQ(head->hitCount(), 1);
  EXPECT_EQ(head->lastHit().unpin, 1.f);
  EXPECT_EQ(head->lastHit().force, eng::Vector3(0.f, 0.f, 40.f));
  // A muscle hit consumes its request: kind and force are both cleared once it lands.
  EXPECT_EQ(c->m_eRagdollHitKind, hw::RagdollHitKind::None);
  EXPECT_EQ(c->m_vMuscleHitForce, eng::vec3::zero);
  // A whole-body hit pushes muscle 0, once, and keeps its kind.
  eng::MuscleHitReceiver* first = c->m_pFirstMuscle.hitReceiver.Get();
  ASSERT_NE(first, nullptr);
  const int before = first->hitCount();
  c->m_eRagdollHitKind = hw::RagdollHitKind::WholeBody;
  c->m_vWholeBodyHitForce = {0.f, 500.f, 0.f};
  c->m_pRagdollHitClock.StartFor(0.f);
  // Nine steps pass but only one hit lands, although the kind stays WholeBody. The clock, not the
  // kind, therefore keeps the push from repeating.
  sandbox->StepSeconds(0.3f);
  EXPECT_EQ(first->hitCount(), before + 1);
  EXPECT_EQ(first->lastHit().unpin, 10.f);
  EXPECT_EQ(c->m_eRagdollHitKind, hw::RagdollHitKind::WholeBody);
}

}  // namespace

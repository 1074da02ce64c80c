// The roll and emotion state behaviours on a character of the sandbox.
#include "characters/state_receivers.h"

#include <gtest/gtest.h>

#include "characters/character.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/core/string_hash.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "sandbox_fixture.h"

namespace {

using characters_testing::SandboxTest;
using hw::Character;
using hw::CharacterState;

// Puts a knight of the sandbox into the roll and emotion states through its own state trigger and
// checks what this does to movement input, physics body, control clocks and stamina. Each test
// prepares the character, calls Enter, then compares clock end times with the time noted
// beforehand. Enter itself costs a frame of 1/30 s, which the 0.05 s tolerances cover.
class StateReceiversTest : public SandboxTest {
 protected:
  StateReceiversTest() : c(Spawn(hw::ECharacterType::KnightTeamA, {0.f, 0.f, 5.f})) {
    sandbox->Step();
  }
  // Asks for the base-layer state and lets the animator enter it.
  void Enter(CharacterState state) {
    c->SynchronizeTriggerToOthers(state, 0);
    sandbox->Step();
    // A failed ASSERT here returns from Enter only; the calling test runs on.
    ASSERT_EQ(c->CurrentState(0), state);
  }
  Character* c;
};

TEST_F(StateReceiversTest, ARollHandsTheBodyToPhysicsPushesItAndTakesControlAndStamina) {
  c->m_fMovementX = 0.f;
  c->m_fMovementZ = 0.f;
  const float t0 = Now();
  c->m_pCurrentData->m_fStamina = c->MaxStamina();
  Enter(CharacterState::Roll);
  // Without movement input the roll goes forward.
  EXPECT_EQ(c->m_fMovementX, 0.f);
  EXPECT_EQ(c->m_fMovementZ, 1.f);
  EXPECT_EQ(c->m_pAnimator->GetFloat(hw::StaticInfo::MovementZ), 1.f);
  EXPECT_FALSE(c->m_pCharacterController->isKinematic());
  EXPECT_FALSE(c->m_pCapsuleCollider->isTrigger());
  EXPECT_NEAR(c->m_pActiveCharacterControllerClock.endTime(), t0 + 2.f, 0.05f);
  EXPECT_NEAR(c->m_pInvincibleClock.endTime(), t0 + 0.5f, 0.05f);
  EXPECT_NEAR(c->m_pLoseControlClock.endTime(), t0 + 0.7f, 0.05f);
  EXPECT_NEAR(c->m_pRunForbidClock.endTime(), t0 + 2.f, 0.05f);
  EXPECT_NEAR(c->m_pCurrentData->m_fStamina, c->MaxStamina() - 2.f, 0.1f);  // the frame's recovery aside
  EXPECT_TRUE(c->LoseControl());
  sandbox->Step();
  // The height part is dropped, so falling does not count; a dot above 0.9 keeps the push within
  // about 26 degrees of forward.
  const eng::Vector3 v = c->m_pCharacterController->velocity();
  EXPECT_GT(eng::Dot(eng::Normalized({v.x, 0.f, v.z}), c->ForwardCache()), 0.9f);
}

TEST_F(StateReceiversTest, ARollKeepsItsDirectionLengthOneAndARunningInvincibilityAsItIs) {
  c->m_fMovementX = 3.f;
  c->m_fMovementZ = -4.f;
  c->m_pInvincibleClock.StartFor(3.f);
  const float end = c->m_pInvincibleClock.endTime();
  Enter(CharacterState::Roll);
  // The input (3, -4) has length 5, so it becomes (0.6, -0.8).
  EXPECT_FLOAT_EQ(c->m_fMovementX, 0.6f);
  EXPECT_FLOAT_EQ(c->m_fMovementZ, -0.8f);
  // The 3 s already running outlast the 0.5 s a roll grants and must not be cut short.
  EXPECT_EQ(c->m_pInvincibleClock.endTime(), end);
}

TEST_F(StateReceiversTest, AnEmotionHoldsControlForItsLengthAndGivesItBackWhenLeft) {
  const float t0 = Now();
  Enter(CharacterState::Emotion);
  EXPECT_NEAR(c->m_pLoseControlClock.endTime(), t0 + 3.f, 0.05f);  // the state's length
  sandbox->StepSeconds(1.f);
  EXPECT_TRUE(c->LoseControl());
  // About 2 s of the clock are left here, so control returns because the state is left, not
  // because the clock ran out.
  c->m_pAnimator->Play(eng::StringToHash("Idle"), 0);
  sandbox->Step();
  EXPECT_FALSE(c->LoseControl());
}

}  // namespace

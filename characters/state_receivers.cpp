// The roll, emotion, switch and idle state behaviours.
#include "characters/state_receivers.h"

#include <cmath>

#include "characters/character.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"

namespace hw {

Character* CharacterStateBehaviour::RoleOf(eng::Animator& animator) {
  // A search that finds nothing leaves the handle empty, so the next callback searches again.
  if (!m_pRole) m_pRole = animator.gameObject().GetComponentInParent<Character>();
  return m_pRole.Get();
}

void RollSMReceiver::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  Character* role = RoleOf(animator);
  if (!role) return;
  // The physics body takes over from the agent for the roll's push.
  role->m_pActiveCharacterControllerClock.StartFor(2.f);
  role->CharacterControllerEnable(true);

  eng::Vector3 d{role->m_fMovementX, 0.f, role->m_fMovementZ};
  // Without movement input the roll goes straight ahead.
  if (std::abs(d.x) < 0.001f && std::abs(d.z) < 0.001f) d = {0.f, 0.f, 1.f};
  const float length = eng::Magnitude(d);
  // Unit length keeps the push equal in every direction: (3, 0, 4) has length 5 and becomes (0.6,
  // 0, 0.8).
  d = length > 1e-5f ? d / length : eng::vec3::zero;
  role->m_fMovementX = d.x;
  role->m_fMovementZ = d.z;
  if (eng::Animator* a = role->m_pAnimator.Get()) {
    a->SetFloat(StaticInfo::MovementX, d.x);
    a->SetFloat(StaticInfo::MovementZ, d.z);
  }
  // Turns the direction from the body's own frame by its rotation, so forward input pushes where
  // the character faces.
  m_vTempVector3 = role->LocalQuaternionCache() * d;

  // Started only when the clock is up, so a longer invincibility still running is not cut to half
  // a second.
  if (role->m_pInvincibleClock.IsUp()) role->m_pInvincibleClock.StartFor(0.5f);
  // Missing data or a force of zero falls back to 10000.
  const float force = role->m_pInitialData && role->m_pInitialData->m_fRollForce != 0.f
                          ? role->m_pInitialData->m_fRollForce
                          : 10000.f;
  if (eng::Rigidbody* body = role->m_pCharacterController.Get()) body->AddForce(m_vTempVector3 * force);

  if (role->m_pCurrentData) role->m_pCurrentData->m_fStamina -= 2.f;
  role->m_pRunForbidClock.Restart();
  // Control stays lost 0.2 s longer than a freshly started invincibility lasts.
  role->m_pLoseControlClock.StartFor(0.7f);
}

// A 3 s clip at speed 1.5 holds control for 2 s. A speed of zero or below uses the plain length,
// which avoids dividing by zero.
void EmotionSMReceiver::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int) {
  Character* role = RoleOf(animator);
  if (!role) return;
  // The length the state plays for at its speed.
  role->m_pLoseControlClock.StartFor(info.speed > 0.f ? info.length / info.speed : info.length);
}

void EmotionSMReceiver::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  Character* role = RoleOf(animator);
  if (!role) return;
  // The state can be left before its length has passed, so the clock is stopped by hand; the agent
  // is then set to the body's cached position.
  role->m_pLoseControlClock.Stop();
  if (eng::NavMeshAgent* agent = role->m_pNavMeshAgent.Get()) agent->Warp(role->LocalPosCache());
}

void SwitchSMReceiver::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  Character* role = RoleOf(animator);
  if (!role) return;
  // A slot still wanted here means the item in hand was only put away, so a second trigger starts
  // the draw.
  const std::int32_t slot = role->WantedSlotIndex();
  if (slot != Character::kNoWantedSlot) role->SynchronizeTriggerToOthers(CharacterState::Switch, 2, slot);
}

void IdleSMReceiver::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  if (Character* role = RoleOf(animator)) role->m_eChargeState = EChargeState::End;
}

void RegisterStateReceivers() {
  eng::StateMachineBehaviours::Register<RollSMReceiver>("RollSMReceiver");
  eng::StateMachineBehaviours::Register<EmotionSMReceiver>("EmotionSMReceiver");
  eng::StateMachineBehaviours::Register<SwitchSMReceiver>("SwitchSMReceiver");
  eng::StateMachineBehaviours::Register<IdleSMReceiver>("IdleSMReceiver");
}

}  // namespace hw

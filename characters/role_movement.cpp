// The role's movement step toward a target point, its turning, speed and jump, the stops, the
// footsteps, the lock release, where it looks and how its aim follows, and the frame steps that
// drive them.
#include <algorithm>
#include <cmath>

#include "characters/drivable.h"
#include "characters/role.h"
#include "characters/role_interaction.h"
#include "characters/role_item.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/rig/ik.h"
#include "foundation/game_manager.h"

namespace hw {

namespace {

// Navigation areas of off-mesh links: always walked, and the two always jumped.
constexpr int kWalkedLinkArea = 28;
constexpr int kJumpLinkAreaA = 29;
constexpr int kJumpLinkAreaB = 31;
// How long MoveStep goes on in its last direction without a path before it asks for a new one.
constexpr float kNoPathSeconds = 5.f;
// A link that falls by more than this is walked off instead of jumped, unless its area is one of
// the two jump areas.
constexpr float kDropLinkHeight = 1.f;

eng::Vector3 Horizontal(eng::Vector3 v) {
  v.y = 0.f;
  return v;
}

}  // namespace

void Role::ResetMovementForSpawn(const CharacterSpawn& spawn) {
  // One metre ahead of the spawn's facing, so the role starts out looking forward and not toward a
  // point left from before.
  m_vAIFocusPos = spawn.position + spawn.rotation * eng::Vector3(0.f, 0.f, 1.f);
  m_vLookAtPos = m_vAIFocusPos;
  // No real target equals this, so the first MoveStep counts its target as new and sends it to the
  // agent.
  m_vLastNavDestination = StaticInfo::InvalidPos;
  m_fNoPathTime = 0.f;
}

// With thirdPerson false the step also chooses a facing and turns the role to it.
void Role::Move(const eng::Vector3& target) { MoveStep(target, false); }

void Role::SetFacingWish() {
  if (m_bIsAi) {
    const eng::Vector3 toFocus = m_vAIFocusPos - LocalPosCache();
    // Standing on its own focus point gives a zero wish, which RotateHandle takes as "keep the
    // present rotation".
    m_vToWardDir = eng::SqrMagnitude(toFocus) > 1e-10f ? eng::Normalized(toFocus) : eng::Vector3(0.f);
  } else {
    m_vToWardDir = CameraView::Forward();
  }
}

void Role::MoveStep(const eng::Vector3& target, bool thirdPerson) {
  if (LoseControl()) return;
  // Kept from before this step turns the role; the jump over a link moves along it.
  m_vPreviousForward = ForwardCache();
  const eng::Vector3 position = LocalPosCache();
  const eng::Vector3 d = target - position;
  eng::Vector3 s{0.f};
  const float dt = GameManager::m_fDeltaTime;
  if (m_bIsAi) {
    eng::NavMeshAgent* agent = m_pNavMeshAgent.Get();
    // A path is requested only for a changed target, and only on one frame in five, so roles with
    // different slots spread the cost. Slot 2 asks on frames 2, 7, 12 and so on. Until then the
    // old path is followed.
    if (eng::SqrMagnitude(target - m_vLastNavDestination) >= 1e-10f &&
        GameManager::m_iTimeframeCount % 5 == m_iMoveSlot) {
      m_vLastNavDestination = target;
      SetIsStoppedNavMeshAgent(false);
      if (agent && agent->isOnNavMesh()) agent->SetDestination(target);
    }
    if (agent && agent->isOnOffMeshLink()) {
      const eng::NavLinkInfo& link = agent->currentOffMeshLinkData();
      const bool drop = link.area != kJumpLinkAreaA && link.area != kJumpLinkAreaB &&
                        link.start.y - link.end.y > kDropLinkHeight;
      // An unseen role also takes the agent's plain velocity, which spares it the jump.
      if (link.area == kWalkedLinkArea || drop || !m_bIsVisable) {
        s = agent->desiredVelocity();
      } else {
        m_bInJumpTrigger = true;
        m_pActiveCharacterControllerClock.StartFor(StaticInfo::JumpActiveCharacterControllerTime);
        agent->CompleteOffMeshLink();
        s = m_vPreviousForward;
      }
    } else if (!agent || agent->pathPending() || !agent->hasPath()) {
      // While a path is missing or pending, the role keeps its last direction instead of halting.
      s = m_vLastMoveDirection;
      if (m_fNoPathTime < kNoPathSeconds) {
        m_fNoPathTime += dt;
      }
      if (m_fNoPathTime >= kNoPathSeconds) {
        // After 5 seconds it heads straight for the target. Raising the stored destination by 0.1
        // makes it differ from an unchanged target, so the check above sends the destination again
        // on the role's next slot.
        m_vLastMoveDirection = d;
        m_fNoPathTime = 0.f;
        m_vLastNavDestination.y += 0.1f;
      }
    } else {
      s = agent->desiredVelocity();
      m_vLastMoveDirection = s;
      m_fNoPathTime = 0.f;
    }
    s.y = 0.f;
  } else {
    s = d;
  }
  if (!thirdPerson) SetFacingWish();
  // Long steps are cut to length 1 but short ones are not stretched, so a target half a metre away
  // gives half the speed.
  if (eng::SqrMagnitude(s) > 1.f) s = eng::Normalized(s);

  IRoleItem* item = ActiveRoleItem();
  if (m_pCurrentData) {
    const float acceleration = m_pInitialData ? m_pInitialData->m_fAcceleration : 0.f;
    m_pCurrentData->m_fSpeed += acceleration * dt;
    const float b = eng::Dot(s, m_vToWardDir);
    // b is 1 when moving where the role faces and -1 when backing away. With an item in hand,
    // forward and sideways both reach the 0.6 limit, b = -0.5 gives 0.5 and b = -1 gives 0.25.
    // Empty hands allow 0.65 in each direction.
    float cap = (item ? std::clamp((b + 1.5f) * 0.5f, 0.25f, 0.6f) : 0.65f) * MaxSpeed();
    if (m_bOnSlope || thirdPerson) cap *= m_fGroundSlopeDot;
    if (m_pCurrentData->m_fSpeed > cap) {
      m_pCurrentData->m_fSpeed = cap;
      // Running is decided only once the speed has passed the cap, so a role still speeding up
      // does not run. At full step length, b above 0.95 means within about 18 degrees of the
      // facing.
      m_bRun = b > 0.95f && !m_bPressA && m_bIsGrounded && m_bStaminaRecovered && !m_bIsCrouch && !m_bAim &&
               m_eChargeState == EChargeState::End && m_pRunForbidClock.IsUp() &&
               (!item || item->CurrentReloadTime() <= 0.f);
    } else {
      m_bRun = false;
    }
  }
  if (!thirdPerson) RotateHandle();
  // Comes after m_bRun is settled, since the run factor is part of the result. Only x and z are
  // set from it; the vertical part is left alone.
  const float v = CalculateSpeed();
  m_vVelocity.x = s.x * v;
  m_vVelocity.z = s.z * v;
  CalculateCharacterPos();
  FootStepSoundHandle();
}

// The factors multiply: crouching while aiming gives 0.7 * 0.7 = 0.49. They act on a copy, so
// m_fSpeed does not shrink from frame to frame.
float Role::CalculateSpeed() {
  float v = m_pCurrentData ? m_pCurrentData->m_fSpeed : 0.f;
  if (m_bIsCrouch) v *= 0.7f;
  if (m_bAim) v *= 0.7f;
  if (IRoleItem* item = ActiveRoleItem(); item && item->CurrentReloadTime() > 0.f) v *= 0.8f;
  if (m_bRun) v *= 1.3f;
  m_fLastSpeed = v;
  return v;
}

void Role::RotateHandle() {
  m_vToWardDir.y = 0.f;
  if (m_bIsClimb || eng::SqrMagnitude(m_vToWardDir) < 1e-10f || !m_pTransform) return;
  const eng::Vector3 forward = Horizontal(ForwardCache());
  const float a = eng::Angle(forward, m_vToWardDir);
  const float angleSpeed = m_pInitialData ? m_pInitialData->m_fAngleSpeed : 0.f;
  const float step = angleSpeed * GameManager::m_fDeltaTime;
  // Within one and a half steps the role snaps to the wish, because a fixed step could swing past
  // it and back. At 360 degrees a second and 0.02 seconds a step is 7.2 degrees, so it snaps below
  // 10.8.
  if (a < 1.5f * step) {
    if (IsLocalPlayer())
      m_pTransform->SetForward(m_vToWardDir);
    else
      m_pTransform->SetRotation(eng::LookRotation(m_vToWardDir));
  } else {
    // The sign of the vertical part of the cross product picks the shorter way round. Facing z and
    // wishing x gives 1, a positive turn. Exactly opposite gives 0 and also turns positive.
    const bool positive = forward.z * m_vToWardDir.x - forward.x * m_vToWardDir.z >= 0.f;
    m_pTransform->Rotate(eng::Vector3(0.f, 1.f, 0.f), positive ? step : -step, eng::Space::World);
  }
  SetLocalQuaternionCache(m_pTransform->rotation());
}

void Role::CalculateCharacterPos() {
  eng::NavMeshAgent* agent = m_pNavMeshAgent.Get();
  eng::Rigidbody* body = m_pCharacterController.Get();
  // Either the agent or the physics body moves the role, never both: each branch switches the
  // other off before it sets a velocity.
  if (!IsChoseCharacterController()) {
    CharacterControllerEnable(false);
    SetUpdatePositionNavMeshAgent(true);
    if (agent) {
      agent->SetVelocity(m_vVelocity);
      if (m_bIsVisable) UpdateMovementAnimation(agent->velocity());
      // Read back, because the agent may not take the velocity exactly as it was given.
      m_vVelocity = agent->velocity();
    }
    return;
  }
  SetUpdatePositionNavMeshAgent(false);
  CharacterControllerEnable(true);
  eng::Vector3 bodyVelocity = body ? body->velocity() : eng::Vector3(0.f);
  // The wish, the ground and the clock must all agree. Clearing m_bIsJump and m_bIsGrounded keeps
  // the same wish from pushing again on the next frame.
  if (m_bIsJump && m_bIsGrounded && m_pJumpClock.IsUp()) {
    m_pActiveCharacterControllerClock.StartFor(StaticInfo::JumpActiveCharacterControllerTime);
    m_pJumpClock.Restart();
    m_bIsJump = false;
    m_bInJumpTrigger = false;
    m_bIsGrounded = false;
    if (body && m_pCurrentData) {
      body->AddForce(eng::Vector3(0.f, m_pCurrentData->m_fJumpForce, 0.f), eng::ForceMode::VelocityChange);
      // Read again after the push; with the older value, the SetVelocity below would wipe out the
      // jump.
      bodyVelocity = body->velocity();
    }
  }
  UpdateMovementAnimation(bodyVelocity);
  // Only the horizontal part is replaced. The body keeps its own vertical speed, so falls and
  // jumps go on.
  if (body) body->SetVelocity(eng::Vector3(m_vVelocity.x, bodyVelocity.y, m_vVelocity.z));
  // The agent no longer moves the role, so it is told where the body is and can take over from
  // there.
  if (agent) agent->SetNextPosition(LocalPosCache());
}

namespace {
// The three stops act only for a living role while the match is in its Start state; otherwise they
// change nothing.
bool MayStop(const Character& c) {
  IMatch* match = IMatch::Instance();
  return !c.IsDie() && match && match->m_eMatchState == EMatchState::Start;
}
}  // namespace

void Role::StopMove() {
  if (!MayStop(*this)) return;
  if (m_pCurrentData) m_pCurrentData->m_fSpeed = 0.f;
  m_vAIDestination = LocalPosCache();
  SetIsStoppedNavMeshAgent(true);
  // Forgetting the destination lets the same target be sent again after the stop.
  m_vLastNavDestination = StaticInfo::InvalidPos;
  if (m_bIsVisable)
    if (eng::Animator* animator = m_pAnimator.Get()) {
      const float dt = GameManager::m_fDeltaTime;
      // Damped over 0.1 seconds, so one call moves the value only part of the way. The real values
      // are therefore read back below.
      animator->SetFloat(StaticInfo::MovementX, 0.f, 0.1f, dt);
      animator->SetFloat(StaticInfo::MovementZ, 0.f, 0.1f, dt);
      m_fMovementX = animator->GetFloat(StaticInfo::MovementX);
      m_fMovementZ = animator->GetFloat(StaticInfo::MovementZ);
    }
}

// Making the body kinematic keeps physics from pushing the role during the attack. The destination
// and the animator's movement values stay as they are.
void Role::StopForAttack() {
  if (!MayStop(*this)) return;
  if (m_pCurrentData) m_pCurrentData->m_fSpeed = 0.f;
  SetIsKinematicCharacterController(true);
  SetIsStoppedNavMeshAgent(true);
}

void Role::StopForInteractive() {
  if (!MayStop(*this)) return;
  if (m_pCurrentData) m_pCurrentData->m_fSpeed = 0.f;
  SetIsStoppedNavMeshAgent(true);
  if (m_bIsVisable)
    if (eng::Animator* animator = m_pAnimator.Get()) {
      // Set without damping, unlike in StopMove, so the fields can simply be zeroed along with the
      // animator.
      animator->SetFloat(StaticInfo::MovementX, 0.f);
      animator->SetFloat(StaticInfo::MovementZ, 0.f);
      m_fMovementX = m_fMovementZ = 0.f;
    }
  CharacterControllerEnable(false);
}

void Role::FootStepSoundHandle() {
  if (m_bAnimal) return;
  if (m_fCameraSqrDistance >= 100.f || !m_bIsGrounded || m_bIsCrouch) {
    // Already past the 0.35 threshold, so a role that lands or comes near while moving is heard at
    // once. Standing still sets 0 instead and waits out the first step.
    m_fFootstepSoundTime = 1.f;
    return;
  }
  if (std::fabs(m_fMovementX) <= 0.001f && std::fabs(m_fMovementZ) <= 0.001f) {
    m_fFootstepSoundTime = 0.f;
    return;
  }
  float a = std::min(std::fabs(m_fMovementZ) + std::fabs(m_fMovementX), 1.1f);
  // Very slow movement counts three times, or its steps would lie too far apart. A sum of 0.1
  // becomes 0.3, a step about every 1.2 seconds; the top value of 1.1 gives one about every 0.32.
  if (a < 0.15f) a *= 3.f;
  m_fFootstepSoundTime += a * GameManager::m_fDeltaTime;
  if (m_fFootstepSoundTime <= 0.35f) return;
  m_fFootstepSoundTime = 0.f;
  eng::AudioSource* source = m_pFootstepAudioSource.Get();
  if (!source || m_pFootStepAudioClipArray.empty()) return;
  const int n = static_cast<int>(m_pFootStepAudioClipArray.size());
  source->PlayOneShot(m_pFootStepAudioClipArray[static_cast<std::size_t>(eng::Engine::Current().random().Range(0, n))]);
}

void Role::LockHandle() {
  if (!m_bIsLock) return;
  Character* target = m_pLockCharacter.Get();
  // A lock ends when its target is gone, dead or 20 metres away, since 400 is a squared distance.
  if (!target || target->IsDie() || eng::SqrMagnitude(target->LocalPosCache() - LocalPosCache()) >= 400.f)
    SetLockCharacter(nullptr);
}

void Role::UpdateLookAtPos() {
  if (m_bIsClimb) {
    m_vLookAtPos = OffsetHeadPos() + ForwardCache();
    return;
  }
  if (!IsLocalPlayer()) {
    if (m_pDrivable.Get())
      m_vLookAtPos = m_vAIFocusPos;
    else
      m_vLookAtPos = eng::Lerp(m_vLookAtPos, m_vAIFocusPos, eng::Clamp01(3.f * GameManager::m_fDeltaTime));
    return;
  }
  const eng::Vector3& origin = CameraView::Position();
  const eng::Vector3 direction = eng::Normalized(CameraView::Forward());
  IRoleItem* item = ActiveRoleItem();
  const ItemInitial* record = item ? item->RoleItemInitial() : nullptr;
  if (record && (record->m_iRootItemType & StaticInfo::PrimaryThrowMask) != 0) {
    const int mask = StaticInfo::GroundLayerMask | StaticInfo::CharacterLayerMask | StaticInfo::HeadLayerMask |
                     StaticInfo::ObstacleLayerMask | StaticInfo::PropLayerMask;
    eng::RaycastHit hit;
    // For items of the throw mask the look point is what the camera's ray meets. Hits nearer than
    // 5 metres are passed over, and the far point below is used as for the other items.
    if (eng::Physics::Raycast(origin, direction, hit, eng::kInfiniteDistance, mask, eng::QueryTriggers::Ignore) &&
        hit.distance >= 5.f) {
      m_vLookAtPos = hit.point;
      return;
    }
  }
  m_vLookAtPos = origin + direction * 100.f;
}

void Role::UpdateAimIKWeight() {
  eng::AimIK* aim = m_pAimIK.Get();
  if (m_iSetLayerWeightFullBodyAnimator != 0) {
    SetEnabledAimIK(false);
    return;
  }
  const bool wanted = m_bStartFocusIK && !m_bRun;
  if (!m_bIsVisable) {
    // Nobody sees the change, so the weight goes to full at once instead of fading in.
    if (aim && wanted) aim->IKPositionWeight = 1.f;
    SetEnabledAimIK(wanted);
    return;
  }
  if (!aim) return;
  const float dt = GameManager::m_fDeltaTime;
  // Fades in over half a second and out over a quarter. The IK stays enabled while fading out,
  // until the weight falls below 0.01.
  aim->IKPositionWeight = std::clamp(aim->IKPositionWeight + (wanted ? 2.f * dt : -4.f * dt), 0.f, 1.f);
  SetEnabledAimIK(aim->IKPositionWeight >= 0.01f);
}

void Role::UpdateJumpAnimator() {
  if (m_bIsClimb) return;
  eng::Animator* animator = m_pAnimator.Get();
  if (m_bIsGrounded) {
    float leg = m_fMovementZ / 0.6f;
    if (IsLocalPlayer() && animator) {
      // The phase of the base layer's animation tells which leg leads. A normalized time of 2.3
      // becomes 2.74, and its fraction 0.74 lies in the second half, so the sign flips.
      const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime + 0.44f;
      if (t - std::floor(t) >= 0.5f) leg = -leg;
    }
    if (leg != m_fJumpLegValue) {
      m_fJumpLegValue = leg;
      if (animator) animator->SetFloat(StaticInfo::JumpLeg, leg);
    }
  } else if (animator) {
    const eng::Rigidbody* body = m_pCharacterController.Get();
    animator->SetFloat(StaticInfo::Jump, body ? body->velocity().y : 0.f);
  }
  SetGroundedAnimator(m_bIsGrounded);
}

void Role::AllExecute() {
  UpdateReloadTimer();
  UpdateInfoUIPosition();
  UpdateLookAtPos();
  UpdateAimIKWeight();
  if (m_bIsVisable) UpdateJumpAnimator();
  // Must run before the treasure-box check below: the player's scan clears the show flag and its
  // offers set it again, so only then does the flag tell whether the panel should stay.
  if (!LoseControl()) ScanInteraction(true);
  if (IsLocalPlayer()) {
    AutoPickUpNearestItem(true);
    if (!RoleInteraction::s_bTreasureBoxShow && RoleInteraction::s_world.hideTreasureBox)
      RoleInteraction::s_world.hideTreasureBox();
  }
  if (GameManager::m_bTimeframeCountRemainder6) ClearFrameCaches();
  if (m_pRagdollClock.ConsumeUp()) UseRagdoll(false);
}

void Role::OnlyLocalAIExecute() {
  const std::int32_t frame = GameManager::m_iTimeframeCount;
  // The slots spread these calculations over the frames, so roles with different slots do not all
  // compute at once. The movement below still runs on each call, toward the latest
  // m_vAIDestination.
  if (frame % 19 == m_iFocusPosSlot && m_pCalculateFocusPos) m_pCalculateFocusPos();
  if (frame % 10 == m_iMovePosSlot && m_pCalculateMovePos) m_pCalculateMovePos();
  // Exactly one of the three moves the role: climbing comes before a drivable, and a drivable
  // before its own feet.
  if (m_bIsClimb) {
    Climb(m_vAIDestination);
  } else if (IDrivable* drivable = Drivable()) {
    drivable->Move(m_vAIDestination);
  } else {
    Move(m_vAIDestination);
  }
  TickBehaviorOnSlot();
}

}  // namespace hw

// The character's per-frame step: death and collection, stamina, heal-or-injury ticks, the
// visibility and level-of-detail decision, and the switching of the IK solvers, spring bone and
// cloth by distance, frame rate and quality.
#include <cmath>

#include "characters/character.h"
#include "characters/drivable.h"
#include "data/character_initial.h"
#include "data/enums/buff_types.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/rig/ik.h"
#include "foundation/game_manager.h"
#include "foundation/settings/game_settings.h"

namespace hw {
namespace {

// The drivable a character sits in hides its owner (a house).
bool InHiddenDrivable(const Character& c) {
  // The handle holds a plain component, so the cast looks for the interface on it; an empty handle
  // or a component that is no IDrivable gives false.
  const auto* drivable = dynamic_cast<const IDrivable*>(c.m_pDrivable.Get());
  return drivable && drivable->OwnerIsHidden();
}

}  // namespace

void Character::OnUpdate() {
  if (IsDie()) {
    // A dog form's death is its former self's: the dog-form buff turns it back, and the former
    // character dies by this road, credited, revived and looted once.
    if (!m_pPlayingBuffHashSet.contains(BuffType::DogMagicBuff)) DriveDeath();
  } else {
    if (m_pTemporarySpeedClock.ConsumeUp()) m_fTemporarySpeed = 0.f;
    StaminaHandle();
    if (m_bIsAi)
      OnlyLocalAIExecute();
    else
      OnlyLocalPlayerExecute();
    AllExecute();
    // Visibility is worked out only on frames when the shared counter equals this character's
    // slot. Between them the IK and spring bone steps below work with the flag and camera distance
    // of the last such frame.
    if (m_iVisibleSlot == GameManager::m_iTimeframeCountRemainder7) UpdateVisibility();
    GrounderIKHandle();
    FullBodyBipedIKHandle();
    UpdateGroundState();
    if (m_iHealOrInjuryCout > 0 && m_pHealOrInjuryClock.ConsumeUp()) OnHealOrInjury();
    SpringBoneHandle();
  }
  // A pending ragdoll hit lands once its delay has passed, alive or dead.
  if (m_eRagdollHitKind != RagdollHitKind::None && m_pRagdollHitClock.ConsumeUp()) {
    if (m_eRagdollHitKind == RagdollHitKind::WholeBody)
      ApplyWholeBodyHit();
    else if (m_eRagdollHitKind == RagdollHitKind::Muscle)
      ApplyMuscleHit();
  }
}

// Looks up the receiver of the struck bone and passes it the stored force and point. The pending
// kind and force are cleared even when no bone matches, so such a hit is dropped, not retried.
void Character::ApplyMuscleHit() {
  for (const auto& [bone, receiver] : m_pMuscleHitReceiverDict)
    if (bone == m_pMuscleHitTarget && bone) {
      if (eng::MuscleHitReceiver* r = receiver.Get()) r->Hit(1.f, m_vMuscleHitForce, m_vMuscleHitPoint);
      break;
    }
  m_eRagdollHitKind = RagdollHitKind::None;
  m_vMuscleHitForce = eng::vec3::zero;
}

void Character::ApplyWholeBodyHit() {
  if (eng::MuscleHitReceiver* r = m_pFirstMuscle.hitReceiver.Get()) r->Hit(10.f, m_vWholeBodyHitForce, eng::vec3::zero);
}

// One call takes at most one step: an Active body is set inactive, but only in a match, and an
// Inactive one is collected once the game time reaches m_fDestoryTime.
void Character::DriveDeath() {
  if (m_eCollectState == ECollectState::Inactive) {
    if (m_fDestoryTime <= GameManager::m_fTime) Collect();
  } else if (m_eCollectState == ECollectState::Active && InMatch()) {
    SetToInactive();
  }
}

void Character::StaminaHandle() {
  if (!m_pCurrentData) return;
  CharacterData& d = *m_pCurrentData;
  // Stamina neither drains nor refills until both the attack-end and the run-forbid clocks are up.
  if (m_pAttackEndClock.IsUp() && m_pRunForbidClock.IsUp()) {
    const float dt = GameManager::m_fDeltaTime;
    // Per second, running costs 0.25 and not running gives back 4, or 8 after stamina has hit
    // zero. With a maximum of 10, an emptied character is full again after 10 / 8 = 1.25 seconds
    // without running.
    d.m_fStamina += m_bRun ? dt * -0.25f : dt * 4.f * (m_bStaminaRecovered ? 1.f : 2.f);
  }
  const float max = MaxStamina();
  // The flag changes only at the two ends: emptying clears it and a full refill sets it, so the
  // doubled rate lasts all the way up to the maximum.
  if (d.m_fStamina >= max) {
    d.m_fStamina = max;
    m_bStaminaRecovered = true;
  } else if (d.m_fStamina <= 0.f) {
    d.m_fStamina = 0.f;
    m_bStaminaRecovered = false;
  }
  if (IsLocalPlayer() && d.m_fStamina != max && CharacterServices::s_ui.staminaToast && max > 0.f)
    CharacterServices::s_ui.staminaToast(3.f, d.m_fStamina / max);
}

// A positive amount heals and a negative one injures. The first tick comes after one interval, and
// a new call replaces the running series: interval 1, count 3, amount -5 takes 5 health at about
// 1, 2 and 3 seconds.
void Character::StartHealOrInjury(float interval, std::int32_t count, float amount) {
  m_iHealOrInjuryCout = count;
  m_fHealOrInjury = amount;
  m_pHealOrInjuryClock.StartFor(interval);
}

void Character::OnHealOrInjury() {
  --m_iHealOrInjuryCout;
  if (m_pCurrentData) m_pCurrentData->SetHealth(m_pCurrentData->Health() + m_fHealOrInjury);
  HealthClamp();
  if (IsLocalPlayer() && CharacterServices::s_ui.refreshInfoHealth) CharacterServices::s_ui.refreshInfoHealth();
  if (m_iHealOrInjuryCout > 0) m_pHealOrInjuryClock.Restart();
}

// Stops only a series that injures; a positive amount is healing and runs on.
void Character::StopBleeding() {
  if (m_fHealOrInjury > 0.f) return;
  m_pHealOrInjuryClock.Stop();
  m_iHealOrInjuryCout = 0;
  m_fHealOrInjury = 0.f;
}

void Character::UpdateVisibility() {
  if (IsLocalPlayer()) {
    m_bIsVisable = true;
    return;
  }
  const eng::Vector3& camera = CameraView::Position();
  const eng::Vector3 hip = OffsetHipPos();
  // Stored before the hold check below, so the distance limits of the other steps stay current
  // even while the visibility decision is held.
  m_fCameraSqrDistance = eng::SqrDistance(camera, hip);
  // Optimize(true) restarts this clock, so a living character just shown keeps its state until the
  // hold ends, without flickering at a boundary.
  if (!m_pVisibleHoldClock.IsUp()) return;
  const auto hide = [this] {
    m_bIsVisable = false;
    Optimize(false);
    SetActiveModelLod(false);
  };
  if (m_eStealthState == StealthState::Disappear) {
    hide();
    return;
  }
  if (m_pDrivable && InHiddenDrivable(*this)) {
    m_bIsVisable = false;
    return;
  }
  // The distance is squared: 200 is about 14.1 units. Anything nearer skips the view angle, ground
  // and far model tests.
  if (m_fCameraSqrDistance >= 200.f) {
    const eng::Vector3 toHip = hip - camera;
    const eng::Vector3& forward = CameraView::Forward();
    const float lengths = eng::Magnitude(forward) * eng::Magnitude(toHip);
    float angle = 0.f;
    // A zero length would divide by zero, so the angle then stays 0 and counts as in view. The
    // clamp keeps rounding errors out of acos, which gives NaN beyond 1.
    if (lengths >= 1e-15f)
      angle = std::acos(eng::Clamp(eng::Dot(forward, toHip) / lengths, -1.f, 1.f)) * eng::kRad2Deg;
    if (angle > StaticInfo::FOV) {
      hide();
      return;
    }
    if (eng::Physics::Linecast(camera, OffsetHeadPos(), StaticInfo::GroundLayerMask, eng::QueryTriggers::Ignore)) {
      hide();
      return;
    }
    // Beyond this distance a living character is drawn by its far model, yet its visible flag is
    // false, which also keeps the IK steps off. Without a far model it falls through and is shown
    // in full.
    if (m_fCameraSqrDistance > StaticInfo::FarLODSqrDistance && m_pModelLod) {
      m_bIsVisable = false;
      if (IsDie()) {
        SetEnabledSkinnedMeshRenderer(true);
        SetActiveModelLod(false);
      } else {
        Optimize(false);
        SetActiveModelLod(true);
      }
      return;
    }
  }
  m_bIsVisable = true;
  if (IsDie())
    SetEnabledSkinnedMeshRenderer(true);
  else
    Optimize(true);
  SetActiveModelLod(false);
}

void Character::Optimize(bool visible) {
  if (visible)
    m_pVisibleHoldClock.Restart();
  else
    UseRagdoll(false);
  SetEnabledSkinnedMeshRenderer(visible);
}

// Switching off while the puppet is between states leaves its mode and m_bRagdollActive alone and
// sets the clock to 2 seconds instead.
void Character::UseRagdoll(bool on) {
  SetActivePuppetGO(on);
  eng::Puppet* puppet = m_pPuppet.Get();
  if (on) {
    m_pRagdollClock.StartFor(3.f);
    if (puppet) puppet->mode = eng::PuppetMode::Active;
  } else if (puppet && puppet->isSwitchingState()) {
    m_pRagdollClock.StartFor(2.f);
  } else {
    m_bRagdollActive = false;
    if (puppet) puppet->mode = eng::PuppetMode::Disabled;
  }
}

void Character::GrounderIKHandle() {
  const IMatch* match = IMatch::Instance();
  const bool near = m_bIsVisable && match && match->m_fFPS > 27.f && m_fCameraSqrDistance < 400.f;
  const bool working = (near || IsLocalPlayer()) && !m_pDrivable;
  eng::GrounderIK* grounder = m_pGrounderIK.Get();
  const float dt = GameManager::m_fDeltaTime;
  if (working && m_bOnSlope) {
    if (!m_bEnabledGrounderIK) {
      // Starting from zero lets the weight blend in: at 15 per second and a frame of 0.02 seconds
      // it goes 0.3, 0.6, 0.9, 1.
      if (grounder) grounder->weight = 0.f;
      SetEnabledGrounderIK(true);
    }
    // Restarted on every sloped frame, so FullBodyBipedIKHandle turns the full body solver off
    // only once the clock has run out after the last of them.
    m_pEnableFullBodyBipedIKClock.Restart();
    SetEnabledFullBodyBipedIK(true);
    if (grounder) grounder->weight = eng::Clamp(grounder->weight + dt * 15.f, 0.f, 1.f);
  } else if (working && grounder && grounder->weight >= 0.05f) {
    grounder->weight -= dt * 15.f;
  } else {
    SetEnabledGrounderIK(false);
  }
}

void Character::FullBodyBipedIKHandle() {
  if (m_pEnableFullBodyBipedIKClock.ConsumeUp()) SetEnabledFullBodyBipedIK(false);
}

void Character::SpringBoneHandle() {
  if (!m_bHasSpringBone || !m_bEnabledSkinnedMeshRenderer) return;
  SetEnabledSpringBone(m_fCameraSqrDistance < 100.f && GameSettings::QualityLevel >= 0);
}

void Character::ClothHandle() {
  if (!m_bHasCloth || !m_bEnabledSkinnedMeshRenderer) return;
  SetEnabledCloth(m_fCameraSqrDistance < 100.f && GameSettings::QualityLevel >= 0);
}

void Character::ReceiverAnimIK() {
  // 1600 is a squared distance, so the head follows the look-at point only within 40 units.
  if (IsDie() || !m_bIsVisable || m_fCameraSqrDistance >= 1600.f) return;
  if (eng::Animator* animator = m_pAnimator.Get()) {
    animator->SetLookAtPosition(m_vLookAtPos);
    animator->SetLookAtWeight(1.f);
  }
}

}  // namespace hw

// The jet, the flight and the propulsion.
#include "combat/magic/movement_magic.h"

#include "characters/character.h"
#include "data/character_initial.h"
#include "engine/anim/animator.h"
#include "engine/core/string_hash.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/rig/ik.h"

namespace hw {
namespace {

// Moves the caster's body through its rigidbody while an effect follows the caster. Launch picks
// the body, hands it to physics and applies the one-time push and lift; each OnUpdate then asks
// StepGoesOn before it touches the caster. The body is kept in m_pBody from the cast, and OnPush
// undoes the lift on that same body.
constexpr std::int32_t kJumpHash = eng::StringToHash("Jump");

eng::Rigidbody* BodyOf(Character* body) { return body ? body->m_pCharacterController.Get() : nullptr; }

void SetClamp(Character* caster, float weight) {
  if (eng::AimIK* aim = caster ? caster->m_pAimIK.Get() : nullptr) aim->clampWeight = weight;
}

}  // namespace

// Returns 0 when there is no table data, which the callers answer with their fixed massless force.
float MovementMagicUnit::MassOf(const Character& body) {
  return body.m_pInitialData ? body.m_pInitialData->m_fMass : 0.f;
}

Character* MovementMagicUnit::Launch(const MagicCastArgs& args, const char* kind, float physicsSeconds,
                                     float perKilogram, float massless, bool lift) {
  Character* caster = args.caster;
  Begin(args, kind, caster ? caster->OffsetHipPos() : args.position);
  Character* body = caster ? caster->GetDrivableOrSelf() : nullptr;
  m_pBody = body;
  // Cleared before the early return, so a cast without a body leaves OnPush nothing to undo.
  m_bLifted = false;
  if (!body) return nullptr;
  body->m_pActiveCharacterControllerClock.StartFor(physicsSeconds);
  body->CharacterControllerEnable(true);
  if (perKilogram > 0.f)
    if (eng::Rigidbody* rb = BodyOf(body)) {
      const float mass = MassOf(*body);
      // The jet's 76.923 per unit of mass gives a body of mass 65 about 5000, the same force as
      // its massless value.
      rb->AddForce(eng::vec3::up * (mass == 0.f ? massless : mass * perKilogram));
    }
  if (lift) {
    if (eng::Rigidbody* rb = BodyOf(body)) rb->SetUseGravity(false);
    SetClamp(caster, kCastClamp);
    m_bLifted = true;
  }
  return body;
}

// True guarantees that m_pShooter resolves and its character is alive; the OnUpdate methods and
// FollowCaster dereference it without a test of their own.
bool MovementMagicUnit::StepGoesOn() {
  if (LifetimeOver()) return false;
  Character* caster = m_pShooter.Get();
  if (!caster) return false;
  if (caster->IsDie()) {
    Collect();
    return false;
  }
  return true;
}

void MovementMagicUnit::FollowCaster(float back, const eng::Vector3& facing) {
  Character* caster = m_pShooter.Get();
  transform().SetPosition(caster->OffsetHipPos() - caster->ForwardCache() * back);
  // A facing along the up axis leaves LookRotation no usable up vector, so the world's forward
  // stands in. The propulsion needs this, as it faces straight down.
  const bool upright = facing.y > 0.99f || facing.y < -0.99f;
  transform().SetRotation(eng::LookRotation(facing, upright ? eng::vec3::forward : eng::vec3::up));
}

void MovementMagicUnit::OnPush() {
  // Gravity and clamp are given back before m_pBody is reset, since the handle is the only way
  // back to the lifted body. The clamp belongs to the caster, the gravity to the body, which may
  // be its mount.
  if (m_bLifted) {
    SetClamp(m_pShooter.Get(), kRestClamp);
    if (eng::Rigidbody* rb = BodyOf(m_pBody.Get())) rb->SetUseGravity(true);
    m_bLifted = false;
  }
  m_pBody.Reset();
  AreaMagicUnit::OnPush();
}

// ---- Jet ---------------------------------------------------------------------------------------------

void Jet::OnStart() { transform().SetRotation(eng::LookRotation(eng::vec3::down, eng::vec3::forward)); }

void Jet::CastDamage(const MagicCastArgs& args) {
  Launch(args, "Jet", kPhysicsSeconds, kPerKilogram, kMassless, true);
}

void Jet::OnUpdate() {
  if (!StepGoesOn()) return;
  Character* caster = m_pShooter.Get();
  transform().SetPosition(caster->OffsetHipPos() - caster->ForwardCache() * kBehind);
}

// ---- Flight ------------------------------------------------------------------------------------------

void Flight::CastDamage(const MagicCastArgs& args) {
  Launch(args, "Flight", kPhysicsSeconds, kPerKilogram, kMassless, true);
  // The unit is reused, so the half second has to start anew with each cast.
  m_pHoverClock.Restart();
  Character* caster = args.caster;
  if (caster && !caster->m_bIsVisable) {
    if (eng::Animator* animator = caster->m_pAnimator.Get()) animator->SetFloat(kJumpHash, 1.f);
    caster->SetGroundedAnimator(false);
  }
}

void Flight::OnUpdate() {
  if (!StepGoesOn()) return;
  FollowCaster(kBehind, -m_pShooter->ForwardCache());
  // Half a second up, then it hangs where it got to.
  if (m_pHoverClock.ConsumeUp())
    if (eng::Rigidbody* rb = BodyOf(m_pBody.Get())) rb->SetVelocity(eng::vec3::zero);
}

// ---- Propulsion --------------------------------------------------------------------------------------

void Propulsion::CastDamage(const MagicCastArgs& args) {
  // A zero force per kilogram skips the push at launch, and without lift gravity and clamp stay
  // untouched; the thrust comes from OnUpdate.
  Launch(args, "Propulsion", kPhysicsSeconds, 0.f, 0.f, false);
}

void Propulsion::OnUpdate() {
  if (!StepGoesOn()) return;
  Character* caster = m_pShooter.Get();
  FollowCaster(kBehind, eng::vec3::down);
  Character* body = m_pBody.Get();
  // BodyOf gives null for a missing body, so the dereference below is reached only when the body
  // exists.
  if (eng::Rigidbody* rb = BodyOf(body)) {
    const float mass = MassOf(*body);
    // Every frame as it is, not by the frame's length.
    rb->AddForce(caster->ForwardCache() * (mass == 0.f ? kMassless : mass * kPerKilogram));
  }
}

}  // namespace hw

// How a character moves: the joystick's entry point, climbing, crouching, the choice between the
// navigation agent and the physics body, and teleports of whatever the character drives or rides.
//
// Normally the agent plans and steers and the movement steps copy its result to the node; in
// close-up, airborne or pushed motion the physics body moves the character and the agent follows.
// While the agent moves an invisible character the capsule is a trigger and the body kinematic,
// so that physics costs nothing.
#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/drivable.h"
#include "characters/world_objects.h"
#include "data/character_initial.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/string_hash.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

// A component's cached placement when it is a unit, else its node's.
void PlacementOf(eng::Component& c, eng::Vector3& position, eng::Quaternion& rotation) {
  if (auto* unit = dynamic_cast<Unit*>(&c)) {
    position = unit->LocalPosCache();
    rotation = unit->LocalQuaternionCache();
  } else {
    position = c.transform().position();
    rotation = c.transform().rotation();
  }
}

// Warps the agent and puts the node at the position.
void Teleport(eng::NavMeshAgent* agent, eng::Transform* node, const eng::Vector3& position) {
  if (agent) agent->Warp(position);
  if (node) node->SetPosition(position);
}

}  // namespace

IDrivable* Character::Drivable() const { return dynamic_cast<IDrivable*>(m_pDrivable.Get()); }

void Character::OnLocomotion(float x, float y) {
  if (IsDie()) return;
  const eng::Vector3 stick(x, 0.f, y);
  if (m_bIsClimb) {
    // The stick's forward axis climbs up.
    Climb(LocalPosCache() + LocalQuaternionCache() * eng::Vector3(x, y, 0.f));
    return;
  }
  if (IDrivable* drivable = Drivable()) {
    eng::Vector3 position{0.f};
    eng::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    PlacementOf(*m_pDrivable.Get(), position, rotation);
    drivable->Move(position + rotation * stick);
    return;
  }
  Move(LocalPosCache() + LocalQuaternionCache() * stick);
}

void Character::Climb(const eng::Vector3& target) {
  if (LoseControl()) return;
  eng::NavMeshAgent* agent = m_pNavMeshAgent.Get();
  if (m_bIsAi && eng::SqrMagnitude(target - m_vLastNavDestination) >= 1e-10f) {
    m_vLastNavDestination = target;
    SetIsStoppedNavMeshAgent(false);
    if (agent && agent->isOnNavMesh()) agent->SetDestination(target);
  }
  // Closer than a metre the climb is not normalised: it slows toward the target.
  eng::Vector3 d = target - LocalPosCache();
  if (const float sq = eng::SqrMagnitude(d); sq > 1.f) d /= std::sqrt(sq);
  float speed = 0.f;
  if (m_pCurrentData) {
    const float acceleration = m_pInitialData ? m_pInitialData->m_fAcceleration : 0.f;
    m_pCurrentData->m_fSpeed =
        std::min(m_pCurrentData->m_fSpeed + acceleration * GameManager::m_fDeltaTime, MaxSpeed() * 0.3f);
    speed = m_pCurrentData->m_fSpeed;
  }
  m_vVelocity = eng::Vector3(d.x * speed, d.y * speed, 0.f);
  if (m_bIsVisable) {
    SetUpdatePositionNavMeshAgent(false);
    SetIsTriggerCapsuleCollider(false);
    SetIsKinematicCharacterController(false);
    UpdateMovementAnimation(m_vVelocity);
    if (eng::Rigidbody* body = m_pCharacterController.Get()) body->SetVelocity(m_vVelocity);
    if (agent) agent->SetNextPosition(LocalPosCache());
  } else {
    SetIsTriggerCapsuleCollider(true);
    SetIsKinematicCharacterController(true);
    SetUpdatePositionNavMeshAgent(true);
    UpdateMovementAnimation(m_vVelocity);
    if (agent) agent->SetVelocity(m_vVelocity);
  }
}

void Character::SetCrouch(bool on) {
  if (m_bIsCrouch == on) return;
  m_bIsCrouch = on;
  const float height = m_pInitialData ? m_pInitialData->m_fHeight : 0.f;
  const float h = on ? height * 0.5f : height;
  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) agent->height = h;
  if (eng::CapsuleCollider* capsule = m_pCapsuleCollider.Get()) {
    capsule->SetHeight(h);
    capsule->SetCenter({0.f, height * (on ? 0.25f : 0.5f), 0.f});
  }
}

bool Character::IsChoseCharacterController() const {
  if ((!m_bIsGrounded && m_bIsVisable) || m_fCameraSqrDistance < 25.f || m_bIsJump || m_iId == 0 ||
      !m_pActiveCharacterControllerClock.IsUp())
    return true;
  return ActivePuppetGO();
}

void Character::CharacterControllerEnable(bool on) {
  SetIsTriggerCapsuleCollider(!on);
  SetIsKinematicCharacterController(!on);
}

bool Character::LoseInteractive() const {
  if (LoseControl()) return true;
  if (!s_activeItemFullBodyAnimation || !s_activeItemFullBodyAnimation(*this)) return false;
  const eng::Animator* animator = m_pAnimator.Get();
  constexpr std::int32_t idle = eng::StringToHash("Idle");
  return animator && animator->GetCurrentAnimatorStateInfo(3).shortNameHash != idle;
}

void Character::DrivableOrSelfSetPos(const eng::Vector3& position) {
  IDrivable* drivable = Drivable();
  if (!drivable) {
    Teleport(m_pNavMeshAgent.Get(), m_pTransform, position);
    // The node moved under the cache.
    m_iLocalPosFrameCount = kStaleFrame;
  } else if (drivable->Kind() == DrivableKind::AnimalDrivable) {
    if (auto* mount = dynamic_cast<Character*>(m_pDrivable.Get())) {
      Teleport(mount->m_pNavMeshAgent.Get(), mount->m_pTransform, position);
      mount->m_iLocalPosFrameCount = kStaleFrame;
    }
  } else if (auto* vehicle = dynamic_cast<IVehicle*>(m_pDrivable.Get())) {
    Teleport(vehicle->VehicleAgent(), vehicle->VehicleNode(), position);
  }
}

Character* Character::GetDrivableOrSelf() {
  IDrivable* drivable = Drivable();
  if (!drivable) return this;
  if (drivable->Kind() == DrivableKind::AnimalDrivable) return dynamic_cast<Character*>(m_pDrivable.Get());
  return nullptr;
}

}  // namespace hw

// The character's side of the ground rays: its record's life cycle, the position it writes on its
// ground slot, the ground state it reads back every frame, and the landing.
#include "characters/character.h"
#include "characters/ground_raycast.h"
#include "engine/nav/nav_mesh_agent.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

EntityManager* EntityWorld() {
  IMatch* match = IMatch::Instance();
  return match ? match->m_pEntityManager : nullptr;
}

}  // namespace

void Character::MakeGroundRecord() {
  EntityManager* world = EntityWorld();
  // A record made by the archetype is switched off until Init.
  m_vGroundEntity = world ? world->CreateEntity(world->GroundArchetype(m_iGroundSlot)) : Entity{};
}

void Character::SwitchGroundRecord(bool on) {
  EntityManager* world = EntityWorld();
  if (!world) return;
  // Switched on, the record starts from where the character stands now: its first ray is not
  // cast from a former life's place.
  if (on)
    if (CharacterComponent* record = world->GetCharacterComponent(m_vGroundEntity))
      record->m_vPosition = LocalPosCache();
  world->SetCharacterComponentEnabled(m_vGroundEntity, on);
}

void Character::DestroyGroundRecord() {
  if (EntityManager* world = EntityWorld(); world && world->Exists(m_vGroundEntity))
    world->DestroyEntity(m_vGroundEntity);
  m_vGroundEntity = {};
}

bool Character::GroundRecordEnabled() const {
  const EntityManager* world = EntityWorld();
  return world && world->IsCharacterComponentEnabled(m_vGroundEntity);
}

void Character::UpdateGroundState() {
  EntityManager* world = EntityWorld();
  if (!world) return;
  if (m_iGroundSlot == GameManager::m_iTimeframeCountRemainder3)
    if (CharacterComponent* record = world->GetCharacterComponent(m_vGroundEntity))
      record->m_vPosition = LocalPosCache();
  // Until its group has cast a ray for this life the record knows nothing: the state stays.
  const RayResultComponent* result = world->GetRayResult(m_vGroundEntity);
  if (!result || !world->HasRayResult(m_vGroundEntity)) return;
  if (result->m_bHit) {
    m_fGroundSlopeDot = result->m_fSlopeDot;
    m_bOnSlope = !(result->m_fSlopeDot > 0.97f);
    if (!m_bIsGrounded && m_bOnReGrounded) {
      m_bOnReGrounded = false;
      OnReGrounded();
    }
    m_bIsGrounded = true;
  } else {
    m_bOnSlope = false;
    m_fGroundSlopeDot = 1.f;
    m_bIsGrounded = false;
    m_bOnReGrounded = true;
  }
}

void Character::OnReGrounded() {
  ++m_iLandingCount;
  m_bInJumpTrigger = false;
  // Agent and body agree again after a jump or a fall.
  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) agent->Warp(LocalPosCache());
}

}  // namespace hw

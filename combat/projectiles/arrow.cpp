// The arrow's flight, its impact table and its sticking.
#include "combat/projectiles/arrow.h"

#include "characters/character.h"
#include "characters/role.h"
#include "characters/world_objects.h"
#include "combat/items/shield.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "foundation/game_manager.h"

namespace hw {

void Arrow::SetTrail(bool on) {
  if (m_bTrailEnabled == on) return;
  m_bTrailEnabled = on;
  if (eng::TrailRenderer* trail = m_pTrailRenderer.Get()) trail->SetEnabled(on);
}

void Arrow::OnNewGameObject() {
  Projectile::OnNewGameObject();
  const eng::TrailRenderer* trail = m_pTrailRenderer.Get();
  // Takes the flag from the renderer's real state, since SetTrail skips any call that matches the
  // flag.
  m_bTrailEnabled = trail && trail->enabled();
}

void Arrow::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  Projectile::Shot(shooter, start, direction);
  m_bHitsEnded = false;
  // Only the local player's arrows draw trails.
  if (shooter.IsLocalPlayer()) {
    // The arrow is moved before its trail is switched on, so that no streak is drawn from where it
    // last lay.
    transform().SetPosition(start);
    SetTrail(true);
  }
}

void Arrow::OnUpdate() {
  const float now = GameManager::m_fTime;
  if (now < m_fCollectTime && !m_bHitsEnded) {
    const eng::Vector3 old = m_vFlightPosition;
    const float dt = GameManager::m_fDeltaTime;
    m_vFlightPosition += m_vDirection * (dt * m_fSpeed);
    // The direction is not normalised again, so the growing downward part both bends the path and
    // speeds up the fall.
    m_vDirection.y -= kDrop * dt;
    transform().SetPositionAndRotation(m_vFlightPosition, eng::FromToRotation(StaticInfo::m_vForward, m_vDirection));
    // Tests the whole stretch covered in this update, so a fast arrow cannot jump over a thin
    // target.
    if (eng::Physics::Linecast(old, m_vFlightPosition, m_vRaycastHit, m_iCommonLayer)) OnImpact();
    // The impact may have put the arrow back into its pool, and then nothing more may be done with
    // it.
    if (!m_bActiveGo) return;
  }
  // A stuck arrow with a holder waits for it.
  if (now >= m_fCollectTime && !transform().parent()) {
    Collect();
    return;
  }
  if (m_vFlightPosition.y < kLostHeight) Collect();
}

void Arrow::Stick() { SinkBehind(transform(), m_vRaycastHit.point); }

// Keeps the world position while changing parent, then stops the arrow's own updates; from here on
// it moves with the node.
void Arrow::StickInto(eng::Transform& node) {
  Stick();
  transform().SetParent(&node, true);
  SetEnabled(false);
}

// The first matching mask decides. Blocks, vehicles and props end the arrow, the ground keeps it
// until its collect time, and shields and characters take it over in their own methods. Where
// nothing applies, as with a friendly block, the arrow flies on.
void Arrow::OnImpact() {
  eng::Collider* collider = m_vRaycastHit.collider();
  if (!collider) return;
  eng::GameObject& hit = collider->gameObject();
  const std::int32_t layer = hit.layer();
  const std::int32_t mask = eng::Layers::Bit(layer);
  bool ends = false;
  if (mask & StaticInfo::BulletBlockLayerMask) {
    ends = !IsFriendlyBlock(hit);
  } else if (mask & StaticInfo::ItemLayerMask) {
    HitShield(*collider);
  } else if (mask & m_iCharacterLayer) {
    HitCharacter(*collider, layer);
  } else if (mask & StaticInfo::VehicleLayerMask) {
    IVehicle* vehicle = collider->transform().root().gameObject().GetComponent<IVehicle>();
    if (vehicle) vehicle->BeHit(m_fAttack * kWorldDamageShare);
    ends = vehicle != nullptr;
  } else if (mask & StaticInfo::GroundLayerMask) {
    Stick();
    m_bHitsEnded = true;
  } else if (mask & StaticInfo::PropLayerMask) {
    DamageBuildOrProp(collider->transform().root().gameObject(), m_fAttack * kWorldDamageShare);
    ends = true;
  }
  if (ends) End();
}

bool Arrow::HitShield(eng::Collider& collider) {
  Shield* shield = collider.gameObject().GetComponentInParent<Shield>();
  Role* shooter = m_pShooter.Get();
  const Character* owner = shield ? shield->Owner() : nullptr;
  // A mate's shield, or one nobody holds, does not stop the arrow.
  if (!owner || !shooter || owner->m_eTeam == shooter->m_eTeam) return false;
  m_bHitsEnded = true;
  SetTrail(false);
  shield->Block(m_fAttack * kShieldShare, shooter);
  StickInto(shield->transform());
  shield->m_pArrowList.emplace_back(this);
  return true;
}

bool Arrow::HitCharacter(eng::Collider& collider, std::int32_t layer) {
  // No team test: an arrow hurts the shooter's mates as it hurts rivals.
  Character* target = HittableCharacter(collider);
  if (!target || !m_pShooter.Get()) return false;
  SetTrail(false);
  m_bHitsEnded = true;
  LandHit(*target, collider, layer, m_fAttack * kCharacterFactor);
  // The parent is the body part that was hit, so the arrow follows its movement, while the list
  // that records it belongs to the whole character.
  StickInto(collider.transform());
  target->m_pArrowList.emplace_back(this);
  return true;
}

// Undoes StickInto: a stuck arrow is disabled and parented, and would neither fly nor leave its
// holder at the next shot.
void Arrow::OnPush() {
  SetEnabled(true);
  SetTrail(false);
  if (transform().parent()) transform().SetParent(nullptr, true);
}

void Arrow::Reflect(eng::FieldTable& t) {
  Projectile::Reflect(t);
  t.Add("m_pTrailRenderer", &Arrow::m_pTrailRenderer);
}

}  // namespace hw

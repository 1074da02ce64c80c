// The beam's impact table and its glow.
#include "combat/projectiles/beam.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/world_objects.h"
#include "combat/items/shield.h"
#include "combat/weapons/gun_weapon.h"
#include "data/asset_path_tool.h"
#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "foundation/optimize_group.h"
#include "foundation/pool/pools.h"

namespace hw {
namespace {

// Settles what a beam does at the hit in m_vRaycastHit. OnImpact sorts the struck collider by
// layer, deals the damage and decides whether the beam ends. Characters go through HitCharacter,
// which counts the ids passed since Shot cleared the list. The glow goes through PlayImpactEffect,
// which may take a BeamImpact from the match's pool.
constexpr float kEffectSqrDistance = 2500.f;  // beyond it only the local player's beams show

// Null outside a match, without a pool for the path, or when the pool gives no unit, so callers
// must test the result.
BeamImpact* TakeBeamImpact() {
  IMatch* match = IMatch::Instance();
  static const std::string path = AssetPathTool::GetProjectilePath("BeamImpact");
  UnitPool<PoolUnitBase>* pool = match ? match->PoolOf(path) : nullptr;
  PoolUnitBase* unit = pool ? pool->Get(Beam::kImpactLifetime) : nullptr;
  auto* impact = dynamic_cast<BeamImpact*>(unit);
  // A unit of another type is of no use here and is collected at once rather than held for its
  // lifetime.
  if (unit && !impact) unit->Collect();
  return impact;
}

}  // namespace

void Beam::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  Projectile::Shot(shooter, start, direction);
  // Ids left from an earlier flight would count against this shot's limit and could end it too
  // soon.
  m_pPenetrateUnitHashSet.clear();
}

void Beam::OnImpact() {
  eng::Collider* collider = m_vRaycastHit.collider();
  if (!collider) return;
  eng::GameObject& hit = collider->gameObject();
  const std::int32_t layer = hit.layer();
  const std::int32_t mask = eng::Layers::Bit(layer);
  Role* shooter = m_pShooter.Get();
  bool ends = false;
  if (mask & StaticInfo::BulletBlockLayerMask) {
    // A friendly block neither ends the beam nor glows.
    ends = !IsFriendlyBlock(hit);
    if (ends) PlayImpactEffect(kImpactSurface);
  } else if (mask & StaticInfo::ItemLayerMask) {
    Shield* shield = hit.GetComponentInParent<Shield>();
    const Character* owner = shield ? shield->Owner() : nullptr;
    // A shield without an owner, one of the shooter's own team, or a shooter that is gone leaves
    // the beam flying without a glow.
    if (owner && shooter && owner->m_eTeam != shooter->m_eTeam) {
      shield->Block(m_fAttack, shooter);
      PlayImpactEffect(kImpactShield);
      ends = true;
    }
  } else if (mask & m_iCharacterLayer) {
    ends = HitCharacter(*collider, layer);
  } else if (mask & StaticInfo::GroundLayerMask) {
    // Through the hill, glowing where it passed.
    PlayImpactEffect(kImpactSurface);
  } else if (mask & StaticInfo::VehicleLayerMask) {
    // The vehicle is looked up on the root, since the collider may be on a child. The beam ends
    // here even when the root has none.
    if (IVehicle* vehicle = collider->transform().root().gameObject().GetComponent<IVehicle>())
      vehicle->BeHit(m_fAttack * kWorldDamageShare);
    PlayImpactEffect(kImpactSurface);
    ends = true;
  } else if (mask & StaticInfo::PropLayerMask) {
    DamageBuildOrProp(collider->transform().root().gameObject(), m_fAttack * kWorldDamageShare);
    PlayImpactEffect(kImpactSurface);
    ends = true;
  }
  if (ends) End();
}

bool Beam::HitCharacter(eng::Collider& collider, std::int32_t layer) {
  Character* target = HittableCharacter(collider);
  if (!target || !m_pShooter.Get()) return false;
  // The damage lands before the counting below, so the character that ends the beam is hurt too.
  LandHit(*target, collider, layer, m_fAttack);
  if (m_iPenetrateCount == 0) return true;
  // A character already passed was hurt again by this collider, and the beam flies on.
  if (std::find(m_pPenetrateUnitHashSet.begin(), m_pPenetrateUnitHashSet.end(), target->m_iId) !=
      m_pPenetrateUnitHashSet.end())
    return false;
  m_pPenetrateUnitHashSet.push_back(target->m_iId);
  // With m_iPenetrateCount 2 the first two characters make sizes 1 and 2 and the beam flies on;
  // the third makes 3 and ends it.
  return static_cast<std::int32_t>(m_pPenetrateUnitHashSet.size()) > m_iPenetrateCount;
}

void Beam::PlayImpactEffect(std::int32_t kind) {
  Role* shooter = m_pShooter.Get();
  // The muzzle glow is put out before the view and distance tests, so it goes out even when no
  // impact is shown.
  if (auto* gun = shooter ? dynamic_cast<GunWeapon*>(shooter->m_pAcitveItem.Get()) : nullptr)
    if (OptimizeGroup* group = gun->m_pMuzzleflashOptimizeGroup.Get(); group && !group->m_pOptimizeArray.empty())
      if (eng::ParticleSystem* glow = group->m_pOptimizeArray.back().m_pParticleSystem.Get()) {
        glow->Stop();
        glow->Clear();
      }
  float sqrDistance = 0.f;
  if (!InImpactView(m_vFlightPosition, sqrDistance)) return;
  if (sqrDistance >= kEffectSqrDistance && !(shooter && shooter->IsLocalPlayer())) return;
  BeamImpact* impact = TakeBeamImpact();
  if (!impact) return;
  impact->transform().SetPosition(m_vRaycastHit.point);
  // A shield hit is played as if seen from distance 0, whatever the camera's real distance.
  if (OptimizeGroup* group = impact->m_pOptimizeGroup.Get()) group->PlayByDistance(kind == kImpactShield ? 0.f : sqrDistance);
}

void Beam::Reflect(eng::FieldTable& t) {
  Projectile::Reflect(t);
  t.Add("m_iPenetrateCount", &Beam::m_iPenetrateCount);
}

void BeamImpact::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &BeamImpact::m_pOptimizeGroup);
}

}  // namespace hw

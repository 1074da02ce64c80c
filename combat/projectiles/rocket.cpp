// The rocket's shot, its blast on any contact and its return.
#include "combat/projectiles/rocket.h"

#include "characters/role.h"
#include "combat/projectiles/explosion.h"
#include "combat/projectiles/projectile_pools.h"
#include "data/enums/item_classes.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace hw {

void Rocket::OnNewGameObject() {
  Projectile::OnNewGameObject();
  m_bHasMeshRenderer = m_pMeshRenderer.Get() != nullptr;
  m_bHasTrailRenderer = m_pTrailRenderer.Get() != nullptr;
}

void Rocket::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  // The attack is the weapon's at the shot: by the impact the launcher may be dropped or pooled
  // and its holder dead.
  Projectile::Shot(shooter, start, direction);
  ProjectilePools::DamageUnit(*this, true);
  if (m_bHasMeshRenderer)
    if (eng::MeshRenderer* mesh = m_pMeshRenderer.Get()) mesh->SetEnabled(true);
  if (eng::ParticleSystem* particles = m_pParticleSystem.Get()) particles->Play();
}

void Rocket::OnImpact() {
  // Whatever it touched, its own shooter and a friendly block included.
  Role* shooter = m_pShooter.Get();
  if (Explosion* blast = shooter ? TakeExplosion(ExplosionPool::Explosion, kExplosionLifetime) : nullptr) {
    const eng::Vector3 point = m_vRaycastHit.point;
    blast->transform().SetPosition(point);
    blast->m_sCause = KindName();
    blast->CastDamage(*shooter, point, m_fAttack, m_fExplosionRadius, EGrade::None);
    blast->m_sCause = {};  // the pooled blast names its next cause afresh
  }
  End();
}

void Rocket::OnPush() {
  if (m_bHasMeshRenderer)
    if (eng::MeshRenderer* mesh = m_pMeshRenderer.Get()) mesh->SetEnabled(false);
  if (m_bHasTrailRenderer)
    if (eng::TrailRenderer* trail = m_pTrailRenderer.Get()) trail->Clear();
  ProjectilePools::DamageUnit(*this, false);
}

void Rocket::Reflect(eng::FieldTable& t) {
  Projectile::Reflect(t);
  t.Add("m_fExplosionRadius", &Rocket::m_fExplosionRadius);
  t.Add("m_pTrailRenderer", &Rocket::m_pTrailRenderer);
  t.Add("m_pMeshRenderer", &Rocket::m_pMeshRenderer);
  t.Add("m_pParticleSystem", &Rocket::m_pParticleSystem);
}

}  // namespace hw

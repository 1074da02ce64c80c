// The impact effect's levels.
#include "combat/projectiles/impact_effect.h"

#include "engine/core/field_table.h"
#include "engine/render/particle_system.h"

namespace hw {

// Plays a surface mark's particle systems by detail level and clears them when the unit goes back
// to its pool. The level is stored before anything plays, so level 1 is still reported by
// playedLevel though it shows nothing.
void ImpactEffect::Play(std::int32_t level) {
  playedLevel_ = level;
  if (level == 1) return;
  if (eng::ParticleSystem* debris = m_pDirtDebrisParticlesCollision.Get()) debris->Play();
  if (level == 3)
    if (eng::ParticleSystem* hole = m_pConcreteBulletHoleParticles.Get()) hole->Play();
}

void ImpactEffect::OnPush() {
  // Back to 0, so the next user of this pooled unit doesn't read the previous level.
  playedLevel_ = 0;
  if (eng::ParticleSystem* debris = m_pDirtDebrisParticlesCollision.Get()) debris->Clear();
  if (eng::ParticleSystem* hole = m_pConcreteBulletHoleParticles.Get()) hole->Clear();
}

void ImpactEffect::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_pDirtDebrisParticlesCollision", &ImpactEffect::m_pDirtDebrisParticlesCollision);
  t.Add("m_pConcreteBulletHoleParticles", &ImpactEffect::m_pConcreteBulletHoleParticles);
}

}  // namespace hw

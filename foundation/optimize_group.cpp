// The effect groups' choice of particle systems by distance.
#include "foundation/optimize_group.h"

#include "engine/core/field_table.h"
#include "engine/render/particle_system.h"

namespace hw {

// Plays the first entry whose squared threshold is above the distance, so thresholds should
// ascend. With 100, 400 and 2500, a squared distance of 150 picks 400, exactly 100 also picks 400,
// and 3000 plays nothing.
void OptimizeGroup::PlayByDistance(float sqrDistance) {
  for (const OptimizeArray& entry : m_pOptimizeArray)
    if (entry.m_fSqrDistance > sqrDistance) {
      if (eng::ParticleSystem* p = entry.m_pParticleSystem.Get()) p->Play();
      return;
    }
}

// Does not stop at the first match: with those thresholds, 150 plays both the 400 and the 2500
// entry.
void OptimizeGroup::PlayAllByDistance(float sqrDistance) {
  for (const OptimizeArray& entry : m_pOptimizeArray)
    if (entry.m_fSqrDistance > sqrDistance)
      if (eng::ParticleSystem* p = entry.m_pParticleSystem.Get()) p->Play();
}

void OptimizeGroup::ClearAll() {
  for (const OptimizeArray& entry : m_pOptimizeArray)
    if (eng::ParticleSystem* p = entry.m_pParticleSystem.Get()) p->Clear();
}

// Pairs the two reflected lists by index, unless entries exist already.
void OptimizeGroup::OnCreate() {
  if (!m_pOptimizeArray.empty()) return;
  // A threshold without its system, or the reverse, is left out.
  const std::size_t n = systems_.size() < sqrDistances_.size() ? systems_.size() : sqrDistances_.size();
  for (std::size_t i = 0; i < n; ++i) m_pOptimizeArray.push_back({systems_[i], sqrDistances_[i]});
}

void OptimizeGroup::Reflect(eng::FieldTable& t) {
  t.Add("m_pParticleSystems", &OptimizeGroup::systems_);
  t.Add("m_fSqrDistances", &OptimizeGroup::sqrDistances_);
}

}  // namespace hw

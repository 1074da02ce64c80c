#pragma once
// The mark a projectile leaves on a surface: a pooled effect of dirt debris and a bullet hole,
// played by detail level, its systems cleared when it returns to its pool.

#include <cstdint>

#include "engine/core/handle.h"
#include "foundation/pool/pooled.h"

namespace eng {
class FieldTable;
class ParticleSystem;
}  // namespace eng

namespace hw {

class ImpactEffect : public PoolUnitBase {
 public:
  // 1 plays nothing; 3 the debris and the bullet hole; any other level the debris only.
  void Play(std::int32_t level);
  void OnPush() override;
  // The level of the last Play since the effect left its pool (0: not played), for those who
  // watch the effects.
  std::int32_t playedLevel() const { return playedLevel_; }

  eng::Handle<eng::ParticleSystem> m_pDirtDebrisParticlesCollision;
  eng::Handle<eng::ParticleSystem> m_pConcreteBulletHoleParticles;

  static void Reflect(eng::FieldTable& t);

 private:
  std::int32_t playedLevel_ = 0;
};

}  // namespace hw

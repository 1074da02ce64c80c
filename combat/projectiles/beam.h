#pragma once
// The beam gun's and the beam staff's shot: it flies straight through hills, may pass a set
// number of characters, and ends on shields, blocks, vehicles and props with its own glow, which
// also puts out the firing gun's muzzle glow.

#include <cstdint>
#include <vector>

#include "combat/projectiles/projectile.h"

namespace eng {
class FieldTable;
}

namespace hw {

class OptimizeGroup;

class Beam : public Projectile {
 public:
  const char* KindName() const override { return "Beam"; }
  Beam() { m_pPenetrateUnitHashSet.reserve(8); }
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnImpact() override;
  void PlayImpactEffect(std::int32_t kind) override;

  static constexpr float kImpactLifetime = 3.f;

  std::vector<std::int32_t> m_pPenetrateUnitHashSet;
  std::int32_t m_iPenetrateCount = 0;

  static void Reflect(eng::FieldTable& t);

 private:
  // Whether the beam ends at the character.
  bool HitCharacter(eng::Collider& collider, std::int32_t layer);
};

// The beam's glow where it struck, its detail by the camera's distance.
class BeamImpact : public PoolUnitBase {
 public:
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw

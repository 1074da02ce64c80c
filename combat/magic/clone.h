#pragma once
// The clone magic's unit: copies of the caster around it, 2 m out on a ring whose angle step
// halves at each full turn, as many as the magic's limit leaves room for beside the clones of
// earlier casts still alive. Each clone counts in the caster's slot until it dies; the unit goes
// back to its pool when its last clone has, or at once when it made none.

#include <vector>

#include "combat/magic/area_magic.h"
#include "engine/core/handle.h"

namespace eng {
class FieldTable;
}  // namespace eng

namespace hw {

class Character;
class OptimizeGroup;

class Clone final : public AreaMagicUnit {
 public:
  static constexpr float kRing = 2.f, kFirstStep = 90.f;
  std::vector<eng::Handle<Character>> m_pSpawned;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  void OnPush() override;
  // The angles, in degrees about the up axis from the caster's forward, of the first `count`
  // clones of a cast.
  static std::vector<float> RingAngles(int count);
  static void Reflect(eng::FieldTable& t);
};


}  // namespace hw

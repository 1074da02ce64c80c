#pragma once
// A portal pair: two units, one ahead of the caster and one where it aimed. On its frame slot
// (one in six frames) each portal carries the nearest mate of the caster's team standing within
// reach to its pair, and the mate's exit-drivable clock keeps it from being carried back for 2 s.
// A pair lives until its caster casts the next one or dies.

#include <cstdint>

#include "combat/magic/placed_magic.h"
#include "engine/core/handle.h"

namespace hw {

class Portal final : public SlotMagicUnit {
 public:
  static constexpr float kSqrReach = 3.f, kCacheAge = 0.5f;
  eng::Handle<Portal> m_pPairPortal;
  std::int32_t m_iTeleportSlot = 0;

  void OnNewGameObject() override;
  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  void OnPush() override;
};


}  // namespace hw

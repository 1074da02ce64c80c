#pragma once
// The base of the pooled units a magic places in the world (portals, guards, landmines, areas):
// started through the cast interface, filed under the caster's team and the slot's magic in the
// match's registry of live magic units and in the slot's own unit list, and out of both as soon
// as it returns to its pool.

#include <functional>
#include <memory>
#include <vector>

#include "characters/magic_cast.h"
#include "data/enums/magics.h"
#include "engine/core/handle.h"
#include "foundation/pool/pooled.h"
#include "foundation/team.h"

namespace hw {

class Magic;

class MagicUnitBase : public PoolUnitBase, public IMagicUnit {
 public:
  // Files the unit under the caster and slot of the cast.
  void CastDamage(const MagicCastArgs& args) override;
  void OnPush() override;

  // The match's registry list of a team's live units of a magic (the match binds it); none:
  // nothing is filed.
  static inline std::function<std::vector<eng::Handle<Unit>>*(ETeam, EMagicType)> s_registryList;

  eng::Handle<Character> m_pCaster;
  std::shared_ptr<Magic> m_pMagic;

 private:
  ETeam m_eFiledTeam = ETeam::None;
  EMagicType m_eFiledMagic = EMagicType::None;
};

}  // namespace hw

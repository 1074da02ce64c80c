#pragma once
// One side of a large-map battle as the game manager would carry it into a combat: the team, its
// two ids, its two troop lists, a strength factor, a count, its leader and its town. Declared for
// the combat sides; no part of the game fills or reads it yet.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/enums/character_types.h"
#include "foundation/team.h"

namespace hw {

class CharacterPersist;
class TownPersist;

struct BattleSideData {
  ETeam m_eTeam = ETeam::None;
  std::int32_t m_iId = 0;
  std::int32_t m_iSecondId = 0;
  std::vector<ECharacterType> m_pTroopTypeList;
  std::vector<ECharacterType> m_pSecondTroopTypeList;
  float m_fFactor = 1.f;
  std::int32_t m_iCount = 0;
  std::shared_ptr<CharacterPersist> m_pLeaderPersist;
  std::shared_ptr<TownPersist> m_pTownPersist;
};

}  // namespace hw

#pragma once
// One character's tally in the running match, kept by the game manager per character id: the
// kills the hits credit and the local player's kill streak.

#include <cstdint>
#include <string>

#include "foundation/team.h"

namespace hw {

struct MatchSettleData {
  std::int32_t m_iId = 0;
  ETeam m_eTeam = ETeam::None;  // its team when the record was made
  std::string m_sName;          // the name its info label shows
  std::int32_t m_iKillCount = 0;
  std::int32_t m_iRivalKillCount = 0;  // victims of another team
  std::int32_t m_iHeadShotCount = 0;   // kills by a head hit
  std::int32_t m_iMeleeKillCount = 0;  // kills with a melee weapon in hand
  std::int32_t m_iKillStreak = 0;      // back to 0 when the local player dies
};

}  // namespace hw

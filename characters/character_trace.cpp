/*
 * Joins a character's type name, id and team into one trace label; a team other than TeamA or
 * TeamB prints as None.
 */
#include "characters/character_trace.h"

#include "characters/character.h"
#include "data/enums/character_types.h"
#include "foundation/enum_traits.h"

namespace hw {

std::string TraceWho(const Character& c) {
  std::string who(EnumName(c.m_eCharacterType));
  who += '#';
  who += std::to_string(c.m_iId);
  who += '/';
  who += c.m_eTeam == ETeam::TeamA ? "TeamA" : c.m_eTeam == ETeam::TeamB ? "TeamB" : "None";
  return who;
}

}  // namespace hw

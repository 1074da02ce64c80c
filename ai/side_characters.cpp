// The side walk over the match's character lists.
#include "ai/side_characters.h"

#include "characters/character.h"
#include "characters/character_services.h"
#include "engine/core/game_object.h"

namespace hw {

void ForEachSideCharacter(const Character& role, bool mate, VisitorRef<Character> visit) {
  IMatch* match = IMatch::Instance();
  if (!match) return;
  for (std::size_t t = 0; t < match->m_pAllCharacterDict.size(); ++t) {
    // The index in the outer list is the team number. For a role of team 1 looking for rivals, t =
    // 1 is skipped and all other teams are walked.
    if ((t == static_cast<std::size_t>(role.m_eTeam)) != mate) continue;
    for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[t]) {
      Character* c = h.Get();
      if (!c || c == &role || c->IsDie() || !c->gameObject().activeInHierarchy()) continue;
      if (match->IsInvisibleTo(role.m_eTeam, *c)) continue;
      // The visitor runs inside the loop over the match's own list, so it must not add or remove
      // characters there.
      visit(*c);
    }
  }
}

}  // namespace hw

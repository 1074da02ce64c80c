// The side walk over the match's characters and the nearest / farthest choice the members share.
#include "ai/actions/action_world.h"

#include "characters/character.h"
#include "characters/character_services.h"
#include "engine/core/game_object.h"
#include "foundation/unit.h"

namespace hw {

// The visitor runs inside the loop over the match's own lists, so it must not add or remove
// characters.
void ForEachSideCharacter(const Character& role, bool mate, VisitorRef<Character> visit) {
  IMatch* match = IMatch::Instance();
  if (!match) return;
  for (std::size_t t = 0; t < match->m_pAllCharacterDict.size(); ++t) {
    // The list index is the team number: for a role of team 1, mates come from list 1 and rivals
    // from every other list.
    if ((t == static_cast<std::size_t>(role.m_eTeam)) != mate) continue;
    for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[t]) {
      Character* c = h.Get();
      if (!c || c == &role || c->IsDie() || !c->gameObject().activeInHierarchy()) continue;
      if (match->IsInvisibleTo(role.m_eTeam, *c)) continue;
      visit(*c);
    }
  }
}

void BestUnit::operator()(Unit& candidate) {
  if (&candidate == skip_) return;
  const eng::Vector3& at = quiet_ ? candidate.m_vLocalPosCache : candidate.LocalPosCache();
  const float d = eng::SqrDistance(at, from_);
  // The test on `best` admits the first candidate, since bestSqr_ starts at 0 and nothing could be
  // nearer than that.
  if (!best || (farthest_ ? d > bestSqr_ : d < bestSqr_)) {
    best = &candidate;
    bestSqr_ = d;
  }
}

}  // namespace hw

/*
 * Gives move points access to the running match's claimed and free points, looking the match up at
 * each call and doing nothing without one.
 */
#include "match/match_movers.h"

#include <algorithm>

#include "match/match.h"
#include "world/move_objects.h"

namespace hw {

void BindMoveObjectWorld() {
  MovePointWorld w;
  w.pointOf = [](ECharacterType type) -> Unit* {
    Match* match = Match::Instance();
    if (!match) return nullptr;
    const auto it = match->m_pAllMovePointDict.find(type);
    return it == match->m_pAllMovePointDict.end() ? nullptr : it->second.Get();
  };
  w.claim = [](ECharacterType type, Unit& point) {
    // A later claim for the same character type replaces the earlier point.
    if (Match* match = Match::Instance()) match->m_pAllMovePointDict[type] = eng::Handle<Unit>(&point);
  };
  w.addFree = [](Unit& point) {
    Match* match = Match::Instance();
    if (!match) return;
    const eng::Handle<Unit> h(&point);
    auto& list = match->m_pNotUsedMovePointList;
    // Adding a point twice leaves one entry.
    if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
  };
  MovePoint::s_world = std::move(w);
}

}  // namespace hw

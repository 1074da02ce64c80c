#pragma once
// The nearest-candidate search the AI's searches share: the strictly nearer (farther) candidate
// replaces the best, so the first of equals in list order wins. Targets that move are read by their
// per-frame position, those that stand still by their stored one.

#include "engine/core/handle.h"
#include "foundation/unit.h"

namespace hw {

enum class Placement { Moving, Standing };

inline const eng::Vector3& PositionOf(Unit& unit, Placement placement) {
  return placement == Placement::Moving ? unit.LocalPosCache() : unit.m_vLocalPosCache;
}

// The nearest (or farthest) live candidate of a list of handles that `keep` accepts; none when
// there is none.
template <class List, class Keep>
auto* BestOf(const List& candidates, const eng::Vector3& from, Placement placement, bool farthest, Keep&& keep) {
  decltype(candidates.begin()->Get()) best = nullptr;
  float bestSqr = 0.f;
  for (const auto& h : candidates) {
    auto* candidate = h.Get();
    if (!candidate || !keep(*candidate)) continue;
    const float d = eng::SqrDistance(from, PositionOf(*candidate, placement));
    if (!best || (farthest ? d > bestSqr : d < bestSqr)) best = candidate, bestSqr = d;
  }
  return best;
}

template <class List, class Keep>
auto* NearestOf(const List& candidates, const eng::Vector3& from, Placement placement, Keep&& keep) {
  return BestOf(candidates, from, placement, false, keep);
}

template <class List>
auto* NearestOf(const List& candidates, const eng::Vector3& from, Placement placement) {
  return NearestOf(candidates, from, placement, [](const auto&) { return true; });
}

}  // namespace hw

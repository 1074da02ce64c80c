#pragma once
// The nearest-candidate search the conditionals share: the strictly nearer candidate replaces
// the best, so the first of equals in list order wins. Targets that move are read by their
// per-frame position, those that stand still by their stored one.

#include "engine/core/handle.h"
#include "foundation/unit.h"

namespace hw {

enum class Placement { Moving, Standing };

inline const eng::Vector3& PositionOf(Unit& unit, Placement placement) {
  return placement == Placement::Moving ? unit.LocalPosCache() : unit.m_vLocalPosCache;
}

// The nearest live candidate of a list of handles that `keep` accepts; none when there is none.
template <class List, class Keep>
auto* NearestOf(const List& candidates, const eng::Vector3& from, Placement placement, Keep&& keep) {
  decltype(candidates.begin()->Get()) best = nullptr;
  float bestSqr = 0.f;
  for (const auto& h : candidates) {
    auto* candidate = h.Get();
    if (!candidate || !keep(*candidate)) continue;
    const float d = eng::SqrDistance(from, PositionOf(*candidate, placement));
    if (!best || d < bestSqr) best = candidate, bestSqr = d;
  }
  return best;
}

template <class List>
auto* NearestOf(const List& candidates, const eng::Vector3& from, Placement placement) {
  return NearestOf(candidates, from, placement, [](const auto&) { return true; });
}

}  // namespace hw

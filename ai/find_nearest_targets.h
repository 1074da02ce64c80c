#pragma once
// The troops' nearest-target search: for every troop, the nearest of the targets, found on the
// engine's workers (positions copied from the transforms, then the nearest-point search) and
// refreshed on a repeating timer. Troops and targets join and leave between searches.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/clock.h"

namespace eng {
class FieldTable;
class GameObject;
class Transform;
}  // namespace eng

namespace hw {

class FindNearestTargets : public eng::Component {
 public:
  static constexpr std::size_t kInitialCapacity = 32;
  float m_fSearchInterval = 0.5f;  // seconds of game time between searches

  // Joining and leaving take effect at the next search; a removal wins over an addition made
  // before the same search. Objects that are gone drop out by themselves.
  void AddTroop(eng::GameObject* troop);
  void RemoveTroop(eng::GameObject* troop);
  void AddTarget(eng::GameObject* target);
  void RemoveTarget(eng::GameObject* target);

  // The nearest target of the troop at the last search; none before one, for an object that is
  // no troop, or when the target is gone since.
  eng::GameObject* NearestTargetOf(const eng::GameObject* troop) const;
  // Applies the pending changes and searches now; the results are complete when it returns.
  void Search();
  std::size_t troopCount() const { return m_pTroops.size(); }
  std::size_t targetCount() const { return m_pTargets.size(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);

 private:
  using Members = std::vector<eng::Handle<eng::GameObject>>;
  static void Apply(Members& members, Members& toAdd, Members& toRemove, std::vector<const eng::Transform*>& access);

  Members m_pTroops, m_pTargets;
  Members m_pTroopsToAdd, m_pTroopsToRemove, m_pTargetsToAdd, m_pTargetsToRemove;
  std::vector<const eng::Transform*> m_pTroopAccess, m_pTargetAccess;  // during a search: the members' transforms
  std::vector<eng::Vector3> m_pTroopPositions, m_pTargetPositions;
  std::vector<std::int32_t> m_pNearestIndices;  // per troop, an index into m_pTargets or -1
  Clock m_pSearchClock;
};

}  // namespace hw

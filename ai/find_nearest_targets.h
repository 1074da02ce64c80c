#pragma once
// The two nearest-target searches. GetNearestCharacter finds its role's nearest mate or rival and
// hands it to later tasks of its tree. FindNearestTargets finds, every 0.4 s of game time, the
// nearest target of each troop on the engine's workers (positions copied from the transforms,
// then the nearest-point search); the scene fills its four request lists, which are applied at
// the next search step.

#include <cstdint>
#include <vector>

#include "ai/conditionals/base_conditional.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace eng::bt {
class ParamTable;
}

namespace hw {

class GetNearestCharacter : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  // Stores the match's nearest character of the side (the role's caches apply); success when
  // there is one. A failed tick stores none.
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override;

  eng::Handle<Character> m_pOtherCharacter;
  bool m_bMate = false;
};

class FindNearestTargets : public eng::Component {
 public:
  static constexpr float searchInterval = 0.4f;  // seconds of game time
  static constexpr std::size_t kInitialCapacity = 32;

  // Pending requests, applied and emptied at the next search step (removals before additions).
  // An entry that is none is ignored. A member is named by the object its transform belongs to.
  using TransformList = std::vector<eng::Handle<eng::GameObject>>;
  TransformList troopsToAdd, troopsToRemove, targetsToAdd, targetsToRemove;

  // The search step: applies the requests and searches; every job is complete when it returns,
  // so the results are there before anyone reads them. With no troops or no targets nothing is
  // searched and the last results stay.
  void ScheduleSearch();
  // The batch of the nearest-point search: max(1, troops ÷ processors ÷ 4), whole divisions.
  static int BatchSize(int troops, int processors);

  // The nearest target of the troop at the last search; none before one, for an object that is
  // no troop, or when the target is gone since.
  eng::GameObject* NearestTargetOf(const eng::GameObject* troop) const;
  const TransformList& troopTransforms() const { return m_pTroopTransforms; }
  const TransformList& targetTransforms() const { return m_pTargetTransforms; }
  const std::vector<std::int32_t>& nearestTargetIndices() const { return m_pNearestTargetIndices; }
  // Game time of the next search step; meaningful while enabled.
  float nextSearchTime() const { return m_fNextSearchTime; }
  bool active() const { return m_bRepeating; }

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  // Drops members whose object is gone, then the round's removals, then its additions.
  static void Apply(TransformList& members, TransformList& toAdd, TransformList& toRemove);
  static void RemoveFromBack(TransformList& members, std::size_t at);

  TransformList m_pTroopTransforms, m_pTargetTransforms;
  std::vector<const eng::Transform*> m_pTroopAccess, m_pTargetAccess;  // during a step only
  std::vector<eng::Vector3> m_pTroopPositions, m_pTargetPositions;
  std::vector<std::int32_t> m_pNearestTargetIndices;  // per troop, an index into the targets or -1
  float m_fNextSearchTime = 0.f;
  bool m_bRepeating = false;
};

}  // namespace hw

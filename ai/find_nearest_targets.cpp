#include "ai/find_nearest_targets.h"

#include <algorithm>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "foundation/point_jobs.h"

namespace hw {
namespace {

void Queue(std::vector<eng::Handle<eng::GameObject>>& list, eng::GameObject* o) {
  if (o) list.emplace_back(o);
}

bool Holds(const std::vector<eng::Handle<eng::GameObject>>& list, const eng::Handle<eng::GameObject>& h) {
  return std::find(list.begin(), list.end(), h) != list.end();
}

template <class T>
void Dispose(std::vector<T>& v) {
  v.clear();
  v.shrink_to_fit();
}

}  // namespace

void FindNearestTargets::AddTroop(eng::GameObject* troop) { Queue(m_pTroopsToAdd, troop); }
void FindNearestTargets::RemoveTroop(eng::GameObject* troop) { Queue(m_pTroopsToRemove, troop); }
void FindNearestTargets::AddTarget(eng::GameObject* target) { Queue(m_pTargetsToAdd, target); }
void FindNearestTargets::RemoveTarget(eng::GameObject* target) { Queue(m_pTargetsToRemove, target); }

eng::GameObject* FindNearestTargets::NearestTargetOf(const eng::GameObject* troop) const {
  if (!troop) return nullptr;
  for (std::size_t i = 0; i < m_pTroops.size() && i < m_pNearestIndices.size(); ++i) {
    if (m_pTroops[i].Get() != troop) continue;
    const std::int32_t target = m_pNearestIndices[i];
    return target >= 0 && static_cast<std::size_t>(target) < m_pTargets.size()
               ? m_pTargets[static_cast<std::size_t>(target)].Get()
               : nullptr;
  }
  return nullptr;
}

void FindNearestTargets::Apply(Members& members, Members& toAdd, Members& toRemove,
                               std::vector<const eng::Transform*>& access) {
  for (const auto& h : toAdd)
    if (h && !Holds(members, h)) members.push_back(h);
  std::erase_if(members, [&](const eng::Handle<eng::GameObject>& h) { return !h || Holds(toRemove, h); });
  toAdd.clear();
  toRemove.clear();
  access.clear();
  for (const auto& h : members) access.push_back(&h->transform());
}

void FindNearestTargets::Search() {
  Apply(m_pTroops, m_pTroopsToAdd, m_pTroopsToRemove, m_pTroopAccess);
  Apply(m_pTargets, m_pTargetsToAdd, m_pTargetsToRemove, m_pTargetAccess);
  m_pTroopPositions.resize(m_pTroopAccess.size());
  m_pTargetPositions.resize(m_pTargetAccess.size());
  m_pNearestIndices.resize(m_pTroopAccess.size());
  TransformPositionJob{m_pTroopAccess, m_pTroopPositions}.Run();
  TransformPositionJob{m_pTargetAccess, m_pTargetPositions}.Run();
  NearestPointJob{m_pTroopPositions, m_pTargetPositions, m_pNearestIndices}.Run();
  // The transforms are read within this call only; no raw pointer outlives the frame.
  m_pTroopAccess.clear();
  m_pTargetAccess.clear();
}

void FindNearestTargets::OnEnable() {
  for (auto* access : {&m_pTroopAccess, &m_pTargetAccess}) access->reserve(kInitialCapacity);
  for (auto* positions : {&m_pTroopPositions, &m_pTargetPositions}) positions->reserve(kInitialCapacity);
  m_pNearestIndices.reserve(kInitialCapacity);
  m_pSearchClock.StartFor(0.f);  // the first search in the first frame
}

void FindNearestTargets::OnDisable() {
  // Every search completes within its call, so nothing is pending here.
  Dispose(m_pTroopAccess);
  Dispose(m_pTargetAccess);
  Dispose(m_pTroopPositions);
  Dispose(m_pTargetPositions);
  Dispose(m_pNearestIndices);
}

void FindNearestTargets::OnUpdate() {
  if (!m_pSearchClock.IsUp()) return;
  m_pSearchClock.StartFor(m_fSearchInterval);
  Search();
}

void FindNearestTargets::Reflect(eng::FieldTable& t) {
  t.Add("m_fSearchInterval", &FindNearestTargets::m_fSearchInterval);
}

}  // namespace hw

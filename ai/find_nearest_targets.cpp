#include "ai/find_nearest_targets.h"

#include <algorithm>

#include "ai/conditionals/distance_conditionals.h"
#include "characters/role.h"
#include "engine/bt/param_table.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"  // the job header's hits name their collider
#include "engine/jobs/jobs.h"
#include "foundation/game_manager.h"
#include "foundation/point_jobs.h"

namespace hw {

// ---- GetNearestCharacter ----------------------------------------------------------------------

void GetNearestCharacter::Describe(eng::bt::ParamTable& t) { t.Add("m_bMate", &GetNearestCharacter::m_bMate); }

TaskStatus GetNearestCharacter::OnUpdate() {
  Role* r = role();
  Character* found = r ? NearestSideCharacter(*r, m_bMate) : nullptr;
  m_pOtherCharacter = found;
  return PassOrFail(found != nullptr);
}

Unit* GetNearestCharacter::ResultUnit() const { return m_pOtherCharacter.Get(); }

// ---- FindNearestTargets -----------------------------------------------------------------------

namespace {

template <class T>
void Dispose(std::vector<T>& v) {
  v.clear();
  v.shrink_to_fit();
}

void FillAccess(const FindNearestTargets::TransformList& members, std::vector<const eng::Transform*>& access) {
  access.clear();
  for (const auto& h : members) access.push_back(&h->transform());
}

}  // namespace

int FindNearestTargets::BatchSize(int troops, int processors) {
  if (processors < 1) processors = 1;
  return std::max(1, troops / processors / 4);
}

void FindNearestTargets::RemoveFromBack(TransformList& members, std::size_t at) {
  members[at] = members.back();
  members.pop_back();
}

void FindNearestTargets::Apply(TransformList& members, TransformList& toAdd, TransformList& toRemove) {
  // A member whose object is gone has no transform to read: it leaves first, the last entry
  // taking its place as a removal does.
  for (std::size_t i = members.size(); i-- > 0;)
    if (!members[i]) RemoveFromBack(members, i);
  for (const auto& gone : toRemove) {
    if (!gone) continue;
    for (std::size_t i = members.size(); i-- > 0;) {
      if (members[i] != gone) continue;
      RemoveFromBack(members, i);
      break;
    }
  }
  toRemove.clear();
  for (const auto& joining : toAdd)
    if (joining) members.push_back(joining);
  toAdd.clear();
}

void FindNearestTargets::ScheduleSearch() {
  // The previous step's work completed within its own call; its debug line is drawn only in an
  // editor, which a headless run has not.
  Apply(m_pTroopTransforms, troopsToAdd, troopsToRemove);
  Apply(m_pTargetTransforms, targetsToAdd, targetsToRemove);
  if (m_pTroopTransforms.empty() || m_pTargetTransforms.empty()) return;

  const std::size_t troops = m_pTroopTransforms.size();
  m_pTroopPositions.resize(troops);
  m_pNearestTargetIndices.resize(troops);
  m_pTargetPositions.resize(m_pTargetTransforms.size());
  FillAccess(m_pTroopTransforms, m_pTroopAccess);
  FillAccess(m_pTargetTransforms, m_pTargetAccess);
  TransformPositionJob{m_pTroopAccess, m_pTroopPositions}.Run();
  TransformPositionJob{m_pTargetAccess, m_pTargetPositions}.Run();
  NearestPointJob{m_pTroopPositions, m_pTargetPositions, m_pNearestTargetIndices}.Run(
      BatchSize(static_cast<int>(troops), eng::jobs::WorkerCount()));
  // The transforms are read within this call only; no raw pointer outlives the step.
  m_pTroopAccess.clear();
  m_pTargetAccess.clear();
}

eng::GameObject* FindNearestTargets::NearestTargetOf(const eng::GameObject* troop) const {
  if (!troop) return nullptr;
  for (std::size_t i = 0; i < m_pTroopTransforms.size() && i < m_pNearestTargetIndices.size(); ++i) {
    if (m_pTroopTransforms[i].Get() != troop) continue;
    const std::int32_t target = m_pNearestTargetIndices[i];
    return target >= 0 && static_cast<std::size_t>(target) < m_pTargetTransforms.size()
               ? m_pTargetTransforms[static_cast<std::size_t>(target)].Get()
               : nullptr;
  }
  return nullptr;
}

void FindNearestTargets::OnEnable() {
  for (auto* members : {&m_pTroopTransforms, &m_pTargetTransforms}) members->reserve(kInitialCapacity);
  for (auto* access : {&m_pTroopAccess, &m_pTargetAccess}) access->reserve(kInitialCapacity);
  for (auto* positions : {&m_pTroopPositions, &m_pTargetPositions}) positions->reserve(kInitialCapacity);
  m_pNearestTargetIndices.reserve(kInitialCapacity);
  m_fNextSearchTime = GameManager::m_fTime + searchInterval;
  m_bRepeating = true;
}

void FindNearestTargets::OnDisable() {
  m_bRepeating = false;
  // Every step's work is complete when the step returns, so nothing is pending here.
  Dispose(m_pTroopTransforms);
  Dispose(m_pTargetTransforms);
  Dispose(m_pTroopAccess);
  Dispose(m_pTargetAccess);
  Dispose(m_pTroopPositions);
  Dispose(m_pTargetPositions);
  Dispose(m_pNearestTargetIndices);
}

void FindNearestTargets::OnUpdate() {
  if (!m_bRepeating || GameManager::m_fTime < m_fNextSearchTime) return;
  // A fixed cadence from the start; a frame that falls far behind does not call twice.
  m_fNextSearchTime += searchInterval;
  if (m_fNextSearchTime <= GameManager::m_fTime) m_fNextSearchTime = GameManager::m_fTime + searchInterval;
  ScheduleSearch();
}

}  // namespace hw

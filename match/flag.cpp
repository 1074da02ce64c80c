// The flag's wake-up and its spawn points.
#include "match/flag.h"

#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_collections.h"
#include "match/match.h"

namespace hw {

void Flag::OnCreate() {
  Unit::OnCreate();
  if (Match* match = Match::Instance()) match->m_pAllFlagList.emplace_back(this);
  m_pSpawnRoot = m_pTransform ? m_pTransform->Find("SpawnRoot") : nullptr;
  if (m_pSpawnRoot) {
    // Copied first: detaching edits the root's child list.
    const std::vector<eng::Transform*> children = m_pSpawnRoot->children();
    for (eng::Transform* child : children) {
      child->SetParent(nullptr, true);
      m_pSpawnPointList.emplace_back(&child->gameObject());
    }
    GameUtil::Shuffle(m_pSpawnPointList);
  }
  if (m_pTransform) m_vLocalPosCache = m_pTransform->localPosition();
  m_iFrameSlot = GameManager::m_iFlagOffsetCounter % kFrameSlots;
  ++GameManager::m_iFlagOffsetCounter;
}

void Flag::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_eTeam", &Flag::m_eTeam);
}

eng::Transform* Flag::GetRandomSpawnPos() const {
  if (m_pSpawnPointList.empty()) return nullptr;
  const int i = eng::GetEngine().random().Range(0, static_cast<int>(m_pSpawnPointList.size()));
  eng::GameObject* point = m_pSpawnPointList[static_cast<std::size_t>(i)].Get();
  return point ? &point->transform() : nullptr;
}

}  // namespace hw

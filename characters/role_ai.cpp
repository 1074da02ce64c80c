// The role's AI tick and its per-frame upkeep: the tree's tick frames, the query caches and
// their clearing, the squad leader, the animals' self-heal and the mates' info labels.
#include <algorithm>
#include <cstddef>

#include "characters/role.h"
#include "data/character_initial.h"
#include "engine/bt/behavior_tree.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_manager.h"

namespace hw {

namespace {

const std::vector<eng::Handle<Character>>* TeamList(const IMatch& match, ETeam team) {
  const auto slot = static_cast<std::size_t>(team);
  return slot < match.m_pAllCharacterDict.size() ? &match.m_pAllCharacterDict[slot] : nullptr;
}

}  // namespace

bool Role::IsAITickFrame(std::int32_t frame) const {
  // After the round end nothing acts, not even a role whose task asks for every frame.
  const IMatch* match = IMatch::Instance();
  if (!match || match->m_eMatchState != EMatchState::Start) return false;
  if (m_bIsBehaviorRunning) return true;
  std::int32_t slot = 0;
  if (m_iAITick == 0) slot = frame;
  else if (m_iAITick != -1) slot = frame % m_iAITick;
  return slot == m_iAITickOffset;
}

void Role::TickBehaviorOnSlot() {
  if (!IsAITickFrame(GameManager::m_iTimeframeCount)) return;
  eng::BehaviorTree* tree = m_pBehaviourTree.Get();
  if (IMatch* match = IMatch::Instance(); tree && match) match->TickBehaviorTree(*tree);
}

void Role::SetLeader() {
  IMatch* match = IMatch::Instance();
  if (!match) return;
  const std::vector<eng::Handle<Character>>* team = TeamList(*match, m_eTeam);
  if (IsLocalPlayer()) {
    if (!team) return;
    // A mate's choice changes no list entry, so the walk may read the list as it goes. A second
    // body with the player's id would ask this one back, without end: it is no mate to lead.
    for (std::size_t i = 0; i < team->size(); ++i) {
      Character* mate = (*team)[i].Get();
      if (!mate || mate == this || mate->m_bIsClone || mate->m_bIsSummon || mate->IsLocalPlayer()) continue;
      mate->SetLeader();
    }
    return;
  }
  if (m_eTeam == match->m_ePlayerTeam) {
    m_pLeaderCharacter = match->m_pPlayer;
    return;
  }
  Character* first = nullptr;
  if (team)
    for (const eng::Handle<Character>& h : *team)
      if ((first = h.Get())) break;
  m_pLeaderCharacter = first == this ? nullptr : first;
}

void Role::SelfHealTick() {
  const float selfHeal = m_pInitialData ? m_pInitialData->m_fSelfHeal : 0.f;
  if (selfHeal == 0.f && m_fAdditionalStamina == 0.f) return;
  if (!m_pSelfHealClock.IsUp()) return;
  if (GameManager::m_fTime - m_fBeAttackedTime < kSelfHealQuietSeconds) return;
  if (!m_pCurrentData || IsDie()) return;
  const float maxHealth = MaxHealth();
  const float health = m_pCurrentData->Health();
  if (health >= maxHealth) return;
  const float amount = selfHeal + 0.3f * m_fAdditionalStamina;
  // A large heal fills the bar and no more.
  if (amount > 0.f) m_pCurrentData->SetHealth(std::min(health + amount, maxHealth));
  m_pSelfHealClock.Restart();
  if (IsLocalPlayer() && CharacterServices::s_ui.refreshInfoHealth) CharacterServices::s_ui.refreshInfoHealth();
}

void Role::UpdateInfoUIPosition() {
  const IMatch* match = IMatch::Instance();
  const bool mateOfPlayer = match && m_bIsVisable && m_eTeam == match->m_ePlayerTeam && !IsLocalPlayer();
  const LabelCamera& camera = s_labelCamera;
  if (!mateOfPlayer || !camera.worldToViewportPoint || !camera.canvasSize) {
    SetActiveInfoUIGO(false);
    return;
  }
  const eng::Vector3 head = LocalPosCache() + eng::Vector3(0.f, m_fInfoUIHeight, 0.f);
  const eng::Vector3 viewport = camera.worldToViewportPoint(head);
  if (viewport.z < 0.f) {
    SetActiveInfoUIGO(false);
    return;
  }
  const eng::Vector2 canvas = camera.canvasSize();
  const eng::Vector2 point((viewport.x - 0.5f) * canvas.x, (viewport.y - 0.5f) * canvas.y);
  if (eng::GameObject* rect = m_pInfoUIRect.Get())
    if (auto* transform = rect->GetComponent<eng::ui::RectTransform>()) transform->SetAnchoredPosition(point);
  SetActiveInfoUIGO(true);
}

void Role::ClearFrameCaches() {
  for (eng::Handle<Unit>* h : {&m_pNearestMateFlag, &m_pNearestRivalFlag, &m_pNearestCoverPoint,
                               &m_pNearestAdvantagePoint, &m_pNearestPathPoint, &m_pNearestDamageUnit,
                               &m_pNearestVehicle})
    h->Reset();
  for (eng::Handle<Character>* h :
       {&m_pNearestMateCharacter, &m_pNearestRivalCharacter, &m_pFarthestMateCharacter, &m_pFarthestRivalCharacter,
        &m_pHealthRateCharacter, &m_pNearestAnimalDrivable, &m_pOtherMateLookAtCharacter,
        &m_pOtherRivalLookAtCharacter, &m_pLookAtMateCharacter, &m_pLookAtRivalCharacter})
    h->Reset();
  m_pNearestItem.Reset();
}

PoolUnitBase* Role::NearestNoise() {
  PoolUnitBase* noise = m_pNearestNoise.Get();
  if (noise && !noise->m_bActiveGo) {
    m_pNearestNoise.Reset();
    return nullptr;
  }
  return noise;
}

}  // namespace hw

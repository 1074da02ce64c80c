// The defend prop's life, the challenge tower's offer.
#include "match/mode_objects.h"

#include <algorithm>

#include "characters/character.h"
#include "data/prop_initial.h"
#include "data/prop_initial_table.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_enums.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/match.h"

namespace hw {

namespace {
// Erases the entries whose handle resolves to the item and keeps the order of the rest; an item
// that is not listed changes nothing.
template <class List, class T>
void Forget(List& list, const T* item) {
  list.erase(std::remove_if(list.begin(), list.end(), [item](const auto& h) { return h.Get() == item; }), list.end());
}
}  // namespace

void DefendProp::OnStart() {
  const std::optional<EPropType> parsed = GameUtil::ParseEnum<EPropType>(m_sPropType);
  // A name that does not parse leaves m_ePropType as it was, and the prop still joins both lists
  // below.
  if (parsed) m_ePropType = *parsed;
  if (Match* match = Match::Instance()) {
    match->m_pAllPropList.emplace_back(this);
    match->m_pAllDefendUnitList.emplace_back(this);
  }
  m_pPropInitial = parsed ? PropInitialTable::Find(m_ePropType) : nullptr;
  if (m_pPropInitial) {
    m_fHealth = m_pPropInitial->m_fMaxHealth;
  } else {
    // Without a record the prop keeps its default health.
    eng::Log::Warning("DefendProp on '", gameObject().name(), "': no prop record for '", m_sPropType, "'");
  }
  if (m_pTransform) {
    // Must be read before the parent is dropped: afterwards the local position would be the world
    // position.
    m_vLocalPosCache = m_pTransform->localPosition();
    m_pTransform->SetParent(nullptr, true);
  }
}

void DefendProp::BeHit(Character& attacker, float damage) {
  const Match* match = Match::Instance();
  // Without a match there is no side to compare, so the damage counts.
  if (match && attacker.m_eTeam == match->m_ePlayerTeam) return;
  if (attacker.IsLocalPlayer()) {
    m_fBeAttackedTime = GameManager::m_fTime;
    if (!m_pInfoUIProp && match) {
      Match& m = *Match::Instance();
      if (PoolMonoBase* label = m.LabelPool(MatchLabelPoolId::InfoUIProp).Get(kInfoLabelSeconds)) {
        m_pInfoUIProp = label;
        if (s_bindInfoLabel) s_bindInfoLabel(*label, *this);
      }
    }
  }
  // Health is not clamped: 5 less a hit of 8 leaves -3, which IsDie takes as dead just as it does
  // 0.
  m_fHealth -= damage;
}

void DefendProp::SetToInactive() {
  m_eCollectState = ECollectState::Inactive;
  m_fDestoryTime = GameManager::m_fTime + StaticInfo::CharacterDestoryTime;
}

// Death takes at least two updates: the first sets the deadline and changes the state, so that
// later updates do not push the deadline on; one past it disables the prop. With a stay of 3 s and
// a death seen at time 10, that is the first update after 13.
void DefendProp::OnUpdate() {
  if (!IsDie()) return;
  if (m_eCollectState == ECollectState::Inactive) {
    if (GameManager::m_fTime > m_fDestoryTime) SetEnabled(false);
  } else if (m_eCollectState == ECollectState::Active) {
    SetToInactive();
  }
}

void DefendProp::OnDisable() {
  if (Match* match = Match::Instance()) {
    Forget(match->m_pAllDefendUnitList, static_cast<const Unit*>(this));
    Forget(match->m_pAllPropList, static_cast<const Prop*>(this));
  }
}

void DefendProp::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_sPropType", &DefendProp::m_sPropType);
}

void ChallengeTower::OnStart() {
  Interact::OnStart();
  m_sName = std::string(TextTable::Text_ChallengeTower());
}

void ChallengeTower::DoInteract(Character& role) {
  if (!role.IsLocalPlayer()) return;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->ShowDialog(
      TextTable::Text_EnterChallengeTower(),
      [] {
        // Both answers capture nothing and look the managers up when pressed, so the dialog does
        // not depend on the tower still existing.
        if (GameManager* gm = GameManager::Instance()) gm->m_iChallengeTower = 1;
        if (UIManager* u = UIManager::Instance()) u->HideDialog();
      },
      [] {
        if (UIManager* u = UIManager::Instance()) u->HideDialog();
      });
}

}  // namespace hw

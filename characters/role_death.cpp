// The role's death: what it leaves behind once (its mount, its team's list, its loot), the
// revive the match kinds plan for it, the kill-all takeover of the player, and what a body back
// in its pool forgets so that its next life starts as a fresh one.
#include <algorithm>

#include "characters/drivable.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/core/math.h"
#include "engine/rig/ik.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/match_kinds.h"
#include "foundation/match_settle_data.h"

namespace hw {
namespace {

// Without a GameManager the answer is None, so SetToInactive then skips both its Flag and its
// KillAll branch.
EMatchConditionFinish MatchKind() {
  const GameManager* gm = GameManager::Instance();
  return gm ? gm->m_eMatchConditionFinish : EMatchConditionFinish::None;
}

void PlayerDieInterstitial() {
  if (const auto& ask = CharacterServices::s_ad.playerDieInterstitial) ask(0.5f);
}

}  // namespace

// Runs the one-time part of a death. A raised m_bInactiveThingsDone skips all of it, the base call
// included, so the mount exit, the list removal and the loot box do not happen twice.
void Role::InactiveImmediateThing() {
  if (m_bInactiveThingsDone) return;
  if (IDrivable* drivable = Drivable()) drivable->DriverExit(*this);
  if (IMatch* match = IMatch::Instance()) {
    const auto team = static_cast<std::size_t>(m_eTeam);
    // A negative team value turns into a huge size_t, so this one comparison rejects values below
    // and above the range.
    if (team < match->m_pAllCharacterDict.size())
      std::erase(match->m_pAllCharacterDict[team], eng::Handle<Character>(this));
  }
  // The last test asks whether this role is itself something to ride, unlike Drivable() above,
  // which gives what it is riding.
  const bool dropsNothing = m_eCharacterType == ECharacterType::Zombie ||
                            m_eCharacterType == ECharacterType::GolemRockRune || dynamic_cast<IDrivable*>(this);
  if (dropsNothing) {
    if (IRoleItem* active = ActiveRoleItem()) active->DeactivateHandWeapon();
  } else if (m_bCreateForPool) {
    // The flag is spent on first use: a body made for the pool drops nothing this time, and a
    // later death of the same body can leave a box.
    m_bCreateForPool = false;
  } else if (!m_bIsClone && !m_bIsSummon && s_dropTreasureBox) {
    s_dropTreasureBox(*this, GameUtil::NextUniqueId(), m_pBackPackDataList, LocalPosCache(), kTreasureBoxLife);
  }
  Character::InactiveImmediateThing();
}

// Besides returning the delay, this stores the moment the revive is due. A role that dies at 100
// with a delay of 5 stores 105, and its next death is measured from 105, not from 100. Dying
// before that moment gives a negative difference, which also counts as a quick death. The player
// leaves early and never touches m_fReviveTime.
float Role::PlanReviveDelay() {
  if (IsLocalPlayer()) return kPlayerReviveDelay;
  const float now = GameManager::m_fTime;
  const float delay = now - m_fReviveTime < kQuickDeathSeconds ? kQuickDeathReviveDelay : kReviveDelay;
  m_fReviveTime = now + delay;
  return delay;
}

void Role::SetToInactive() {
  const EMatchConditionFinish kind = MatchKind();
  const bool player = IsLocalPlayer();
  if (player) {
    if (GameManager* gm = GameManager::Instance())
      if (const auto it = gm->m_pMatchSettleDataDict.find(m_iId); it != gm->m_pMatchSettleDataDict.end() && it->second)
        it->second->m_iKillCount = 0;
    if (kind == EMatchConditionFinish::Flag) PlayerDieInterstitial();
  }
  // Planned for each match kind, though only the Flag branch uses the result, so m_fReviveTime
  // moves on even when no clock is armed.
  const float delay = PlanReviveDelay();
  // The revive angle is in degrees while glm::angleAxis takes radians; the turn is about the
  // vertical axis only.
  const eng::Quaternion rotation = glm::angleAxis(ReviveRotationY() * eng::kDeg2Rad, eng::Vector3(0.f, 1.f, 0.f));
  IMatch* match = IMatch::Instance();
  if (kind == EMatchConditionFinish::Flag && m_bRevive && m_pReviveActionClock)
    m_pReviveActionClock->Arm(delay, 1, m_iId, m_eCharacterType, m_eTeam, StaticInfo::InvalidPos, rotation, nullptr);
  if (kind == EMatchConditionFinish::KillAll && player && match) {
    // The player takes over the first living body of team A, which goes back to its pool.
    Character* host = nullptr;
    // The first handle that fits ends the search. Stale handles resolve to null and are passed
    // over, as are inactive and dying bodies and the player's own.
    for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[static_cast<std::size_t>(ETeam::TeamA)])
      if (Character* c = h.Get(); c && c != this && c->m_bActiveGo && !c->IsDie()) {
        host = c;
        break;
      }
    if (host) {
      // The clock gets the host's character type but the player's own id and team. The type is
      // read before Collect gives the body back.
      if (m_pReviveActionClock)
        m_pReviveActionClock->Arm(kTakeOverDelay, 1, m_iId, host->m_eCharacterType, m_eTeam, StaticInfo::InvalidPos,
                                  rotation, nullptr);
      host->Collect();
      PlayerDieInterstitial();
    } else if (match->m_eMatchState == EMatchState::Start) {
      // The finish check of this frame may have ended the round already.
      match->RoundEnd(ETeam::None);
    }
  }
  Character::SetToInactive();
  ReassignLeader();
}

void Role::OnPush() {
  Character::OnPush();
  m_bPressA = m_bPressB = m_bPressD = m_bPressE = false;
  SetCrouch(false);
  m_eChargeState = EChargeState::End;
  m_pRangeAdvantagePoint.Reset();
  m_pDesireInteractiveCharacter.Reset();
  m_pDesireInteractiveItem.Reset();
  m_pDesireInteractiveProp.Reset();
  // This is a raw pointer to a cell in a box or a prop, so it must not outlive the life in which
  // the cell was clicked.
  m_pClickCellStackItem = nullptr;
  m_pLeaderCharacter.Reset();
  m_bHyper = m_bHearKnockDoor = false;
  // Weight and target both go, so the left hand does not reach for an object of the last life.
  if (eng::FullBodyIK* full = m_pFullBodyBipedIK.Get()) {
    full->leftHandEffector.positionWeight = 0.f;
    full->leftHandEffector.target.Reset();
  }
  m_pCharacterPersist.reset();
  UnLoadAllItem();
  for (eng::Handle<Item>* worn : {&m_pHeadEquip, &m_pArmEquip, &m_pChestEquip, &m_pFootEquip, &m_pBagEquip})
    worn->Reset();
  m_fAdditionalSpeed = m_fAdditionalReloadTime = m_fAdditionalHealth = m_fAdditionalStamina = m_fAdditionalMana = 0.f;
  if (CharacterData* d = m_pCurrentData.get()) {
    // The data record itself is kept and only these values are cleared, so code that holds
    // m_pCurrentData still finds it.
    d->m_fAttack = d->m_fAgility = d->m_fJumpForce = d->m_fCloseness = 0.f;
    d->m_iIntellect = d->m_iGlamour = d->m_iFortune = 0;
  }
  // Stopped rather than left to run out, so a clock started in the last life cannot go off in the
  // next.
  m_pTemporaryStaminaClock.Stop();
  m_pTemporaryManaClock.Stop();
  m_pTemporaryArmorClock.Stop();
  m_fTemporarySpeed = 0.f;
  m_fBodyArmor = 1.f;
  m_fHeadArmor = 2.5f;
  m_fLimbArmor = 0.7f;
  m_bSingleShellReloading = false;
  EndTimedSkills();
}

void Role::ResetScript(bool on) {
  Character::ResetScript(on);
  // Animals are left out both when the script goes on and when it goes off.
  if (!m_bAnimal) SetEnabledAimIK(on);
}

}  // namespace hw

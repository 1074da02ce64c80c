// The role's buttons, its switch and magic checks, and its movement, looking and stopping.
#include "characters/role.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "characters/drivable.h"
#include "characters/role_item.h"
#include "data/character_initial.h"
#include "data/enums/item_classes.h"
#include "data/item_initial.h"
#include "data/magic/magic.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/string_hash.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "foundation/game_manager.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

namespace {

// Hashed at compile time, to be compared with the short name hash of the animator's current state.
constexpr std::int32_t kIdle = eng::StringToHash("Idle");

// The record's field is a set of bits and the enum value is a bit's position: a type of value 3
// tests bit 8. Without a record the answer is false.
bool HasRoot(const ItemInitial* record, ERootItemType type) {
  return record && (record->m_iRootItemType & (1 << static_cast<int>(type))) != 0;
}
bool HasTrunk(const ItemInitial* record, ETrunkItemType type) {
  return record && (record->m_iTrunkItemType & (1 << static_cast<int>(type))) != 0;
}

}  // namespace

// clang-format off
#define HW_ROLE_BUTTON(L) Role::Button{#L, &Role::OnTouchDown##L, &Role::OnPressed##L, &Role::OnTouchUp##L}
// Built once, on the first call. The macro makes each letter's text and its three handlers from
// one token, so they cannot drift apart. A button added to the list needs kButtonCount raised with
// it.
const std::array<Role::Button, Role::kButtonCount>& Role::Buttons() {
  static const std::array<Button, kButtonCount> buttons{
      HW_ROLE_BUTTON(A), HW_ROLE_BUTTON(B), HW_ROLE_BUTTON(C), HW_ROLE_BUTTON(D), HW_ROLE_BUTTON(E),
      HW_ROLE_BUTTON(G), HW_ROLE_BUTTON(H), HW_ROLE_BUTTON(I), HW_ROLE_BUTTON(J), HW_ROLE_BUTTON(K),
      HW_ROLE_BUTTON(L), HW_ROLE_BUTTON(M), HW_ROLE_BUTTON(N), HW_ROLE_BUTTON(P), HW_ROLE_BUTTON(R),
      HW_ROLE_BUTTON(S), HW_ROLE_BUTTON(T), HW_ROLE_BUTTON(U), HW_ROLE_BUTTON(V), HW_ROLE_BUTTON(W),
      HW_ROLE_BUTTON(X), HW_ROLE_BUTTON(Y), HW_ROLE_BUTTON(Z), HW_ROLE_BUTTON(AA), HW_ROLE_BUTTON(AB),
      HW_ROLE_BUTTON(AC), HW_ROLE_BUTTON(AD), HW_ROLE_BUTTON(AE), HW_ROLE_BUTTON(AF), HW_ROLE_BUTTON(AG),
      HW_ROLE_BUTTON(AH)};
  return buttons;
}
#undef HW_ROLE_BUTTON
// clang-format on

const Role::Button* Role::FindButton(std::string_view letter) {
  // Compares whole texts, so "AA" does not match "A". Letters without an entry, such as F, O and
  // Q, give null.
  for (const Button& b : Buttons())
    if (letter == b.letter) return &b;
  return nullptr;
}

// The item comes through a hook; while none is set, the role counts as empty-handed, and callers
// must allow for null.
IRoleItem* Role::ActiveRoleItem() { return s_itemInHand ? s_itemInHand(*this) : nullptr; }

void Role::PopToPlayer(std::string_view text, float seconds, bool immediate) const {
  if (!IsLocalPlayer()) return;
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text, seconds, immediate);
}

// ---- Buttons ----------------------------------------------------------------------------------

void Role::OnTouchDownA() {
  if (LoseControl()) return;
  if (IRoleItem* item = ActiveRoleItem(); item && !m_bIsClimb) {
    const float stamina = m_pCurrentData ? m_pCurrentData->m_fStamina : 0.f;
    // Stamina above 0 is not enough: until m_bStaminaRecovered is true the charge is still
    // refused. Like the other refusals below, this returns before the stealth state is cleared.
    if (stamina <= 0.f || !m_bStaminaRecovered) {
      SynchronizeTriggerToOthers(CharacterState::Exhausted, 0);
      PopToPlayer(TextTable::Text_InsufficientStamina(), 0.5f, false);
      return;
    }
    const ItemInitial* record = item->RoleItemInitial();
    const float mana = record ? record->m_fMana : 0.f;
    if (mana != 0.f) {
      // Mana is only compared here, not spent: a cost of 10 with 10 left passes.
      if (mana > (m_pCurrentData ? m_pCurrentData->m_fMana : 0.f)) {
        PopToPlayer(TextTable::Text_InsufficientMana(), 0.5f, false);
        return;
      }
      // An item that costs mana is refused on anything driven; one that costs none is refused only
      // when its record carries the InfantryOnly bit.
      if (m_pDrivable.Get()) {
        PopToPlayer(TextTable::Text_CannotUseWandWhileRiding(), 0.5f, false);
        return;
      }
    } else if (m_pDrivable.Get() && HasTrunk(record, ETrunkItemType::InfantryOnly)) {
      PopToPlayer(TextTable::Text_CannotUseWeaponWhileMounted(), 0.5f, false);
      return;
    }
    item->OnChargePrepare();
  }
  // Also reached with empty hands or while climbing, so the press ends stealth even when nothing
  // is charged.
  SetStealthState(StealthState::None);
}

void Role::OnPressedA() {
  if (LoseControl()) return;
  m_bPressA = true;
  if (IRoleItem* item = ActiveRoleItem(); item && item->CurrentReloadTime() <= 0.f && !m_bIsClimb) item->OnCharging();
}

void Role::OnTouchUpA() {
  // Unlike press and hold, the release does not ask LoseControl, so a charge begun before control
  // was lost still gets its end.
  m_bPressA = false;
  IRoleItem* item = ActiveRoleItem();
  if (!item) return;
  item->OnChargeEnd();
  // Letting go with more than 2 rounds loaded stops the shell-by-shell reload: 3 rounds stop it, 2
  // let it go on.
  if (item->IsGun() && item->SingleShellLoad() && item->MagazineAmmo() > 2) m_bSingleShellReloading = false;
}

void Role::OnTouchDownB() {
  // The shield is held by handle, so it is resolved at each press; one that no longer exists gives
  // null and the press does nothing.
  if (LoseControl() || eng::Handles().Resolve(m_pAcitveShield.id()) == nullptr) return;
  SynchronizeTriggerToOthers(CharacterState::SkillB, 1);
}

void Role::OnTouchUpB() {
  m_bPressB = false;
  SetPressBAnimator(1);
}

void Role::OnTouchDownC() {
  if (LoseControl()) return;
  IRoleItem* item = ActiveRoleItem();
  if (!item) return;
  if (item->IsGun()) {
    if (item->IsMountedWeapon()) return;
    // A reload starts only while the item's reload time is below -9999, so a value of 0 or 1.5
    // refuses it, and only with matching supplies in the backpack.
    if (item->CurrentReloadTime() >= -9999.f || !BackPackHaveConsumeItemType(*item)) return;
    // A visible role reloads through the animation trigger; an unseen one has its reload time set
    // directly.
    if (m_bIsVisable)
      SynchronizeTriggerToOthers(CharacterState::SkillC, 2);
    else
      item->SetCurrentReloadTime(MaxReloadTime());
    if (item->SingleShellLoad()) {
      if (!m_pSingleShellReloadClock) m_pSingleShellReloadClock = std::make_unique<ActionClock>(this, &Role::SingleShellReload);
      if (!m_pSingleShellReloadClock->IsRunning()) {
        // One fewer than the empty places: a magazine of 6 holding 2 gives 3 further firings, and
        // one holding 5 gives 0, which leaves the clock unarmed.
        const int n = item->MagazineSize() - item->MagazineAmmo() - 1;
        if (n > 0) {
          m_bSingleShellReloading = true;
          m_pSingleShellReloadClock->Arm(MaxReloadTime() + 0.5f, n);
        }
      }
    }
    return;
  }
  const ItemInitial* record = item->RoleItemInitial();
  if (m_bIsVisable && m_bIsGrounded && HasRoot(record, ERootItemType::Melee)) {
    const float stamina = m_pCurrentData ? m_pCurrentData->m_fStamina : 0.f;
    // Stamina of 2 or more that has not recovered yet falls through both branches: no roll and no
    // message.
    if (stamina >= 2.f && m_bStaminaRecovered) {
      // The idle test must look at the layer the item animates on, so that a roll cannot cut into
      // an action still playing there.
      const int layer = item->PlaysFullBodyAnimation() ? 3 : 2;
      const eng::Animator* animator = m_pAnimator.Get();
      if (animator && animator->GetCurrentAnimatorStateInfo(layer).shortNameHash == kIdle)
        SynchronizeTriggerToOthers(CharacterState::Roll, 0);
    } else if (stamina < 2.f) {
      PopToPlayer(TextTable::Text_InsufficientStamina(), 0.5f, false);
    }
    return;
  }
  if (item->IsBuilding() && s_rotateBuildings) s_rotateBuildings(90.f);
}

void Role::OnTouchDownD() {
  if (!m_pJumpClock.IsUp() || LoseControl()) return;
  // While crouching, the jump button goes to the crouch toggle and never jumps in the same press.
  if (m_bIsCrouch) {
    OnTouchDownE();
    return;
  }
  // An AI role may start a jump without being grounded; a player's role may not.
  if (m_bIsAi || m_bIsGrounded) {
    m_bIsJump = true;
    m_pRunForbidClock.Restart();
  }
}

void Role::OnTouchDownE() {
  if (LoseControl() || m_bUseModelHeightRadius || !m_pCrouchClock.IsUp() || !m_bIsGrounded || m_pDrivable.Get())
    return;
  // The crouch state has to change first, because the animator is given m_bIsCrouch a few lines
  // below.
  SetCrouch(!Crouch());
  m_pLoseControlClock.StartFor(0.15f);
  StopForInteractive();
  if (IMatch* match = IMatch::Instance(); match && IsLocalPlayer()) match->FollowTransOffset();
  if (eng::Animator* animator = m_pAnimator.Get()) animator->SetBool(StaticInfo::CrouchHash, m_bIsCrouch);
  m_pCrouchClock.Restart();
}

void Role::OnTouchDownG() { SynchronizeTriggerToOthers(CharacterState::Throw, 2); }

void Role::OnTouchDownH() {
  if (IsLocalPlayer()) SwitchCMV(false);
}

void Role::OnTouchDownJ() {
  if (!m_pExitDrivableClock.IsUp()) return;
  IDrivable* drivable = Drivable();
  if (!drivable) return;
  // Restarted only once there is something to leave, so a press on foot does not delay a later
  // exit.
  m_pExitDrivableClock.Restart();
  drivable->DriverExit(*this);
}

void Role::OnTouchDownK() {
  if (!m_pTouchDownKClock.IsUp() || LoseInteractive()) return;
  m_pTouchDownKClock.Restart();
  ScanInteraction(false);
  AutoPickUpNearestItem(false);
}

void Role::OnTouchDownM() {
  if (!m_bIsVisable || !m_bIsGrounded || LoseControl()) return;
  const int r = eng::Engine::Current().random().Range(0, 3);
  // A draw of 0 picks emotion 1 and any other draw picks 2. The index is stored first because the
  // trigger passes it on.
  m_iEmotionIndex = r == 0 ? 1 : 2;
  SynchronizeTriggerToOthers(CharacterState::Emotion, 0, m_iEmotionIndex);
}

void Role::OnTouchDownPickCell(StackItem& stack) {
  if (LoseInteractive()) return;
  // Keeps the address of the caller's stack, not a copy, so the stack must stay in place for as
  // long as the pointer is used.
  m_pClickCellStackItem = &stack;
  OnTouchDownPickAllOrCell();
}

void Role::OnTouchDownPickAllOrCell() {
  if (LoseInteractive()) return;
  ScanInteraction(false);
  AutoPickUpNearestItem(false);
  TryInteractNearestProp(false);
}

void Role::SlotPress(std::int32_t slot) {
  if (LoseControl() || LoseSwitch(slot)) return;
  StackItem& stack = m_pBackPackDataList[static_cast<std::size_t>(slot)];
  // An item without an equip type is switched to through the trigger; one with a type is put on or
  // taken off by the hook.
  if (!stack.m_pItemInitial || stack.m_pItemInitial->m_eEquipType == EEquipType::None) {
    SynchronizeTriggerToOthers(CharacterState::Switch, 2, slot);
    return;
  }
  if (s_toggleEquip) s_toggleEquip(stack, m_pBackPackDataList, this);
  RefreshHudInfo();
}

void Role::RefreshHudInfo() {
  if (IsLocalPlayer() && UIManager::s_screenParts.inGamePanelRefresh) UIManager::s_screenParts.inGamePanelRefresh();
}

// True means the switch is forbidden. A slot of -1 skips the slot tests and asks only about the
// role's own state.
bool Role::LoseSwitch(std::int32_t slot) {
  if (slot != -1) {
    // A slot the backpack does not have holds no item either.
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_pBackPackDataList.size()) return true;
    if (m_pBackPackDataList[static_cast<std::size_t>(slot)].ItemType() == EItemType::None) return true;
  }
  if (m_pReloadSlotActionClock.IsRunning()) return true;
  if (IRoleItem* item = ActiveRoleItem()) {
    if (item->IsDeployedMountedWeapon()) return true;
    const eng::Animator* animator = m_pAnimator.Get();
    // With an item in hand the answer is settled here, so the chair test below counts only for
    // empty hands.
    return item->PlaysFullBodyAnimation() && animator && animator->GetCurrentAnimatorStateInfo(3).shortNameHash != kIdle;
  }
  const IDrivable* drivable = Drivable();
  return drivable && drivable->Kind() == DrivableKind::Chair;
}

namespace {
// The first magic of the match's player in the button slot, or none.
const Magic* PlayerMagicInSlot(std::int32_t index, Character*& player) {
  IMatch* match = IMatch::Instance();
  player = match ? match->m_pPlayer.Get() : nullptr;
  if (!player) return nullptr;
  for (const auto& [key, magic] : player->m_pCurrentMagicDict)
    if (magic && magic->m_iIndex == index) return magic.get();
  return nullptr;
}
}  // namespace

// Acts on the match's player, not on this role. Without a match or player the look-up gives null,
// and the cast of a null player is null too.
void Role::MagicPress(std::int32_t index) {
  Character* player = nullptr;
  const Magic* magic = PlayerMagicInSlot(index, player);
  auto* role = dynamic_cast<Role*>(player);
  if (!magic || !role) return;
  const EMagicType key = magic->m_eAssetMagicType;
  if (role->MagicCheck(key, true)) role->SpellMagic(static_cast<std::int32_t>(key));
}

void Role::MagicHold(std::int32_t index) {
  Character* player = nullptr;
  const Magic* magic = PlayerMagicInSlot(index, player);
  if (!magic) return;
  m_fMagicDescriptionTimer += GameManager::m_fDeltaTime;
  // Each call adds one frame's time: at 0.5 s a frame, the fourth call reaches exactly 2 and still
  // waits, and the fifth shows the text. The timer then restarts, so a longer hold shows it again.
  if (m_fMagicDescriptionTimer <= 2.f) return;
  m_fMagicDescriptionTimer = 0.f;
  std::string_view text = magic->m_sDescription;
  // The slot's own description comes first; the static record's text stands in only when that is
  // empty.
  if (text.empty())
    if (const auto* record = StaticInfo::Instance().m_pMagicInitialData.Find(magic->m_eMagic); record && *record)
      text = (*record)->m_sDescription;
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text, 2.f, false);
}

// The first test that fails decides the message. Lost control, a missing magic and the final
// animator test refuse without one, even when messages are asked for.
bool Role::MagicCheck(EMagicType key, bool showMessages) {
  if (!m_bHaveMagic) return false;
  const auto found = m_pCurrentMagicDict.find(key);
  if (found == m_pCurrentMagicDict.end() || !found->second) return false;
  const Magic& magic = *found->second;
  const float now = GameManager::m_fTime;
  // m_fCD is the moment the cooldown ends, not the time left. With 12.5 against a time of 10, the
  // message shows 2, as the cast drops the fraction.
  if (magic.m_fCD > now) {
    if (showMessages)
      PopToPlayer(FormatText(TextTable::Text_SkillInCooldownFormat(), static_cast<int>(magic.m_fCD - now)), 1.f, true);
    return false;
  }
  if (LoseControl()) return false;
  if (!m_pSilenceClock.IsUp()) {
    if (showMessages) PopToPlayer(TextTable::Text_BeSilenced(), 2.f, false);
    return false;
  }
  // The record may be missing; the riding and unit limit tests are then skipped rather than
  // failed.
  const Magic* record = nullptr;
  if (const auto* r = StaticInfo::Instance().m_pMagicInitialData.Find(magic.m_eMagic)) record = r->get();
  const IDrivable* drivable = Drivable();
  if (record && record->m_bInfantryOnly && drivable && drivable->Kind() == DrivableKind::AnimalDrivable) {
    if (showMessages) PopToPlayer(TextTable::Text_CannotUseSpellWhileRiding(), 2.f, false);
    return false;
  }
  // A maximum of 0 means no limit. With a maximum of 3, the cast is refused once 3 units live.
  if (record && record->m_iMaxUnitCount != 0 && magic.LiveUnitCount() >= record->m_iMaxUnitCount) {
    if (showMessages) PopToPlayer(TextTable::Text_CannotHaveMore(), 2.f, false);
    return false;
  }
  return m_iPressAAnimator != 0;
}

}  // namespace hw

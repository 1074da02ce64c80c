// The role's action triggers and animation events: what an accepted action does at once (by its
// state), the knock on a house door, and what the frames of an action's animation do (aim start,
// the attack's hit and end, the switch step, taking, hammering and chopping, a consumable's use,
// a melee swing).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "characters/character_trace.h"
#include "characters/drivable.h"
#include "characters/interactive_prop.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/enums/item_classes.h"
#include "data/enums/ui_types.h"
#include "data/game_util_slots.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/core/string_hash.h"
#include "foundation/enum_traits.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/trace.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

constexpr std::int32_t kLoadSlot = eng::StringToHash("LoadSlot");
// Within 4 m the reload is heard, within about 11 m a swing.
constexpr float kReloadSoundSqrDistance = 16.f;
constexpr float kSwingSoundSqrDistance = 120.f;
constexpr float kKnockSqrReach = 25.f;
// Empty hands hit a prop this hard; the right tool for the prop hits three times its attack.
constexpr float kBareHandDamage = 10.f;
constexpr float kToolFactor = 3.f;

bool HasRootType(const ItemInitial* record, ERootItemType type) {
  return record && (record->m_iRootItemType & (1 << static_cast<int>(type))) != 0;
}
bool HasTrunkType(const ItemInitial* record, ETrunkItemType type) {
  return record && (record->m_iTrunkItemType & (1 << static_cast<int>(type))) != 0;
}

// The targets are kept by handle to their base component; what the role asks of them are this
// folder's interfaces.
template <class T, class H>
T* Resolve(const H& handle) {
  return dynamic_cast<T*>(eng::Handles().Resolve(handle.id()));
}

// The animator's slot class of the item being drawn: 0 a primary weapon, 1 a secondary or melee
// one, 2 anything else.
float LoadSlotOf(const ItemInitial* record) {
  if (HasRootType(record, ERootItemType::Primary)) return 0.f;
  if (record && (record->m_iRootItemType & StaticInfo::SecondaryMeleeMask) != 0) return 1.f;
  return 2.f;
}

// True when the whole count of the type finds room: an empty slot takes any rest, otherwise
// the slots of the type must top up all of it.
bool FitsWhole(const std::vector<StackItem>& slots, const ItemInitial& record, std::int32_t count) {
  const std::int32_t limit = StackItem::StackLimitOf(&record);
  std::int64_t room = 0;
  for (const StackItem& slot : slots) {
    if (slot.m_eItemType == EItemType::None) return true;
    if (slot.m_eItemType == record.m_eItemType && slot.m_iCount < limit) room += limit - slot.m_iCount;
  }
  return room >= count;
}

// The cells of a box or a prop before a take, so the trace can tell what the take moved out.
using CellCounts = std::vector<std::pair<EItemType, std::int32_t>>;
CellCounts CountsOf(std::span<const StackItem> cells) {
  CellCounts counts;
  if (!TraceOn(TraceKind::Items)) return counts;
  for (const StackItem& cell : cells) counts.emplace_back(cell.m_eItemType, cell.m_iCount);
  return counts;
}

void TracePickUp(const Character& by, EItemType type, std::int32_t count, std::string_view from) {
  TraceLine("pickup").Key("by", TraceWho(by)).Key("item", EnumName(type)).Key("count", count).Key("from", from);
}

// One line per cell that gave something.
void TraceTaken(const Character& by, const CellCounts& before, std::span<const StackItem> after, std::string_view from) {
  if (!TraceOn(TraceKind::Items)) return;
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
    const auto [type, count] = before[i];
    if (type == EItemType::None) continue;
    const std::int32_t left = after[i].m_eItemType == type ? after[i].m_iCount : 0;
    if (count > left) TracePickUp(by, type, count - left, from);
  }
}

std::span<const StackItem> CellOf(const StackItem* cell) {
  return cell ? std::span<const StackItem>(cell, 1) : std::span<const StackItem>();
}

}  // namespace

// ---- Triggers ---------------------------------------------------------------------------------

void Role::BeforeReciveTrigger(CharacterState state, std::int32_t argument) {
  IRoleItem* item = ActiveRoleItem();
  switch (state) {
    case CharacterState::SkillA:
      m_eSkillGroup = ESkillGroup::None;
      m_pAttackEndClock.Restart();
      if (item) item->OnChargeStart();
      return;
    case CharacterState::SkillB:
      // The shield stays raised while B is held; the release lets the clip play on.
      SetPressBAnimator(0);
      return;
    case CharacterState::SkillC:
      if (!item) return;
      if (m_fCameraSqrDistance < kReloadSoundSqrDistance) item->PlayReloadAudio();
      item->SetCurrentReloadTime(item->MaxReloadTime());
      if (m_bAim) SwitchCMV(false);
      return;
    case CharacterState::Switch:
      m_iDesireSlotIndex = argument;
      m_bStartFocusIK = false;
      if (item)
        if (eng::Animator* animator = m_pAnimator.Get()) animator->SetFloat(kLoadSlot, LoadSlotOf(item->RoleItemInitial()));
      if (m_bAim) SwitchCMV(false);
      return;
    case CharacterState::Emotion:
      SetEmotionIndexAnimator(argument);
      StopForInteractive();
      return;
    case CharacterState::PickUp:
    case CharacterState::Dig:
    case CharacterState::Chop:
      m_bStartFocusIK = false;
      m_pLoseControlClock.StartFor(1.2f);
      StopForInteractive();
      return;
    case CharacterState::HelpGetUp:
      // The helper puts the item in hand away: a switch to the item's own slot stores it.
      if (item) {
        const StackItem* slot = item->RoleItemSlot();
        SynchronizeTriggerToOthers(CharacterState::Switch, 2, slot ? slot->m_iIndex : kNoWantedSlot);
      }
      m_pLoseControlClock.StartFor(6.5f);
      StopForInteractive();
      return;
    case CharacterState::SkillV:
      CastMagicTrigger(argument);
      return;
    case CharacterState::Exhausted:
      StopForAttack();
      m_pLoseControlClock.StartFor(3.f);
      return;
    case CharacterState::KnockDoor:
      KnockDoor();
      return;
    default:
      return;
  }
}

void Role::KnockDoor() {
  if (m_bIsVisable) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayKnockDoor(this);
    StopForInteractive();
    m_pLoseControlClock.StartFor(2.f);
  }
  IMatch* match = IMatch::Instance();
  if (!match) return;
  const eng::Vector3 at = LocalPosCache();
  for (const auto& team : match->m_pAllCharacterDict)
    for (const eng::Handle<Character>& h : team) {
      Character* c = h.Get();
      if (!c || eng::SqrDistance(c->LocalPosCache(), at) > kKnockSqrReach) continue;
      const IDrivable* drivable = c->Drivable();
      if (!drivable || drivable->Kind() != DrivableKind::HouseEntrance) continue;
      c->m_bHearKnockDoor = true;
      return;
    }
}

// ---- Animation events -------------------------------------------------------------------------

void Role::ReceiverAnimEvent(std::int32_t code) {
  switch (code) {
    case 1:
      if (IRoleItem* item = ActiveRoleItem(); item && item->CurrentAimTypeValue() != 0 && m_pBeBlockClock.IsUp())
        m_bStartFocusIK = true;
      return;
    case 4:
      HitFrameEvent();
      return;
    case 6:
      m_bStartFocusIK = false;
      if (IRoleItem* item = ActiveRoleItem()) item->SkillEndAEvent();
      m_eChargeState = EChargeState::End;
      m_pRunForbidClock.Restart();
      return;
    case 9:
      SwitchItem();
      return;
    case 11:
    case 18:
    case 19:
      InteractionEvent(code);
      return;
    case 15:
      if (IRoleItem* item = ActiveRoleItem()) {
        item->OnMedicineEvent(!m_pDesireInteractiveCharacter);
        item->CollectBeThrow(1);
      }
      m_pDesireInteractiveCharacter.Reset();
      if (IsLocalPlayer()) RefreshHudInfo();
      return;
    case 16:
      if (IRoleItem* item = ActiveRoleItem(); item && HasRootType(item->RoleItemInitial(), ERootItemType::Melee))
        item->OnSwingFrame(m_fCameraSqrDistance < kSwingSoundSqrDistance);
      return;
    case 17:
      MagicAnimEvent();
      return;
    case 20:
      if (IRoleItem* item = ActiveRoleItem()) item->AutoConsume();
      return;
    default:
      return;
  }
}

void Role::HitFrameEvent() {
  IRoleItem* item = ActiveRoleItem();
  if (!item || !m_pBeBlockClock.IsUp()) return;
  if (item->AimTypeValue() != 0) m_bStartFocusIK = true;
  if (m_bPressA && !item->PlaysFullBodyAnimation()) {
    // The clip holds at the hit frame while A is held; the release deals the hit.
    SetPressAAnimator(0);
    m_eChargeState = EChargeState::Charging;
  } else if (m_eChargeState == EChargeState::Start) {
    m_eChargeState = EChargeState::Damage;
    item->OnDamage();
  }
}

// ---- Taking, hammering and chopping -----------------------------------------------------------

// Wears a slot just filled when the shield rules and the auto-equip rule allow it.
void Role::AutoEquipTaken(StackItem& slot) {
  IRoleItem* item = ActiveRoleItem();
  const GameUtil::ShieldRole shieldRole{item ? item->RoleItemInitial() : nullptr, static_cast<bool>(m_pDrivable)};
  if (!GameUtil::CanEquipShield(slot.m_pItemInitial, &shieldRole, nullptr)) return;
  if (!s_shouldAutoEquip || !s_shouldAutoEquip(m_pBackPackDataList, slot, IsLocalPlayer())) return;
  slot.m_bEquip = true;
  EquipItem(slot, false);
}

// The clicked cell of a box or a searched prop goes into the backpack. The cell keeps exactly
// what found no room, so a partial fit neither loses nor doubles items.
Role::TakeResult Role::TakeClickedCell() {
  StackItem* cell = m_pClickCellStackItem;
  m_pClickCellStackItem = nullptr;
  if (!cell || cell->m_eItemType == EItemType::None) return TakeResult::Nothing;
  std::int32_t placed = 0;
  StackItem* slot = StackItem::AddToList(m_pBackPackDataList, cell->m_eItemType, cell->m_iCount, cell->m_iEndure, placed);
  if (!slot) {
    cell->m_iCount -= placed;
    return placed > 0 ? TakeResult::PartlyFull : TakeResult::Full;
  }
  AutoEquipTaken(*slot);
  cell->SetItemType(EItemType::None);
  return TakeResult::Taken;
}

// A loose item stands for its whole pick-up count: it is taken only when all of it fits.
void Role::PickUpLooseItem(IRoleItem& item) {
  const bool player = IsLocalPlayer();
  const ItemInitial* record = item.RoleItemInitial();
  const std::int32_t count = record ? record->m_ustPickUpCount : 0;
  StackItem* slot = nullptr;
  if (record && FitsWhole(m_pBackPackDataList, *record, count))
    slot = StackItem::AddToList(m_pBackPackDataList, record->m_eItemType, count, StackItem::MaxEndureOf(record));
  if (!slot) {
    PopToPlayer(TextTable::Text_BackpackIsFullPickupFailed(), UIManager::kPopMessageSeconds, false);
    if (player) RefreshHudInfo();
    return;
  }
  if (TraceOn(TraceKind::Items)) TracePickUp(*this, record->m_eItemType, count, "ground");
  if (eng::Handles().Resolve(slot->m_pItem.id())) {
    item.UsedUpOnPickUp();
  } else {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayPickUp(this);
    item.BePickUp(*this, *slot, false);
    if (!item.UsedImmediately() && !ActiveRoleItem()) {
      m_iDesireSlotIndex = slot->m_iIndex;
      SwitchItem();
    }
  }
  AutoEquipTaken(*slot);
  if (player) {
    PopToPlayer(FormatText(TextTable::Text_PickedUpFormat(), record->m_sName), UIManager::kPopMessageSeconds, false);
    RefreshHudInfo();
  }
}

void Role::InteractionEvent(std::int32_t code) {
  const bool player = IsLocalPlayer();
  TakeResult result = TakeResult::Nothing;
  bool wantedItem = false;
  if (m_pDesireInteractiveItem.id() != eng::HandleId{}) {
    IRoleItem* item = Resolve<IRoleItem>(m_pDesireInteractiveItem);
    if (item && item->IsTreasureBox()) {
      if (SoundManager* sound = SoundManager::Instance()) sound->PlayPickUp(this);
      if (const StackItem* cell = m_pClickCellStackItem) {
        const CellCounts before = CountsOf(CellOf(cell));
        result = TakeClickedCell();
        TraceTaken(*this, before, CellOf(cell), "box");
      } else {
        if (player && !StackItem::HasEmptySlot(m_pBackPackDataList))
          PopToPlayer(TextTable::Text_InsufficientSpaceForBackpack(), UIManager::kPopMessageSeconds, false);
        if (std::vector<StackItem>* slots = item->BoxSlots(); slots && s_moveAllInto) {
          const CellCounts before = CountsOf(*slots);
          s_moveAllInto(this, *slots, m_pBackPackDataList);
          TraceTaken(*this, before, *slots, "box");
        }
        result = TakeResult::Taken;
      }
      item->CheckCollectBox();
    } else {
      wantedItem = true;
      if (item && item->LiesLoose()) {
        PickUpLooseItem(*item);
        result = TakeResult::Taken;
      }
    }
    m_pDesireInteractiveItem.Reset();
  } else if (IInteractiveProp* prop = Resolve<IInteractiveProp>(m_pDesireInteractiveProp)) {
    if (code == 18 || code == 19) {
      const IRoleItem* item = ActiveRoleItem();
      const ETrunkItemType tool = code == 19 ? ETrunkItemType::Axe : ETrunkItemType::Hammer;
      float damage = kBareHandDamage;
      if (item) damage = item->Attack() * (HasTrunkType(item->RoleItemInitial(), tool) ? kToolFactor : 1.f);
      if (SoundManager* sound = SoundManager::Instance()) {
        if (code == 19) sound->PlayChop(this);
        else sound->PlayBlacksmith(this);
      }
      prop->BeHit(*this, damage);
    } else if (prop->PropTag() == EPropTag::Search) {
      if (const StackItem* cell = m_pClickCellStackItem) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayPickUp(this);
        const CellCounts before = CountsOf(CellOf(cell));
        result = TakeClickedCell();
        TraceTaken(*this, before, CellOf(cell), "prop");
        prop->CheckCollect(this);
      }
    } else {
      prop->PropDestroy(this);
    }
    m_pDesireInteractiveProp.Reset();
  } else {
    wantedItem = true;
  }

  if (player) {
    if (result == TakeResult::Full || result == TakeResult::PartlyFull)
      PopToPlayer(TextTable::Text_BackpackIsFullPickupFailed(), UIManager::kPopMessageSeconds, false);
    if (result == TakeResult::Taken || result == TakeResult::PartlyFull) {
      if (UIManager* ui = UIManager::Instance()) {
        if (ui->UIBaseIsActive(EUIType::BackPackPanel)) ui->RefreshUIBase(EUIType::BackPackPanel);
        else RefreshHudInfo();
        ui->RefreshUIBase(EUIType::TreasureBoxPanel);
      }
    }
    if (result == TakeResult::Nothing && wantedItem) PopToPlayer(TextTable::Text_PickupFailed(), UIManager::kPopMessageSeconds, false);
  }

  const IRoleItem* item = ActiveRoleItem();
  m_bStartFocusIK = item && item->FocusIK();
  m_eChargeState = EChargeState::End;
  m_pRunForbidClock.Restart();
  m_bPressA = false;
}

}  // namespace hw

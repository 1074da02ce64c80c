// The shared slot-list rules.
#include "combat/items/slot_lists.h"

#include <string>
#include <utility>

#include "characters/character_services.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "data/character_initial.h"
#include "data/game_util_slots.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "foundation/enum_traits.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw::SlotLists {
namespace {

// How long, in seconds, a popped message stays on screen.
constexpr float kMessageSeconds = 2.f;

void Pop(std::string_view text) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text, kMessageSeconds, false);
}

// Looks the panel up anew at each call, so no pointer outlives a closed panel. The result is null
// without a UI manager or when the panel is not active, and callers have to test it.
BackPackPanelView* OpenPanel(EUIType type) {
  const UIManager* ui = UIManager::Instance();
  return ui ? ui->GetActiveUIBase<BackPackPanelView>(type) : nullptr;
}

// The panel a slot's owner flags name: partner backpack, backpack, or none.
BackPackPanelView* FlaggedPanel(const StackItem& slot) {
  // The backpack flag is tested first, so it wins should a slot carry both flags. A slot with
  // neither flag, such as one of the depository, gets no panel here.
  if (slot.m_bOwnerIsBackPack) return OpenPanel(EUIType::BackPackPanel);
  if (slot.m_bOwnerIsPartnerBackPack) return OpenPanel(EUIType::PartnerBackPackPanel);
  return nullptr;
}

// The family of an item type is its enum name up to the first underscore, so "A_1" and "A_2" both
// give "A". A name without an underscore is its own family, since substr then takes the whole
// name.
std::string_view BaseName(EItemType type) {
  const std::string_view name = EnumName(type);
  return name.substr(0, name.find('_'));
}

// Only -1 from the rule means that items would be stranded; other answers let the bag come off.
bool StrandsItems(std::vector<StackItem>& slots, StackItem& slot) {
  return BagRules::decreaseSpaceCheck && BagRules::decreaseSpaceCheck(slots, slot) == -1;
}

void DecreaseSpace(std::vector<StackItem>& slots, StackItem& slot) {
  if (BagRules::decreaseSpace) BagRules::decreaseSpace(slots, slot);
}

bool InMatch() { return IMatch::Instance() != nullptr; }

// The record is null when the role has no active item, and the second value says whether the role
// has a drivable.
GameUtil::ShieldRole ShieldRoleOf(const Role& role) {
  const Item* active = role.m_pAcitveItem.Get();
  return {active ? active->m_pInitialData : nullptr, static_cast<bool>(role.m_pDrivable)};
}

bool CanEquipShield(const ItemInitial* record, const Role* role, std::string* message) {
  // Without a role the rule is still asked, with a null shield role, so a list in the lobby goes
  // through the same check.
  if (!role) return GameUtil::CanEquipShield(record, nullptr, message);
  const GameUtil::ShieldRole shieldRole = ShieldRoleOf(*role);
  return GameUtil::CanEquipShield(record, &shieldRole, message);
}

// Null outside a match, and also when the match's player is not a Role.
Role* PlayerRole() {
  const IMatch* match = IMatch::Instance();
  return match ? dynamic_cast<Role*>(match->m_pPlayer.Get()) : nullptr;
}

CharacterPersist* SelectedPersist() {
  std::int32_t id = 0;
  // The hook does two things: it tells whether somebody is picked and writes the id. The id means
  // something only after it answered true.
  if (!SlotListHooks::choosePartnerSelectedId || !SlotListHooks::choosePartnerSelectedId(id)) return nullptr;
  const PersistManager* persist = PersistManager::Instance();
  return persist ? persist->FindCharacterPersist(id) : nullptr;
}

const CharacterInitial* RecordOf(ECharacterType type) {
  const auto* row = StaticInfo::Instance().m_pCharacterInitialData.Find(type);
  // The table holds owning pointers, so both a missing row and a row with an empty pointer have to
  // end as null.
  return row && *row ? row->get() : nullptr;
}

}  // namespace

void SwapSlots(StackItem* a, StackItem* b) {
  if (!a || !b || a == b) return;
  std::swap(a->m_eItemType, b->m_eItemType);
  std::swap(a->m_iCount, b->m_iCount);
  std::swap(a->m_iEndure, b->m_iEndure);
  std::swap(a->m_bEquip, b->m_bEquip);
  std::swap(a->m_pItemInitial, b->m_pItemInitial);
  std::swap(a->m_pItem, b->m_pItem);
  // The handles have changed places by now, so each live item must be pointed at its new slot;
  // otherwise its back pointer would still name the slot it left.
  if (Item* item = a->m_pItem.Get()) item->m_pStackItem = a;
  if (Item* item = b->m_pItem.Get()) item->m_pStackItem = b;
}

bool ShouldAutoEquip(const std::vector<StackItem>& slots, const StackItem& slot, bool sameFamilyOnly) {
  const ItemInitial* record = slot.m_pItemInitial;
  if (!record || record->m_eEquipType == EEquipType::None) return false;
  // Looks for a worn slot of the same equip type that speaks against wearing this one. When none
  // is found the answer is true, so an empty place is filled whatever the grade.
  for (const StackItem& other : slots) {
    if (&other == &slot || other.m_eItemType == EItemType::None || !other.m_bEquip) continue;
    const ItemInitial* worn = other.m_pItemInitial;
    if (!worn || worn->m_eEquipType != record->m_eEquipType) continue;
    // A worn item that gives space is never replaced by this rule, whatever the grades. For the
    // rest the new grade must be strictly higher: grade 3 replaces grade 2, but not another 3.
    if (worn->m_iSpace != 0 || worn->m_eGrade >= record->m_eGrade) return false;
    if (sameFamilyOnly && BaseName(other.m_eItemType) != BaseName(slot.m_eItemType)) return false;
  }
  return true;
}

std::vector<StackItem>* GetSelectedCharacterBackPack() {
  std::int32_t id = 0;
  if (!SlotListHooks::choosePartnerSelectedId || !SlotListHooks::choosePartnerSelectedId(id)) return nullptr;
  IMatch* match = IMatch::Instance();
  // In the lobby there are no live roles, so the list is the persisted one; in a match it is the
  // live role's own list.
  if (!match) {
    CharacterPersist* persist = SelectedPersist();
    return persist ? &persist->m_pBackPackDataList : nullptr;
  }
  const ETeam team = match->m_ePlayerTeam;
  // Only the values 0 to 2 index the dictionary. Anything else falls back to 0, including a
  // negative value, which the unsigned cast turns into a huge number.
  const auto index = static_cast<std::size_t>(team) < 3 ? static_cast<std::size_t>(team) : 0;
  for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[index]) {
    Character* c = h.Get();
    // A character the player's team cannot see is passed over even when its id fits, so its
    // backpack stays out of reach.
    if (!c || c->m_iId != id || match->IsInvisibleTo(team, *c)) continue;
    Role* role = dynamic_cast<Role*>(c);
    return role ? &role->m_pBackPackDataList : nullptr;
  }
  return nullptr;
}

bool CanUseItemsNow() {
  const IMatch* match = IMatch::Instance();
  if (!match) return true;
  // In a match without a player character the answer is false, like for a dead one.
  const Character* player = match->m_pPlayer.Get();
  return player && !player->IsDie();
}

std::int32_t MoveAllInto(Role* role, std::vector<StackItem>& from, std::vector<StackItem>& to) {
  std::int32_t total = 0;
  for (StackItem& source : from) {
    if (source.m_eItemType == EItemType::None) continue;
    std::int32_t placed = 0;
    // `placed` reports how much found room, which can be less than the source count. The slot
    // pointer can be null, so it is tested before anything is worn.
    StackItem* slot = StackItem::AddToList(to, source.m_eItemType, source.m_iCount, source.m_iEndure, placed);
    // Judged after the item lies in `to`, so pieces worn earlier in this same loop count as
    // rivals. For the local player an automatic change stays within the item's family; other roles
    // may change to any better piece.
    if (slot && role && CanEquipShield(slot->m_pItemInitial, role, nullptr) &&
        ShouldAutoEquip(to, *slot, role->IsLocalPlayer())) {
      slot->m_bEquip = true;
      role->EquipItem(*slot, false);
    }
    // With 30 in the source and 20 placed, the total rises by 20 and the source keeps 10.
    total += placed;
    // Only what was placed leaves the source, so a partial fit never doubles items.
    if (placed >= source.m_iCount) source.SetItemType(EItemType::None);
    else source.m_iCount -= placed;
  }
  return total;
}

void ToggleEquip(StackItem& slot, std::vector<StackItem>& slots, Role* role) {
  // A refusal marks the cells concerned and tells the player why. It runs before any flag has
  // changed, so the list is left as it was.
  auto refuse = [&slots](StackItem& stranding) {
    if (BackPackPanelView* panel = GetOwnerBackPackPanel(stranding)) panel->ShowWarnningCell(slots, stranding);
    Pop(TextTable::Text_SuppliesInBackpackGrid());
  };
  const EEquipType equipType = slot.m_pItemInitial ? slot.m_pItemInitial->m_eEquipType : EEquipType::None;
  const std::int32_t index = slot.m_iIndex;
  auto sameKind = [&](const StackItem& other) {
    return &other != &slot && other.m_eItemType != EItemType::None && other.m_pItemInitial &&
           other.m_pItemInitial->m_eEquipType == equipType;
  };
  if (slot.m_bEquip && StrandsItems(slots, slot)) {
    refuse(slot);
    return;
  }
  // Putting the slot on takes off the others of its kind, so their bags are checked as well, and
  // before the first change: a refusal halfway through would leave two pieces half exchanged.
  for (StackItem& other : slots)
    if (sameKind(other) && other.m_bEquip && StrandsItems(slots, other)) {
      refuse(other);
      return;
    }

  const bool inMatch = InMatch();
  BackPackPanelView* panel = GetOwnerBackPackPanel(slot);
  if (slot.m_bEquip) {
    slot.m_bEquip = false;
    if (panel) panel->SetEquipText(TextTable::Text_Equip());
    // In a match the role does the taking off, room included. Without a role or outside a match
    // only the list changes, and the bag rule is applied directly.
    if (role && inMatch) role->UnEquipItem(slot);
    else DecreaseSpace(slots, slot);
  } else {
    std::string message;
    // Nothing is worn yet at this point, so the early return needs no undoing. An empty message
    // means a silent refusal.
    if (!CanEquipShield(slot.m_pItemInitial, role, &message)) {
      if (!message.empty()) Pop(message);
      return;
    }
    slot.m_bEquip = true;
    if (panel) panel->SetEquipText(TextTable::Text_Unequip());
    // A copy, because wearing a bag can grow the vector and move its slots; `slot` must not be
    // read after that, and the message below still needs the name.
    const std::string name = slot.m_pItemInitial ? slot.m_pItemInitial->m_sName : std::string();
    if (!role || !inMatch) {
      Pop(FormatText(TextTable::Text_EquipSuccessfullyFormat(), name));
      if (BagRules::increaseSpace) BagRules::increaseSpace(slots, slot);
    } else if (role->EquipItem(slot, false)) {
      Pop(FormatText(TextTable::Text_EquipSuccessfullyFormat(), name));
    }
    // Wearing a bag may have grown the list, and taking another off shrinks it: the slots are
    // walked by position, and the slot just worn is known by its index.
    for (std::size_t i = 0; i < slots.size(); ++i) {
      StackItem& other = slots[i];
      if (other.m_iIndex == index || other.m_eItemType == EItemType::None || !other.m_pItemInitial ||
          other.m_pItemInitial->m_eEquipType != equipType)
        continue;
      // The old state is kept because the flag is cleared before the role or the bag rule is
      // called, and only a piece that was really worn may give its room back.
      const bool worn = other.m_bEquip;
      other.m_bEquip = false;
      // A role takes off what it wore (its bag gives back exactly the room it added); a list
      // without one loses the bag's room by the rule.
      if (worn && role && inMatch) role->UnEquipItem(other);
      else if (worn) DecreaseSpace(slots, other);
    }
  }
  // Both panels are redrawn, as either may show the list that changed. Refused calls return
  // earlier and do not get here.
  if (BackPackPanelView* partner = OpenPanel(EUIType::PartnerBackPackPanel)) partner->RefreshUI();
  if (BackPackPanelView* backpack = OpenPanel(EUIType::BackPackPanel)) backpack->RefreshUI();
}

BackPackPanelView* GetOwnerBackPackPanel(const StackItem& slot) {
  // Without a partner flag this falls back to the player's backpack panel, even for a slot with no
  // owner flag, unlike the lookups through FlaggedPanel.
  return OpenPanel(slot.m_bOwnerIsPartnerBackPack ? EUIType::PartnerBackPackPanel : EUIType::BackPackPanel);
}

Role* GetOwnerRole(const StackItem& slot) {
  // A slot without owner flags belongs to no role, so the answer is null and callers go on to
  // their fallbacks.
  const BackPackPanelView* panel = FlaggedPanel(slot);
  return panel ? panel->PanelRole() : nullptr;
}

std::vector<StackItem>* GetOwnerSlotList(const StackItem& slot) {
  // A slot without owner flags is taken to lie in the depository.
  const BackPackPanelView* panel = slot.m_bOwnerIsBackPack || slot.m_bOwnerIsPartnerBackPack
                                       ? FlaggedPanel(slot)
                                       : OpenPanel(EUIType::DepositoryPanel);
  return panel ? panel->PanelSlotList() : nullptr;
}

CharacterPersist* GetOwnerCharacterPersist(const StackItem& slot) {
  // The order matters: the role of the slot's own panel, then the match's player, then the
  // character picked in the chooser. The pointer is borrowed from its owner and must not be kept.
  if (const Role* role = GetOwnerRole(slot); role && role->m_pCharacterPersist) return role->m_pCharacterPersist.get();
  if (const Role* player = PlayerRole(); player && player->m_pCharacterPersist) return player->m_pCharacterPersist.get();
  return SelectedPersist();
}

const CharacterInitial* GetOwnerCharacterInitial(const StackItem& slot) {
  if (const Role* role = GetOwnerRole(slot); role && role->m_pInitialData) return role->m_pInitialData.get();
  if (const Role* player = PlayerRole(); player && player->m_pInitialData) return player->m_pInitialData.get();
  // With no live role the record comes from the static table, by the character type saved for the
  // picked character.
  const CharacterPersist* persist = SelectedPersist();
  return persist ? RecordOf(persist->m_eCharacterType) : nullptr;
}

}  // namespace hw::SlotLists

// Bags: the backpack room they add and take away again.
#include "combat/items/bag_item.h"

#include <algorithm>

#include "characters/character_services.h"
#include "characters/role.h"
#include "combat/items/item_templates.h"
#include "combat/items/slot_lists.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "foundation/game_util_ids.h"

namespace hw {
namespace {

// Where a role's stranded items land: at its right side, on the ground it stands on.
constexpr float kDropSide = 0.6f;

std::int32_t SpaceOf(const StackItem& slot) {
  if (slot.m_eItemType == EItemType::None || !slot.m_pItemInitial) return 0;
  return std::max(0, slot.m_pItemInitial->m_iSpace);
}

StackItem* FirstFreeBefore(std::vector<StackItem>& slots, std::size_t end) {
  for (std::size_t i = 0; i < end; ++i)
    if (slots[i].m_eItemType == EItemType::None) return &slots[i];
  return nullptr;
}

// A ground item stands for its type's pick-up count, so a stack leaves as as many pieces as it
// takes to hold it all; the slot's live item is the first of them.
void DropBeside(Role& role, StackItem& slot) {
  const eng::Vector3 spot = role.m_pTransform->position() + role.m_pTransform->right() * kDropSide;
  const EItemType type = slot.m_eItemType;
  const std::int32_t perPiece = slot.m_pItemInitial ? std::max<std::int32_t>(1, slot.m_pItemInitial->m_ustPickUpCount) : 1;
  std::int32_t pieces = std::max(1, (slot.m_iCount + perPiece - 1) / perPiece);
  if (Item* live = slot.m_pItem.Get()) {
    live->InViewBeThrow(eng::vec3::zero, -1);
    live->m_pTransform->SetPosition(spot);
    live->m_vLocalPosCache = spot;
    // The slot it came from is about to leave the list.
    live->m_pStackItem = nullptr;
    --pieces;
  }
  slot.SetItemType(EItemType::None);
  for (; pieces > 0; --pieces) {
    Item* piece = TakeItemFromPool(type);
    if (!piece) break;
    piece->m_pTransform->SetPosition(spot);
    piece->Init(GameUtil::NextUniqueId(), type, nullptr, nullptr);
  }
}

}  // namespace

std::int32_t BagItem::IncreaseSpace(std::vector<StackItem>& slots, StackItem& slot) {
  const std::int32_t space = SpaceOf(slot);
  for (std::int32_t i = 0; i < space; ++i) slots.emplace_back(static_cast<std::int32_t>(slots.size()));
  // Growing may move the slots; live items follow theirs.
  if (space > 0)
    for (StackItem& s : slots)
      if (Item* item = s.m_pItem.Get()) item->m_pStackItem = &s;
  return space;
}

std::int32_t BagItem::DecreaseSpaceCheck(const std::vector<StackItem>& slots, const StackItem& slot) {
  const std::int32_t space = SpaceOf(slot);
  if (space == 0) return 0;
  const std::size_t count = std::min(slots.size(), static_cast<std::size_t>(space));
  for (std::size_t i = slots.size() - count; i < slots.size(); ++i)
    if (slots[i].m_eItemType != EItemType::None) return -1;
  return 1;
}

void BagItem::DecreaseSpace(std::vector<StackItem>& slots, StackItem& slot) {
  if (const std::int32_t space = SpaceOf(slot); space > 0) RemoveLastSlots(slots, space, nullptr);
}

void BagItem::RemoveLastSlots(std::vector<StackItem>& slots, std::int32_t count, Role* role) {
  const std::size_t n = std::min(slots.size(), static_cast<std::size_t>(std::max(0, count)));
  if (n == 0) return;
  const std::size_t first = slots.size() - n;
  for (std::size_t i = first; i < slots.size(); ++i) {
    StackItem& s = slots[i];
    if (s.m_eItemType == EItemType::None) continue;
    if (StackItem* free = FirstFreeBefore(slots, first)) {
      SlotLists::SwapSlots(&s, free);
      // Put away again by its new index (the back or the hidden slot); the item in hand stays there.
      Item* item = free->m_pItem.Get();
      if (item && role && role->m_pAcitveItem.Get() != item) item->InSlot();
    } else if (role) {
      DropBeside(*role, s);
    }
  }
  // From the last slot down; a slot that still holds something (no role to drop it) stays, and
  // so do the ones before it.
  while (slots.size() > first && slots.back().m_eItemType == EItemType::None) {
    if (role && role->m_pClickCellStackItem == &slots.back()) role->m_pClickCellStackItem = nullptr;
    slots.pop_back();
  }
}

void BagItem::Equip() {
  const bool wornAlready = IsWorn() && Wearer() == Owner();
  EquipItem::Equip();
  Role* owner = Wearer();
  if (wornAlready || !owner || !m_pStackItem) return;
  std::vector<StackItem>& backpack = owner->m_pBackPackDataList;
  // A role rebuilt from its saved slots: the first bag worn then reads and clears the flag.
  if (IMatch::Instance() && owner->m_bCreateByPersist) {
    owner->m_bCreateByPersist = false;
    // The saved slots already hold the bag's room; the bag stands for them, never for base slots.
    const std::int32_t base = owner->m_pCurrentData ? owner->m_pCurrentData->m_iBackPackCount : 0;
    const std::int32_t beyond = std::max(0, static_cast<std::int32_t>(backpack.size()) - base);
    m_iAddedSpace = std::min(SpaceOf(*m_pStackItem), beyond);
    return;
  }
  // The clicked cell is kept by its position across the list's growth.
  const StackItem* clicked = owner->m_pClickCellStackItem;
  const bool clickedInList = clicked && !backpack.empty() && clicked >= backpack.data() &&
                             clicked < backpack.data() + backpack.size();
  const std::ptrdiff_t clickedAt = clickedInList ? clicked - backpack.data() : -1;
  m_iAddedSpace = IncreaseSpace(backpack, *m_pStackItem);
  if (clickedAt >= 0) owner->m_pClickCellStackItem = &backpack[static_cast<std::size_t>(clickedAt)];
}

void BagItem::UnEquip() {
  if (!IsWorn()) return;
  Role* owner = Wearer();
  const std::int32_t added = m_iAddedSpace;
  m_iAddedSpace = 0;
  EquipItem::UnEquip();
  if (owner) RemoveLastSlots(owner->m_pBackPackDataList, added, owner);
}

void BagItem::OnPush() {
  EquipItem::OnPush();
  m_iAddedSpace = 0;
}

void BagItem::Reflect(eng::FieldTable& t) { EquipItem::Reflect(t); }

}  // namespace hw

/*
 * Keeps a slot's type, record, count and wear in step, and spreads added items over a list of
 * slots. SetItemType is the centre: it looks up the record when a type goes in and clears the
 * slot, handing back its live item, when None goes in. AddToList relies on it to open an empty
 * slot, then fills in count and wear itself.
 */
#include "data/stack_item.h"

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "engine/core/log.h"

namespace hw {

StackItem::StackItem(std::int32_t index) : m_iIndex(index) {}

StackItem::StackItem(std::int32_t index, EItemType type, std::int32_t count, std::int32_t endure)
    : m_iIndex(index), m_iCount(count) {
  SetItemType(type);
  // Must follow SetItemType, because MaxEndure reads the record that call has just looked up.
  m_iEndure = endure == 0 ? MaxEndure() : endure;
}

StackItem::StackItem(EItemType type, std::int32_t count) : m_eItemType(type), m_iCount(count) {}

void StackItem::SetItemType(EItemType type) {
  if (type == m_eItemType) return;
  if (type == EItemType::None) {
    m_eItemType = EItemType::None;
    m_pItemInitial = nullptr;
    m_iCount = 0;
    m_iEndure = 0;
    // The handle is copied first so the slot can forget its item before the hook runs. By then the
    // type is None too, so clearing this slot again from inside the hook returns at once.
    const eng::Handle<Item> item = m_pItem;
    m_pItem.Reset();
    if (s_collectLiveItem && !(item.id() == eng::HandleId{})) s_collectLiveItem(item);
    m_bEquip = false;
    return;
  }
  // Going from one real type to another leaves count, wear, equipped flag and live item as they
  // were; the caller sets what should change.
  m_eItemType = type;
  m_pItemInitial = FindItemInitial(type);
  // The type is kept (a save may name a type the table does not know); readers test the record.
  if (!m_pItemInitial) eng::Log::Warning("StackItem: no item record for ", EnumName(type));
}

std::int32_t StackItem::MaxEndureOf(const ItemInitial* record) { return record ? record->m_iEndure : 0; }

std::int32_t StackItem::StackLimitOf(const ItemInitial* record) {
  // A limit of 0, 1 or below gives 1.
  return record && record->m_iStackLimit > 1 ? record->m_iStackLimit : 1;
}

StackItem* StackItem::AddToList(std::vector<StackItem>& slots, EItemType type, std::int32_t count,
                                std::int32_t endure) {
  std::int32_t placed = 0;
  return AddToList(slots, type, count, endure, placed);
}

StackItem* StackItem::AddToList(std::vector<StackItem>& slots, EItemType type, std::int32_t count,
                                std::int32_t endure, std::int32_t& placed) {
  placed = 0;
  if (type == EItemType::None) return nullptr;
  const ItemInitial* record = FindItemInitial(type);
  if (!record) {
    eng::Log::Warning("StackItem: ", EnumName(type), " has no item record and is not added");
    return nullptr;
  }
  const std::int32_t limit = StackLimitOf(record);
  std::int32_t rest = count;
  // One pass in list order: an empty slot standing before a matching stack takes the rest, and
  // that later stack is not reached. With a limit of 30, slots of 25 and empty, and 10 to add, the
  // first goes to 30, 5 remain, the second takes them and placed ends at 10.
  for (StackItem& slot : slots) {
    if (slot.m_eItemType == type) {
      // Summed in 64 bits, since two large 32-bit counts could overflow.
      const std::int64_t sum = static_cast<std::int64_t>(slot.m_iCount) + rest;
      if (sum <= limit) {
        slot.m_iCount = static_cast<std::int32_t>(sum);
        placed = count;
        return &slot;
      }
      // Only a slot below the limit gives room; an overfull one keeps its count.
      if (slot.m_iCount < limit) {
        placed += limit - slot.m_iCount;
        rest = static_cast<std::int32_t>(sum - limit);
        slot.m_iCount = limit;
      }
    } else if (slot.m_eItemType == EItemType::None) {
      slot.SetItemType(type);
      // The limit is not applied here: a rest of 100 with a limit of 30 makes one stack of 100.
      slot.m_iCount = rest;
      slot.m_iEndure = endure == 0 ? slot.MaxEndure() : endure;
      placed = count;
      return &slot;
    }
  }
  return nullptr;
}

bool StackItem::HasEmptySlot(const std::vector<StackItem>& slots) {
  // Searching from the back changes only how soon an empty slot is found, not the answer.
  for (auto it = slots.rbegin(); it != slots.rend(); ++it)
    if (it->m_eItemType == EItemType::None) return true;
  return false;
}

}  // namespace hw

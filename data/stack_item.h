#pragma once
// One slot of a slot list (backpack, depository, recipe, loadout): an item type with a count, a
// wear value and an equipped flag, the type's record and, in a match, the live item object. Every
// container is a plain ordered list of slots; empty slots stay in the list with type None.

#include <cstdint>
#include <vector>

#include "data/enums/item_types.h"
#include "engine/core/handle.h"

namespace hw {

class Item;
class ItemInitial;

class StackItem {
 public:
  // Saved: type, count, wear, equipped flag (in that order). The rest is rebuilt on load.
  EItemType m_eItemType = EItemType::None;
  std::int32_t m_iIndex = 0;  // position of the slot in its list
  std::int32_t m_iCount = 0;
  std::int32_t m_iEndure = 0;  // wear left
  eng::Handle<Item> m_pItem;  // the live item of this slot, none when it does not exist
  const ItemInitial* m_pItemInitial = nullptr;  // the record of m_eItemType, none for None
  bool m_bOwnerIsBackPack = false;
  bool m_bOwnerIsPartnerBackPack = false;
  bool m_bEquip = false;

  StackItem() = default;
  // An empty slot with that index.
  explicit StackItem(std::int32_t index);
  // Index and count, then the type through SetItemType; a wear of 0 takes the record's wear.
  StackItem(std::int32_t index, EItemType type, std::int32_t count, std::int32_t endure);
  // Type and count only, without looking the record up (recipe and reward lines).
  StackItem(EItemType type, std::int32_t count);

  EItemType ItemType() const { return m_eItemType; }
  // Nothing when unchanged. A type other than None is stored and its record looked up in the
  // item registry (a type without record keeps a null record, logged); None empties the slot:
  // record none, count and wear 0, not equipped, no live item.
  void SetItemType(EItemType type);

  // Returns a slot's live item to its pool (the item detaches itself first). The items' layer
  // binds it; unbound, an emptied slot only forgets its item.
  static inline void (*s_collectLiveItem)(const eng::Handle<Item>& item) = nullptr;

  // The record's wear value, 0 without record.
  std::int32_t MaxEndure() const { return MaxEndureOf(m_pItemInitial); }
  static std::int32_t MaxEndureOf(const ItemInitial* record);

  // The most items of the record's type one stack holds when items are split into stacks: its
  // stack limit, but at least 1, since some records set none (creature hands, staffs); 1 without
  // record.
  static std::int32_t StackLimitOf(const ItemInitial* record);

  // Adds items to a list: slots of the type are topped up to the type's stack limit in list
  // order, and the first empty slot met takes the whole rest (with the given wear, or the
  // record's when it is 0). Answers the slot that took the rest, or null when the list ended
  // first (amounts already topped up stay), the type is None or the type has no record (some
  // recipe materials have none; such a type never enters a list, and nothing changes).
  static StackItem* AddToList(std::vector<StackItem>& slots, EItemType type, std::int32_t count, std::int32_t endure);
  // The same, and `placed` receives how many of the count went into slots (all of it when a slot
  // is answered; the topped-up part when the list ended first; 0 when nothing was added), so a
  // caller that moves items takes from their source exactly what was placed.
  static StackItem* AddToList(std::vector<StackItem>& slots, EItemType type, std::int32_t count, std::int32_t endure,
                              std::int32_t& placed);
  // True when some slot is empty.
  static bool HasEmptySlot(const std::vector<StackItem>& slots);

  // The saved form. Reading writes the type directly; the loader then re-derives the slot
  // (index from its position, record through SetItemType) and checks it against the table.
  template <class A>
  void Visit(A& a) {
    a("m_eItemType", m_eItemType);
    a("m_iCount", m_iCount);
    a("m_iEndure", m_iEndure);
    a("m_bEquip", m_bEquip);
  }
};

}  // namespace hw

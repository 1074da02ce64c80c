/*
 * Works on lists of item stacks, where a slot of type None is an empty one, and holds the rules on
 * wearing shields. Searches and tests leave the list as it is, while copying, consuming and
 * filling change it in place. Slots are handed about by pointer or reference into the vector, so
 * growing or erasing can invalidate them.
 */
#include "data/game_util_slots.h"

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/static_info.h"
#include "foundation/text/text_table.h"

namespace hw::GameUtil {
namespace {
bool HasFamily(std::int32_t mask, ETrunkItemType family) {
  // The family value must be 0 to 31, as the shift count is not reduced here.
  return (static_cast<std::uint32_t>(mask) >> static_cast<std::uint32_t>(family)) & 1u;
}
}  // namespace

bool FindStackOfType(std::vector<StackItem>& slots, EItemType type, StackItem*& slot) {
  for (StackItem& s : slots)
    if (s.m_eItemType == type) {
      slot = &s;
      return true;
    }
  return false;
}

bool AllStacksEmpty(const std::vector<StackItem>& slots) {
  for (const StackItem& s : slots)
    if (s.m_eItemType != EItemType::None) return false;
  return true;
}

bool HasRoomFor(const std::vector<StackItem>& slots, EItemType type) {
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    if (it->m_eItemType == EItemType::None) return true;
    // Without a record the stack limit is unknown, so a partial stack then gives no room.
    if (it->m_eItemType == type && it->m_pItemInitial && it->m_iCount < it->m_pItemInitial->m_iStackLimit) return true;
  }
  return false;
}

void CopyStackList(const std::vector<StackItem>* source, std::vector<StackItem>& target) {
  target.clear();
  if (!source) return;
  target.reserve(source->size());
  for (std::size_t i = 0; i < source->size(); ++i) {
    const StackItem& from = (*source)[i];
    StackItem& to = target.emplace_back(static_cast<std::int32_t>(i));
    to.SetItemType(from.m_eItemType);
    // Written after SetItemType, so the source's own count and m_iEndure are what remains.
    to.m_iCount = from.m_iCount;
    to.m_iEndure = from.m_iEndure;
  }
}

void ConsumeOneFromStack(std::vector<StackItem>& slots, StackItem& slot) {
  --slot.m_iCount;
  if (slot.m_iCount > 0) return;
  for (auto it = slots.begin(); it != slots.end(); ++it)
    if (&*it == &slot) {
      slots.erase(it);
      return;
    }
}

bool CanEquipShield(const ItemInitial* record, const ShieldRole* role, std::string* message) {
  if (!role || !record || record->m_eEquipType != EEquipType::Shield) return true;
  if (role->activeItemRecord && HasFamily(role->activeItemRecord->m_iTrunkItemType, ETrunkItemType::TwoHanded)) {
    if (message) *message = TextTable::Text_NoTwoHandedWithShield();
    return false;
  }
  // Smaller shields pass even while riding; only LargeShield is refused.
  if (!HasFamily(record->m_iTrunkItemType, ETrunkItemType::LargeShield) || !role->rides) return true;
  if (message) *message = TextTable::Text_GiantShieldWhileRiding();
  return false;
}

bool TakesShieldsOff(const ItemInitial* record) {
  return record && HasFamily(record->m_iTrunkItemType & StaticInfo::TrunkItemTypeRemovePoleLayer, ETrunkItemType::TwoHanded);
}

void FillBuildingBlocks(std::vector<StackItem>& backpack) {
  for (StackItem& slot : backpack) slot.SetItemType(EItemType::None);
  const auto previous = static_cast<std::int32_t>(backpack.size());
  // New slot numbers continue from the old size: 20 old slots are followed by 20 to 119.
  for (std::int32_t i = 0; i < 100; ++i) backpack.emplace_back(previous + i);
  const auto first = static_cast<std::int32_t>(EItemType::AdvancedWoodWall1A1);
  const auto last = static_cast<std::int32_t>(EItemType::WoodWindow2A2);
  for (std::int32_t v = first; v <= last; ++v) {
    const auto type = static_cast<EItemType>(v);
    const ItemInitial* record = FindItemInitial(type);
    StackItem::AddToList(backpack, type, record ? record->m_iStackLimit : 0, 0);
  }
}

std::vector<StackItem>& SharedRecipeSlots() {
  // Every caller shares this one list, and its contents last from call to call.
  static std::vector<StackItem> slots;
  return slots;
}

}  // namespace hw::GameUtil

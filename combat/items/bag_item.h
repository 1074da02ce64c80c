#pragma once
// Bags: worn pieces that add slots to the end of the owner's backpack. The room rules are static
// as well, for slot lists without a live owner (lobby, depository, partner panels).
//
// A bag taken off never deletes what its extra slots hold: those items move to free slots before
// them, and what finds none is dropped on the ground beside the role (a list without a role keeps
// such a slot instead).

#include <cstdint>
#include <vector>

#include "combat/items/equip_item.h"

namespace hw {

class BagItem : public EquipItem {
 public:
  void Equip() override;
  void UnEquip() override;
  void OnPush() override;

  // Slots this bag added to the wearer's backpack (or, for a role rebuilt from its saved slots,
  // the saved slots it stands for).
  std::int32_t AddedSpace() const { return m_iAddedSpace; }

  // Appends the bag's m_iSpace empty slots, each indexed by its position; nothing for an empty
  // slot or a record without space. Live items keep pointing at their slots. Answers how many.
  static std::int32_t IncreaseSpace(std::vector<StackItem>& slots, StackItem& slot);
  // 0 for an empty slot or a record without space; -1 when one of the last m_iSpace slots holds
  // an item (taking the bag off would strand it); else 1.
  static std::int32_t DecreaseSpaceCheck(const std::vector<StackItem>& slots, const StackItem& slot);
  // Removes the last m_iSpace slots (only those that exist); nothing for an empty slot or a record
  // without space. What they hold moves to free earlier slots; without a role to drop it beside,
  // a slot whose item finds no room stays.
  static void DecreaseSpace(std::vector<StackItem>& slots, StackItem& slot);
  // Removes the last `count` slots of the role's list the same way; what finds no free earlier
  // slot is dropped on the ground beside the role (with no role, the slot stays).
  static void RemoveLastSlots(std::vector<StackItem>& slots, std::int32_t count, Role* role);

  static void Reflect(eng::FieldTable& t);

 private:
  std::int32_t m_iAddedSpace = 0;
};

}  // namespace hw

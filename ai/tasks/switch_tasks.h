#pragma once
// Tasks that make a computer role take another item of a wanted kind from its backpack into its
// hands: the first of the kind, a random one, or a better-graded one. They only request the
// role's switch action (the Switch state on layer 2 with the slot index); the role carries it
// out. After a requested switch each pauses for a random time, during which it fails.
//
// All decide in their start step; the base tick returns the result.

#include <cstdint>
#include <vector>

#include "ai/frame/base_action.h"
#include "data/enums/item_classes.h"

namespace hw {

class StackItem;

class SwitchItem : public BaseAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  void OnStart() override;

  ERootItemType m_eRootItemType = ERootItemType::None;
  float m_fMinRandomDurationTime = 1.f;
  float m_fMaxRandomDurationTime = 2.f;
  float m_fDurationTime = 0.f;        // game time before which the task fails
  float m_fRandomDurationTime = 0.f;  // the last drawn pause

 protected:
  // A slot holds something of the wanted kind.
  bool Fits(const StackItem& slot) const;
  // The chosen slot's index, or -1 for none. The first fitting slot in list order, the active
  // item's own included; a two-handed choice takes the shields off first (they go to the
  // backpack).
  virtual std::int32_t ChooseSlot(Role& role);
};

// A random fitting slot other than the active item's.
class SwitchItemRandom : public SwitchItem {
 public:
  std::vector<std::int32_t> m_pSlotIndexList;  // refilled at each start

 protected:
  std::int32_t ChooseSlot(Role& role) override;
};

// The last fitting slot, other than the active item's, whose grade is above the active item's
// (0 with empty hands).
class SwitchItemGrade : public SwitchItem {
 protected:
  std::int32_t ChooseSlot(Role& role) override;
};

// Registers the backpack discard and item-switch tasks.
void RegisterItemTasks();

}  // namespace hw

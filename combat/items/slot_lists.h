#pragma once
// The rules every slot list shares beside the slot record itself: swapping two slots, whether a
// slot just filled should be worn, moving a whole list into another, the equip button, the
// partner chooser's backpack, whether the player may use items now, and which panel, role and
// character a slot shown in the UI belongs to.
//
// The panels that show slot lists (backpack, partner backpack, depository) live in the
// presentation layer; they implement BackPackPanelView so these rules can reach them through
// the panel manager. The bag rules (how much room a worn bag gives) are the equipment's and
// arrive through BagRules.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "data/stack_item.h"

namespace hw {

class CharacterInitial;
class CharacterPersist;
class Role;

// What a slot-list panel shows and offers.
class BackPackPanelView {
 public:
  virtual ~BackPackPanelView() = default;
  virtual Role* PanelRole() const = 0;
  virtual std::vector<StackItem>* PanelSlotList() const = 0;
  // The equip button text of the panel's item detail sub-panel.
  virtual void SetEquipText(std::string_view text) = 0;
  virtual void RefreshUI() = 0;
  // Marks the cells that taking the slot off would strand.
  virtual void ShowWarnningCell(std::vector<StackItem>& slots, StackItem& slot) = 0;
};

// The bags' room rules; unbound, a bag strands nothing and gives no room.
struct BagRules {
  // -1 when taking the slot's bag off would strand items.
  static inline std::function<std::int32_t(std::vector<StackItem>&, StackItem&)> decreaseSpaceCheck;
  static inline std::function<void(std::vector<StackItem>&, StackItem&)> decreaseSpace;
  static inline std::function<void(std::vector<StackItem>&, StackItem&)> increaseSpace;
};

struct SlotListHooks {
  // The id of the character picked in the partner chooser; unbound: nobody is picked.
  static inline std::function<bool(std::int32_t& id)> choosePartnerSelectedId;
};

namespace SlotLists {

// Exchanges everything but index and owner flags; each live item follows its content.
void SwapSlots(StackItem* a, StackItem* b);
// Whether a slot just filled should be worn: it has an equip type and no other worn slot of that
// type holds a bag or an equal or better grade (or, with sameFamilyOnly, another family).
bool ShouldAutoEquip(const std::vector<StackItem>& slots, const StackItem& slot, bool sameFamilyOnly);
// The backpack of the character picked in the partner chooser; none when nothing matches.
std::vector<StackItem>* GetSelectedCharacterBackPack();
// True in the lobby; in a match while the player's role lives.
bool CanUseItemsNow();
// Adds every filled slot of `from` to `to`; what was placed leaves `from` (a slot that found no
// room stays, one that partly fitted keeps the rest), and slots the role should wear are worn.
// Answers how many items were placed.
std::int32_t MoveAllInto(Role* role, std::vector<StackItem>& from, std::vector<StackItem>& to);
// The equip button: takes the slot's equipment off or puts it on, with the refusals and
// messages of the bag and shield rules.
void ToggleEquip(StackItem& slot, std::vector<StackItem>& slots, Role* role);

// The open panel, role, list and character a slot shown in the UI belongs to; none when the panel
// it depends on is not open.
BackPackPanelView* GetOwnerBackPackPanel(const StackItem& slot);
Role* GetOwnerRole(const StackItem& slot);
std::vector<StackItem>* GetOwnerSlotList(const StackItem& slot);
CharacterPersist* GetOwnerCharacterPersist(const StackItem& slot);
const CharacterInitial* GetOwnerCharacterInitial(const StackItem& slot);

}  // namespace SlotLists

}  // namespace hw

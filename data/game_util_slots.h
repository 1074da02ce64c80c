#pragma once
// The game utility's slot-list operations: backpacks, depositories, work tables, treasure boxes
// and recipes are ordered lists of StackItem slots (empty slots stay, typed None). Search, copy
// and consume for the crafting stations and panels, the shield rules, and the building-block
// fill of build mode.
//
// The rules that concern a role take what they read of it as plain values (the role's record of
// the item in hand, whether it rides, its backpack) and hand what they do to it back to the
// caller (the message to show, the slot to take off), so that the role can call them.

#include <string>
#include <vector>

#include "data/enums/item_classes.h"
#include "data/stack_item.h"

namespace hw {
class ItemInitial;
}

namespace hw::GameUtil {

// The first slot in list order holding the type: true and the slot; otherwise false and the out
// value untouched.
bool FindStackOfType(std::vector<StackItem>& slots, EItemType type, StackItem*& slot);
// True when no slot holds an item type (an empty list included).
bool AllStacksEmpty(const std::vector<StackItem>& slots);
// Scanning from the last slot to the first: true at the first slot that is empty or holds the type
// below its record's stack limit. An occupied slot without record has no room.
bool HasRoomFor(const std::vector<StackItem>& slots, EItemType type);
// Empties the target, then (when there is a source) appends a copy of each source slot's type,
// count and wear, indexed by its place in the source.
void CopyStackList(const std::vector<StackItem>* source, std::vector<StackItem>& target);
// One item less in the slot; a slot left with 0 or less is taken out of the list (so the slot
// reference is not to be used afterwards).
void ConsumeOneFromStack(std::vector<StackItem>& slots, StackItem& slot);

// What the shield rules read of a role.
struct ShieldRole {
  const ItemInitial* activeItemRecord = nullptr;  // the record of the item in hand, null for none
  bool rides = false;                              // the role drives or rides something
};
// Whether the item may be equipped: anything but a shield always; a shield not while a two-handed
// weapon is in hand; a large shield not while riding. Without a role, true. When refused and
// `message` is given it receives the text the player is shown (current language), which the
// caller shows as a pop message where the player acted.
bool CanEquipShield(const ItemInitial* record, const ShieldRole* role, std::string* message = nullptr);
// Whether taking the item into the hands takes the shields off: its family mask, without the pole
// bit (StaticInfo::TrunkItemTypeRemovePoleLayer), has TwoHanded.
bool TakesShieldsOff(const ItemInitial* record);
// For a two-handed item: every equipped slot of the role's backpack, in list order, is handed to
// `unloadShield` (the role's UnloadShield, which takes it off when it is a shield). Always true;
// without a backpack (no role) nothing is done.
template <class UnloadShield>
bool UnloadShieldsForTwoHanded(const ItemInitial* record, std::vector<StackItem>* backpack, UnloadShield&& unloadShield) {
  if (!backpack || !TakesShieldsOff(record)) return true;
  for (StackItem& slot : *backpack)
    if (slot.m_bEquip) unloadShield(slot);
  return true;
}

// Build mode's backpack: every slot emptied, 100 empty slots appended (indices after the old
// length), then one full stack (the record's stack limit, the record's wear) of each building
// block from AdvancedWoodWall1A1 to WoodWindow2A2 in value order. The match passes the selected
// character's live backpack and refreshes the HUD afterwards.
void FillBuildingBlocks(std::vector<StackItem>& backpack);

// The one slot list the work-table rows and the item-detail panel copy a recipe into to show it;
// the compositor and the work-table panel keep a reference to it.
std::vector<StackItem>& SharedRecipeSlots();

}  // namespace hw::GameUtil

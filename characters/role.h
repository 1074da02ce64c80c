#pragma once
// The body that both the player and the computer drive. For now it holds what the items reach of
// their owner beyond the character itself: wearing and taking off equipment. The buttons,
// loadout, movement and the rest of the role complete it here.

#include "characters/character.h"

namespace hw {

class StackItem;

class Role : public Character {
 public:
  // Wears the equipment of a backpack slot (the other worn slots of its kind come off unless
  // `keepOthers`); true when it is worn. Until the role's equipment work lands nothing is worn.
  virtual bool EquipItem(StackItem& /*slot*/, bool /*keepOthers*/) { return false; }
  // Takes the equipment of a slot off (the equip flag is the caller's); true when it did.
  virtual bool UnEquipItem(StackItem& /*slot*/) { return false; }
};

}  // namespace hw

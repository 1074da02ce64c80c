#pragma once
// The door a character enters a house by, filed by the character type of the house's owner; its
// entering and hiding come with the houses.

#include "characters/world_objects.h"

namespace hw {

class HouseEntrance : public Interact {
 public:
  // Its start files it with the houses' entrances, not among the plain interactables.
  void OnStart() override {}
};

}  // namespace hw

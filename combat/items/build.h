#pragma once
// A deployable building: an item that stands in the world, can be interacted with and takes hits.
// This is its least form, what the roles and weapons reach; the buildings' own work (placement,
// health bar, credit) completes it.

#include "combat/items/item.h"

namespace hw {

class Role;

class Build : public Item {
 public:
  bool IsBuilding() const override { return true; }
  // The building the role deals with becomes the dialogue manager's (through s_interactBuild).
  virtual void DoInteract(Role& role);
  // Lowers its health by the damage; for the local player's attacks a hit flow text shows; at 0
  // or below it is gone.
  virtual void BeHit(Role& attacker, float damage);

  bool m_bInteractable = true;

  // The placement rotation every building shares, degrees; button C turns it by 90.
  static inline float m_fRotate = 0.f;
  // Makes the building the one the dialogue manager deals with; unbound, nothing.
  static inline void (*s_interactBuild)(Build& build, Role& role) = nullptr;

  static void Reflect(eng::FieldTable& t);
};

// Whether a type is one of the building blocks of the build mode.
bool IsBuildingBlock(EItemType type);

}  // namespace hw

#pragma once
// A prop as the role that works on it sees it: its kind, the hits of chopping and digging, its
// gathering, and the check that gathers a searched prop once its slots are empty. The world's
// props implement it on their component.

#include <vector>

#include "characters/world_objects.h"
#include "data/enums/props.h"

namespace hw {

class Role;
class StackItem;

class IInteractiveProp : public IAttackable {
 public:
  virtual EPropTag PropTag() const = 0;
  // The prop is finished (gathered, searched empty); the role, when given, gets its drops.
  virtual void PropDestroy(Role* role) = 0;
  // Gathers a searched prop once none of its slots holds an item.
  virtual void CheckCollect(Role* role) = 0;
  // Seconds a gather takes; 0 acts at once (chop, dig, pick up), negative: not for interaction.
  virtual float GatherTime() const { return -1.f; }
  // The squared radius within which a role standing next to it reaches it; 0 for none.
  virtual float SqrRadius() const { return 0.f; }
  // The prop's slots (a searchable prop's loot); none for other props.
  virtual std::vector<StackItem>* PropSlots() { return nullptr; }
  // Fills a searchable prop's slots on the first search by the role.
  virtual void InitSearch(Role& /*role*/) {}
  // The prop's own answer to the role's interaction; nothing by default.
  virtual void DoInteract(Role& /*role*/) {}
};

// A deployable building as the role's interaction sees it. The buildings implement it.
class IInteractiveBuild {
 public:
  virtual ~IInteractiveBuild() = default;
  virtual bool BuildInteractable() const = 0;
  // Chair items are sat on, not used.
  virtual bool IsChairBuild() const = 0;
  virtual std::string BuildName() const = 0;
  virtual void DoBuildInteract(Role& role) = 0;
};

}  // namespace hw

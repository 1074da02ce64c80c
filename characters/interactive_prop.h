#pragma once
// A prop as the role that works on it sees it: its kind, the hits of chopping and digging, its
// gathering, and the check that gathers a searched prop once its slots are empty. The world's
// props implement it on their component.

#include "characters/world_objects.h"
#include "data/enums/props.h"

namespace hw {

class Role;

class IInteractiveProp : public IAttackable {
 public:
  virtual EPropTag PropTag() const = 0;
  // The prop is finished (gathered, searched empty); the role, when given, gets its drops.
  virtual void PropDestroy(Role* role) = 0;
  // Gathers a searched prop once none of its slots holds an item.
  virtual void CheckCollect(Role* role) = 0;
};

}  // namespace hw

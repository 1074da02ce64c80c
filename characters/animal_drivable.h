#pragma once
// A rideable animal (horses, dogs and the other mounts). The registry files a free one under no
// team and a ridden horse under its rider's; riding comes with the mounts.

#include "characters/animal.h"

namespace hw {

class AnimalDrivable : public Animal {
 public:
  // Whether a rider may mount now.
  virtual bool AcceptsRider() const { return true; }
  // The role takes the rider's place; nothing yet, riding comes with the mounts.
  virtual void DriverEnter(Character& /*role*/, bool /*keep*/) {}
};

}  // namespace hw

#pragma once
// A rideable animal (horses, dogs and the other mounts). The registry files a free one under no
// team and a ridden horse under its rider's; riding comes with the mounts.

#include "characters/character.h"

namespace hw {

class AnimalDrivable : public Character {};

}  // namespace hw

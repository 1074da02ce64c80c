#pragma once
// A gun emplacement. The registry files it by its user's team; it becomes a gun of its own when
// the guns and the emplacements exist.

#include "foundation/pool/pooled.h"

namespace hw {

class MountedWeapon : public PoolUnitBase {};

}  // namespace hw

#pragma once
// A wheeled or flying vehicle. The registry files it by its driver's team; its driving, seats and
// damage come with the vehicles.

#include "foundation/unit.h"

namespace hw {

class Vehicle : public Unit {};

}  // namespace hw

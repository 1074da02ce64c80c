#pragma once
// A wheeled or flying vehicle. The registry files it by its driver's team; its driving and
// damage come with the vehicles. Its seats (world/drivable.h) are listed in the editor.

#include <vector>

#include "engine/core/handle.h"
#include "foundation/unit.h"

namespace hw {

class Seat;

class Vehicle : public Unit {
 public:
  std::vector<eng::Handle<Seat>> m_pSeat;
};

}  // namespace hw

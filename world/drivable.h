#pragma once
// The seats of a vehicle: objects whose colliders lie on the "Seat" layer below the vehicle, so
// that a role's look ray finds the vehicle's drivable on the hierarchy's root. Entering and
// leaving never read the seat list: a vehicle has one occupant, its driver.

#include "engine/core/handle.h"
#include "foundation/unit.h"

namespace eng {
class FieldTable;
}

namespace hw {

class Vehicle;

class Seat : public Unit {
 public:
  eng::Handle<Vehicle> m_pVehicle;  // the vehicle it belongs to (set in the editor)

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw

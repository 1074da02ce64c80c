/*
 * Exposes a seat's vehicle link by name, after the unit's own fields.
 */
#include "world/drivable.h"

#include "engine/core/field_table.h"
#include "world/vehicle.h"

namespace hw {

void Seat::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_pVehicle", &Seat::m_pVehicle);
}

}  // namespace hw

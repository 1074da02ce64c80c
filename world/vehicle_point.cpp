/*
 * Adds the point to the match's list of vehicle points when both exist, then disables it either
 * way; Reflect adds the transmit flag.
 */
#include "world/vehicle_point.h"

#include "characters/character_services.h"
#include "engine/core/field_table.h"

namespace hw {

void VehiclePoint::OnStart() {
  if (IMatch* match = IMatch::Instance())
    if (std::vector<eng::Handle<Unit>>* list = match->ScenePointList(ScenePointKind::Vehicle)) list->emplace_back(this);
  SetEnabled(false);
}

void VehiclePoint::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_bTransmit", &VehiclePoint::m_bTransmit);
}

}  // namespace hw

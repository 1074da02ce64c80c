/*
 * Adds the box's center, size and area to a field table under their content names.
 */
#include "engine/nav/nav_modifier_volume.h"

#include "engine/core/field_table.h"

namespace eng {

void NavMeshModifierVolume::Reflect(FieldTable& t) {
  t.Add("center", &NavMeshModifierVolume::center);
  t.Add("size", &NavMeshModifierVolume::size);
  t.Add("area", &NavMeshModifierVolume::area);
}

}  // namespace eng

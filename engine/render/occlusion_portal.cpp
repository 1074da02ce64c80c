/*
 * Binds the portal's flag to its content field by name.
 */
#include "engine/render/occlusion_portal.h"

#include "engine/core/field_table.h"

namespace eng {

void OcclusionPortal::Reflect(FieldTable& t) { t.Add("open", &OcclusionPortal::open); }

}  // namespace eng

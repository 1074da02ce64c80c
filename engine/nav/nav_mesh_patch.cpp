// The nav-mesh patch component.
#include "engine/nav/nav_mesh_patch.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_world.h"

namespace eng {

// Builds the top face of a local box as two world-space triangles and lends them to the navigation
// world while the component is enabled. The corners are transformed one by one, so a tilted object
// gives a tilted surface; the id from AddPatch is what OnDisable hands back.
std::vector<Vector3> NavMeshPatch::WorldSurface() const {
  const Transform& t = transform();
  const Vector3 h = 0.5f * glm::abs(size);
  const float y = center.y + h.y;
  const Vector3 a = t.TransformPoint({center.x - h.x, y, center.z - h.z});
  const Vector3 b = t.TransformPoint({center.x + h.x, y, center.z - h.z});
  const Vector3 c = t.TransformPoint({center.x + h.x, y, center.z + h.z});
  const Vector3 d = t.TransformPoint({center.x - h.x, y, center.z + h.z});
  // Wound so the face looks up.
  return {a, c, b, a, d, c};
}

void NavMeshPatch::OnEnable() { id_ = NavMeshWorld::Current().AddPatch(WorldSurface()); }

void NavMeshPatch::OnDisable() {
  NavMeshWorld::Current().RemovePatch(id_);
  id_ = 0;
}

void NavMeshPatch::Reflect(FieldTable& t) {
  t.Add("center", &NavMeshPatch::center);
  t.Add("size", &NavMeshPatch::size);
}

}  // namespace eng

// The nav-mesh piece component.
#include "engine/nav/nav_mesh_piece.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_world.h"

namespace eng {

std::vector<Vector3> NavMeshPiece::WorldSurface() const {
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

void NavMeshPiece::OnEnable() { id_ = NavMeshWorld::Current().AddPiece(WorldSurface()); }

void NavMeshPiece::OnDisable() {
  NavMeshWorld::Current().RemovePiece(id_);
  id_ = 0;
}

void NavMeshPiece::Reflect(FieldTable& t) {
  t.Add("center", &NavMeshPiece::center);
  t.Add("size", &NavMeshPiece::size);
}

}  // namespace eng

// The carving obstacle component.
#include "engine/nav/nav_mesh_obstacle.h"

#include <cmath>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_world.h"

namespace eng {

// Derives an upright world-space shape from the object's transform and keeps the navigation
// world's obstacle record in step with it. OnEnable registers that shape and asks to be watched;
// FollowTransform then compares a fresh shape with the last one sent, and OnDisable withdraws the
// record by id.
NavObstacleShape NavMeshObstacle::WorldShape() const {
  const Transform& t = transform();
  const Vector3 ls = t.lossyScale();
  const Vector3 scale(std::fabs(ls.x), std::fabs(ls.y), std::fabs(ls.z));
  NavObstacleShape s;
  s.center = t.TransformPoint(center);
  // Only turns about the vertical carve: a tilted object carves its upright box.
  s.yawDegrees = t.eulerAngles().y;
  if (shape == Shape::Cylinder) {
    s.kind = NavObstacleShape::Kind::Cylinder;
    // Radius 0.5 and height 2 under scale (2, 1, 3) give half extents (1.5, 1, 0); z stays 0 for a
    // cylinder.
    s.halfExtents = Vector3(std::fabs(radius) * std::max(scale.x, scale.z), 0.5f * std::fabs(height) * scale.y, 0.f);
  } else {
    s.kind = NavObstacleShape::Kind::Box;
    s.halfExtents = 0.5f * glm::abs(size) * scale;
  }
  return s;
}

void NavMeshObstacle::FollowTransform(NavMeshWorld& world) {
  if (!id_) return;
  const NavObstacleShape now = WorldShape();
  // Measured against the last shape sent, not last frame's, so slow drift adds up until it passes
  // the threshold. A change of extents counts at once.
  const bool moved = Distance(now.center, carved_.center) > moveThreshold ||
                     std::fabs(DeltaAngle(now.yawDegrees, carved_.yawDegrees)) > 1.f ||
                     now.halfExtents != carved_.halfExtents;
  if (!moved) return;
  carved_ = now;
  world.MoveObstacle(id_, now);
}

void NavMeshObstacle::OnEnable() {
  NavMeshWorld& world = NavMeshWorld::Current();
  carved_ = WorldShape();
  id_ = world.AddObstacle(carved_);
  world.Watch(*this);
}

void NavMeshObstacle::OnDisable() {
  NavMeshWorld::Current().RemoveObstacle(id_);
  // A zero id makes FollowTransform return early while the component is still watched.
  id_ = 0;
}

void NavMeshObstacle::Reflect(FieldTable& t) {
  t.Add("shape", &NavMeshObstacle::shape);
  t.Add("center", &NavMeshObstacle::center);
  t.Add("size", &NavMeshObstacle::size);
  t.Add("radius", &NavMeshObstacle::radius);
  t.Add("height", &NavMeshObstacle::height);
  t.Add("moveThreshold", &NavMeshObstacle::moveThreshold);
}

}  // namespace eng

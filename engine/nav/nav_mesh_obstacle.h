#pragma once
// A carving obstacle on a scene object: while enabled it cuts the navigation mesh where it
// stands, and the cut follows the object once it has moved (or turned) past a threshold.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_types.h"

namespace eng {

class FieldTable;
class NavMeshWorld;

class NavMeshObstacle final : public Component {
 public:
  enum class Shape : std::uint8_t { Box, Cylinder };

  Shape shape = Shape::Box;
  Vector3 center{0.f};   // in the object's frame
  Vector3 size{1.f};     // box, scaled by the object
  float radius = 0.5f;   // cylinder, scaled by the larger horizontal scale
  float height = 2.f;    // cylinder, scaled by the vertical scale
  // The cut moves when the object has moved this far (m) or turned more than a degree.
  float moveThreshold = 0.1f;

  // The shape in the world as the object stands now.
  NavObstacleShape WorldShape() const;
  // The cut follows the object when it moved past the threshold (the nav system calls it at
  // frame ends).
  void FollowTransform(NavMeshWorld& world);

  static void Reflect(FieldTable& t);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint32_t id_ = 0;
  NavObstacleShape carved_;
};

}  // namespace eng

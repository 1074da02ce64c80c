#pragma once
// An off-mesh link placed on a scene object: while enabled it joins its two points on the
// navigation mesh. The fields are read when it is enabled (the points in the object's frame,
// where the object stands then); a change takes effect when it is enabled again.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_types.h"

namespace eng {

class FieldTable;

class NavMeshLink final : public Component {
 public:
  Vector3 startPoint{0.f};
  Vector3 endPoint{0.f, 0.f, 2.f};
  bool bidirectional = true;
  int area = kNavAreaJump;

  // The link as the mesh holds it now (0 while disabled).
  std::uint32_t linkId() const { return id_; }

  static void Reflect(FieldTable& t);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint32_t id_ = 0;
};

}  // namespace eng

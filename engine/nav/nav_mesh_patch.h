#pragma once
// A walkable surface on a scene object that the bake did not see: the top face of a box in the
// object's frame. While enabled it joins the navigation mesh tiles under it; disabled, they go
// back to their baked form. The surface is taken where the object stands when it is enabled.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class FieldTable;

class NavMeshPatch final : public Component {
 public:
  Vector3 center{0.f};  // the box, in the object's frame
  Vector3 size{1.f};

  // The top face's two triangles in the world, as the object stands now.
  std::vector<Vector3> WorldSurface() const;
  std::uint32_t patchId() const { return id_; }

  static void Reflect(FieldTable& t);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint32_t id_ = 0;
};

}  // namespace eng

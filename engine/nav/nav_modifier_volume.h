#pragma once
// A box the navigation mesh leaves out when it is baked: the floor inside it is not walkable.
// Only the bake reads it; removing the component afterwards changes nothing until the next bake.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class FieldTable;

class NavMeshModifierVolume final : public Component {
 public:
  Vector3 center{0.f};  // local
  Vector3 size{1.f};    // local, scaled by the object
  // The area the box gives the mesh; the mesh knows walkable and not walkable only, so every
  // value but kWalkableArea cuts the box out.
  int area = kNotWalkableArea;
  static constexpr int kWalkableArea = 0, kNotWalkableArea = 1;

  bool cuts() const { return area != kWalkableArea; }

  // Content fields: center, size, area.
  static void Reflect(FieldTable& t);
};

}  // namespace eng

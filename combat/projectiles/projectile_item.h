#pragma once
// Items that fly by themselves once thrown: each frame of the flight a line is cast from where the
// body was to where it is now, and a hit calls OnImpact; the flight ends when the item's
// frequency clock runs out. The capture ball is the one kind and adds nothing.

#include "combat/items/item.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace eng {
class FieldTable;
}

namespace hw {

class ProjectileItem : public Item {
 public:
  void OnUpdate() override;
  // What a hit of the flight's cast does; nothing here.
  virtual void OnImpact() {}

  bool m_bThrown = false;
  std::int32_t m_iCastLayerMask = 0;
  eng::Vector3 m_vFlightPosition{0.f};
  eng::RaycastHit m_vRaycastHit;
  bool m_bHitsEnded = false;

  static void Reflect(eng::FieldTable& t);
};

class CaptureBall final : public ProjectileItem {};

}  // namespace hw

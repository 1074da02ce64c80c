#pragma once
// The base of the game's scene units. Pools, timed helpers and characters derive from it; the
// character subsystem extends it with what characters need (stats, teams, visibility), this is
// the part the foundation itself uses.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class FieldTable;
class Transform;
}  // namespace eng

namespace hw {

enum class ECollectState { None, Active, Inactive, Destory };

class Unit : public eng::Component {
 public:
  // Caches the transform. Derived classes that override this call it first.
  void OnCreate() override;

  // The world position, read from the engine at most once per frame.
  const eng::Vector3& LocalPosCache();

  eng::Transform* m_pTransform = nullptr;  // its own object's transform, cached when created
  ECollectState m_eCollectState = ECollectState::None;
  float m_fFocusOffset = 0.f;  // metres: height of the focus point above the position

  static void Reflect(eng::FieldTable& t);

 private:
  eng::Vector3 posCache_{0.f};
  int posCacheFrame_ = -1;
};

}  // namespace hw

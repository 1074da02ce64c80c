#pragma once
// Components that turn their object every frame, or set it up once: a rotation about an axis,
// rotations about the object's own axes, a mesh collider added when created. Times come from the
// game manager's cached clock.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "foundation/unit.h"

namespace eng {
class FieldTable;
}

namespace hw {

// Turns about `m_vAxis` (its own frame) by `m_fAngle` degrees per second of game time.
class AutoRotate : public Unit {
 public:
  AutoRotate();  // the axis starts as the static state's up vector
  eng::Vector3 m_vAxis;
  float m_fAngle = 0.f;  // degrees per second

  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

// Turns about its own x, y and z axes by `speed` degrees per second, forward or in reverse for
// each flag set, in the order of the fields: both flags of one axis cancel.
class Rotator : public eng::Component {
 public:
  float speed = 0.f;  // degrees per second
  bool ForwardX = false, ForwardY = false, ForwardZ = false;
  bool ReverseX = false, ReverseY = false, ReverseZ = false;

  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

// Adds a mesh collider of the chosen kind to its object when created, then removes itself.
class AddMeshCollider : public eng::Component {
 public:
  bool m_bConvex = false;

  void OnCreate() override;
  static void Reflect(eng::FieldTable& t);
};

// Marks objects for batched evaluation; no behaviour.
class BatchEvaluator : public eng::Component {};

}  // namespace hw

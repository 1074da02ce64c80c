#pragma once
// A hinge: holds its object's body to a point and lets it turn only about one axis, optionally
// between two angles. The other side is another body (`connectedBody`) or, without one, the
// world where the anchor stood when the hinge was made. Destroying or disabling the component
// frees the body at once; so does the body leaving the world (the hinge holds again when both
// are back).
//
// Anchor and axis are in the object's local frame; angles in degrees, measured about the axis
// from the pose the hinge was made in.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

class btHingeConstraint;

namespace eng {

class FieldTable;
class Rigidbody;

class HingeJoint final : public Component {
 public:
  HingeJoint();
  ~HingeJoint() override;

  Handle<Rigidbody> connectedBody;  // none: held to the world
  Vector3 anchor{0.f};
  Vector3 axis{0.f, 1.f, 0.f};
  bool useLimits = false;
  float minAngle = 0.f, maxAngle = 0.f;

  // Whether the hinge holds its body now.
  bool holding() const { return constraint_ != nullptr; }
  // The turn about the axis since the hinge was made, degrees; 0 while it does not hold.
  float angle() const;

  // Content fields: connectedBody, anchor, axis, useLimits, minAngle, maxAngle.
  static void Reflect(FieldTable& t);

  void OnEnable() override;
  void OnDisable() override;
  // Makes the constraint, from the fields as they are then, before the first physics step in
  // which both bodies are in the world (a body may enter after the hinge).
  void OnFixedUpdate() override;

 private:
  friend class Rigidbody;
  void Hold();
  // Takes the constraint out of the world; the bodies call it before they leave.
  void Release();
  void Attach(Rigidbody* body);
  void Detach();

  std::unique_ptr<btHingeConstraint> constraint_;
  Rigidbody* body_ = nullptr;       // the bodies the hinge is listed with while enabled
  Rigidbody* connected_ = nullptr;
};

}  // namespace eng

#pragma once
// A ray-cast wheel: a suspension ray along the body's down axis from the wheel's centre, a spring
// and damper, drive and brake torque along the wheel's rolling direction and grip across it.
// It acts on the dynamic body it is attached to (the nearest Rigidbody on its object or above)
// once per physics step, before the step.
//
// Frame: the wheel rolls along the body's forward axis turned by the steer angle about the body's
// up axis (positive turns right); the suspension travels along the body's up axis. Units: m, N,
// N·m, degrees, revolutions per minute.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Collider;
class FieldTable;
class PhysicsWorld;
class Rigidbody;

// Grip of the tyre in one direction: the force the contact can carry is
// extremumValue × stiffness × the suspension force.
struct WheelFrictionCurve {
  float extremumValue = 1.f;
  float stiffness = 1.f;
};

struct JointSpring {
  float spring = 35000.f;      // N/m
  float damper = 4500.f;       // N·s/m
  float targetPosition = 0.5f;  // 0 = fully extended, 1 = fully compressed: where the spring rests
};

struct WheelHit {
  Handle<Collider> colliderHandle;
  Vector3 point{0.f};
  Vector3 normal{0.f};
  Vector3 forwardDir{0.f};   // rolling direction on the ground
  Vector3 sidewaysDir{0.f};  // across it, to the wheel's right
  float force = 0.f;         // suspension force (N)
  Collider* collider() const { return colliderHandle.Get(); }
};

class WheelCollider final : public Component {
 public:
  ~WheelCollider() override;

  // The top of the suspension, in the object's local frame.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r > 0.001f ? r : 0.001f; }
  float suspensionDistance() const { return suspensionDistance_; }
  void SetSuspensionDistance(float d) { suspensionDistance_ = d > 0.f ? d : 0.f; }
  const JointSpring& suspensionSpring() const { return spring_; }
  void SetSuspensionSpring(const JointSpring& s) { spring_ = s; }
  const WheelFrictionCurve& forwardFriction() const { return forwardFriction_; }
  void SetForwardFriction(const WheelFrictionCurve& f) { forwardFriction_ = f; }
  const WheelFrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
  void SetSidewaysFriction(const WheelFrictionCurve& f) { sidewaysFriction_ = f; }

  float motorTorque() const { return motorTorque_; }
  void SetMotorTorque(float t) { motorTorque_ = t; }
  float brakeTorque() const { return brakeTorque_; }
  void SetBrakeTorque(float t) { brakeTorque_ = t > 0.f ? t : 0.f; }
  float steerAngle() const { return steerAngle_; }
  void SetSteerAngle(float degrees) { steerAngle_ = degrees; }

  // As of the last step.
  bool isGrounded() const { return grounded_; }
  bool GetGroundHit(WheelHit& hit) const;
  float rpm() const { return rpm_; }
  // Where the wheel's centre is and how it is turned (steer and spin).
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  Rigidbody* attachedRigidbody() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;

  // Content fields: center, radius, suspensionDistance (spring and friction are set in code).
  static void Reflect(FieldTable& t);

 private:
  friend class PhysicsWorld;
  // One physics step of the wheels runs in phases over all wheels, so that every suspension is
  // solved from the same body velocities: Sense (ground ray), Suspend (spring and damper
  // impulse, applied after all are solved), then the grip: drive at once, then a few rounds of
  // brake and sideways grip over all wheels, each round adding to clamped totals (so that the
  // order of the wheels leaves no bias), then the wheel's spin. dt in seconds.
  void Sense(PhysicsWorld& world);
  void Suspend(float dt);
  void ApplySuspension();
  void BeginGrip(float dt);
  void GripIteration(float dt);
  void EndGrip(float dt);
  bool Drives() const;  // attached to a dynamic body in the world

  Vector3 center_{0.f};
  float radius_ = 0.5f;
  float suspensionDistance_ = 0.3f;
  JointSpring spring_;
  WheelFrictionCurve forwardFriction_;
  WheelFrictionCurve sidewaysFriction_;
  float motorTorque_ = 0.f;
  float brakeTorque_ = 0.f;
  float steerAngle_ = 0.f;

  Rigidbody* body_ = nullptr;
  int worldIndex_ = -1;
  bool grounded_ = false;
  bool stepped_ = false;
  WheelHit hit_;
  float compression_ = 0.f;  // m, 0 = fully extended
  float push_ = 0.f;         // suspension impulse of this step (N·s)
  float driveImpulse_ = 0.f, brakeImpulse_ = 0.f, sideImpulse_ = 0.f;
  Vector3 up_{0.f}, heading_{0.f}, top_{0.f};
  Quaternion turned_{1.f, 0.f, 0.f, 0.f};
  float rpm_ = 0.f;
  float spinDegrees_ = 0.f;
  Vector3 wheelCenter_{0.f};
  Quaternion wheelRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace eng

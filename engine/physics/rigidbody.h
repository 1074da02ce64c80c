#pragma once
// A rigid body: makes its object and the colliders on it and below it (those without a body of
// their own) move as one. Dynamic bodies are moved by the simulation and write their pose to the
// transform after each step; kinematic bodies follow their transform and push dynamic ones.
//
// The centre of mass sits at the object's origin unless moved (`SetCenterOfMass`, in the body's
// own frame); the inertia comes from the bounds of its colliders, taken about that centre. Units: kg, m, s, N; angular values in radians.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btCompoundShape;
class btRigidBody;

namespace eng {

class Collider;
class FieldTable;
class HingeJoint;
class PhysicsWorld;
class WheelCollider;

enum class ForceMode : std::uint8_t {
  Force,           // N, over the step: Δv = F / m × dt
  Acceleration,    // m/s², over the step, mass ignored: Δv = a × dt
  Impulse,         // N·s, at once: Δv = J / m
  VelocityChange,  // m/s, at once, mass ignored
};

// Axes the simulation may not move or turn along (world axes).
enum RigidbodyConstraints : std::uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kg);  // at least 1e-7
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  std::uint32_t constraints() const { return constraints_; }
  void SetConstraints(std::uint32_t constraints);
  // Drag slows the body's motion and turn each second, in the usual units: a drag of d leaves
  // about e^-d of the speed after one second. 0 = none; negative values read as 0.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // The centre of mass in the body's frame (metres from the object's origin). Moving it moves
  // where gravity, drag and turning act, never the object itself.
  Vector3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(const Vector3& local);
  bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
  void SetFreezeRotation(bool freeze);

  // World velocity (m/s) and angular velocity (rad/s). Kinematic bodies report the motion of
  // their transform over the last step; setting them on a kinematic body does nothing.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  // The fastest the body may turn, rad/s, held at each physics step after the game's forces;
  // 0 or below: no limit (the default).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond; }
  // The velocity of the body's material at a world point.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Forces act on dynamic bodies only and wake them; Force and Acceleration act over the next
  // step, Impulse and VelocityChange at once. Frozen axes take nothing.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);

  // A body sleeps when it has stayed nearly still for a while; contacts and forces wake it.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // Whether the body is in the physics world now.
  bool inWorld() const { return worldIndex_ >= 0; }

  // Content fields: mass, isKinematic, useGravity, constraints, drag, angularDrag,
  // maxAngularVelocity.
  static void Reflect(FieldTable& t);

  void OnEnable() override;
  void OnCreate() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class WheelCollider;
  friend class HingeJoint;

  float mass_ = 1.f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  std::uint32_t constraints_ = kFreezeNone;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  Vector3 velocity_{0.f};         // kept while out of the world, and the kinematic motion
  Vector3 angularVelocity_{0.f};
  Vector3 centerOfMass_{0.f};
  float maxAngularVelocity_ = 0.f;

  // World bookkeeping (owned by PhysicsWorld).
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> children_;   // index = child of the compound
  std::vector<Collider*> followers_;  // attached triggers and triangle meshes
  std::vector<WheelCollider*> wheels_;
  std::vector<HingeJoint*> joints_;  // hinges on or to this body; they leave the world before it
  int groundedWheels_ = 0;  // in this step, for the wheels' suspension
  int worldIndex_ = -1;
  std::uint32_t serial_ = 0;
  int layerSeen_ = 0;
  bool boundsDirty_ = false;
  Vector3 preStepVelocity_{0.f};  // for the relative velocity of contacts
  Vector3 positionSeen_{0.f};
  Quaternion rotationSeen_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace eng

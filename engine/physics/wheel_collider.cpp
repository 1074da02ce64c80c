#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {
constexpr float kTwoPi = 6.283185307179586f;
}  // namespace

WheelCollider::~WheelCollider() {
  if (worldIndex_ >= 0)
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveWheel(*this);
}

void WheelCollider::OnEnable() { PhysicsWorld::Current().AddWheel(*this); }

void WheelCollider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveWheel(*this);
}

void WheelCollider::Reflect(FieldTable& t) {
  t.Add("center", &WheelCollider::center_);
  t.Add("radius", &WheelCollider::radius_);
  t.Add("suspensionDistance", &WheelCollider::suspensionDistance_);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (grounded_) hit = hit_;
  return grounded_;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  if (worldIndex_ < 0 || !stepped_) {
    // Not simulated yet: hanging at full extension under the body.
    const Transform& frame = body_ ? body_->transform() : transform();
    const Quaternion turned = frame.rotation() * AngleAxis(steerAngle_, vec3::up);
    position = transform().TransformPoint(center_) - (frame.rotation() * vec3::up) * suspensionDistance_;
    rotation = turned;
    return;
  }
  position = wheelCenter_;
  rotation = wheelRotation_;
}

bool WheelCollider::Drives() const { return body_ && body_->inWorld() && !body_->isKinematic(); }

void WheelCollider::Sense(PhysicsWorld& world) {
  stepped_ = true;
  Rigidbody* b = body_;
  const Transform& frame = b ? b->transform() : transform();
  const Quaternion frameRot = frame.rotation();
  up_ = frameRot * vec3::up;
  turned_ = frameRot * AngleAxis(steerAngle_, vec3::up);
  heading_ = turned_ * vec3::forward;
  top_ = transform().TransformPoint(center_);

  QueryFilter filter;
  filter.layerMask = world.CollisionMaskOf(b ? b->gameObject().layer() : gameObject().layer());
  filter.hitTriggers = false;
  filter.ignoreBody = b;
  RaycastHit ground;
  // Content may hold any values: a wheel keeps a millimetre of radius and no negative travel.
  radius_ = std::max(radius_, 0.001f);
  suspensionDistance_ = std::max(suspensionDistance_, 0.f);
  grounded_ = world.RaycastClosest(top_, -up_, suspensionDistance_ + radius_, filter, ground);
  float travel = suspensionDistance_;  // from the top to the wheel's centre
  if (grounded_) travel = std::clamp(ground.distance - radius_, 0.f, suspensionDistance_);
  compression_ = grounded_ ? suspensionDistance_ - travel : 0.f;
  wheelCenter_ = top_ - up_ * travel;
  push_ = 0.f;
  hit_ = {};
  if (!grounded_) return;
  const Vector3 n = ground.normal;
  Vector3 forward = Normalized(heading_ - n * Dot(heading_, n));
  if (SqrMagnitude(forward) == 0.f) forward = heading_;
  hit_.colliderHandle = ground.colliderHandle;
  hit_.point = ground.point;
  hit_.normal = n;
  hit_.forwardDir = forward;
  hit_.sidewaysDir = Cross(n, forward);
  if (Drives()) ++b->groundedWheels_;
}

void WheelCollider::Suspend(float dt) {
  if (!grounded_ || !Drives()) return;
  btRigidBody& rb = *body_->body_;
  const btVector3 at = ToBt(hit_.point);
  const btVector3 rel = at - rb.getWorldTransform().getOrigin();
  // The body's weight is shared among its grounded wheels. The spring pushes about its rest
  // point; the damper works on the contact point's speed along the body's up axis at the end of
  // the step (gravity and the spring included), solved implicitly on the wheel's share of the mass
  // so that it is exact at rest, and never strong enough to reverse that speed. The ground only
  // pushes.
  const float wheels = static_cast<float>(std::max(body_->groundedWheels_, 1));
  const float shareDenom = rb.getInvMass() * wheels;
  const float pointDenom = rb.computeImpulseDenominator(at, ToBt(up_)) * wheels;
  const float spring = dt * spring_.spring * (compression_ - spring_.targetPosition * suspensionDistance_);
  const float vEnd = Dot(FromBt(rb.getVelocityInLocalPoint(rel)), up_) + Dot(FromBt(rb.getGravity()), up_) * dt +
                     shareDenom * spring;
  const float cdt = spring_.damper * dt;
  const float limit = std::fabs(vEnd) / pointDenom;
  const float damper = std::clamp(-cdt * vEnd / (1.f + cdt * shareDenom), -limit, limit);
  push_ = std::max(0.f, spring + damper);
  hit_.force = push_ / dt;
}

void WheelCollider::ApplySuspension() {
  if (push_ <= 0.f || !Drives()) return;
  btRigidBody& rb = *body_->body_;
  const btVector3 at = ToBt(hit_.point);
  rb.applyImpulse(ToBt(up_ * push_), at - rb.getWorldTransform().getOrigin());
}

void WheelCollider::BeginGrip(float dt) {
  brakeImpulse_ = 0.f;
  sideImpulse_ = 0.f;
  if (!grounded_ || !Drives()) return;
  // Drive within the tyre's grip, at once.
  btRigidBody& rb = *body_->body_;
  const float grip = forwardFriction_.extremumValue * forwardFriction_.stiffness * push_;
  driveImpulse_ = std::clamp(motorTorque_ / radius_ * dt, -grip, grip);
  const btVector3 at = ToBt(hit_.point);
  rb.applyImpulse(ToBt(hit_.forwardDir * driveImpulse_), at - rb.getWorldTransform().getOrigin());
  if (motorTorque_ != 0.f) rb.activate(true);
}

void WheelCollider::GripIteration(float dt) {
  if (!grounded_ || !Drives()) return;
  btRigidBody& rb = *body_->body_;
  const btVector3 at = ToBt(hit_.point);
  const btVector3 rel = at - rb.getWorldTransform().getOrigin();
  // The contact point's speed at the end of the step, gravity included.
  const Vector3 v = FromBt(rb.getVelocityInLocalPoint(rel)) + FromBt(rb.getGravity()) * dt;
  const Vector3 forward = hit_.forwardDir, side = hit_.sidewaysDir;
  Vector3 impulse(0.f);
  if (brakeTorque_ > 0.f) {
    // Brake against the rolling speed; drive and brake together stay within the grip.
    const float grip = forwardFriction_.extremumValue * forwardFriction_.stiffness * push_;
    const float brake = brakeTorque_ / radius_ * dt;
    const float lo = std::max(-brake, -grip - driveImpulse_), hi = std::min(brake, grip - driveImpulse_);
    const float total = std::clamp(brakeImpulse_ - Dot(v, forward) / rb.computeImpulseDenominator(at, ToBt(forward)),
                                   std::min(lo, hi), std::max(lo, hi));
    impulse += forward * (total - brakeImpulse_);
    brakeImpulse_ = total;
  }
  // Sideways grip stops sliding across the wheel.
  const float gripSide = sidewaysFriction_.extremumValue * sidewaysFriction_.stiffness * push_;
  const float total = std::clamp(sideImpulse_ - Dot(v, side) / rb.computeImpulseDenominator(at, ToBt(side)),
                                 -gripSide, gripSide);
  impulse += side * (total - sideImpulse_);
  sideImpulse_ = total;
  if (std::isfinite(impulse.x + impulse.y + impulse.z)) rb.applyImpulse(ToBt(impulse), rel);
}

void WheelCollider::EndGrip(float dt) {
  if (grounded_ && Drives()) {
    btRigidBody& rb = *body_->body_;
    const btVector3 rel = ToBt(hit_.point) - rb.getWorldTransform().getOrigin();
    rpm_ = Dot(FromBt(rb.getVelocityInLocalPoint(rel)), hit_.forwardDir) / (kTwoPi * radius_) * 60.f;
  } else if (!grounded_ && brakeTorque_ > 0.f) {
    rpm_ = 0.f;
  }
  spinDegrees_ = std::fmod(spinDegrees_ + rpm_ / 60.f * 360.f * dt, 360.f);
  wheelRotation_ = turned_ * AngleAxis(spinDegrees_, vec3::right);
}

}  // namespace eng

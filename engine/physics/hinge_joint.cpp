/*
 * Turns the hinge's fields into a Bullet constraint between two bodies, or between one body and
 * the world. Enabling lists the hinge with its bodies, then each fixed update retries Hold until a
 * constraint exists. Release drops the constraint but keeps the listing, so a later fixed update
 * can hold again; Detach ends the listing.
 */
#include "engine/physics/hinge_joint.h"

#include <algorithm>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

void Unlist(std::vector<HingeJoint*>& joints, HingeJoint* joint) {
  joints.erase(std::remove(joints.begin(), joints.end(), joint), joints.end());
}

// A point and a direction in the frame of a body's object (its origin is the body's origin).
// A point in a body's frame, which Bullet centres on the centre of mass.
btVector3 PointIn(const Transform& t, const Vector3& world, const Rigidbody& b) {
  // Only rotation and translation are undone, not scale: with no turn, origin (2,0,0) and centre
  // of mass (0,1,0), world point (2,3,0) gives (0,2,0).
  return ToBt(glm::inverse(t.rotation()) * (world - t.position()) - b.centerOfMass());
}
btVector3 DirectionIn(const Transform& t, const Vector3& world) { return ToBt(glm::inverse(t.rotation()) * world); }

}  // namespace

HingeJoint::HingeJoint() = default;

HingeJoint::~HingeJoint() {
  Release();
  Detach();
}

void HingeJoint::Reflect(FieldTable& t) {
  t.Add("connectedBody", &HingeJoint::connectedBody);
  t.Add("anchor", &HingeJoint::anchor);
  t.Add("axis", &HingeJoint::axis);
  t.Add("useLimits", &HingeJoint::useLimits);
  t.Add("minAngle", &HingeJoint::minAngle);
  t.Add("maxAngle", &HingeJoint::maxAngle);
}

void HingeJoint::OnEnable() {
  Attach(gameObject().GetComponent<Rigidbody>());
  if (!body_) Log::Warning("HingeJoint on " + gameObject().name() + " has no Rigidbody");
}

void HingeJoint::OnDisable() {
  Release();
  Detach();
}

void HingeJoint::OnFixedUpdate() {
  if (!constraint_) Hold();
}

void HingeJoint::Attach(Rigidbody* body) {
  // Leaves the old lists first, so attaching again adds no second entry.
  Detach();
  body_ = body;
  if (body_) body_->joints_.push_back(this);
  connected_ = connectedBody.Get();
  if (connected_ == body_) connected_ = nullptr;
  if (connected_) connected_->joints_.push_back(this);
}

void HingeJoint::Detach() {
  if (body_) Unlist(body_->joints_, this);
  if (connected_) Unlist(connected_->joints_, this);
  body_ = connected_ = nullptr;
}

void HingeJoint::Hold() {
  if (constraint_ || !body_ || !body_->inWorld()) return;
  // Without this return the hinge would fall through to the one-body branch and pin its body to
  // the world.
  if (connectedBody && !connected_) return;  // the connected body went: nothing to hold to
  if (connected_ && !connected_->inWorld()) return;
  PhysicsWorld* world = PhysicsWorld::Existing();
  if (!world) return;
  const Transform& t = transform();
  const Vector3 pivot = t.TransformPoint(anchor);
  const float length = glm::length(axis);
  // An axis of almost no length cannot be normalised, so local y stands in; (0,0,2) becomes
  // (0,0,1).
  const Vector3 worldAxis = t.rotation() * (length > 1e-6f ? axis / length : Vector3(0.f, 1.f, 0.f));
  btRigidBody& a = *body_->body_;
  if (connected_) {
    const Transform& ct = connected_->transform();
    constraint_ = std::make_unique<btHingeConstraint>(a, *connected_->body_, PointIn(t, pivot, *body_), PointIn(ct, pivot, *connected_),
                                                      DirectionIn(t, worldAxis), DirectionIn(ct, worldAxis));
  } else {
    constraint_ = std::make_unique<btHingeConstraint>(a, PointIn(t, pivot, *body_), DirectionIn(t, worldAxis));
  }
  if (useLimits)
    constraint_->setLimit(static_cast<btScalar>(minAngle * kDeg2Rad), static_cast<btScalar>(maxAngle * kDeg2Rad));
  // True turns off collisions between the two linked bodies.
  world->bullet().addConstraint(constraint_.get(), true);
  // A sleeping body would not respond to the new constraint until something woke it.
  a.activate(true);
}

void HingeJoint::Release() {
  if (!constraint_) return;
  // Bullet keeps a raw pointer to the constraint, so it must be removed before the reset frees it.
  if (PhysicsWorld* world = PhysicsWorld::Existing()) world->bullet().removeConstraint(constraint_.get());
  constraint_.reset();
}

float HingeJoint::angle() const {
  return constraint_ ? static_cast<float>(constraint_->getHingeAngle()) * kRad2Deg : 0.f;
}

}  // namespace eng

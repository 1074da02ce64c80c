/*
 * Holds a body's settings and passes its motion to and from Bullet. Setters store the value in a
 * field first; while the body is registered they also have PhysicsWorld refresh the Bullet body,
 * or write to it directly. OnEnable and OnDisable move the body in and out of the world, and
 * worldIndex_ tells which state holds. Out of the world, velocities live in velocity_ and
 * angularVelocity_, and forces are dropped rather than queued. Hinges must let go before the body
 * leaves.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {
// Bullet reads a mass of zero as an immovable body, so a dynamic one needs a mass above zero.
constexpr float kMinMass = 1e-7f;

// Bullet's damping is the share of the speed lost per second; drag is a rate.
btScalar DampingOf(float drag) { return static_cast<btScalar>(1.0 - std::exp(-static_cast<double>(drag))); }

// NaN, infinite and negative drag become 0, so an infinite drag means no drag rather than a dead
// stop.
float CleanDrag(float drag) { return std::isfinite(drag) && drag > 0.f ? drag : 0.f; }

// Null while the body is unregistered or the engine has no world; the setters then change only
// their fields.
PhysicsWorld* WorldOf(const Rigidbody& b) { return b.inWorld() ? PhysicsWorld::Existing() : nullptr; }
}  // namespace

// The Bullet body is made with the component, not when it first enters the world: a ragdoll's
// bones enter first when their character dies, and a death should not reach the heap.
Rigidbody::Rigidbody()
    : compound_(std::make_unique<btCompoundShape>(false)),
      body_(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass_, nullptr, compound_.get()))) {
  // Bullet takes both dampings in one call, so a change to either passes the pair. The default
  // angular drag of 0.05 becomes 1 - e^-0.05, about 0.049.
  body_->setDamping(DampingOf(drag_), DampingOf(angularDrag_));
}

Rigidbody::~Rigidbody() {
  // Walks a copy, so joints_ may change while a hinge detaches.
  for (HingeJoint* joint : std::vector<HingeJoint*>(joints_)) {
    joint->Release();
    joint->Detach();
  }
  // Covers a body destroyed while still registered. Existing() is used so that destruction never
  // makes a new world.
  if (worldIndex_ >= 0)
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveBody(*this);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = CleanDrag(drag);
  body_->setDamping(DampingOf(drag_), DampingOf(angularDrag_));
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = CleanDrag(drag);
  body_->setDamping(DampingOf(drag_), DampingOf(angularDrag_));
}

// Content sets the fields before the component is created.
void Rigidbody::OnCreate() {
  // Reflected fields are written without SetDrag or SetAngularDrag, so their values are cleaned
  // here and sent to Bullet, which still has the damping set in the constructor.
  drag_ = CleanDrag(drag_);
  angularDrag_ = CleanDrag(angularDrag_);
  body_->setDamping(DampingOf(drag_), DampingOf(angularDrag_));
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().AddBody(*this); }
void Rigidbody::OnDisable() {
  // A hinge must not hold a body that is out of the world; it holds again when the body is back.
  for (HingeJoint* joint : joints_) joint->Release();
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveBody(*this);
}

void Rigidbody::SetMass(float kg) {
  // Zero and negative masses rise to kMinMass; NaN and infinity fall back to 1 kg.
  mass_ = std::isfinite(kg) ? std::max(kg, kMinMass) : 1.f;
  if (PhysicsWorld* w = WorldOf(*this)) w->BodySettingsChanged(*this);
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) return;
  if (local == centerOfMass_) return;
  centerOfMass_ = local;
  if (PhysicsWorld* w = WorldOf(*this)) w->CenterOfMassChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  // Must run before kinematic_ flips: the dynamic velocities are saved here because they are
  // zeroed below once the body turns kinematic.
  if (body_ && inWorld() && !kinematic_) {
    velocity_ = FromBt(body_->getLinearVelocity());
    angularVelocity_ = FromBt(body_->getAngularVelocity());
  }
  kinematic_ = kinematic;
  if (PhysicsWorld* w = WorldOf(*this)) {
    // Refreshes the Bullet body before the velocities are written, so they land on a body already
    // in its new mode.
    w->BodySettingsChanged(*this);
    if (kinematic) {
      body_->setLinearVelocity(btVector3(0, 0, 0));
      body_->setAngularVelocity(btVector3(0, 0, 0));
    } else {
      // A body let go keeps moving as it was moved.
      body_->setLinearVelocity(ToBt(velocity_) * body_->getLinearFactor());
      body_->setAngularVelocity(ToBt(angularVelocity_) * body_->getAngularFactor());
      // Bullet keeps a second pose for interpolation; matching it to the current one leaves no
      // older pose behind.
      body_->setInterpolationWorldTransform(body_->getWorldTransform());
    }
  }
}

void Rigidbody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  if (PhysicsWorld* w = WorldOf(*this)) w->BodySettingsChanged(*this);
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
  // Drops bits that name no axis: 0xFF is stored as 0x7E.
  constraints_ = constraints & kFreezeAll;
  if (PhysicsWorld* w = WorldOf(*this)) {
    w->BodySettingsChanged(*this);
    // Once the new factors are in place, this removes speed the body already had along a newly
    // frozen axis. With x frozen, (3, 0, 2) becomes (0, 0, 2).
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
  }
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Position bits survive both ways. Unfreezing clears the three rotation bits together, including
  // one that was frozen on its own.
  SetConstraints(freeze ? constraints_ | kFreezeRotation : constraints_ & ~static_cast<std::uint32_t>(kFreezeRotation));
}

Vector3 Rigidbody::velocity() const {
  if (!inWorld()) return velocity_;
  // A kinematic body reports its recorded motion, since SetKinematic zeroes the velocity Bullet
  // holds.
  return kinematic_ ? preStepVelocity_ : FromBt(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (kinematic_) return;
  velocity_ = v;
  if (!inWorld()) return;
  body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
  body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  if (!inWorld()) return angularVelocity_;
  return FromBt(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (kinematic_) return;
  angularVelocity_ = w;
  if (!inWorld()) return;
  body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
  body_->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  // Adds the turning part, ω × r: at ω = (0, 2, 0), a point 1 m along x gains (0, 0, -2).
  if (!inWorld()) return velocity_ + Cross(angularVelocity_, worldPoint - transform().position());
  const btVector3 rel = ToBt(worldPoint) - body_->getWorldTransform().getOrigin();
  return FromBt(body_->getVelocityInLocalPoint(rel));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // One test of the sum catches NaN or infinity in any component; opposite infinities add up to
  // NaN.
  if (kinematic_ || !inWorld() || !std::isfinite(force.x + force.y + force.z)) return;
  btRigidBody& rb = *body_;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    // Multiplying by mass cancels Bullet's division: 3 m/s² on 4 kg is 12 N, which gives 3 m/s²
    // again.
    case ForceMode::Acceleration: rb.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    // setLinearVelocity does not apply the axis factor as the force and impulse calls do, so it is
    // applied by hand.
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor()); break;
  }
  // Bullet does not move a sleeping body, so the push would be lost without waking it.
  rb.activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
  // The rotation is read at the time of the call; the force does not turn with the body
  // afterwards.
  AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (kinematic_ || !inWorld() || !std::isfinite(torque.x + torque.y + torque.z)) return;
  btRigidBody& rb = *body_;
  const btVector3 t = ToBt(torque);
  const float dt = Engine::Current().time().fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    // Angular acceleration over the next step, whatever the inertia.
    case ForceMode::Acceleration:
      // Added at once as t × dt: 10 rad/s² with a 0.02 s step adds 0.2 rad/s.
      rb.setAngularVelocity(rb.getAngularVelocity() + t * dt * rb.getAngularFactor());
      break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor()); break;
  }
  rb.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
  AddTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
  if (kinematic_ || !inWorld() || !std::isfinite(force.x + force.y + force.z)) return;
  btRigidBody& rb = *body_;
  // Bullet's body origin is the centre of mass, so this is the lever arm. A force through that
  // point causes no turn.
  const btVector3 rel = ToBt(worldPosition) - rb.getWorldTransform().getOrigin();
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: rb.applyForce(f, rel); break;
    case ForceMode::Acceleration: rb.applyForce(f * mass_, rel); break;
    case ForceMode::Impulse: rb.applyImpulse(f, rel); break;
    // The mass cancels for the linear change only; the turn still depends on the inertia.
    case ForceMode::VelocityChange: rb.applyImpulse(f * mass_, rel); break;
  }
  rb.activate(true);
}

bool Rigidbody::IsSleeping() const { return inWorld() && !kinematic_ && !body_->isActive(); }

void Rigidbody::Sleep() {
  if (!inWorld() || kinematic_) return;
  // Speeds are cleared first, so a later wake does not resume the old motion.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (!inWorld() || kinematic_) return;
  body_->activate(true);
}

// The strings are the names content uses for these fields. The centre of mass is not among them
// and is set through SetCenterOfMass.
void Rigidbody::Reflect(FieldTable& t) {
  t.Add("mass", &Rigidbody::mass_);
  t.Add("isKinematic", &Rigidbody::kinematic_);
  t.Add("useGravity", &Rigidbody::useGravity_);
  t.Add("constraints", &Rigidbody::constraints_);
  t.Add("drag", &Rigidbody::drag_);
  t.Add("angularDrag", &Rigidbody::angularDrag_);
  t.Add("maxAngularVelocity", &Rigidbody::maxAngularVelocity_);
}

}  // namespace eng

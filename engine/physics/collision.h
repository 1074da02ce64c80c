#pragma once
// What a contact call receives: the other collider, its body, the contact points and the
// velocity at which the two met.

#include <array>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point{0.f};
  // Points out of the other collider, toward the receiving one.
  Vector3 normal{0.f};
  // Negative while the two interpenetrate (m).
  float separation = 0.f;
};

struct Collision {
  static constexpr int kMaxContacts = 4;

  Handle<Collider> colliderHandle;      // the other collider
  Handle<Collider> thisColliderHandle;  // the receiving object's collider
  Handle<Rigidbody> rigidbodyHandle;    // the other collider's body; none when static
  // The other body's velocity minus the receiving one's, taken before the step moved them (m/s).
  Vector3 relativeVelocity{0.f};
  std::array<ContactPoint, kMaxContacts> contacts{};
  int contactCount = 0;

  Collider* collider() const { return colliderHandle.Get(); }
  Collider* thisCollider() const { return thisColliderHandle.Get(); }
  Rigidbody* rigidbody() const { return rigidbodyHandle.Get(); }
  GameObject* gameObject() const;  // the other collider's object
};

}  // namespace eng

#pragma once
// Position, rotation and scale of a scene object in its parent's frame, with the world values
// cached and invalidated down the hierarchy on change.
//
// Every invalidation also bumps the node's change stamp, so a reader that keeps the stamp it last
// saw knows without any arithmetic whether the world pose may have moved since: the physics step
// passes over the thousands of colliders that stand still.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  // Keeps the world pose when `worldPositionStays`, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Child by name, or a path of names separated by '/'; null when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;  // true for itself too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);

  // Local values.
  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& r);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }

  // World values.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& r);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& r);
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }

  Vector3 forward() const { return rotation() * vec3::forward; }
  Vector3 right() const { return rotation() * vec3::right; }
  Vector3 up() const { return rotation() * vec3::up; }
  // Turns so that forward is the given world direction (up kept as near world up as possible).
  void SetForward(const Vector3& f) { SetRotation(LookRotation(f, vec3::up)); }

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return Inverse(rotation()) * world; }
  Vector3 TransformVector(const Vector3& local) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = vec3::up);

  // Changes whenever a write of this node or of an ancestor (position, rotation, scale, parent)
  // may have changed the world pose; equal stamps mean the pose read then still holds.
  std::uint32_t changeStamp() const {
    // Only a clean node's next change bumps its stamp: cleaning it first makes the stamp
    // returned here one that the next change is sure to move.
    if (dirty_) UpdateWorld();
    return stamp_;
  }

  // Detaches from parent and children without touching the objects; used when destroying.
  void DetachAll();

 private:
  void MarkDirty();
  void UpdateWorld() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.f};
  Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
  Vector3 localScale_{1.f};

  mutable bool dirty_ = true;
  std::uint32_t stamp_ = 1;  // a reader's "never seen" is 0
  mutable Matrix4 world_{1.f};
  mutable Vector3 worldPosition_{0.f};
  mutable Quaternion worldRotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace eng

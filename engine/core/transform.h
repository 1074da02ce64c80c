#pragma once
// Position, rotation and scale of a scene object in its parent's frame, with the world values
// cached and invalidated down the hierarchy on change.
//
// Every invalidation also bumps the node's change stamp, so a reader that keeps the stamp it last
// saw knows without any arithmetic whether the world pose may have moved since. A node followed
// by a MoveList also lists itself there on its first change since the list was last taken, so
// the physics step visits the colliders that moved and none of the thousands that stand still.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class GameObject;
class MoveList;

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

  // The list following this node and what its system keeps on the node (none: not followed).
  MoveList* moveList() const { return moveList_; }
  void* moveTag() const { return moveTag_; }
  // Lists the node with its follower without changing its values: its object's layer changed.
  void NoteObjectChange() {
    if (moveList_ && moveIndex_ < 0) List();
  }

  ~Transform();

 private:
  friend class MoveList;
  void MarkDirty();
  void UpdateWorld() const;
  void List();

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
  MoveList* moveList_ = nullptr;
  void* moveTag_ = nullptr;
  std::int32_t moveIndex_ = -1;  // place in the list while listed
};

// The nodes one system follows, each listed once on its first change since the system last took
// the list: a write of its own or of an ancestor that can move its world pose, a new parent, or a
// new layer of its object. A node follows one list at a time; it leaves the list when unfollowed
// or destroyed.
class MoveList {
 public:
  MoveList() = default;
  MoveList(const MoveList&) = delete;
  MoveList& operator=(const MoveList&) = delete;
  // The system unfollows its nodes before the list goes; listed ones are let go here.
  ~MoveList();

  // Follows the node (again: with a new tag) and lists it, so the next take has it.
  void Follow(Transform& t, void* tag);
  void Unfollow(Transform& t);
  bool Listed(const Transform& t) const { return t.moveList_ == this && t.moveIndex_ >= 0; }

  // Calls f for each listed node in listing order, nodes listed meanwhile included; before f sees
  // a node it is unlisted and its world values are brought up to date, so that its next change
  // lists it again. The list is empty afterwards.
  template <class F>
  void Take(F&& f) {
    for (std::size_t i = 0; i < listed_.size(); ++i) {
      Transform* t = listed_[i];
      if (!t) continue;
      t->moveIndex_ = -1;
      t->changeStamp();
      f(*t);
    }
    listed_.clear();
  }

 private:
  friend class Transform;
  std::vector<Transform*> listed_;
};

}  // namespace eng

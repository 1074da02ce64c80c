#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"

namespace eng {

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = owner_->activeInHierarchy();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      const Quaternion pr = parent_->rotation();
      const Vector3 ps = parent_->lossyScale();
      localRotation_ = glm::normalize(Inverse(pr) * worldRot);
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localScale_ = {ps.x != 0.f ? worldScale.x / ps.x : 0.f, ps.y != 0.f ? worldScale.y / ps.y : 0.f,
                     ps.z != 0.f ? worldScale.z / ps.z : 0.f};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  MarkDirty();
  owner_->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    t = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& r) {
  localRotation_ = glm::normalize(r);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::MarkDirty() {
  // Cleaning a node cleans its parent first, so a dirty node's whole subtree is already dirty.
  // A followed node is listed while dirty (it is listed when followed, and a take cleans it), so
  // only this first change needs to list it.
  if (dirty_) return;
  dirty_ = true;
  // Skips 0 when wrapping, the value readers start from.
  if (++stamp_ == 0) stamp_ = 1;
  if (moveList_ && moveIndex_ < 0) List();
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::List() {
  moveIndex_ = static_cast<std::int32_t>(moveList_->listed_.size());
  moveList_->listed_.push_back(this);
}

Transform::~Transform() {
  if (moveList_) moveList_->Unfollow(*this);
}

MoveList::~MoveList() {
  for (Transform* t : listed_)
    if (t) t->moveIndex_ = -1, t->moveList_ = nullptr, t->moveTag_ = nullptr;
}

void MoveList::Follow(Transform& t, void* tag) {
  if (t.moveList_ && t.moveList_ != this) t.moveList_->Unfollow(t);
  t.moveList_ = this;
  t.moveTag_ = tag;
  if (t.moveIndex_ < 0) t.List();
}

void MoveList::Unfollow(Transform& t) {
  if (t.moveList_ != this) return;
  if (t.moveIndex_ >= 0) listed_[static_cast<std::size_t>(t.moveIndex_)] = nullptr;
  t.moveIndex_ = -1;
  t.moveList_ = nullptr;
  t.moveTag_ = nullptr;
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  Matrix4 local = glm::translate(Matrix4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(Matrix4(1.f), localScale_);
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldPosition_ = Vector3(world_[3]);
  dirty_ = false;
}

const Matrix4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}
Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}
Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}
void Transform::SetRotation(const Quaternion& r) {
  localRotation_ = glm::normalize(parent_ ? Inverse(parent_->rotation()) * r : r);
  MarkDirty();
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
  SetPosition(p);
  SetRotation(r);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.f));
}
Vector3 Transform::TransformVector(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 0.f));
}

void Transform::Translate(const Vector3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}
void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion q = Euler(eulerDegrees);
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}
void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
  if (space == Space::Self) SetLocalRotation(localRotation_ * AngleAxis(degrees, axis));
  else SetRotation(AngleAxis(degrees, axis) * rotation());
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion q = AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}
void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  const Vector3 d = worldTarget - position();
  if (SqrMagnitude(d) > 0.f) SetRotation(LookRotation(d, worldUp));
}

void Transform::DetachAll() {
  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    parent_ = nullptr;
  }
  for (Transform* c : children_) c->parent_ = nullptr;
  children_.clear();
}

}  // namespace eng

#pragma once
// Colliders: the shapes of scene objects in the physics world.
//
// A collider takes its object's world pose and scale; its own centre (and, for capsules, axis)
// is in the object's local frame. Scale: a box takes size × |scale| per axis, a sphere radius ×
// the largest |scale|, a capsule radius × the larger |scale| across its axis and height × the
// |scale| along it.
//
// A collider moves with the nearest enabled Rigidbody on its object or above it (its attached
// body); without one it is static: it stays where its transform is, and moving the transform
// moves it at the next step. Triggers detect overlaps and never push.
//
// Enabled and active colliders are in the world; disabling or destroying one ends its contacts
// and trigger overlaps with exit calls to the other side, and to its own object when only the
// collider was switched off.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btBvhTriangleMeshShape;
class btCollisionObject;
class btCollisionShape;
class btTriangleIndexVertexArray;

namespace eng {

class FieldTable;
class PhysicsWorld;
class Rigidbody;

// Names the physics components (colliders, Rigidbody, WheelCollider) with their editable fields
// for content files.
void RegisterPhysicsComponents();

// Friction and bounce of a surface. Two touching surfaces use the mean of their values.
// Bullet has one friction coefficient per contact: it uses the dynamic friction; the static
// friction is kept for the game's own reading.
struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.f;  // 0 (no bounce) to 1
};

// Triangles shared by mesh colliders (one mesh may serve many colliders). A triangle's front
// is the side that (b - a) × (c - a) points to; rays hit front faces only.
class TriangleMesh {
 public:
  TriangleMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> indices);
  ~TriangleMesh();
  TriangleMesh(const TriangleMesh&) = delete;
  TriangleMesh& operator=(const TriangleMesh&) = delete;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<std::int32_t>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

 private:
  friend class MeshCollider;
  // The bounding-volume tree over the triangles, built on first use (main thread).
  btBvhTriangleMeshShape* Bvh() const;

  std::vector<Vector3> vertices_;
  std::vector<std::int32_t> indices_;
  mutable std::unique_ptr<btTriangleIndexVertexArray> array_;
  mutable std::unique_ptr<btBvhTriangleMeshShape> bvh_;
};

enum class ColliderType : std::uint8_t { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

class Collider : public Component {
 public:
  ~Collider() override;

  ColliderType type() const { return type_; }
  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);
  // The body this collider moves with, or null when it is static (or not in the world).
  Rigidbody* attachedRigidbody() const { return body_; }
  // The layer of the collider's object.
  int layer() const;
  // Whether the collider is in the physics world now.
  bool inWorld() const { return worldIndex_ >= 0; }

  // Physics::ClosestPoint and IsPointInside on this collider: the point itself and false while
  // the collider is not in the world.
  Vector3 ClosestPoint(const Vector3& point) const;
  bool Contains(const Vector3& point) const;

  // Content fields: isTrigger (the material is set in code).
  static void Reflect(FieldTable& t);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  explicit Collider(ColliderType type);
  void SetType(ColliderType type) { type_ = type; }
  // Geometry changed: rebuilds the shape at once when the collider is in the world.
  void ShapeChanged();
  // The Bullet shape for the given world scale (absolute values), or null when degenerate.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
  // The shape's offset from the object's origin, in the object's local (unscaled) frame.
  virtual Vector3 localCenter() const { return Vector3(0.f); }

 private:
  friend class PhysicsWorld;

  ColliderType type_;
  bool trigger_ = false;
  PhysicMaterial material_;

  // World bookkeeping (owned by PhysicsWorld).
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object: static, trigger or triangle mesh
  Rigidbody* body_ = nullptr;
  int childIndex_ = -1;  // place in the body's compound shape, or -1
  int worldIndex_ = -1;
  std::uint32_t serial_ = 0;  // registration order, for deterministic contact order
  const void* parentSeen_ = nullptr;
  int layerSeen_ = 0;
  Vector3 scaleSeen_{1.f};
  Vector3 positionSeen_{0.f};
  Quaternion rotationSeen_{1.f, 0.f, 0.f, 0.f};
  std::uint32_t stampSeen_ = 0;  // the transform's change stamp when the pose above was checked
  Collider* nextOnNode_ = nullptr;  // the next registered collider on the same transform
};

// The primitive shapes: placed by a centre in the object's local frame.
class PrimitiveCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& c);
  static void Reflect(FieldTable& t);  // + center

 protected:
  using Collider::Collider;
  Vector3 localCenter() const override { return center_; }
  // Sets a dimension and rebuilds the shape.
  template <class T>
  void Change(T& field, const T& value) {
    field = value;
    ShapeChanged();
  }

 private:
  Vector3 center_{0.f};
};

class BoxCollider final : public PrimitiveCollider {
 public:
  BoxCollider() : PrimitiveCollider(ColliderType::Box) {}
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& s) { Change(size_, s); }
  static void Reflect(FieldTable& t);  // + size

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

 private:
  Vector3 size_{1.f};
};

class SphereCollider final : public PrimitiveCollider {
 public:
  SphereCollider() : PrimitiveCollider(ColliderType::Sphere) {}
  float radius() const { return radius_; }
  void SetRadius(float r) { Change(radius_, r); }
  static void Reflect(FieldTable& t);  // + radius

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider final : public PrimitiveCollider {
 public:
  CapsuleCollider() : PrimitiveCollider(ColliderType::Capsule) {}
  float radius() const { return radius_; }
  // Whole height, caps included (never below the diameter in effect).
  float height() const { return height_; }
  // The axis: 0 = x, 1 = y, 2 = z.
  int direction() const { return direction_; }
  void SetRadius(float r) { Change(radius_, r); }
  void SetHeight(float h) { Change(height_, h); }
  void SetDirection(int axis);  // other values are ignored
  static void Reflect(FieldTable& t);  // + radius, height, direction (content outside 0 to 2 reads as 1)

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

// A triangle mesh, or (convex) the convex hull of its vertices. A non-convex mesh never takes
// part in a body's dynamics: on a body it follows the body's transform like a kinematic shape.
class MeshCollider final : public Collider {
 public:
  MeshCollider() : Collider(ColliderType::TriangleMesh) {}
  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
  bool convex() const { return convex_; }
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
  void SetConvex(bool convex);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
  bool convex_ = false;
};

}  // namespace eng

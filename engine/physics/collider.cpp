#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/wheel_collider.h"

namespace eng {
namespace {
// Below this (m) a dimension is a sliver Bullet cannot hold; shapes keep at least this much.
constexpr float kMinExtent = 1e-4f;
// Convex hulls are rounded by their margin (m); a small one keeps them true to their points.
constexpr float kHullMargin = 0.001f;
}  // namespace

// ---- meshes ---------------------------------------------------------------------------------

TriangleMesh::TriangleMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> indices)
    : vertices_(std::move(vertices)) {
  // Triangles naming a vertex that does not exist are dropped, as is a trailing partial one.
  const auto n = static_cast<std::int32_t>(vertices_.size());
  indices_.reserve(indices.size());
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::int32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    indices_.insert(indices_.end(), {a, b, c});
  }
}

TriangleMesh::~TriangleMesh() = default;

btBvhTriangleMeshShape* TriangleMesh::Bvh() const {
  if (!bvh_ && triangleCount() > 0) {
    array_ = std::make_unique<btTriangleIndexVertexArray>(
        triangleCount(), const_cast<int*>(indices_.data()), static_cast<int>(3 * sizeof(std::int32_t)),
        static_cast<int>(vertices_.size()), const_cast<btScalar*>(&vertices_[0].x), static_cast<int>(sizeof(Vector3)));
    bvh_ = std::make_unique<btBvhTriangleMeshShape>(array_.get(), true, true);
  }
  return bvh_.get();
}

// ---- collider base --------------------------------------------------------------------------

// Its own collision object is made with the component, though it may live as a body's child
// for years: a dying character's parts leave their body for their own objects, and a ragdoll's
// bones enter the world first at the death; neither should reach the heap.
Collider::Collider(ColliderType type) : type_(type), object_(std::make_unique<btCollisionObject>()) {}

Collider::~Collider() {
  if (worldIndex_ >= 0)
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveCollider(*this, false);
}

int Collider::layer() const { return gameObject().layer(); }

void Collider::OnEnable() { PhysicsWorld::Current().AddCollider(*this); }

void Collider::OnDisable() {
  // Its own object hears the exits only when the collider alone was switched off.
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveCollider(*this, !enabled());
}

void Collider::OnDestroy() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveCollider(*this, false);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->ColliderSettingsChanged(*this);
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  // New contacts read the material when they begin.
  material_ = material;
  if (object_) {
    object_->setFriction(material.dynamicFriction);
    object_->setRestitution(material.bounciness);
  }
}

void Collider::ShapeChanged() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RebuildCollider(*this);
}

Vector3 Collider::ClosestPoint(const Vector3& point) const { return Physics::ClosestPoint(point, *this); }

bool Collider::Contains(const Vector3& point) const { return Physics::IsPointInside(point, *this); }

// ---- shapes ---------------------------------------------------------------------------------

void PrimitiveCollider::SetCenter(const Vector3& c) { Change(center_, c); }

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
  const Vector3 half = glm::max(glm::abs(size_) * scale * 0.5f, Vector3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  FitMargin(*box);
  return box;
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
  const float s = std::max(scale.x, std::max(scale.y, scale.z));
  return std::make_unique<btSphereShape>(std::max(std::fabs(radius_) * s, kMinExtent));
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2 || axis == direction_) return;
  Change(direction_, axis);
}
std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
  const int a = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
  const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  const float r = std::max(std::fabs(radius_) * across, kMinExtent);
  // Bullet's height is the straight part between the caps; a short capsule is a sphere.
  const float straight = std::max(std::fabs(height_) * scale[a] - 2.f * r, 0.f);
  switch (a) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
    default: return std::make_unique<btCapsuleShape>(r, straight);
  }
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}
void MeshCollider::SetConvex(bool convex) {
  if (convex_ == convex) return;
  convex_ = convex;
  SetType(convex ? ColliderType::ConvexMesh : ColliderType::TriangleMesh);
  ShapeChanged();
}
std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
  if (!mesh_ || mesh_->vertices().empty()) return nullptr;
  if (convex_) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : mesh_->vertices()) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
  }
  if (scale.x < kMinExtent || scale.y < kMinExtent || scale.z < kMinExtent) return nullptr;
  btBvhTriangleMeshShape* bvh = mesh_->Bvh();
  if (!bvh) return nullptr;
  return std::make_unique<btScaledBvhTriangleMeshShape>(bvh, ToBt(scale));
}

// ---- content ------------------------------------------------------------------------------

void Collider::Reflect(FieldTable& t) { t.Add("isTrigger", &Collider::trigger_); }
void PrimitiveCollider::Reflect(FieldTable& t) {
  Collider::Reflect(t);
  t.Add("center", &PrimitiveCollider::center_);
}
void BoxCollider::Reflect(FieldTable& t) {
  PrimitiveCollider::Reflect(t);
  t.Add("size", &BoxCollider::size_);
}
void SphereCollider::Reflect(FieldTable& t) {
  PrimitiveCollider::Reflect(t);
  t.Add("radius", &SphereCollider::radius_);
}
void CapsuleCollider::Reflect(FieldTable& t) {
  PrimitiveCollider::Reflect(t);
  t.Add("radius", &CapsuleCollider::radius_);
  t.Add("height", &CapsuleCollider::height_);
  t.Add("direction", &CapsuleCollider::direction_);
}

void RegisterPhysicsComponents() {
  ComponentRegistry& r = ComponentRegistry::Instance();
  r.Register<BoxCollider>("BoxCollider");
  r.Register<SphereCollider>("SphereCollider");
  r.Register<CapsuleCollider>("CapsuleCollider");
  r.Register<Rigidbody>("Rigidbody");
  r.Register<WheelCollider>("WheelCollider");
  r.Register<HingeJoint>("HingeJoint");
}

}  // namespace eng

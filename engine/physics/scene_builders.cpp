/*
 * Builds ready-made physics objects in the running engine: each builder creates a placed object,
 * adds one collider, and for spheres and capsules a rigid body when the mass is positive. Boxes,
 * ramps and meshes get no body here, so they stand as static colliders. MakeGridMesh supplies a
 * flat mesh that CreateMesh can take.
 */
#include "engine/physics/scene_builders.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace eng {
namespace {
// Layer and pose are set before a component is added, so the collider is created on an object
// already in place.
GameObject* Make(const std::string& name, const Vector3& position, const Quaternion& rotation, int layer) {
  GameObject* o = Engine::Current().CreateObject(name);
  o->SetLayer(layer);
  o->transform().SetPositionAndRotation(position, rotation);
  return o;
}

void AddBody(GameObject& o, float mass, bool kinematic) {
  // Zero or negative mass leaves a static collider, and `kinematic` is then ignored.
  if (mass <= 0.f) return;
  auto* b = o.AddComponent<Rigidbody>();
  b->SetMass(mass);
  b->SetKinematic(kinematic);
}
}  // namespace

GameObject* CreateBox(const std::string& name, const Vector3& position, const Vector3& size,
                      const Quaternion& rotation, int layer) {
  GameObject* o = Make(name, position, rotation, layer);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

// `position` is the middle of the ramp, not its foot. At 30 degrees, a box 4 m long in z has its
// +z end 2 × sin 30° = 1 m above the centre.
GameObject* CreateRamp(const std::string& name, const Vector3& position, const Vector3& size, float slopeDegrees,
                       int layer) {
  // A negative turn about x lifts the +z end.
  return CreateBox(name, position, size, Euler(-slopeDegrees, 0.f, 0.f), layer);
}

GameObject* CreateSphere(const std::string& name, const Vector3& position, float radius, float mass, int layer) {
  GameObject* o = Make(name, position, kIdentity, layer);
  o->AddComponent<SphereCollider>()->SetRadius(radius);
  AddBody(*o, mass, false);
  return o;
}

GameObject* CreateCapsule(const std::string& name, const Vector3& feet, float radius, float height, float mass,
                          bool kinematic, int layer) {
  GameObject* o = Make(name, feet, kIdentity, layer);
  auto* c = o->AddComponent<CapsuleCollider>();
  c->SetRadius(radius);
  c->SetHeight(height);
  // Lifts the capsule by half its height so the object's origin is at the feet: a height of 1.8
  // puts the centre at 0.9. The body's centre of mass stays at that origin unless moved.
  c->SetCenter({0.f, height * 0.5f, 0.f});
  AddBody(*o, mass, kinematic);
  return o;
}

std::shared_ptr<TriangleMesh> MakeGridMesh(float size, int cells) {
  // A count below 1 becomes 1, which also keeps the division below from hitting zero.
  cells = std::max(cells, 1);
  const int side = cells + 1;
  std::vector<Vector3> vertices;
  vertices.reserve(static_cast<std::size_t>(side * side));
  // For size 10 and 4 cells: step 2.5, start -5, 5 × 5 vertices and 96 indices.
  const float step = size / static_cast<float>(cells);
  const float start = -size * 0.5f;
  for (int z = 0; z < side; ++z)
    for (int x = 0; x < side; ++x)
      vertices.push_back({start + step * static_cast<float>(x), 0.f, start + step * static_cast<float>(z)});
  std::vector<std::int32_t> indices;
  indices.reserve(static_cast<std::size_t>(cells * cells * 6));
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // Vertices lie row by row along x, so `side` steps one row in z. With 2 cells, the cell at x
      // = 1, z = 1 has corners 4, 5, 7 and 8.
      const int a = z * side + x, b = a + 1, c = a + side, d = c + 1;
      // (c - a) × (b - a) points up: +z × +x = +y.
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  return std::make_shared<TriangleMesh>(std::move(vertices), std::move(indices));
}

GameObject* CreateMesh(const std::string& name, const Vector3& position, std::shared_ptr<const TriangleMesh> mesh,
                       int layer) {
  GameObject* o = Make(name, position, kIdentity, layer);
  // Only the shared pointer is passed on, so one mesh can serve several objects.
  o->AddComponent<MeshCollider>()->SetMesh(std::move(mesh));
  return o;
}

}  // namespace eng

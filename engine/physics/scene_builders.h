#pragma once
// Small physics scenes built in code: grounds, ramps, balls, capsules and meshes, for tests,
// benchmarks and generated map layouts. Each returns a new active object in the current scene.

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace eng {

class GameObject;
class TriangleMesh;

// A static box (a ground when wide and thin) centred at the position.
GameObject* CreateBox(const std::string& name, const Vector3& position, const Vector3& size,
                      const Quaternion& rotation = kIdentity, int layer = 0);
// A static slab of the given size tilted by `slopeDegrees` about x, its top rising toward +z.
GameObject* CreateRamp(const std::string& name, const Vector3& position, const Vector3& size, float slopeDegrees,
                       int layer = 0);
// A sphere; with a mass above 0 it carries a dynamic body.
GameObject* CreateSphere(const std::string& name, const Vector3& position, float radius, float mass = 0.f,
                         int layer = 0);
// An upright capsule standing on the position (centre at half its height), as characters carry
// it; with a mass above 0 it carries a body, kinematic when asked.
GameObject* CreateCapsule(const std::string& name, const Vector3& feet, float radius, float height, float mass = 0.f,
                          bool kinematic = false, int layer = 0);
// A flat square grid in the x-z plane around the origin, facing up, `cells` quads a side.
std::shared_ptr<TriangleMesh> MakeGridMesh(float size, int cells);
// A static triangle-mesh collider of the mesh.
GameObject* CreateMesh(const std::string& name, const Vector3& position, std::shared_ptr<const TriangleMesh> mesh,
                       int layer = 0);

}  // namespace eng

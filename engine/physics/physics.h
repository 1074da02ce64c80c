#pragma once
// The physics of the running engine: gravity, the layer collision matrix and the scene queries.
//
// The world is Bullet (single precision), stepped once per engine fixed step with the fixed delta
// and no interpolation. Before each step the transforms of static and kinematic objects (and of
// dynamic bodies that game code moved) are pushed to Bullet; after it the poses of awake dynamic
// bodies are written back to their transforms, then contact and trigger calls are delivered.
// Queries see a collider where the last step (or Physics::SyncTransforms) left it: a transform
// moved since then counts from the next step. A collider enabled or reshaped counts at once, and
// so does a change of its object's layer for queries (for contacts, from the next step).
//
// Layers are numbers 0 to 31; a mask holds bit n for layer n (an int, -1 = every layer).
//
// Query rules, the same for every query:
//   - only colliders whose layer bit is in the mask are seen;
//   - triggers are seen when the trigger rule says so (UseGlobal: queriesHitTriggers());
//   - a ray or sweep that starts inside (or overlapping) a collider does not report that
//     collider; a zero-length (or non-finite) cast reports nothing;
//   - distances are in metres; directions need not be unit length (zero gives no hit).
//
// Threads: queries read the world and may run on job threads while the world is not being
// changed (see engine/jobs/jobs.h, RaycastBatch). Everything else is main-thread only.

#include <cstdint>
#include <limits>
#include <span>

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/enum_info.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

inline constexpr int kLayerCount = 32;
inline constexpr int kAllLayers = -1;
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// Whether a query sees trigger colliders.
enum class QueryTriggers : std::uint8_t { UseGlobal, Ignore, Collide };

// Content files name the trigger rule.
template <>
struct EnumNames<QueryTriggers> {
  static constexpr std::array<std::string_view, 3> kNames = {"UseGlobal", "Ignore", "Collide"};
  static std::optional<std::int64_t> ValueOf(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
      if (kNames[i] == name) return static_cast<std::int64_t>(i);
    return std::nullopt;
  }
  static std::string_view NameOf(std::int64_t value) {
    return value >= 0 && value < static_cast<std::int64_t>(kNames.size()) ? kNames[static_cast<std::size_t>(value)]
                                                                           : std::string_view();
  }
};

// One hit of a ray or a sweep. The collider is held by handle: once it is destroyed the hit
// names no object (collider(), gameObject() and root() read null, layer() reads -1).
struct RaycastHit {
  Handle<Collider> colliderHandle;
  Vector3 point{0.f};
  Vector3 normal{0.f};
  float distance = 0.f;

  Collider* collider() const { return colliderHandle.Get(); }
  GameObject* gameObject() const;
  Transform* transform() const;
  // The root of the hit object's hierarchy (the character of a bone, the vehicle of a hull).
  GameObject* root() const;
  int layer() const;
  // The body the collider moves with, or null for a static collider.
  Rigidbody* rigidbody() const;
};

class Physics {
 public:
  // m/s²; (0, -9.81, 0) at start.
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);

  // Solver passes per step for contacts and joints, at least 1; more settle stacks better and
  // cost more. Bullet's 10 at start.
  static int defaultSolverIterations();
  static void SetDefaultSolverIterations(int iterations);

  // The trigger rule of queries that say UseGlobal; true at start.
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The collision matrix: every pair of layers collides at start. Objects already touching
  // stop (with exit calls) when their layers are set to ignore each other.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The layers that collide with the given one, as a mask.
  static int GetLayerCollisionMask(int layer);

  // Pushes every moved transform to the physics world now, so that queries see it before the
  // next step.
  static void SyncTransforms();

  // Nearest hit along the ray, up to maxDistance.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfiniteDistance, int layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfiniteDistance,
                      int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider along the ray, nearest first, one hit each, into the caller's buffer; returns
  // how many were written (the nearest ones when the buffer is too small).
  static int RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                        float maxDistance = kInfiniteDistance, int layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Nearest hit on the segment from start to end.
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = kAllLayers,
                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kAllLayers,
                       QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Sweeps: the shape moves from its start along the direction; the hit's distance is how far it
  // moved, its point the contact point. A radius of 0 casts a ray.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfiniteDistance, int layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation = kIdentity, float maxDistance = kInfiniteDistance,
                      int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // A capsule whose cap centres are point1 and point2.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance = kInfiniteDistance, int layerMask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Colliders overlapping the volume, each once, into the caller's buffer (creation order of the
  // colliders is not promised); returns how many were written, at most the buffer's size.
  static int OverlapSphere(const Vector3& position, float radius, std::span<Handle<Collider>> results,
                           int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  static int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Handle<Collider>> results,
                        const Quaternion& orientation = kIdentity, int layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool CheckSphere(const Vector3& position, float radius, int layerMask = kAllLayers,
                          QueryTriggers triggers = QueryTriggers::UseGlobal);

  // The point of the collider nearest to the given one: the point itself when inside. Triangle
  // meshes have no inside; for them the point comes back unchanged.
  static Vector3 ClosestPoint(const Vector3& point, const Collider& collider);
  // Whether the point lies inside the collider or on its surface (false for triangle meshes).
  static bool IsPointInside(const Vector3& point, const Collider& collider);
};

}  // namespace eng

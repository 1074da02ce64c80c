#pragma once
// The Bullet world behind eng::Physics. Internal to engine/physics and engine/jobs: everything
// else uses physics.h, collider.h, rigidbody.h and wheel_collider.h.
//
// Ownership: the engine owns the world (made on first use); colliders own their shapes and their
// own collision objects, bodies their compound shape and Bullet body. The world lists what is
// registered and never owns a component.
//
// Collision objects:
//   - a static collider (no body): its own object, static, asleep unless moved;
//   - a body: one Bullet rigid body whose compound shape holds the body's solid convex colliders;
//   - a follower: a trigger or a triangle mesh on a body, its own kinematic object that follows
//     its transform.
// Each object's user pointer is its Collider (own objects) or Rigidbody (bodies); the user index
// says which.
//
// Concurrent reads: the const query functions only read Bullet's trees, shapes and poses and the
// components' layers, so several threads may run them at once while nothing changes the world.
// BeginConcurrentReads/EndConcurrentReads bracket such a batch; every change asserts that no batch
// is running, and a batch asserts that no step is.

#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace eng {

class WheelCollider;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Bullet rounds a box's corners by its margin: keep the margin well inside small boxes.
inline void FitMargin(btBoxShape& box) {
  const btVector3 h = box.getHalfExtentsWithMargin();
  const btScalar smallest = h.x() < h.y() ? (h.x() < h.z() ? h.x() : h.z()) : (h.y() < h.z() ? h.y() : h.z());
  const btScalar margin = smallest * btScalar(0.25);
  box.setMargin(margin < btScalar(0.04) ? margin : btScalar(0.04));
}

// What a query looks for.
struct QueryFilter {
  std::uint32_t layerMask = ~0u;
  bool hitTriggers = true;
  // A body whose colliders (and followers) the query skips; the wheels' own vehicle.
  const Rigidbody* ignoreBody = nullptr;
};

class PhysicsWorld final : public EngineSystem {
 public:
  enum ObjectKind : int { kOwnObject = 1, kBodyObject = 2 };

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // The world of the running engine, made (and handed to the engine) on first use.
  static PhysicsWorld& Current();
  // The running engine's world when there is one, else null.
  static PhysicsWorld* Existing();

  void OnFixedStep(float fixedDelta) override;
  // From here on colliders leave quietly: no exit calls into objects that are being torn down.
  void OnEngineShutdown() override { shuttingDown_ = true; }

  // Registration, main thread; called by the components' life-cycle calls.
  void AddCollider(Collider& c);
  // Takes the collider out; exit calls go to the other side of its contacts, and to its own
  // side when `notifyOwnSide`.
  void RemoveCollider(Collider& c, bool notifyOwnSide);
  void RebuildCollider(Collider& c);
  void ColliderSettingsChanged(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void BodySettingsChanged(Rigidbody& b);
  void CenterOfMassChanged(Rigidbody& b);
  void AddWheel(WheelCollider& w);
  void RemoveWheel(WheelCollider& w);
  // Pushes moved transforms to Bullet; dt > 0 inside a step (kinematic velocities).
  void SyncTransforms(float dt);

  // Layers.
  bool LayersCollide(int a, int b) const { return (collideMask_[a & 31] >> (b & 31)) & 1u; }
  void SetIgnoreLayerCollision(int a, int b, bool ignore);
  std::uint32_t CollisionMaskOf(int layer) const { return collideMask_[layer & 31]; }
  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  int solverIterations() const;
  void SetSolverIterations(int iterations);
  bool queriesHitTriggers = true;

  // Checks a cast and makes its direction unit length; false when it can hit nothing (zero or
  // negative length, non-finite values). An infinite distance becomes the longest cast.
  static bool PrepareCast(const Vector3& origin, const Vector3& direction, float& maxDistance, Vector3& unit);
  QueryFilter MakeFilter(int layerMask, QueryTriggers triggers) const;

  // Queries: const, safe on several threads while the world does not change. Directions are
  // unit length, distances finite and positive (the callers in physics_queries.cpp check).
  bool RaycastClosest(const Vector3& origin, const Vector3& direction, float distance, const QueryFilter& filter,
                      RaycastHit& hit) const;
  int RaycastAll(const Vector3& origin, const Vector3& direction, float distance, const QueryFilter& filter,
                 std::span<RaycastHit> results) const;
  bool SweepClosest(const btConvexShape& shape, const btTransform& from, const Vector3& direction, float distance,
                    const QueryFilter& filter, RaycastHit& hit) const;
  // Main thread only (uses the dispatcher's algorithm pools).
  int Overlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
              std::span<Handle<Collider>> results, bool firstOnly);

  // One ray against one collider (from, unit dir, up to maxDistance): its entry distance and
  // normal; false for a miss or an origin inside it.
  bool RayCollider(const Collider& c, const btVector3& from, const btVector3& dir, float maxDistance, float& distance,
                   btVector3& normal) const;
  static const std::vector<Collider*>& ChildrenOf(const Rigidbody& b) { return b.children_; }

  // Geometry of a collider as the world holds it (thread-safe).
  bool WorldPoseOf(const Collider& c, btTransform& pose) const;
  Vector3 ClosestPointOn(const Collider& c, const Vector3& point, bool& inside) const;

  // Which collider a Bullet hit names: the object and, for a body's compound, the child index.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  // Whether the filter lets the collider through (live layer, trigger rule, ignored body).
  static bool Passes(const Collider& c, const QueryFilter& filter);

  void BeginConcurrentReads() const;
  void EndConcurrentReads() const;
  bool stepping() const { return stepping_; }

  btDiscreteDynamicsWorld& bullet() { return *world_; }
  Engine& engine() { return engine_; }

 private:
  friend class PairFilter;
  friend class Collider;

  void AssertMutable() const;
  Rigidbody* ResolveBody(const Collider& c) const;
  void Home(Collider& c);    // puts a registered collider where it belongs
  void Unhome(Collider& c);  // takes it out of Bullet (object or compound)
  void AddOwnObject(Collider& c, Rigidbody* follow);
  void AddChild(Rigidbody& b, Collider& c);
  void RemoveChild(Rigidbody& b, Collider& c);
  void RefreshBody(Rigidbody& b);  // mass, inertia, flags, bounds after a change
  void ReAdd(btCollisionObject& object);
  void AddToBullet(btCollisionObject& object);
  void RemoveFromBullet(btCollisionObject& object);
  void SyncCollider(Collider& c);
  void Follow(Collider& c);
  void Unfollow(Collider& c);
  void SyncBody(Rigidbody& b, float dt);
  void WriteBackBodies();
  bool PairAllowed(const btCollisionObject& a, const btCollisionObject& b) const;
  void ReFilterAll();
  void ApplyObjectFlags(Collider& c, Rigidbody* follow);

  // Contacts (physics_contacts.cpp).
  struct Pair {
    std::uint64_t key = 0;  // serial of a << 32 | serial of b
    Handle<Collider> a, b;  // a has the lower serial
    bool trigger = false;
    int contactCount = 0;
    ContactPoint contacts[Collision::kMaxContacts];  // normals point from b toward a
    std::uint32_t order = 0;  // its point's place in the scan, so that sorting keeps scan order
  };
  enum class EventKind : std::uint8_t { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    Pair pair;
  };
  void ScanContacts();
  void Deliver(const Event& e);
  void DeliverTo(Collider& receiver, Collider& other, const Pair& p, bool receiverIsA, EventKind kind);
  void CallComponents(GameObject& target, Collider& other, const Collision* collision, EventKind kind);
  static bool Involves(const Pair& p, const Collider& c);
  Vector3 PreStepVelocity(const Collider& c) const;

  Engine& engine_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<Collider*> colliders_;
  // The colliders' transforms, each tagged with the first registered collider on it; the step
  // syncs those listed since the last one.
  MoveList moved_;
  std::vector<Rigidbody*> bodies_;
  std::vector<WheelCollider*> wheels_;
  std::uint32_t nextSerial_ = 1;
  std::uint32_t collideMask_[kLayerCount];
  Vector3 gravity_{0.f, -9.81f, 0.f};

  std::vector<Pair> pairs_;  // touching now, sorted by key
  std::vector<Pair> scratchPairs_;
  std::vector<Pair> nextPairs_;
  std::vector<Event> events_;
  std::deque<std::vector<Handle<Component>>> scratchComponents_;  // one per nesting depth
  // RemoveBody's snapshot of the parts it re-homes, as a stack so a nested call stays apart.
  std::vector<Collider*> scratchParts_;
  std::vector<WheelCollider*> scratchWheels_;
  std::vector<Pair> scratchEnded_;  // RemoveCollider's ended contacts, a stack for nesting
  int deliveryDepth_ = 0;

  bool stepping_ = false;
  bool shuttingDown_ = false;
  mutable std::atomic<int> readers_{0};
};

}  // namespace eng

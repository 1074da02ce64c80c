#pragma once
// Parallel work on the engine's worker threads (oneTBB). Every call here is scheduled from the
// main thread and returns only when all its work is done, so results are complete before anyone
// reads them. Jobs must not create, destroy or move scene objects, nor change the physics world.
//
// The rule for physics in jobs: RaycastBatch is the one way to query the physics world from
// worker threads. It refuses to run while the world steps (asserts) and, while it runs, any change
// to the world asserts; the casts themselves only read.

#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/core/math.h"
#include "engine/physics/physics.h"

namespace eng {
class Transform;
}

namespace eng::jobs {

// A borrowed callable, valid for the call it is passed to (no allocation, no ownership).
template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
  FunctionRef(F&& f)  // NOLINT: made from any callable
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(args)...);
        }) {}
  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

// Threads that run jobs (the caller's included).
int WorkerCount();

// Runs body(lo, hi) over sub-ranges that cover [begin, end), none shorter than `grain` unless the
// range is; sub-ranges run in parallel, in no fixed order.
void ParallelForRange(int begin, int end, int grain, FunctionRef<void(int, int)> body);
// Runs body(i) for every i in [begin, end).
void ParallelFor(int begin, int end, int grain, FunctionRef<void(int)> body);

// The world position and rotation of a transform, computed from the local values up its parents
// without touching any cache: safe on worker threads while no transform changes. Equal to
// Transform::position() and rotation().
void WorldPoseOf(const Transform& t, Vector3& position, Quaternion& rotation);

// Calls body(index, position, rotation) for every transform, in parallel; null entries are skipped.
void ParallelForTransforms(std::span<const Transform* const> transforms, int grain,
                           FunctionRef<void(int, const Vector3&, const Quaternion&)> body);
// Copies the transforms' world positions into `out` (index for index; zero for null entries).
void CopyPositions(std::span<const Transform* const> transforms, std::span<Vector3> out, int grain = 64);

struct RaycastCommand {
  Vector3 from{0.f};
  Vector3 direction{0.f, -1.f, 0.f};
  float distance = kInfiniteDistance;
  int layerMask = kAllLayers;
  QueryTriggers triggers = QueryTriggers::UseGlobal;
};

// The nearest hit of every command into results[i], cast in parallel against the running
// engine's physics world, `commandsPerJob` commands to a job. A command that hits nothing leaves
// an empty hit (no collider, distance 0). Returns when every result is written. Only
// min(commands, results) commands are cast.
void RaycastBatch(std::span<const RaycastCommand> commands, std::span<RaycastHit> results, int commandsPerJob = 32);

}  // namespace eng::jobs

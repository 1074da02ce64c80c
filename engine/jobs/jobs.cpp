/*
 * Spreads index ranges over oneTBB's worker threads, with ParallelForRange as the base of the
 * other loops here. ParallelFor walks each sub-range index by index, and the pose and position
 * helpers run on top of it. CopyPositions and RaycastBatch write slot i for index i alone, so
 * their jobs share no output and need no lock. Poses are recomputed from local values up the
 * parent chain, which leaves the transforms untouched while several threads read them.
 */
#include "engine/jobs/jobs.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>

#include <algorithm>
#include <cassert>

#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace eng::jobs {

int WorkerCount() { return tbb::info::default_concurrency(); }

void ParallelForRange(int begin, int end, int grain, FunctionRef<void(int, int)> body) {
  if (end <= begin) return;
  // blocked_range requires a grain of at least 1, so zero or negative grains are raised to 1.
  tbb::parallel_for(tbb::blocked_range<int>(begin, end, static_cast<std::size_t>(std::max(grain, 1))),
                    [&](const tbb::blocked_range<int>& r) { body(r.begin(), r.end()); });
}

void ParallelFor(int begin, int end, int grain, FunctionRef<void(int)> body) {
  ParallelForRange(begin, end, grain, [&](int lo, int hi) {
    for (int i = lo; i < hi; ++i) body(i);
  });
}

namespace {
// The same operations, in the same order, as the transform's own world cache.
void WorldMatrixOf(const Transform& t, Matrix4& world, Quaternion& rotation) {
  const Matrix4 local = glm::translate(Matrix4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                        glm::scale(Matrix4(1.f), t.localScale());
  if (const Transform* p = t.parent()) {
    Matrix4 parentWorld;
    Quaternion parentRotation;
    WorldMatrixOf(*p, parentWorld, parentRotation);
    world = parentWorld * local;
    // Rotation is carried beside the matrix because the matrix also holds scale; normalizing keeps
    // rounding from building up along a deep chain.
    rotation = glm::normalize(parentRotation * t.localRotation());
  } else {
    world = local;
    rotation = t.localRotation();
  }
}
}  // namespace

void WorldPoseOf(const Transform& t, Vector3& position, Quaternion& rotation) {
  Matrix4 world;
  WorldMatrixOf(t, world, rotation);
  // glm stores columns, so column 3 holds the translation.
  position = Vector3(world[3]);
}

void ParallelForTransforms(std::span<const Transform* const> transforms, int grain,
                           FunctionRef<void(int, const Vector3&, const Quaternion&)> body) {
  ParallelFor(0, static_cast<int>(transforms.size()), grain, [&](int i) {
    const Transform* t = transforms[static_cast<std::size_t>(i)];
    // Leaves this index's call, not the loop.
    if (!t) return;
    Vector3 p;
    Quaternion q;
    WorldPoseOf(*t, p, q);
    body(i, p, q);
  });
}

void CopyPositions(std::span<const Transform* const> transforms, std::span<Vector3> out, int grain) {
  const int n = static_cast<int>(std::min(transforms.size(), out.size()));
  ParallelFor(0, n, grain, [&](int i) {
    const Transform* t = transforms[static_cast<std::size_t>(i)];
    Vector3 p(0.f);
    Quaternion q;
    if (t) WorldPoseOf(*t, p, q);
    out[static_cast<std::size_t>(i)] = p;
  });
}

void RaycastBatch(std::span<const RaycastCommand> commands, std::span<RaycastHit> results, int commandsPerJob) {
  const int n = static_cast<int>(std::min(commands.size(), results.size()));
  // An empty batch ends before the physics world is fetched.
  if (n == 0) return;
  const PhysicsWorld& world = PhysicsWorld::Current();
  assert(!world.stepping() && "ray batches may not run while the physics world steps");
  // While the batch reads, any change to the world asserts.
  struct Reading {
    // The destructor ends the read bracket on every way out of the function, after the loop has
    // finished.
    const PhysicsWorld& w;
    explicit Reading(const PhysicsWorld& world) : w(world) { w.BeginConcurrentReads(); }
    ~Reading() { w.EndConcurrentReads(); }
  } reading(world);
  ParallelForRange(0, n, commandsPerJob, [&](int lo, int hi) {
    for (int i = lo; i < hi; ++i) {
      const RaycastCommand& c = commands[static_cast<std::size_t>(i)];
      RaycastHit& out = results[static_cast<std::size_t>(i)];
      // Cleared first, so a command skipped below cannot keep a hit from an earlier batch.
      out = RaycastHit{};
      float distance = c.distance;
      Vector3 unit;
      if (!PhysicsWorld::PrepareCast(c.from, c.direction, distance, unit)) continue;
      world.RaycastClosest(c.from, unit, distance, world.MakeFilter(c.layerMask, c.triggers), out);
    }
  });
}

}  // namespace eng::jobs

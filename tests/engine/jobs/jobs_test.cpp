/*
 * Checks that work spread over threads gives the same results as doing it one item at a time.
 * Loops must cover their range exactly, copied transform poses must equal the transforms' own, and
 * a batch of rays must match single raycasts. The last test checks that the physics world rejects
 * changes while a batch is reading it.
 */
#include "engine/jobs/jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/scene_builders.h"
#include "engine_fixture.h"

namespace {

using eng::Vector3;
namespace jobs = eng::jobs;

TEST(ParallelFor, VisitsEveryIndexExactlyOnce) {
  // Atomic counters, because the calls may come from several threads. 1000 is not a multiple of 7,
  // so an uneven last chunk of 6 is covered too.
  std::vector<std::atomic<int>> seen(1000);
  jobs::ParallelFor(0, 1000, 7, [&](int i) { seen[static_cast<std::size_t>(i)].fetch_add(1); });
  for (const auto& s : seen) EXPECT_EQ(s.load(), 1);
  std::atomic<int> covered{0};
  jobs::ParallelForRange(10, 500, 64, [&](int lo, int hi) {
    EXPECT_LT(lo, hi);
    covered.fetch_add(hi - lo);
  });
  // Ranges exclude their end, so the lengths add up to 500 - 10 = 490, with a last piece shorter
  // than 64.
  EXPECT_EQ(covered.load(), 490);
  jobs::ParallelFor(5, 5, 1, [&](int) { ADD_FAILURE() << "an empty range runs nothing"; });
  EXPECT_GE(jobs::WorkerCount(), 1);
}

class Jobs : public testing_support::EngineTest {};

TEST_F(Jobs, TransformPosesMatchTheTransformsOwnToTheLastBit) {
  eng::GameObject* root = engine.CreateObject("Root");
  root->transform().SetPositionAndRotation({1, 2, 3}, eng::Euler(10, 20, 30));
  root->transform().SetLocalScale({2, 1, 0.5f});
  eng::GameObject* mid = engine.CreateObject("Mid");
  mid->transform().SetParent(&root->transform(), false);
  mid->transform().SetLocalPosition({0.3f, -1.7f, 4.1f});
  mid->transform().SetLocalRotation(eng::Euler(-33, 71, 5));
  eng::GameObject* leaf = engine.CreateObject("Leaf");
  leaf->transform().SetParent(&mid->transform(), false);
  leaf->transform().SetLocalPosition({7, 0.25f, -2});
  // The null entry must not shift its neighbours: each result stays at its transform's index, and
  // the empty slot reads as a zero position.
  const eng::Transform* ts[] = {&root->transform(), nullptr, &mid->transform(), &leaf->transform()};

  Vector3 out[4];
  jobs::CopyPositions(ts, out);
  EXPECT_EQ(out[1], Vector3(0.f));
  std::vector<eng::Quaternion> rotations(4);
  jobs::ParallelForTransforms(ts, 1, [&](int i, const Vector3&, const eng::Quaternion& q) {
    // Each call writes its own slot, so no lock is needed.
    rotations[static_cast<std::size_t>(i)] = q;
  });
  for (int i : {0, 2, 3}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i], ts[i]->position());
    EXPECT_EQ(rotations[static_cast<std::size_t>(i)], ts[i]->rotation());
  }
}

TEST_F(Jobs, ABatchOfRaysFindsWhatEachRayFindsAlone) {
  eng::CreateBox("Ground", {0, -0.5f, 0}, {100, 1, 100});
  // Twenty bodies stand on a grid of 5 by 4, 4 m apart, alternating between layers 3 and 4 so that
  // the layer mask matters.
  for (int i = 0; i < 20; ++i)
    eng::CreateCapsule("Body", {static_cast<float>(i % 5) * 4.f - 8.f, 0, static_cast<float>(i / 5) * 4.f - 8.f}, 0.5f,
                       2.f, 1.f, true, 3 + i % 2);
  std::vector<jobs::RaycastCommand> commands;
  for (int i = 0; i < 300; ++i) {
    const float x = static_cast<float>(i % 30) * 0.7f - 10.f;
    const float z = static_cast<float>(i / 30) * 2.f - 10.f;
    jobs::RaycastCommand c;
    c.from = {x, 1.f, z};
    // Every third ray points down at the ground; the others run sideways among the bodies.
    c.direction = i % 3 == 0 ? Vector3(0, -1, 0) : Vector3(1, 0, 0.3f);
    c.distance = i % 7 == 0 ? 0.f : 50.f;  // some of zero length
    c.layerMask = i % 5 == 0 ? (1 << 3) : eng::kAllLayers;
    commands.push_back(c);
  }
  std::vector<eng::RaycastHit> results(commands.size());
  jobs::RaycastBatch(commands, results, 8);
  int hits = 0;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(i);
    const jobs::RaycastCommand& c = commands[i];
    eng::RaycastHit alone;
    const bool found = eng::Physics::Raycast(c.from, c.direction, alone, c.distance, c.layerMask, c.triggers);
    // Compared exactly, with no tolerance. A ray that misses must leave an empty result: no
    // collider, zero distance and a zero point.
    EXPECT_EQ(results[i].collider(), found ? alone.collider() : nullptr);
    EXPECT_EQ(results[i].distance, found ? alone.distance : 0.f);
    EXPECT_EQ(results[i].point, found ? alone.point : Vector3(0.f));
    hits += found;
  }
  // Guards the comparison itself: with all rays missing, or all hitting, one of its two sides
  // would go untested.
  EXPECT_GT(hits, 100);
  EXPECT_LT(hits, 300);
}

TEST_F(Jobs, ChangingTheWorldWhileABatchReadsItIsRefused) {
#ifdef NDEBUG
  // Assertions are compiled out when NDEBUG is defined, so there would be no death to observe.
  GTEST_SKIP() << "the rule is checked by assertions";
#else
  // This style runs the test binary anew for the death check, because forking a process that has
  // worker threads copies just the calling thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        const eng::PhysicsWorld& w = eng::PhysicsWorld::Current();
        w.BeginConcurrentReads();
        eng::CreateSphere("Late", {0, 0, 0}, 1.f);
      },
      "changed while a batch");
#endif
}

}  // namespace

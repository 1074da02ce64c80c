#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/scene_builders.h"
#include "engine_fixture.h"

namespace {

class PhysicsWorldSettings : public testing_support::EngineTest {};

TEST_F(PhysicsWorldSettings, TheSolverIterationsReachBulletAndStayAtLeastOne) {
  EXPECT_EQ(eng::Physics::defaultSolverIterations(), 10);
  eng::Physics::SetDefaultSolverIterations(6);
  EXPECT_EQ(eng::PhysicsWorld::Current().bullet().getSolverInfo().m_numIterations, 6);
  eng::Physics::SetDefaultSolverIterations(0);
  EXPECT_EQ(eng::Physics::defaultSolverIterations(), 1);
}

// The step syncs only the colliders whose transform changed since the last one. Each collider
// must still be found where it stands after every step: moved, then left standing, then moved
// again after a read; carried by a moved parent; and two colliders on one object.
TEST_F(PhysicsWorldSettings, TheStepFindsEveryMovedColliderWhereItStands) {
  eng::GameObject* box = eng::CreateBox("Box", {0, 0, 10}, {1, 1, 1});
  box->AddComponent<eng::SphereCollider>()->SetRadius(0.4f);
  eng::GameObject* parent = engine.CreateObject("Parent");
  eng::GameObject* child = eng::CreateBox("Child", {20, 0, 10}, {1, 1, 1});
  child->transform().SetParent(&parent->transform());
  // The name of the object a ray along +z from (x, 0, 0) meets first.
  const auto seen = [](float x) -> std::string {
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast({x, 0, 0}, {0, 0, 1}, hit, 50.f)) return "none";
    return hit.gameObject()->name();
  };
  engine.StepFrames(1);
  EXPECT_EQ(seen(0), "Box");
  EXPECT_EQ(seen(20), "Child");

  box->transform().SetPosition({5, 0, 10});
  engine.StepFrames(1);
  EXPECT_EQ(seen(0), "none") << "the moved box left";
  EXPECT_EQ(seen(5), "Box");
  engine.StepFrames(3);
  EXPECT_EQ(seen(5), "Box") << "standing still, it stays";
  (void)box->transform().position();
  box->transform().SetPosition({-5, 0, 10});
  engine.StepFrames(1);
  EXPECT_EQ(seen(5), "none") << "both its colliders moved again";
  EXPECT_EQ(seen(-5), "Box");
  box->GetComponent<eng::BoxCollider>()->SetEnabled(false);
  engine.StepFrames(1);
  EXPECT_EQ(seen(-5), "Box") << "the sphere left on the object still stands there";

  parent->transform().SetPosition({10, 0, 0});
  engine.StepFrames(1);
  EXPECT_EQ(seen(20), "none") << "the child went with its parent";
  EXPECT_EQ(seen(30), "Child");
}

// Bodies and colliders entering and leaving the world make and free Bullet's small blocks all
// the time; freed blocks must come back to the next request of their size, aligned as Bullet
// asks, and blocks of other sizes or too large to pool must stay apart.
TEST(BulletHeap, FreedBlocksAreReusedBySizeAndKeepTheirAlignment) {
  void* a = btAlignedAlloc(40, 16);
  void* b = btAlignedAlloc(40, 16);
  ASSERT_NE(a, b);
  btAlignedFree(a);
  void* c = btAlignedAlloc(40, 16);
  EXPECT_EQ(c, a);  // last freed, first reused

  void* big = btAlignedAlloc(4000, 16);
  std::set<void*> seen{b, c, big};
  for (std::size_t size : {1u, 16u, 17u, 200u, 1000u, 1100u}) {
    void* p = btAlignedAlloc(size, 16);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
    EXPECT_TRUE(seen.insert(p).second) << size;  // never a block still in use
    static_cast<unsigned char*>(p)[size - 1] = 0xAB;  // the whole block is writable
  }
  for (void* p : seen) btAlignedFree(p);
}

}  // namespace

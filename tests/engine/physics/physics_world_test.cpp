#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <set>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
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

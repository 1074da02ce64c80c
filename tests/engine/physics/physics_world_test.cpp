#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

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

}  // namespace

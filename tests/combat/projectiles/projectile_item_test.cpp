/*
 * Flies a throwable by hand against the sandbox's ground to check the frame step of
 * hw::ProjectileItem. Throw builds the ball already in flight, a test then changes its place or
 * its clock, and the next Step casts from m_vFlightPosition to the new place and calls OnImpact on
 * a hit. The flight step runs only while m_bThrown is set.
 */
#include "combat/projectiles/projectile_item.h"

#include <gtest/gtest.h>

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace {

struct CountingThrowable : hw::ProjectileItem {
  int impacts = 0;
  void OnImpact() override { ++impacts; }
};

class ProjectileItemTest : public sandbox_testing::SandboxFixture {
 protected:
  CountingThrowable* Throw(const eng::Vector3& at) {
    eng::GameObject* o = sandbox->engine().CreateObject("Ball");
    o->transform().SetPosition(at);
    auto* body = o->AddComponent<eng::Rigidbody>();
    // Kinematic, so that gravity leaves the ball where the test puts it.
    body->SetKinematic(true);
    auto* item = o->AddComponent<CountingThrowable>();
    item->m_pRigidbody = body;
    item->m_bActiveGo = true;
    item->m_bThrown = true;
    item->m_iCastLayerMask = hw::StaticInfo::GroundLayerMask;
    item->m_vFlightPosition = at;
    return item;
  }
};

TEST_F(ProjectileItemTest, EachFrameCastsFromTheLastPlaceToTheBodyAndAHitCallsOnImpact) {
  CountingThrowable* ball = Throw({5.f, 1.f, 5.f});
  sandbox->Step();
  EXPECT_EQ(ball->impacts, 0) << "nothing between";
  ball->transform().SetPosition({5.f, -0.5f, 5.f});
  sandbox->Step();
  EXPECT_EQ(ball->impacts, 1) << "through the ground's top";
  EXPECT_EQ(ball->m_vFlightPosition, eng::Vector3(5.f, -0.5f, 5.f));
}

TEST_F(ProjectileItemTest, TheFlightEndsWhenItsClockRunsOutAndNotBeforeItIsThrown) {
  CountingThrowable* ball = Throw({5.f, 1.f, 5.f});
  ball->m_bThrown = false;
  // The 0.1 s run out during the 0.3 s before the throw, so the first step after it ends the
  // flight.
  ball->m_pFrequencyClock.StartFor(0.1f);
  sandbox->StepSeconds(0.3f);
  EXPECT_TRUE(ball->m_bActiveGo) << "not thrown: no flight step";
  ball->m_bThrown = true;
  sandbox->Step();
  EXPECT_FALSE(ball->m_bActiveGo);
}

}  // namespace

// Hinges: the body turns about the hinge line and nowhere else, stops at its limits, and goes
// free the moment the hinge goes or its body leaves the world.
#include "engine/physics/hinge_joint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_builders.h"
#include "engine_fixture.h"

namespace {

using eng::HingeJoint;
using eng::Rigidbody;
using eng::Vector3;

eng::EngineConfig OneStepFrames() {
  eng::EngineConfig c = testing_support::TestConfig();
  c.frameDelta = 0.02f;
  return c;
}

class Hinges : public testing_support::EngineTest {
 protected:
  Hinges() : EngineTest(OneStepFrames()) {}
  // A 1 m wide, 2 m high door wing centred at (0.5, 1, 0), hinged at its left edge (x = 0).
  HingeJoint* Door(bool limits, bool gravity = false) {
    eng::GameObject* o = eng::CreateBox("Door", {0.5f, 1.f, 0.f}, {1.f, 2.f, 0.1f});
    body = o->AddComponent<Rigidbody>();
    body->SetMass(10.f);
    body->SetUseGravity(gravity);
    auto* h = o->AddComponent<HingeJoint>();
    h->anchor = {-0.5f, 0.f, 0.f};
    h->axis = {0.f, 1.f, 0.f};
    h->useLimits = limits;
    h->minAngle = -30.f;
    h->maxAngle = 30.f;
    engine.StepFrames(1);
    return h;
  }
  // The door's free edge, pushed along z.
  void Push(float impulse) {
    body->AddForceAtPosition({0.f, 0.f, impulse}, body->transform().position() + Vector3(0.5f, 0.f, 0.f),
                             eng::ForceMode::Impulse);
  }
  Vector3 HingeEdge() const { return body->transform().TransformPoint({-0.5f, 0.f, 0.f}); }
  // The wing's turn about y from its rest pose, degrees.
  float Turn() const {
    const Vector3 across = body->transform().rotation() * Vector3(1.f, 0.f, 0.f);
    return std::atan2(-across.z, across.x) * eng::kRad2Deg;
  }
  Rigidbody* body = nullptr;
};

TEST_F(Hinges, APushedWingTurnsAboutItsHingeLineOnly) {
  HingeJoint* h = Door(false);
  ASSERT_TRUE(h->holding());
  Push(2.f);
  engine.StepFrames(20);
  EXPECT_GT(std::fabs(Turn()), 10.f) << "the push turned the wing";
  EXPECT_NEAR(std::fabs(h->angle()), std::fabs(Turn()), 1.f);
  EXPECT_LT(eng::Distance(HingeEdge(), {0.f, 1.f, 0.f}), 0.02f) << "the hinge line stayed where it was";
  const Vector3 up = body->transform().rotation() * Vector3(0.f, 1.f, 0.f);
  EXPECT_GT(up.y, 0.999f) << "no tilt off the axis";
}

TEST_F(Hinges, LimitsStopTheWing) {
  Door(true);
  Push(4.f);
  float widest = 0.f;
  for (int i = 0; i < 60; ++i) {
    engine.StepFrames(1);
    widest = std::max(widest, std::fabs(Turn()));
  }
  EXPECT_GT(widest, 25.f);
  EXPECT_LT(widest, 33.f) << "held at 30 degrees";
}

TEST_F(Hinges, TheWingGoesFreeWhenTheHingeIsDestroyedOrItsBodyLeavesTheWorld) {
  HingeJoint* h = Door(false, true);
  engine.StepFrames(20);
  EXPECT_NEAR(body->transform().position().y, 1.f, 0.02f) << "the hinge carries the wing against gravity";

  body->SetEnabled(false);
  EXPECT_FALSE(h->holding());
  body->SetEnabled(true);
  engine.StepFrames(1);
  EXPECT_TRUE(h->holding()) << "holds again once the body is back";

  engine.Destroy(h);
  engine.StepFrames(20);
  EXPECT_LT(body->transform().position().y, 0.8f) << "free, it falls";
}

TEST_F(Hinges, ABodyDestroyedUnderItsHingeLeavesItHoldingNothing) {
  HingeJoint* h = Door(false, true);
  engine.DestroyImmediate(body);
  EXPECT_FALSE(h->holding());
  engine.StepFrames(5);
  EXPECT_FALSE(h->holding());
}

}  // namespace

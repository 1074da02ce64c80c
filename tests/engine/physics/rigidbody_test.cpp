/*
 * Runs rigid bodies through whole engine steps and checks how forces, constraints, drag, mass and
 * transform changes show up in their motion. One frame is one fixed step of 0.02 s, so 50 frames
 * are one second, and the expected speeds are worked out from that. Tests set something on a body,
 * step the engine, then read velocity or position. A floating ball without gravity serves where
 * falling would hide the effect under test.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_builders.h"
#include "engine_fixture.h"

namespace {

using eng::ForceMode;
using eng::Rigidbody;
using eng::Vector3;

eng::EngineConfig OneStepFrames() {
  eng::EngineConfig c = testing_support::TestConfig();
  c.frameDelta = 0.02f;  // one fixed step of 0.02 s per frame
  return c;
}

class Bodies : public testing_support::EngineTest {
 protected:
  Bodies() : EngineTest(OneStepFrames()) {}
  // A 2 kg ball floating without gravity.
  Rigidbody* FloatingBall(const Vector3& at = {0, 10, 0}) {
    // The ball's game object holds the body, so the pointer is good until that object is
    // destroyed. Calls without a position put balls in the same place, which is why tests that
    // loop destroy theirs.
    auto* b = eng::CreateSphere("Ball", at, 0.5f, 2.f)->GetComponent<Rigidbody>();
    b->SetUseGravity(false);
    return b;
  }
};

TEST_F(Bodies, AFallingBallComesToRestOnTheGroundAndSleeps) {
  eng::CreateBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  Rigidbody* b = eng::CreateSphere("Ball", {0, 3, 0}, 0.5f, 1.f)->GetComponent<Rigidbody>();
  // Half a second of free fall gives about 4.9 m/s and a drop of about 1.2 m. The ball has 2.5 m
  // to fall, so it is still in the air.
  engine.StepFrames(25);
  EXPECT_LT(b->velocity().y, -3.f);  // falling
  // Six more seconds leave time to land, settle and fall asleep; the centre then rests one radius
  // above the ground.
  engine.StepFrames(300);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(eng::Magnitude(b->velocity()), 0.05f);
  EXPECT_TRUE(b->IsSleeping());
  // A sleeping body must be woken by the impulse, before any step runs.
  b->AddForce({0, 100, 0}, ForceMode::Impulse);
  EXPECT_FALSE(b->IsSleeping());
}

TEST_F(Bodies, EachForceModeChangesVelocityByItsRule) {
  struct Case {
    const char* what;
    ForceMode mode;
    float expect;  // m/s after one 0.02 s step of (10, 0, 0) on 2 kg
  };
  // The four results are 0.1, 0.2, 5 and 10 m/s. Because they differ, a mode that mixes up mass or
  // step length cannot pass as another.
  const Case cases[] = {
      {"force acts over the step on the mass", ForceMode::Force, 10.f / 2.f * 0.02f},
      {"acceleration acts over the step", ForceMode::Acceleration, 10.f * 0.02f},
      {"impulse acts at once on the mass", ForceMode::Impulse, 10.f / 2.f},
      {"velocity change acts at once", ForceMode::VelocityChange, 10.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rigidbody* b = FloatingBall();
    b->AddForce({10, 0, 0}, c.mode);
    engine.Step();
    EXPECT_NEAR(b->velocity().x, c.expect, 1e-4f);
    // Forces do not carry over into the next step.
    engine.Step();
    EXPECT_NEAR(b->velocity().x, c.expect, 1e-4f);
    // The next case creates its ball at the same spot and would otherwise collide with this one.
    engine.DestroyImmediate(&b->gameObject());
  }
}

TEST_F(Bodies, TorqueModesSpinTheBody) {
  Rigidbody* b = FloatingBall();
  b->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
  engine.Step();
  // The step takes off drag of 0.05 per second: 3 × (1 - 0.001) is 2.997.
  EXPECT_NEAR(b->angularVelocity().y, 3.f * (1.f - 0.05f * 0.02f), 0.01f);  // minus a little turning drag
  Rigidbody* c = FloatingBall({5, 10, 0});
  c->AddTorque({0, 3, 0}, ForceMode::Acceleration);
  engine.Step();
  // Acceleration acts over one step, so 3 becomes 0.06 rad/s, whatever the ball's inertia.
  EXPECT_NEAR(c->angularVelocity().y, 3.f * 0.02f, 1e-3f);
}

// Velocity changes added every step pile up on a free body; a capped one turns no faster than
// its cap however much it is given.
TEST_F(Bodies, ACappedBodyTurnsNoFasterThanItsCap) {
  Rigidbody* capped = FloatingBall();
  Rigidbody* free = FloatingBall({5, 10, 0});
  // With drag off, twenty additions of 1 rad/s come to exactly 20 on the free body, so the cap is
  // the one difference between the two.
  capped->SetAngularDrag(0.f);
  free->SetAngularDrag(0.f);
  capped->SetMaxAngularVelocity(7.f);
  for (int i = 0; i < 20; ++i) {
    for (Rigidbody* b : {capped, free}) b->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    engine.Step();
  }
  EXPECT_NEAR(capped->angularVelocity().y, 7.f, 1e-3f);
  EXPECT_NEAR(free->angularVelocity().y, 20.f, 1e-3f);
}

TEST_F(Bodies, RelativeForcesFollowTheBodysTurn) {
  Rigidbody* b = FloatingBall();
  // A quarter turn about y takes the body's +z to the world's +x. The turn is set with no step
  // before the force, so the force must use the new rotation; the old one would give the speed
  // along z.
  b->transform().SetRotation(eng::Euler(0.f, 90.f, 0.f));
  b->AddRelativeForce({0, 0, 4}, ForceMode::VelocityChange);
  engine.Step();
  EXPECT_NEAR(b->velocity().x, 4.f, 1e-4f);
  EXPECT_NEAR(b->velocity().z, 0.f, 1e-4f);
}

TEST_F(Bodies, FrozenAxesTakeNoMotion) {
  Rigidbody* b = FloatingBall();
  // The flags combine with |. Y stays free, so the upward push shows that the body still moves
  // where it may.
  b->SetConstraints(eng::kFreezePositionX | eng::kFreezeRotation);
  b->AddForce({5, 5, 0}, ForceMode::VelocityChange);
  b->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
  engine.Step();
  // Exact zeros are expected: a frozen axis takes no motion at all, not merely a little.
  EXPECT_EQ(b->velocity().x, 0.f);
  EXPECT_NEAR(b->velocity().y, 5.f, 1e-4f);
  EXPECT_EQ(eng::Magnitude(b->angularVelocity()), 0.f);
  EXPECT_TRUE(b->freezeRotation());
}

TEST_F(Bodies, GravityCanBeSwitchedOffPerBody) {
  Rigidbody* floating = FloatingBall();
  Rigidbody* falling = eng::CreateSphere("Falling", {5, 10, 0}, 0.5f, 1.f)->GetComponent<Rigidbody>();
  // One second at 9.81 m/s² gives the falling ball 9.81 m/s, while the floating one must keep its
  // height exactly.
  engine.StepFrames(50);
  EXPECT_EQ(floating->transform().position().y, 10.f);
  EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
}

TEST_F(Bodies, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
  eng::CreateBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
  Rigidbody* pusher = eng::CreateCapsule("Pusher", {-3, 0, 0}, 0.5f, 2.f, 1.f, true)->GetComponent<Rigidbody>();
  // The box becomes a body through the added component; without it, it would stay a fixed collider
  // that cannot be pushed.
  Rigidbody* box = eng::CreateBox("Box", {0, 0.5f, 0}, {1, 1, 1})->AddComponent<Rigidbody>();
  engine.StepFrames(5);
  pusher->AddForce({100, 0, 0}, ForceMode::VelocityChange);  // ignored: kinematic
  for (int i = 0; i < 50; ++i) {
    // Moves the capsule 0.05 m before each step, ending at -3 + 2.5 = -0.5. Its velocity has to be
    // derived from that movement: 0.05 / 0.02 is 2.5 m/s.
    pusher->transform().SetPosition({-3.f + 0.05f * static_cast<float>(i + 1), 0.f, 0.f});
    engine.Step();
  }
  EXPECT_NEAR(pusher->transform().position().x, -0.5f, 1e-5f);
  EXPECT_NEAR(pusher->velocity().x, 0.05f / 0.02f, 1e-3f);
  // The capsule's front ends at x = 0 and the box is 0.5 m deep from its centre, so the box must
  // be at about 0.5 or further; 0.4 leaves some slack.
  EXPECT_GT(box->transform().position().x, 0.4f);  // shoved ahead of the capsule
}

TEST_F(Bodies, MovingAStaticCollidersTransformMovesTheCollider) {
  eng::GameObject* wall = eng::CreateBox("Wall", {0, 1, 5}, {4, 2, 0.2f});
  EXPECT_TRUE(eng::Physics::Raycast({0, 1, 0}, {0, 0, 1}));
  wall->transform().SetPosition({0, 1, -5});
  // The wall has no body, so the step has to carry its new transform to the collider. The second
  // ray shows that it arrived behind the origin and did not just vanish.
  engine.Step();
  EXPECT_FALSE(eng::Physics::Raycast({0, 1, 0}, {0, 0, 1}));
  EXPECT_TRUE(eng::Physics::Raycast({0, 1, 0}, {0, 0, -1}));
}

TEST_F(Bodies, SettingADynamicBodysTransformPlacesIt) {
  Rigidbody* b = FloatingBall();
  b->SetVelocity({1, 0, 0});
  engine.Step();
  // The body moves to the new place but keeps its velocity, so one step at 1 m/s adds 0.02.
  b->transform().SetPosition({50, 10, 0});
  engine.Step();
  EXPECT_NEAR(b->transform().position().x, 50.f + 0.02f, 1e-4f);
  EXPECT_TRUE(eng::Physics::CheckSphere({50.02f, 10, 0}, 0.1f));
}

TEST_F(Bodies, CollidersBecomeStaticWhenTheirBodyGoesAndRejoinItWhenItComesBack) {
  Rigidbody* b = eng::CreateSphere("Ball", {0, 10, 0}, 0.5f, 1.f)->GetComponent<Rigidbody>();
  auto* c = b->gameObject().GetComponent<eng::Collider>();
  EXPECT_EQ(c->attachedRigidbody(), b);
  // Without its body the collider stays in the world as a static one: it does not fall, yet rays
  // still find it.
  b->SetEnabled(false);
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  engine.StepFrames(10);
  EXPECT_EQ(b->transform().position().y, 10.f);
  EXPECT_TRUE(eng::Physics::Raycast({0, 20, 0}, {0, -1, 0}));
  b->SetEnabled(true);
  EXPECT_EQ(c->attachedRigidbody(), b);
  engine.StepFrames(10);
  EXPECT_LT(b->transform().position().y, 10.f);
}

TEST_F(Bodies, TurningKinematicOffLetsTheBodyFall) {
  Rigidbody* b = eng::CreateSphere("Ball", {0, 10, 0}, 0.5f, 1.f)->GetComponent<Rigidbody>();
  b->SetKinematic(true);
  engine.StepFrames(10);
  EXPECT_EQ(b->transform().position().y, 10.f);
  b->SetKinematic(false);
  engine.StepFrames(10);
  EXPECT_LT(b->transform().position().y, 10.f);
  // Ten steps are 0.2 s of falling, about 1.96 m/s.
  EXPECT_LT(b->velocity().y, -1.f);
}

TEST_F(Bodies, AHeavierBodyKeepsItsMassInCollisions) {
  Rigidbody* light = FloatingBall({0, 10, 0});
  Rigidbody* heavy = FloatingBall({2, 10, 0});
  heavy->SetMass(100.f);
  EXPECT_EQ(heavy->mass(), 100.f);
  light->SetVelocity({5, 0, 0});
  // The gap is 1 m, so the balls meet after about 0.2 s. The light one brings 2 kg × 5 m/s = 10,
  // and even a perfect bounce gives 100 kg no more than 20 / 102, about 0.196 m/s.
  engine.StepFrames(30);
  EXPECT_LT(eng::Magnitude(heavy->velocity()), 0.2f);
  // A negative mass must not be stored as given; the mass stays above zero.
  heavy->SetMass(-3.f);
  EXPECT_GT(heavy->mass(), 0.f);
}

}  // namespace

namespace {

// Drag leaves about e^-drag of the speed after a second, linear and angular alike; none keeps it.
TEST_F(Bodies, DragSlowsMotionAndTurnByItsRate) {
  struct Case {
    float drag;
    float keptAfterOneSecond;
  };
  // The negative drag in the last case must act as 0 and so keep the full speed. For drag 1, 4 m/s
  // falls to about 1.47 and for drag 3 to about 0.2.
  for (const Case c : {Case{0.f, 1.f}, Case{1.f, std::exp(-1.f)}, Case{3.f, std::exp(-3.f)}, Case{-2.f, 1.f}}) {
    SCOPED_TRACE(c.drag);
    Rigidbody* b = FloatingBall();
    b->SetDrag(c.drag);
    b->SetAngularDrag(c.drag);
    EXPECT_GE(b->drag(), 0.f);
    b->SetVelocity({4, 0, 0});
    b->SetAngularVelocity({0, 2, 0});
    engine.StepFrames(50);  // one second
    EXPECT_NEAR(b->velocity().x, 4.f * c.keptAfterOneSecond, 0.05f);
    EXPECT_NEAR(b->angularVelocity().y, 2.f * c.keptAfterOneSecond, 0.05f);
    engine.DestroyImmediate(&b->gameObject());
  }
}

}  // namespace

namespace {

// A moved centre of mass changes where the body turns about, never where it or its colliders are.
TEST_F(Bodies, AMovedCentreOfMassLeavesTheBodyInPlaceAndTurnsItAboutTheNewCentre) {
  Rigidbody* low = FloatingBall({0, 10, 0});
  Rigidbody* plain = FloatingBall({5, 10, 0});
  // The centre starts at the object's origin, so adding the offset gives (0, -2, 0).
  low->SetCenterOfMass(low->centerOfMass() + Vector3(0, -2, 0));
  EXPECT_EQ(low->centerOfMass(), Vector3(0, -2, 0));
  low->SetCenterOfMass({NAN, 0, 0});  // not finite: kept
  EXPECT_EQ(low->centerOfMass(), Vector3(0, -2, 0));
  engine.StepFrames(3);
  EXPECT_NEAR(eng::Magnitude(low->transform().position() - Vector3(0, 10, 0)), 0.f, 1e-4f);
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 10.5f, 1e-3f);  // the ball's collider stayed on the ball
  // A push at each object's origin: through the plain ball's centre, above the lowered one's.
  for (Rigidbody* b : {low, plain}) b->AddForceAtPosition({10, 0, 0}, b->transform().position(), ForceMode::Impulse);
  engine.StepFrames(1);
  EXPECT_NEAR(eng::Magnitude(plain->angularVelocity()), 0.f, 1e-4f);
  // The lever from the new centre to the push is (0, 2, 0); crossed with (10, 0, 0) it gives (0,
  // 0, -20), hence the turn about -z. On the plain ball the lever is zero.
  EXPECT_LT(low->angularVelocity().z, -0.1f);  // a push along +x above the centre rolls it about -z
}

}  // namespace

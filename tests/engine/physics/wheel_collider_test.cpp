/*
 * Puts a four-wheeled cart on flat ground, on a ramp and in mid-air, and checks its suspension,
 * brakes, drive and steering. MakeCart builds the body and its wheels in a fixed order, and the
 * tests address the wheels by index. On the ground, frames are run to let the cart settle before
 * it is measured; one frame is one step of 0.02 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_builders.h"
#include "engine/physics/wheel_collider.h"
#include "engine_fixture.h"

namespace {

using eng::Vector3;
using eng::WheelCollider;

eng::EngineConfig OneStepFrames() {
  eng::EngineConfig c = testing_support::TestConfig();
  c.frameDelta = 0.02f;
  return c;
}

// A 200 kg cart: a box body on four wheels (front pair first), half a metre above `surface`
// along its normal, turned like the surface.
struct Cart {
  // These are plain pointers to engine objects, so the cart must not be used once its body has
  // been destroyed.
  eng::GameObject* body = nullptr;
  std::vector<WheelCollider*> wheels;
  void Brake(float torque) {
    for (WheelCollider* w : wheels) w->SetBrakeTorque(torque);
  }
};

Cart MakeCart(eng::Engine& engine, const Vector3& surface, const eng::Quaternion& turn) {
  Cart cart;
  cart.body = engine.CreateObject("Cart");
  // The offset is turned along with the cart, so on a slope it is measured along the surface
  // normal and not straight up.
  cart.body->transform().SetPositionAndRotation(surface + turn * Vector3(0.f, 0.6f, 0.f), turn);
  cart.body->AddComponent<eng::BoxCollider>()->SetSize({1.6f, 0.4f, 3.f});
  cart.body->AddComponent<eng::Rigidbody>()->SetMass(200.f);
  // Indices 0 and 1 are the front left and right wheels, 2 and 3 the rear pair. The tests steer
  // the first pair and drive the second, so the order matters.
  const Vector3 mounts[] = {{-0.8f, 0.f, 1.2f}, {0.8f, 0.f, 1.2f}, {-0.8f, 0.f, -1.2f}, {0.8f, 0.f, -1.2f}};
  for (const Vector3& m : mounts) {
    eng::GameObject* w = engine.CreateObject("Wheel");
    // Parented before the local position is set, so the mount is read in the body's frame and
    // follows its turn.
    w->transform().SetParent(&cart.body->transform(), false);
    w->transform().SetLocalPosition(m);
    auto* wc = w->AddComponent<WheelCollider>();
    wc->SetRadius(0.35f);
    wc->SetSuspensionDistance(0.3f);
    wc->SetSuspensionSpring({20000.f, 2000.f, 0.5f});
    cart.wheels.push_back(wc);
  }
  return cart;
}

class Wheels : public testing_support::EngineTest {
 protected:
  Wheels() : EngineTest(OneStepFrames()) {}
};

TEST_F(Wheels, ACartRestsOnItsSuspensionOverFlatGround) {
  eng::GameObject* ground = eng::CreateBox("Ground", {0, -0.5f, 0}, {60, 1, 60});
  Cart cart = MakeCart(engine, {0, 0, 0}, eng::kIdentity);
  engine.StepFrames(150);
  for (WheelCollider* w : cart.wheels) {
    ASSERT_TRUE(w->isGrounded());
    eng::WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_EQ(hit.collider(), ground->GetComponent<eng::Collider>());
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    // A quarter of the weight is 200 × 9.81 / 4 = 490.5 N.
    EXPECT_NEAR(hit.force, 200.f * 9.81f / 4.f, 40.f);  // each wheel carries a quarter
    Vector3 p;
    eng::Quaternion q;
    w->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.35f, 0.01f);  // the wheel's centre one radius above the ground
  }
  EXPECT_LT(eng::Magnitude(cart.body->GetComponent<eng::Rigidbody>()->velocity()), 0.05f);
  EXPECT_NEAR(cart.body->transform().position().x, 0.f, 0.01f);
}

TEST_F(Wheels, OnARampABrakedCartHoldsAndAFreeOneRollsDown) {
  const eng::Quaternion slope = eng::Euler(-10.f, 0.f, 0.f);  // rises toward +z
  for (const bool braked : {true, false}) {
    SCOPED_TRACE(braked ? "braked" : "free");
    eng::GameObject* ramp = eng::CreateRamp("Ramp", {0, 0, 0}, {20, 1, 60}, 10.f);
    // The ramp is 1 m thick and centred on the origin, so half a metre along its normal is a point
    // on its upper face.
    Cart cart = MakeCart(engine, slope * Vector3(0.f, 0.5f, 0.f), slope);
    if (braked) cart.Brake(3000.f);
    engine.StepFrames(30);
    // The start is taken after 30 steps, so sinking onto the suspension does not count as rolling.
    const Vector3 start = cart.body->transform().position();
    engine.StepFrames(100);
    const Vector3 moved = cart.body->transform().position() - start;
    eng::WheelHit hit;
    ASSERT_TRUE(cart.wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider(), ramp->GetComponent<eng::Collider>());
    EXPECT_NEAR(eng::Dot(hit.normal, slope * eng::vec3::up), 1.f, 1e-4f);
    if (braked) {
      EXPECT_LT(eng::Magnitude(moved), 0.05f);
    } else {
      EXPECT_LT(moved.z, -1.f);  // downhill
      EXPECT_NEAR(moved.x, 0.f, 0.05f);
      EXPECT_LT(cart.wheels[0]->rpm(), -1.f);  // rolling backwards
    }
    // Both objects must go, or the second pass would build its cart and ramp inside the first
    // ones.
    engine.DestroyImmediate(cart.body);
    engine.DestroyImmediate(ramp);
  }
}

TEST_F(Wheels, MotorTorqueDrivesForwardAndSteeringTurnsRight) {
  eng::CreateBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
  Cart cart = MakeCart(engine, {0, 0, 0}, eng::kIdentity);
  engine.StepFrames(30);
  // Equal torque on both rear wheels drives the cart straight, which the check on x relies on.
  cart.wheels[2]->SetMotorTorque(150.f);
  cart.wheels[3]->SetMotorTorque(150.f);
  engine.StepFrames(100);
  const Vector3 straight = cart.body->transform().position();
  EXPECT_GT(straight.z, 1.f);
  EXPECT_NEAR(straight.x, 0.f, 0.05f);
  EXPECT_GT(cart.wheels[2]->rpm(), 1.f);

  // The rear torque is still set, so the cart keeps driving while it turns; the sideways movement
  // is measured from where the straight run ended.
  cart.wheels[0]->SetSteerAngle(25.f);
  cart.wheels[1]->SetSteerAngle(25.f);
  engine.StepFrames(100);
  EXPECT_GT(cart.body->transform().position().x, straight.x + 0.5f);
  Vector3 p;
  eng::Quaternion q;
  cart.wheels[0]->GetWorldPose(p, q);
  // The axle (which the spin leaves alone) is turned right of the body's.
  EXPECT_NEAR(eng::SignedAngle(cart.body->transform().right(), q * eng::vec3::right, eng::vec3::up), 25.f, 1.f);
}

TEST_F(Wheels, AWheelWithoutGroundHangsAtFullTravel) {
  Cart cart = MakeCart(engine, {0, 50, 0}, eng::kIdentity);
  // Without gravity the cart stays at its height for the three steps, which the check below needs.
  cart.body->GetComponent<eng::Rigidbody>()->SetUseGravity(false);
  engine.StepFrames(3);
  eng::WheelHit hit;
  EXPECT_FALSE(cart.wheels[0]->isGrounded());
  EXPECT_FALSE(cart.wheels[0]->GetGroundHit(hit));
  Vector3 p;
  eng::Quaternion q;
  cart.wheels[0]->GetWorldPose(p, q);
  // The body sits 0.6 above y = 50 and the wheel hangs the full 0.3 m of suspension travel below
  // its mount, at 50.3.
  EXPECT_NEAR(p.y, 50.6f - 0.3f, 1e-3f);
}

}  // namespace

/*
 * Runs a one-muscle puppet through physics steps and checks how far its body strays from the bone
 * it should follow. The fixture links the two by resolving names, and the handlers it adds count
 * the balance events. The tests move the bone, hit the muscle or change the puppet's state or
 * mode, then step the engine to let the body react.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_builders.h"
#include "engine/rig/puppet.h"
#include "engine_fixture.h"

namespace {

// A rig with one bone at 1 m and a puppet of one muscle on it, over a ground.
class PuppetPhysicsTest : public testing_support::EngineTest {
 protected:
  PuppetPhysicsTest() {
    LoadTestScene();
    // A centre at -0.5 and a height of 1 put the ground's top at y = 0, so the 0.2 m muscle cube
    // rests with its centre near 0.1.
    eng::CreateBox("Ground", {0.f, -0.5f, 0.f}, {50.f, 1.f, 50.f}, eng::kIdentity, 1);
    eng::GameObject* rig = engine.CreateObject("Rig");
    bone = engine.CreateObject("Bone");
    bone->transform().SetParent(&rig->transform());
    bone->transform().SetPosition({0.f, 1.f, 0.f});
    eng::GameObject* puppetObject = engine.CreateObject("Puppet");
    puppetObject->transform().SetParent(&rig->transform());
    eng::GameObject* muscle = engine.CreateObject("Muscle");
    muscle->transform().SetParent(&puppetObject->transform());
    receiver = muscle->AddComponent<eng::MuscleHitReceiver>();
    body = muscle->AddComponent<eng::Rigidbody>();
    body->SetMass(10.f);
    muscle->AddComponent<eng::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    puppet = puppetObject->AddComponent<eng::Puppet>();
    puppet->muscleReceivers = {receiver};
    puppet->muscleTargets = {"Bone"};
    // Must come after the receiver and target lists are filled and the bone stands under the rig,
    // because it turns those entries into muscles.
    puppet->ResolveMuscles();
    puppet->onLoseBalance.emplace_back([this] { ++lost; });
    puppet->onRegainBalance.emplace_back([this] { ++regained; });
  }
  float Gap() const { return glm::length(body->transform().position() - bone->transform().position()); }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(0.1f);
  }

  eng::GameObject* bone = nullptr;
  eng::MuscleHitReceiver* receiver = nullptr;
  eng::Rigidbody* body = nullptr;
  eng::Puppet* puppet = nullptr;
  int lost = 0, regained = 0;
};

TEST_F(PuppetPhysicsTest, APinnedMuscleFollowsItsBoneAgainstGravity) {
  Steps(3);
  EXPECT_LT(Gap(), 0.05f);
  // The bone jumps about 2.06 m, and the muscle has to be within 5 cm of it after two steps
  // without a balance loss being raised.
  bone->transform().SetPosition({2.f, 1.5f, 0.f});
  Steps(2);
  EXPECT_LT(Gap(), 0.05f);
  EXPECT_EQ(lost, 0);
}

TEST_F(PuppetPhysicsTest, AHitUnpinsAndPushesItsMuscleWhichLosesBalanceLandsAndRegainsIt) {
  Steps(2);
  receiver->Hit(1.f, {0.f, 0.f, 5000.f}, eng::Vector3(0.f));
  EXPECT_FLOAT_EQ(puppet->muscles[0].pin, 0.f);
  Steps(3);
  EXPECT_GT(Gap(), puppet->loseBalanceDistance);
  EXPECT_EQ(lost, 1);
  EXPECT_TRUE(puppet->balanceLost());
  // Six seconds leave time to land, lie there and regain balance; lost staying at 1 shows that the
  // recovery raises no second loss.
  Steps(60);
  EXPECT_EQ(regained, 1) << "still on the ground for a second";
  EXPECT_FALSE(puppet->balanceLost());
  EXPECT_EQ(lost, 1);
}

TEST_F(PuppetPhysicsTest, DeadBodiesFallAndAStateChangeCountsAsSwitching) {
  Steps(2);
  puppet->state = eng::PuppetState::Dead;
  engine.Step(0.1f);
  EXPECT_TRUE(puppet->isSwitchingState());
  Steps(20);
  EXPECT_FALSE(puppet->isSwitchingState());
  EXPECT_LT(body->transform().position().y, 0.2f) << "it lies on the ground";
  EXPECT_EQ(lost, 0) << "the dead raise no balance events";
}

TEST_F(PuppetPhysicsTest, AKinematicOrDisabledPuppetHoldsItsMusclesOnTheirBones) {
  puppet->mode = eng::PuppetMode::Disabled;
  bone->transform().SetPosition({3.f, 2.f, 1.f});
  engine.Step(0.1f);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_LT(Gap(), 1e-4f);
  // The same force that throws a pinned muscle off its bone in the hit test must not move a
  // kinematic one.
  receiver->Hit(1.f, {0.f, 0.f, 5000.f}, {3.f, 2.f, 1.f});
  engine.Step(0.1f);
  EXPECT_LT(Gap(), 1e-4f) << "a kinematic muscle takes no push";
}

}  // namespace

/*
 * Builds rig components from JSON templates or directly in the engine and checks that names,
 * settings and events reach the right objects. Make parses the text into a template and
 * instantiates it; the templates name component types, so the fixture registers those first. The
 * tests then call the components' methods by hand instead of stepping the engine.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/rig/ik.h"
#include "engine/rig/puppet.h"
#include "engine/rig/secondary_motion.h"
#include "engine_fixture.h"

namespace {

class RigTest : public testing_support::EngineTest {
 protected:
  RigTest() {
    eng::RegisterRigComponents();
    LoadTestScene();
  }
  // A refused template records a failure with the reason and gives null. The test goes on running
  // after that, so callers check the pointer with ASSERT_NE before using it.
  eng::GameObject* Make(const char* json) {
    eng::ContentError error;
    const auto tmpl = eng::ObjectTemplate::FromJson("Rig", nlohmann::json::parse(json), "test", error);
    EXPECT_TRUE(tmpl) << error.Text();
    return tmpl ? tmpl->Instantiate() : nullptr;
  }
};

TEST_F(RigTest, APuppetResolvesItsMusclesFromContentAndItsReceiversRecordHits) {
  eng::GameObject* rig = Make(R"({"children": [
      {"name": "Hips", "children": [{"name": "Head"}]},
      {"name": "Puppet", "active": false,
       "components": [{"type": "Puppet", "muscleReceivers": ["Hip", "Head"], "muscleTargets": ["Hips", "Hips/Head"]}],
       "children": [{"name": "Hip", "components": [{"type": "MuscleHitReceiver"}]},
                    {"name": "Head", "components": [{"type": "MuscleHitReceiver"}]}]}]})");
  ASSERT_NE(rig, nullptr);
  eng::Puppet* puppet = rig->transform().Find("Puppet")->gameObject().GetComponent<eng::Puppet>();
  ASSERT_NE(puppet, nullptr);
  puppet->ResolveMuscles();
  // Resolving again must not append to the list: two receivers still give two muscles, not four.
  puppet->ResolveMuscles();
  ASSERT_EQ(puppet->muscles.size(), 2u);
  // The target path starts at the rig, the puppet's parent, so "Hips/Head" finds the bone and not
  // the receiver of the same name under Puppet.
  EXPECT_EQ(puppet->muscles[1].target.Get(), &rig->transform().Find("Hips/Head")->gameObject());
  eng::MuscleHitReceiver* head = puppet->muscles[1].hitReceiver.Get();
  ASSERT_NE(head, nullptr);
  head->Hit(1.f, {0.f, 0.f, 30.f}, {0.f, 1.5f, 0.f});
  EXPECT_EQ(head->hitCount(), 1);
  EXPECT_EQ(head->lastHit().force, eng::Vector3(0.f, 0.f, 30.f));
  EXPECT_EQ(puppet->muscles[0].hitReceiver->hitCount(), 0);
}

TEST_F(RigTest, BalanceEventsReachEveryHandlerPresentWhenRaised) {
  eng::Puppet* puppet = engine.CreateObject("Puppet")->AddComponent<eng::Puppet>();
  int lost = 0, regained = 0;
  puppet->onLoseBalance.push_back([&] {
    ++lost;
    // If this inner handler ran in the same raise, lost would be 101 instead of 1.
    puppet->onLoseBalance.push_back([&] { lost += 100; });
  });
  puppet->onRegainBalance.push_back([&] { ++regained; });
  puppet->RaiseLoseBalance();
  EXPECT_EQ(lost, 1) << "a handler added while raising waits for the next event";
  puppet->RaiseRegainBalance();
  EXPECT_EQ(regained, 1);
}

TEST_F(RigTest, SolversTakeTheirSettingsFromContent) {
  eng::GameObject* rig = Make(R"({"children": [{"name": "LeftHand"}], "components": [
      {"type": "FullBodyIK", "iterations": 2, "leftHand": "LeftHand"},
      {"type": "GrounderIK", "weight": 0.5, "quality": 1},
      {"type": "AimIK", "iterations": 3, "IKPositionWeight": 0.2, "clampWeight": 0.65},
      {"type": "SpringBone", "multithreaded": true}, {"type": "Cloth"}]})");
  ASSERT_NE(rig, nullptr);
  const auto* full = rig->GetComponent<eng::FullBodyIK>();
  EXPECT_EQ(full->iterations, 2);
  EXPECT_EQ(full->leftHand.Get(), &rig->transform().Find("LeftHand")->gameObject());
  EXPECT_EQ(rig->GetComponent<eng::GrounderIK>()->quality, 1);
  eng::AimIK* aim = rig->GetComponent<eng::AimIK>();
  EXPECT_FLOAT_EQ(aim->clampWeight, 0.65f);
  // A negative count is raised to 0, so -2 leaves the solver with no iterations.
  aim->SetIterations(-2);
  EXPECT_EQ(aim->iterations, 0);
  EXPECT_TRUE(rig->GetComponent<eng::SpringBone>()->multithreaded);
}

}  // namespace

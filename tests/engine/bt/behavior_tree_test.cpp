#include "engine/bt/behavior_tree.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine_fixture.h"
#include "temp_dir.h"

namespace {

class BehaviorTreeTest : public testing_support::EngineTest {
 protected:
  BehaviorTreeTest() : resources(dir.path()) {
    eng::RegisterBehaviorTreeAssets(resources);
    LoadTestScene();
    tree = engine.CreateObject("Soldier")->AddComponent<eng::BehaviorTree>();
  }
  testing_support::TempDir dir;
  eng::Resources resources;
  eng::BehaviorTree* tree = nullptr;
};

TEST_F(BehaviorTreeTest, ATreeRunsWhileEnabledAndPausesWhileDisabled) {
  dir.Write("assets/BehaviorTree/Knight.json", R"({"kind": "behavior tree"})");
  const auto knight = resources.Load<eng::BehaviorTreeAsset>("BehaviorTree/Knight");
  ASSERT_TRUE(knight);
  EXPECT_EQ(tree->status(), eng::TreeStatus::None);
  tree->SetExternalBehavior(knight);
  EXPECT_EQ(tree->status(), eng::TreeStatus::Running);
  EXPECT_EQ(tree->externalBehavior()->path(), "BehaviorTree/Knight");
  tree->SetEnabled(false);
  EXPECT_EQ(tree->status(), eng::TreeStatus::Paused);
  tree->SetEnabled(true);
  EXPECT_EQ(tree->status(), eng::TreeStatus::Running);
}

TEST_F(BehaviorTreeTest, ATreeSetWhileDisabledWaitsPausedAndAMissingAssetLeavesNoBehaviour) {
  tree->SetEnabled(false);
  tree->SetExternalBehavior(std::make_shared<eng::BehaviorTreeAsset>("BehaviorTree/Archer"));
  EXPECT_EQ(tree->status(), eng::TreeStatus::Paused);
  tree->SetExternalBehavior(resources.Load<eng::BehaviorTreeAsset>("BehaviorTree/Missing"));
  EXPECT_EQ(tree->status(), eng::TreeStatus::None);
}

}  // namespace

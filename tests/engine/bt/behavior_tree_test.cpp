/*
 * Follows the status of a BehaviorTree component as assets are assigned and the component is
 * switched on and off. The tree files hold a single Wait task. Status depends on two things,
 * whether a tree asset is set and whether the component is enabled, and the tests change one at a
 * time.
 */
#include "engine/bt/behavior_tree.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/bt/tree_asset.h"
#include "engine/bt/tree_host.h"
#include "engine/core/engine.h"
#include "engine_fixture.h"
#include "temp_dir.h"

namespace {

constexpr const char* kWaitTree = R"({"kind": "BehaviorTree", "format": 1, "root": {"task": "Wait", "id": 0}})";

class BehaviorTreeTest : public testing_support::EngineTest {
 protected:
  BehaviorTreeTest() : resources(dir.path()) {
    // The tree kind must be registered before a tree file is loaded, because Resources picks the
    // reader by the file's "kind".
    eng::bt::RegisterTreeAssets(resources);
    dir.Write("assets/BehaviorTree/Knight.json", kWaitTree);
    dir.Write("assets/BehaviorTree/Archer.json", kWaitTree);
    LoadTestScene();
    tree = engine.CreateObject("Soldier")->AddComponent<eng::BehaviorTree>();
  }
  testing_support::TempDir dir;
  eng::Resources resources;
  eng::BehaviorTree* tree = nullptr;
};

TEST_F(BehaviorTreeTest, ATreeRunsWhileEnabledAndPausesWhileDisabled) {
  const auto knight = resources.Load<eng::bt::TreeAsset>("BehaviorTree/Knight");
  ASSERT_TRUE(knight);
  EXPECT_EQ(tree->status(), eng::TreeStatus::None);
  tree->SetExternalBehavior(knight);
  // Assigning the asset starts the tree at once; no engine step is needed.
  EXPECT_EQ(tree->status(), eng::TreeStatus::Running);
  EXPECT_EQ(tree->externalBehavior()->path(), "BehaviorTree/Knight");
  EXPECT_TRUE(tree->host().current());
  tree->SetEnabled(false);
  // Disabling keeps the tree and reports Paused, not None, so enabling can return it to Running.
  EXPECT_EQ(tree->status(), eng::TreeStatus::Paused);
  EXPECT_FALSE(tree->host().enabled());
  tree->SetEnabled(true);
  EXPECT_EQ(tree->status(), eng::TreeStatus::Running);
}

TEST_F(BehaviorTreeTest, ATreeSetWhileDisabledWaitsPausedAndAMissingAssetLeavesNoBehaviour) {
  tree->SetEnabled(false);
  tree->SetExternalBehavior(resources.Load<eng::bt::TreeAsset>("BehaviorTree/Archer"));
  EXPECT_EQ(tree->status(), eng::TreeStatus::Paused);
  // The missing path loads as null, and assigning null removes the Archer tree, so the status
  // falls to None and not to Paused.
  tree->SetExternalBehavior(resources.Load<eng::bt::TreeAsset>("BehaviorTree/Missing"));
  EXPECT_EQ(tree->status(), eng::TreeStatus::None);
  // Ticking with no tree set must be harmless.
  tree->Tick();  // nothing to think through
}

}  // namespace

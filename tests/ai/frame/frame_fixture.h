#pragma once
// A computer role in the sandbox and trees read from tree-file text, run on the role's object;
// the test ticks them by hand between frames.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ai/register.h"
#include "characters/role_fixture.h"
#include "engine/assets/content_error.h"
#include "engine/bt/tree_asset.h"
#include "engine/bt/tree_instance.h"
#include "foundation/game_manager.h"

namespace frame_testing {

using eng::bt::TaskStatus;

// Whether a tree file of that one task loads.
inline bool LoadsAlone(const std::string& task, const std::string& params) {
  const std::string text = R"({"kind": "BehaviorTree", "format": 1, "variables": [], "root": {"task": ")" + task +
                           R"(", "id": 1, "params": )" + params + "}}";
  eng::ContentError error;
  return eng::bt::ReadTree("BehaviorTree/Test", nlohmann::json::parse(text), error) != nullptr;
}

class FrameTest : public characters_testing::RoleTest {
 protected:
  FrameTest() {
    hw::RegisterAITasks();
    role = SpawnRole({0.f, 0.f, 5.f}, false);
  }

  // The tree of a file's root node (and variables), built for the role.
  std::unique_ptr<eng::bt::TreeInstance> Tree(const std::string& root, const std::string& variables = "[]") {
    const std::string text =
        R"({"kind": "BehaviorTree", "format": 1, "variables": )" + variables + R"(, "root": )" + root + "}";
    eng::ContentError error;
    auto asset = eng::bt::ReadTree("BehaviorTree/Test", nlohmann::json::parse(text), error);
    EXPECT_TRUE(asset) << error.Text();
    if (!asset) return nullptr;
    return eng::bt::TreeInstance::Create(asset, &role->gameObject());
  }
  template <class T>
  static T* TaskOf(const eng::bt::TreeInstance& tree, int id) {
    return dynamic_cast<T*>(tree.FindTask(id));
  }
  // One frame, then one tick.
  void StepAndTick(eng::bt::TreeInstance& tree) {
    sandbox->Step();
    tree.Tick();
  }
  // Frames of ticking (one a frame, the first in the frame of the start) until the root has
  // completed its first run; -1 when it has not after `limit`.
  int FramesUntilCompleted(eng::bt::TreeInstance& tree, int limit) {
    tree.Tick();
    for (int frames = 0; frames <= limit; ++frames) {
      if (tree.completed()) return frames;
      StepAndTick(tree);
    }
    return -1;
  }
  static float Now() { return hw::GameManager::m_fTime; }

  hw::Role* role = nullptr;
};

}  // namespace frame_testing

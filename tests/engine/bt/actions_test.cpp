// The native action, Wait.

#include "engine/bt/actions.h"

#include <gtest/gtest.h>

#include "scripted_tasks.h"

namespace bt_test {
namespace {

class ActionTest : public TreeTest {};

TEST_F(ActionTest, WaitRunsForItsTimeInGameSeconds) {
  auto tree = Tree(N("Sequence", 1, {N("Wait", 2, {}, {{"params", {{"waitTime", 0.25}}}}), Act(3)}), nullptr, false);
  int runningTicks = 0;
  // The limit of six frames ends the loop even if Wait never finishes.
  for (int frame = 0; frame < 6 && Count("start 3") == 0; ++frame) {
    engine.Step();  // 0.1 s frames
    tree->Tick();
    // Wait starts at 0.1 s and is still running at 0.2 and 0.3 s. At 0.4 s, 0.3 s have passed,
    // more than 0.25, so the third child starts.
    runningTicks += tree->running() ? 1 : 0;
  }
  EXPECT_EQ(runningTicks, 3) << "started at 0.1 s, done at 0.4 s";
  EXPECT_EQ(Count("start 3"), 1);
}

}  // namespace
}  // namespace bt_test

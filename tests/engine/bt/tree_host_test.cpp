// An owner's trees: one instance per asset, swapping ends the running tasks, disabled pauses.

#include "engine/bt/tree_host.h"

#include <gtest/gtest.h>

#include "scripted_tasks.h"

namespace bt_test {
namespace {

// Drives a host through asset swaps and pauses and uses the call log to tell ending, restarting
// and resuming apart. The two assets hold actions that never finish, with id 2 in `a` and 3 in
// `b`, so each count shows which tree it came from.
class TreeHostTest : public TreeTest {
 public:
  std::shared_ptr<const eng::bt::TreeAsset> a = Asset(File(N("Sequence", 1, {Act(2, {"Running"})})), "BehaviorTree/A");
  std::shared_ptr<const eng::bt::TreeAsset> b = Asset(File(N("Sequence", 1, {Act(3, {"Running"})})), "BehaviorTree/B");
};

TEST_F(TreeHostTest, ANewAssetEndsTheRunningTasksAndAnAssetThatComesBackReusesItsInstance) {
  eng::bt::TreeHost host;
  eng::bt::TreeInstance* first = host.SetAsset(a);
  host.Tick();
  EXPECT_EQ(host.SetAsset(a), first) << "the same asset again changes nothing";
  EXPECT_EQ(Count("end 2"), 0);

  // The swap itself must end action 2, before the next tick.
  host.SetAsset(b);
  EXPECT_EQ(Count("end 2"), 1);
  host.Tick();
  EXPECT_EQ(host.SetAsset(a), first);
  EXPECT_EQ(Count("end 3"), 1);
  EXPECT_EQ(host.instanceCount(), 2u);
  host.Tick();
  EXPECT_EQ(Count("start 2"), 2) << "the reused tree starts from its root";
  EXPECT_EQ(Count("awake 2"), 1) << "and does not awake again";

  EXPECT_EQ(host.SetAsset(nullptr), nullptr);
  EXPECT_EQ(Count("end 2"), 2);
  // With no asset set, a tick must start nothing.
  host.Tick();
  EXPECT_EQ(Count("start 2"), 2);
}

TEST_F(TreeHostTest, ADisabledHostPausesItsTreeAsItIs) {
  eng::bt::TreeHost host;
  host.SetAsset(a);
  host.Tick();
  // Two ticks pass without an update or an end, so the next enabled tick brings the second update
  // under the first start.
  host.SetEnabled(false);
  host.Tick();
  host.Tick();
  EXPECT_EQ(Count("update 2"), 1);
  EXPECT_EQ(Count("end 2"), 0);
  host.SetEnabled(true);
  host.Tick();
  EXPECT_EQ(Count("update 2"), 2);
  EXPECT_EQ(Count("start 2"), 1) << "resumed, not restarted";
}

}  // namespace
}  // namespace bt_test

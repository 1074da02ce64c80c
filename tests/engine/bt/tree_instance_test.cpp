// The run cycle of a tree instance: ticks, resumption, ends, aborts, guards, variables and
// references.

#include "engine/bt/tree_instance.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "engine/bt/tree_host.h"
#include "engine/core/game_object.h"
#include "scripted_tasks.h"

namespace bt_test {
namespace {

using eng::bt::TreeInstance;
using Lines = std::vector<std::string>;

// The log from `from` on.
Lines Since(std::size_t from) { return Lines(Log().begin() + static_cast<std::ptrdiff_t>(from), Log().end()); }

// The tests here share one pattern: build a tree, tick it by hand, change a task, a variable or
// the owner between ticks, then compare the log. Whole lists of calls are compared where the order
// matters, counts where only the number does. Tests about a later tick note the log's size first
// and look at what follows.
class TreeInstanceTest : public TreeTest {};

TEST_F(TreeInstanceTest, InstantActionsAllRunInOneTick) {
  auto tree = Tree(N("Sequence", 1, {Act(2), Act(3)}));
  tree->Tick();
  // All tasks awake before the first one starts. After that each action goes through start, update
  // and end before its sibling begins.
  EXPECT_EQ(Log(), (Lines{"awake 2", "awake 3", "start 2", "update 2", "end 2", "start 3", "update 3", "end 3"}));
  // The tree is set to restart, yet it stays completed after the tick, because the restart waits
  // for the next one.
  EXPECT_TRUE(tree->completed());
  EXPECT_FALSE(tree->running());
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Success);
}

TEST_F(TreeInstanceTest, ARunningChildIsResumedWithoutANewStart) {
  auto tree = Tree(N("Sequence", 1, {Act(2, {"Running", "Running", "Success"}), Act(3)}), nullptr, false);
  tree->Tick();
  tree->Tick();
  EXPECT_EQ(Count("start 2"), 1);
  EXPECT_EQ(Count("update 2"), 2);
  EXPECT_EQ(Count("start 3"), 0);
  EXPECT_TRUE(tree->running());
  const std::size_t before = Log().size();
  tree->Tick();
  // The resumed action gets no second start, and its success lets action 3 run within the same
  // tick.
  EXPECT_EQ(Since(before), (Lines{"update 2", "end 2", "start 3", "update 3", "end 3"}));
}

TEST_F(TreeInstanceTest, AParentTakesAnInactiveChildAsAFailure) {
  // Inactive stops a sequence, as a failure does, and sends the selector below on to its next
  // child.
  auto sequence = Tree(N("Sequence", 1, {Act(2, {"Inactive"}), Act(3)}), nullptr, false);
  sequence->Tick();
  EXPECT_EQ(Count("start 3"), 0);
  EXPECT_EQ(sequence->lastStatus(), TaskStatus::Failure);

  Log().clear();
  auto selector = Tree(N("Selector", 1, {Act(2, {"Inactive"}), Act(3)}), nullptr, false);
  selector->Tick();
  EXPECT_EQ(Count("start 3"), 1);
  EXPECT_EQ(selector->lastStatus(), TaskStatus::Success);
}

TEST_F(TreeInstanceTest, ACompletedRootRestartsAtMostOncePerTick) {
  auto restarting = Tree(N("Sequence", 1, {Act(2)}));
  for (int i = 0; i < 3; ++i) restarting->Tick();
  EXPECT_EQ(Count("start 2"), 3);

  Log().clear();
  auto once = Tree(N("Sequence", 1, {Act(2)}), nullptr, false);
  for (int i = 0; i < 3; ++i) once->Tick();
  EXPECT_EQ(Count("start 2"), 1);

  // A root that finishes a run begun in an earlier tick starts once more in that tick.
  Log().clear();
  auto longRun = Tree(N("Sequence", 1, {Act(2, {"Running", "Success"})}));
  // Tick 1 leaves the action running. Tick 2 ends that run with Success and starts the root again;
  // the script stays on its last entry, so the second run succeeds at once. That makes two starts
  // and two ends.
  longRun->Tick();
  longRun->Tick();
  EXPECT_EQ(Count("start 2"), 2);
  EXPECT_EQ(Count("end 2"), 2);
}

TEST_F(TreeInstanceTest, ADisabledChildIsSkippedFromTheFileOrOnceSetAtRunTime) {
  auto tree = Tree(N("Sequence", 1, {Act(2), N("ScriptedAction", 3, {}, {{"disabled", true}}), Act(4)}));
  tree->Tick();
  // The disabled action neither starts nor fails the sequence, which goes on to action 4.
  EXPECT_EQ(Calls("start"), (Lines{"start 2", "start 4"}));

  Log().clear();
  // Both flags change on a live tree between two runs, and the next run must follow them.
  tree->FindTask(4)->SetDisabled(true);
  tree->FindTask(3)->SetDisabled(false);
  tree->Tick();
  EXPECT_EQ(Calls("start"), (Lines{"start 2", "start 3"}));

  Log().clear();
  tree->root().SetDisabled(true);
  tree->Tick();
  EXPECT_TRUE(Log().empty());
}

TEST_F(TreeInstanceTest, AVariableSetFromOutsideIsWhatBoundParametersRead) {
  auto asset = Asset(File(N("Sequence", 1,
                            {N("ReferencingAction", 2, {}, {{"params", {{"speed", {{"var", "Speed"}}}}}}),
                             N("ReferencingAction", 3, {}, {{"params", {{"speed", 2.5}}}})}),
                          true, {{{"name", "Speed"}, {"type", "float"}, {"value", 1.5}}}));
  auto tree = TreeInstance::Create(asset);
  // A second instance of the same asset, to show that changes to the first do not reach it.
  auto other = TreeInstance::Create(asset);
  auto& bound = TaskOf<ReferencingAction>(*tree, 2);
  EXPECT_EQ(bound.speed.Value(), 1.5f);
  EXPECT_TRUE(tree->SetVariable("Speed", 4.f));
  // Read through the same reference as before: the parameter follows its variable instead of
  // keeping a value copied at load. SetValue below writes the other way, from the parameter into
  // the variable.
  EXPECT_EQ(bound.speed.Value(), 4.f);
  bound.speed.SetValue(7.f);
  EXPECT_EQ(*tree->GetVariable<float>("Speed"), 7.f);
  EXPECT_EQ(*other->GetVariable<float>("Speed"), 1.5f) << "each instance has its own variables";

  EXPECT_FALSE(tree->SetVariable("Speed", 3)) << "an int into a float variable";
  // An unknown name is refused, not added as a new variable.
  EXPECT_FALSE(tree->SetVariable("Sped", 3.f));
  // Asking with the wrong type gives null instead of a converted value.
  EXPECT_EQ(tree->GetVariable<int>("Speed"), nullptr);

  auto& literal = TaskOf<ReferencingAction>(*tree, 3);
  // A literal has no variable behind it and holds its own value.
  EXPECT_EQ(literal.speed.variable(), nullptr);
  EXPECT_EQ(literal.speed.Value(), 2.5f);
}

TEST_F(TreeInstanceTest, ReferencesAreResolvedBeforeAnyTaskAwakes) {
  auto tree = Tree(N("Sequence", 1,
                     {N("ReferencingAction", 2, {}, nlohmann::json::parse(R"({"params": {
                          "other": {"ref": 3}, "others": [{"ref": 3}, {"ref": 1}]}})")),
                      Act(3)}));
  EXPECT_TRUE(Log().empty()) << "nothing awakes before it is asked to or ticked";
  tree->Tick();
  ASSERT_GE(Log().size(), 2u);
  // Task 3 comes later in the tree and task 1 is the parent, so references must resolve in both
  // directions before the first awake is called.
  EXPECT_EQ(Log()[0], "awake 2 other=3 3 1");
  EXPECT_EQ(Log()[1], "awake 3");
  tree->Tick();
  EXPECT_EQ(Count("awake 3"), 1);
}

// A tree whose branch is cut while it runs by a Self abort: Sequence(Self)[cond 2, action 3].
struct SelfAbortTree {
  static nlohmann::json Root(const char* abort) {
    // The conditional succeeds at first and action 3 never finishes, so between ticks only a
    // change in the conditional can end this branch.
    return N("Sequence", 1, {Cond(2), Act(3, {"Running"})}, {{"abort", abort}});
  }
};

// What one abort type should do in each of the two tests below: cut its own running branch, or cut
// a later sibling's.
struct AbortCase {
  const char* abort;
  bool selfAborts;
  bool lowerAborts;
};

class ConditionalAbort : public TreeInstanceTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(ConditionalAbort, EndsTheRunningTaskAndGoesBackToTheChangedConditional) {
  auto tree = Tree(SelfAbortTree::Root(GetParam().abort), nullptr, false);
  tree->Tick();
  TaskOf<ScriptedConditional>(*tree, 2).result = false;
  const std::size_t before = Log().size();
  tree->Tick();
  if (GetParam().selfAborts) {
    // The first "update 2" is the re-test, made without a start. Its result differs from the last
    // one, so action 3 ends and the sequence goes back to the conditional, which now runs as an
    // ordinary child with its own start and end, and fails.
    EXPECT_EQ(Since(before), (Lines{"update 2", "end 3", "start 2", "update 2", "end 2"}));
    EXPECT_EQ(tree->lastStatus(), TaskStatus::Failure);
    EXPECT_FALSE(tree->running());
  } else {
    // Without a self abort the conditional is not even tested: no "update 2" appears.
    EXPECT_EQ(Since(before), (Lines{"update 3"}));
  }
}

TEST_P(ConditionalAbort, EndsALowerPriorityBranchWhenAnEarlierConditionalChanges) {
  auto tree = Tree(N("Selector", 1,
                     {N("Sequence", 2, {Cond(3, false), Act(4)}, {{"abort", GetParam().abort}}), Act(5, {"Running"})}),
                   nullptr, false);
  // Conditional 3 fails, so sequence 2 fails and the selector moves on to action 5. The watched
  // conditional now sits in a finished branch ahead of the running one.
  tree->Tick();
  EXPECT_EQ(Count("start 5"), 1);
  TaskOf<ScriptedConditional>(*tree, 3).result = true;
  const std::size_t before = Log().size();
  tree->Tick();
  if (GetParam().lowerAborts) {
    // The re-test of 3 now succeeds, so action 5 ends and the selector returns to sequence 2. That
    // branch runs from its start and succeeds, so action 5 is not started again.
    EXPECT_EQ(Since(before),
              (Lines{"update 3", "end 5", "start 3", "update 3", "end 3", "start 4", "update 4", "end 4"}));
    EXPECT_EQ(tree->lastStatus(), TaskStatus::Success);
  } else {
    EXPECT_EQ(Since(before), (Lines{"update 5"}));
  }
}

INSTANTIATE_TEST_SUITE_P(AbortTypes, ConditionalAbort,
                         ::testing::Values(AbortCase{"None", false, false}, AbortCase{"Self", true, false},
                                           AbortCase{"LowerPriority", false, true}, AbortCase{"Both", true, true}),
                         [](const auto& p) { return std::string(p.param.abort); });

TEST_F(TreeInstanceTest, AnAbortEndsTheRunningTasksInnermostFirst) {
  auto tree = Tree(N("Sequence", 1,
                     {Cond(2), N("RecordingComposite", 3, {N("RecordingComposite", 4, {Act(5, {"Running"})})})},
                     {{"abort", "Self"}}),
                   nullptr, false);
  tree->Tick();
  TaskOf<ScriptedConditional>(*tree, 2).result = false;
  const std::size_t before = Log().size();
  tree->Tick();
  // After the re-test the open tasks end from the deepest up, 5, 4, 3, so a parent is still open
  // while its child ends. The sequence handles the abort itself, so no "OnConditionalAbort" line
  // from the composites appears.
  EXPECT_EQ(Since(before), (Lines{"update 2", "end 5", "end 4", "end 3", "start 2", "update 2", "end 2"}));
}

TEST_F(TreeInstanceTest, AbortsAreWatchedBelowDecoratorsAndInEachBranchOfAParallel) {
  auto tree = Tree(N("Parallel", 1,
                     {N("Repeater", 2, {N("Sequence", 3, {Cond(4), Act(5, {"Running"})}, {{"abort", "Self"}})},
                        {{"params", {{"repeatForever", true}}}}),
                      Act(6, {"Running"})}));
  tree->Tick();
  // From here on the sequence can only fail. The repeater has no endOnFailure, so it takes the
  // failure as a finished run and starts the sequence once more in the same tick.
  TaskOf<ScriptedConditional>(*tree, 4).result = false;
  const std::size_t before = Log().size();
  tree->Tick();
  // The abort; the sequence fails; the repeater's one iteration of this tick; the other branch.
  EXPECT_EQ(Since(before), (Lines{"update 4", "end 5", "start 4", "update 4", "end 4", "start 4", "update 4", "end 4",
                                  "update 6"}));
}

TEST_F(TreeInstanceTest, AnUnchangedConditionalLetsTheBranchRun) {
  auto tree = Tree(SelfAbortTree::Root("Both"));
  for (int i = 0; i < 3; ++i) tree->Tick();
  // One update from the first run and one re-test in each of the next two ticks. A re-test with an
  // unchanged result adds no start and leaves action 3 running.
  EXPECT_EQ(Count("update 2"), 3) << "tested again on each tick";
  EXPECT_EQ(Count("start 2"), 1);
  EXPECT_EQ(Count("update 3"), 3);
}

// Every path by which a running task stops: after each, every start has had its end.
struct EndPath {
  const char* name;
  // Gets the fixture and a live owner. Each task it starts must have ended by the time it returns,
  // because the counts are compared right after.
  std::function<void(TreeInstanceTest&, eng::GameObject&)> run;
};

class EveryStartEnds : public TreeInstanceTest, public ::testing::WithParamInterface<EndPath> {};

TEST_P(EveryStartEnds, ExactlyOnce) {
  eng::GameObject* owner = engine.CreateObject("Owner");
  // The owner is not used after this call, as one of the paths destroys it.
  GetParam().run(*this, *owner);
  std::map<std::string, int> starts, ends;
  for (const std::string& call : Log()) {
    // Keyed by the id that follows the word: "start 3" counts under "3", and so does "end 3".
    // Comparing the maps catches a missing end, a second end, and an end without a start.
    if (call.starts_with("start ")) ++starts[call.substr(6)];
    if (call.starts_with("end ")) ++ends[call.substr(4)];
  }
  // Two empty maps would be equal, so a path that started nothing must not pass.
  EXPECT_FALSE(starts.empty());
  EXPECT_EQ(starts, ends);
}

// After one tick the conditional has already ended and action 3 is the leaf left open, so that is
// the end each path using this branch has to bring about.
nlohmann::json RunningBranch() { return N("Sequence", 1, {Cond(2), Act(3, {"Running"})}, {{"abort", "Self"}}); }

INSTANTIATE_TEST_SUITE_P(
    Paths, EveryStartEnds,
    ::testing::Values(
        EndPath{"Finish",
                [](TreeInstanceTest& fx, eng::GameObject& o) {
                  auto tree = fx.Tree(N("Sequence", 1, {Act(2, {"Running", "Success"})}), &o, false);
                  tree->Tick();
                  tree->Tick();
                }},
        EndPath{"Abort",
                [](TreeInstanceTest& fx, eng::GameObject& o) {
                  auto tree = fx.Tree(RunningBranch(), &o, false);
                  tree->Tick();
                  static_cast<ScriptedConditional*>(tree->FindTask(2))->result = false;
                  tree->Tick();
                  EXPECT_FALSE(tree->running());
                }},
        EndPath{
            "ParentEnds",
            [](TreeInstanceTest& fx, eng::GameObject& o) {
              // Action 3 fails on the second tick and fails the parallel while action 2 still
              // answers Running. Action 2 has to be ended by its parent.
              auto tree = fx.Tree(N("Parallel", 1, {Act(2, {"Running"}), Act(3, {"Running", "Failure"})}), &o, false);
              tree->Tick();
              tree->Tick();
              EXPECT_EQ(tree->lastStatus(), TaskStatus::Failure);
            }},
        EndPath{"Restart",
                [](TreeInstanceTest& fx, eng::GameObject& o) {
                  auto tree = fx.Tree(RunningBranch(), &o);
                  tree->Tick();
                  tree->Stop();
                  EXPECT_FALSE(tree->running());
                  tree->Tick();
                  EXPECT_EQ(Count("start 3"), 2);
                  // Closes the run that the tick after the first Stop opened.
                  tree->Stop();
                }},
        EndPath{"TreeSwap",
                [](TreeInstanceTest& fx, eng::GameObject& o) {
                  eng::bt::TreeHost host(&o);
                  auto a = fx.Asset(File(RunningBranch()), "BehaviorTree/A");
                  auto b = fx.Asset(File(N("Sequence", 1, {Act(4, {"Running"})})), "BehaviorTree/B");
                  host.SetAsset(a);
                  host.Tick();
                  host.SetAsset(b);
                  host.Tick();
                  // Going back to `a` starts action 3 a second time, so it needs two ends: one
                  // from the first swap, one from the Stop below.
                  host.SetAsset(a);
                  host.Tick();
                  host.Stop();
                }},
        EndPath{"OwnerDestroyed",
                [](TreeInstanceTest& fx, eng::GameObject& o) {
                  auto tree = fx.Tree(RunningBranch(), &o);
                  tree->Tick();
                  eng::GetEngine().DestroyImmediate(&o);
                  // The tree outlives its owner here. This tick must do nothing, so the update
                  // count stays at one.
                  tree->Tick();
                  EXPECT_EQ(Count("update 3"), 1) << "no tick without an owner";
                  // Destroying the instance after its owner must not log a second end for action
                  // 3.
                  tree.reset();
                }},
        EndPath{"StopAndTickFromAnEndStep",
                [](TreeInstanceTest& fx, eng::GameObject& o) {
                  auto tree = fx.Tree(N("Parallel", 1, {Act(2, {"Running"}), Act(3, {"Running"})}), &o);
                  eng::bt::TreeInstance* raw = tree.get();
                  tree->Tick();
                  // The hook is stored in a task of the tree itself, so it captures a plain
                  // pointer and takes no ownership. It calls back into a Stop that is still under
                  // way: the nested Stop must not end a task twice, and the nested Tick must not
                  // start one.
                  static_cast<ScriptedAction*>(tree->FindTask(2))->onEnd = [raw] {
                    raw->Stop();
                    raw->Tick();  // refused while the tree stops
                  };
                  tree->Stop();
                  EXPECT_EQ(Count("start 2"), 1);
                }},
        EndPath{"OwnerReturnedFromATask",
                [](TreeInstanceTest& fx, eng::GameObject& o) {
                  auto tree = fx.Tree(N("Sequence", 1, {Act(2, {"Running"}), Act(3)}), &o);
                  eng::bt::TreeInstance* raw = tree.get();
                  tree->Tick();
                  // Both calls happen in the middle of action 2's update. When its status comes
                  // back, the branch has already been stopped, so the result must lead neither to
                  // another end nor to a start of action 3.
                  static_cast<ScriptedAction*>(tree->FindTask(2))->onUpdate = [&o, raw] {
                    o.SetActive(false);  // back to its pool, which ends the running branch
                    raw->Stop();
                  };
                  tree->Tick();
                  EXPECT_FALSE(tree->running());
                  EXPECT_EQ(Count("start 3"), 0);
                }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TreeInstanceTest, ATickStopsOnceTheOwnerLeavesTheActiveHierarchy) {
  eng::GameObject* owner = engine.CreateObject("Owner");
  auto tree = Tree(N("Sequence", 1, {Act(2), Act(3)}), owner, false);
  // The owner goes inactive during action 2's update. The action still finishes and logs its end,
  // but the sequence must not move on to action 3.
  TaskOf(*tree, 2).onUpdate = [owner] { owner->SetActive(false); };
  tree->Tick();
  EXPECT_EQ(Count("end 2"), 1);
  EXPECT_EQ(Count("start 3"), 0);
  EXPECT_TRUE(tree->running()) << "the sequence waits, neither ended nor restarted";
  // Further ticks change nothing while the owner is inactive.
  tree->Tick();
  EXPECT_EQ(Count("start 3"), 0);

  TaskOf(*tree, 2).onUpdate = nullptr;
  owner->SetActive(true);
  tree->Tick();
  // The log still holds one "start 2", so the sequence went on with action 3 where it had waited
  // and did not begin again.
  EXPECT_EQ(Calls("start"), (Lines{"start 2", "start 3"}));
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Success);
}

}  // namespace
}  // namespace bt_test

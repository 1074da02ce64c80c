// The native composites and the plug-in protocol that the game's own composites implement.

#include "engine/bt/composites.h"

#include <gtest/gtest.h>

#include "scripted_tasks.h"

namespace bt_test {
namespace {

using Lines = std::vector<std::string>;

class CompositeTest : public TreeTest {};

TEST_F(CompositeTest, APlugInHearsItsHooksInOrderAndIsAskedForAChildOncePerChildRun) {
  // The child in the middle is disabled. It is still woken with the others but never started, and
  // the composite hears of it as an Inactive result, so it can move on to the next child.
  auto tree =
      Tree(N("RecordingComposite", 1,
             {Act(2, {"Running", "Success"}), N("ScriptedAction", 3, {}, {{"disabled", true}}), Act(4, {"Failure"})}),
           nullptr, false);
  tree->Tick();
  tree->Tick();
  // The number after a hook's name is the composite's id; OnChildExecuted adds the child's index
  // and its status. CanExecute comes before each request for a child and once more after the last,
  // where the refusal ends the composite.
  EXPECT_EQ(Log(), (Lines{"awake 2",
                          "awake 3",
                          "awake 4",
                          "OnStart 1",
                          "CanExecute 1",
                          "CurrentChildIndex 1",
                          "start 2",
                          "update 2",
                          // second tick: the running child resumes, nobody is asked for it again
                          "update 2",
                          "end 2",
                          "OnChildExecuted 1 0 Success",
                          "CanExecute 1",
                          "CurrentChildIndex 1",
                          "OnChildExecuted 1 1 Inactive",  // the disabled child, skipped
                          "CanExecute 1",
                          "CurrentChildIndex 1",
                          "start 4",
                          "update 4",
                          "end 4",
                          "OnChildExecuted 1 2 Failure",
                          "CanExecute 1",
                          "end 1"}));
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Failure) << "by default the last child's status";
}

TEST_F(CompositeTest, AChildIndexOutsideTheChildrenEndsThePlugIn) {
  // With two children the valid indexes are 0 and 1, so 2 is the first one out of range and 9999
  // is far beyond.
  for (int index : {2, 9999}) {
    Log().clear();
    auto tree = Tree(N("RecordingComposite", 1, {Act(2), Act(3)}), nullptr, false);
    // Makes the composite answer with this index, which the tree must check before it uses it to
    // pick a child.
    TaskOf<RecordingComposite>(*tree, 1).giveIndex = index;
    tree->Tick();
    EXPECT_EQ(Log(), (Lines{"awake 2", "awake 3", "OnStart 1", "CanExecute 1", "CurrentChildIndex 1", "end 1"}));
    EXPECT_FALSE(tree->running());
    EXPECT_EQ(tree->lastStatus(), TaskStatus::Inactive) << "no child ran";
  }
}

TEST_F(CompositeTest, APlugInHearsOfAnAbortAfterTheBranchEnded) {
  auto tree = Tree(N("RecordingComposite", 1, {Cond(2), Act(3, {"Running"})}, {{"abort", "Self"}}), nullptr, false);
  tree->Tick();
  // The condition passed on the first tick and the action is running. Turning it false lets the
  // next tick's check abort the branch, because the composite is set to abort itself.
  TaskOf<ScriptedConditional>(*tree, 2).result = false;
  Log().clear();
  tree->Tick();
  // The first "update 2" is the repeated check of the condition. The running action ends before
  // the composite hears of the abort, and then the children run again from index 0.
  EXPECT_EQ(Log(), (Lines{"update 2", "end 3", "OnConditionalAbort 1 0", "CanExecute 1", "CurrentChildIndex 1",
                          "start 2", "update 2", "end 2", "OnChildExecuted 1 0 Failure", "CanExecute 1",
                          "CurrentChildIndex 1", "start 3", "update 3"}))
      << "the recording composite goes on after a failure, so the action starts again";
}

// One row for the parameterized test. Each inner list gives a child's status tick by tick, and
// started lists the expected start lines in order.
struct RunCase {
  const char* composite;
  std::vector<std::vector<std::string>> children;  // each child's script
  Lines started;
  TaskStatus result;
};

class NativeComposite : public CompositeTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(NativeComposite, RunsItsChildrenUntilItsRuleEndsIt) {
  std::vector<nlohmann::json> children;
  // Child ids begin at 2 because the composite itself is 1, which is why the rows expect "start 2"
  // and "start 3".
  int id = 2;
  for (const auto& script : GetParam().children) children.push_back(Act(id++, script));
  auto tree = Tree(N(GetParam().composite, 1, children), nullptr, false);
  // Three ticks are more than the longest script needs. The spare ones also show that a finished
  // tree is not started again, since that would add start lines.
  for (int i = 0; i < 3; ++i) tree->Tick();
  EXPECT_EQ(Calls("start"), GetParam().started);
  EXPECT_EQ(tree->lastStatus(), GetParam().result);
}

// The rows cover stopping early as well as running to the end: a Sequence stops at the first
// failure, a Selector at the first success, and a Parallel starts its children together. Test
// names join the composite's name and the row's index, as in Selector3, because several rows share
// a composite and names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, NativeComposite,
    ::testing::Values(
        RunCase{"Sequence", {{"Success"}, {"Success"}}, {"start 2", "start 3"}, TaskStatus::Success},
        RunCase{"Sequence", {{"Failure"}, {"Success"}}, {"start 2"}, TaskStatus::Failure},
        RunCase{"Sequence", {{"Success"}, {"Running", "Failure"}}, {"start 2", "start 3"}, TaskStatus::Failure},
        RunCase{"Selector", {{"Failure"}, {"Success"}}, {"start 2", "start 3"}, TaskStatus::Success},
        RunCase{"Selector", {{"Success"}, {"Success"}}, {"start 2"}, TaskStatus::Success},
        RunCase{"Selector", {{"Failure"}, {"Failure"}}, {"start 2", "start 3"}, TaskStatus::Failure},
        RunCase{"Parallel", {{"Running", "Success"}, {"Success"}}, {"start 2", "start 3"}, TaskStatus::Success},
        RunCase{"Parallel", {{"Running"}, {"Running", "Failure"}}, {"start 2", "start 3"}, TaskStatus::Failure}),
    [](const auto& p) { return std::string(p.param.composite) + std::to_string(p.index); });

// With nothing to run, a Sequence has met no failure and succeeds, while a Selector has found no
// success and fails. The disabled child is never started in either.
TEST_F(CompositeTest, ASequenceOrSelectorWhoseChildrenAreAllDisabledSucceedsOrFails) {
  const nlohmann::json off = {{"disabled", true}};
  auto sequence = Tree(N("Sequence", 1, {N("ScriptedAction", 2, {}, off)}), nullptr, false);
  sequence->Tick();
  EXPECT_EQ(sequence->lastStatus(), TaskStatus::Success);
  auto selector = Tree(N("Selector", 1, {N("ScriptedAction", 2, {}, off)}), nullptr, false);
  selector->Tick();
  EXPECT_EQ(selector->lastStatus(), TaskStatus::Failure);
  EXPECT_EQ(Count("start 2"), 0);
}

TEST_F(CompositeTest, AParallelThatFailsEndsItsOtherRunningChildren) {
  auto tree = Tree(N("Parallel", 1, {Act(2, {"Running"}), Act(3, {"Running", "Failure"}), Act(4, {"Running"})}),
                   nullptr, false);
  tree->Tick();
  Log().clear();
  tree->Tick();
  // Child 3 fails on its second update, so child 4 is not updated any more. The failed child ends
  // first, then the ones still running, in child order.
  EXPECT_EQ(Log(), (Lines{"update 2", "update 3", "end 3", "end 2", "end 4"}));
}

}  // namespace
}  // namespace bt_test

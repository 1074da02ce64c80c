// The native decorators and their loop guard.

#include "engine/bt/decorators.h"

#include <gtest/gtest.h>

#include "scripted_tasks.h"

namespace bt_test {
namespace {

// Builds small trees of one decorator over a scripted action, ticks them by hand, and reads the
// shared call log and the tree's status to see what the decorator made of its child's result. The
// repeating decorators get several ticks, because the rule under test is how many child runs fit
// into one. Trees that are meant to finish do not restart, so their counts and last status belong
// to a single run.
class DecoratorTest : public TreeTest {};

struct DecorateCase {
  const char* decorator;
  const char* child;
  TaskStatus result;
};

class SingleRun : public DecoratorTest, public ::testing::WithParamInterface<DecorateCase> {};

TEST_P(SingleRun, TurnsItsChildsResultIntoItsOwn) {
  auto tree = Tree(N(GetParam().decorator, 1, {Act(2, {GetParam().child})}), nullptr, false);
  tree->Tick();
  EXPECT_EQ(Count("start 2"), 1);
  EXPECT_EQ(tree->lastStatus(), GetParam().result);
}

// An Inactive child counts as a failure, which is why Inverter turns it into Success. The test
// name joins decorator and child status, as in "InverterSuccess", so a repeated pair would clash.
INSTANTIATE_TEST_SUITE_P(Cases, SingleRun,
                         ::testing::Values(DecorateCase{"Inverter", "Success", TaskStatus::Failure},
                                           DecorateCase{"Inverter", "Failure", TaskStatus::Success},
                                           DecorateCase{"Inverter", "Inactive", TaskStatus::Success},
                                           DecorateCase{"ReturnSuccess", "Failure", TaskStatus::Success},
                                           DecorateCase{"ReturnSuccess", "Inactive", TaskStatus::Success},
                                           DecorateCase{"ReturnFailure", "Success", TaskStatus::Failure}),
                         [](const auto& p) { return std::string(p.param.decorator) + p.param.child; });

TEST_F(DecoratorTest, ARepeaterIteratesAtMostOncePerTick) {
  auto forever = Tree(N("Repeater", 1, {Act(2)}, {{"params", {{"repeatForever", true}}}}));
  for (int i = 0; i < 4; ++i) forever->Tick();
  EXPECT_EQ(Count("start 2"), 4);
  EXPECT_EQ(Count("end 2"), 4);
  EXPECT_TRUE(forever->running());

  Log().clear();
  auto counted = Tree(N("Repeater", 1, {Act(2)}, {{"params", {{"count", 3}}}}), nullptr, false);
  // The three runs are spread over three ticks: still running after two, done after the third. The
  // fourth tick must add no start.
  for (int i = 0; i < 2; ++i) counted->Tick();
  EXPECT_TRUE(counted->running());
  counted->Tick();
  counted->Tick();
  EXPECT_EQ(Count("start 2"), 3);
  EXPECT_FALSE(counted->running());
  EXPECT_EQ(counted->lastStatus(), TaskStatus::Success);
}

TEST_F(DecoratorTest, ARepeaterOverADisabledChildStillWaitsForTheNextTick) {
  auto tree = Tree(
      N("Repeater", 1, {N("ScriptedAction", 2, {}, {{"disabled", true}})}, {{"params", {{"repeatForever", true}}}}));
  // If the repeater looped within the tick, this would show as a test that hangs, not as a failed
  // expectation.
  for (int i = 0; i < 3; ++i) tree->Tick();  // returns: one iteration per tick, no spin
  EXPECT_TRUE(tree->running());
  EXPECT_EQ(Count("start 2"), 0);
}

TEST_F(DecoratorTest, ARepeaterThatEndsOnFailureStopsAtTheFirstFailure) {
  auto tree = Tree(N("Repeater", 1, {Act(2, {"Success", "Failure", "Success"})},
                     {{"params", {{"repeatForever", true}, {"endOnFailure", true}}}}),
                   nullptr, false);
  // Tick 1 plays Success and tick 2 plays Failure. Ticks 3 and 4 start nothing, so the third
  // scripted status is not reached.
  for (int i = 0; i < 4; ++i) tree->Tick();
  EXPECT_EQ(Count("start 2"), 2);
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Failure);
}

TEST_F(DecoratorTest, UntilFailureRunsItsChildOncePerTickUntilItFailsAndThenSucceeds) {
  auto tree = Tree(N("UntilFailure", 1, {Act(2, {"Success", "Running", "Success", "Failure"})}), nullptr, false);
  // The first tick uses up Success in one run; the second starts a new run that answers Running,
  // hence two starts so far.
  tree->Tick();
  tree->Tick();
  EXPECT_TRUE(tree->running());
  EXPECT_EQ(Count("start 2"), 2);
  tree->Tick();  // the running run succeeds, and the next one starts in the same tick and fails
  EXPECT_FALSE(tree->running());
  EXPECT_EQ(Count("start 2"), 3);
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Success);
}

}  // namespace
}  // namespace bt_test

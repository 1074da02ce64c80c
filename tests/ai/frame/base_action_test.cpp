// The base action, the fixed-result actions, the AI-level tasks and the every-frame runner, as
// trees on a role run them.
#include "ai/frame/base_action.h"

#include <cmath>
#include <string>

#include "frame_fixture.h"

namespace frame_testing {
namespace {

// Builds small trees from JSON text on one spawned role, ticks them by hand and compares the
// root's status, the tasks' fields, the role's flag or the tree's variables with expected values.
// The role's m_fAILevel and the game clock are the shared inputs: a test sets the level before the
// tick that reads it, and the clock moves on through the sandbox steps between ticks. A tick after
// a finished run starts the root again, which several tests use to see a second start.
TEST_F(FrameTest, TheBaseActionFindsItsRoleOnAwakeAndFailsEachRunItStarts) {
  auto tree = Tree(R"({"task": "BaseAction", "id": 1})");
  ASSERT_TRUE(tree);
  auto* action = TaskOf<hw::BaseAction>(*tree, 1);
  EXPECT_EQ(action->m_eResult, TaskStatus::Inactive) << "a made task has no result";
  EXPECT_EQ(action->role(), nullptr) << "nothing is fetched before the awake";
  tree->Tick();
  EXPECT_EQ(action->role(), role);
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Failure);
}

TEST_F(FrameTest, TheFixedResultActionsReportTheirOneStatus) {
  const struct {
    const char* task;
    TaskStatus status;
  } cases[] = {{"Idle", TaskStatus::Running},
               {"Running", TaskStatus::Running},
               {"Success", TaskStatus::Success},
               {"Failure", TaskStatus::Failure}};
  for (const auto& c : cases) {
    auto tree = Tree(std::string(R"({"task": ")") + c.task + R"(", "id": 1})");
    ASSERT_TRUE(tree) << c.task;
    for (int tick = 0; tick < 3; ++tick) {
      StepAndTick(*tree);
      // lastStatus() speaks for a finished run, so a tree that is still running is mapped to
      // Running first. For Success and Failure each further tick is a new run with the same
      // answer.
      const TaskStatus seen = tree->running() ? TaskStatus::Running : tree->lastStatus();
      EXPECT_EQ(seen, c.status) << c.task << " tick " << tick;
    }
  }
}

TEST_F(FrameTest, WaitByAILevelWaitsTheLevelsShareOfItsTimeWithTheLevelClamped) {
  const struct {
    float level;
    // The expected wait is the wait time times one minus the level, with the level held to 0..1:
    // level 0.5 gives 0.5 s, level 2 counts as 1 and gives 0 s, level -1 counts as 0 and gives the
    // full 1 s.
    float seconds;
  } cases[] = {{1.f, 0.f}, {2.f, 0.f}, {0.5f, 0.5f}, {0.f, 1.f}, {-1.f, 1.f}};
  for (const auto& c : cases) {
    role->m_fAILevel = c.level;
    auto tree = Tree(R"({"task": "WaitByAILevel", "id": 1, "params": {"m_fWaitTime": 1.0}})");
    ASSERT_TRUE(tree);
    const int frames = FramesUntilCompleted(*tree, 60);
    // At 30 frames a second, level 0.5 should take about 15 frames and level 0 about 30, both well
    // inside the limit of 60.
    EXPECT_NEAR(frames, c.seconds * 30.f, 1.f) << "level " << c.level;
    // A tolerance of one frame would also accept 1, or the -1 of a run that never completed, so a
    // zero wait is checked exactly.
    if (c.seconds == 0.f) {
      EXPECT_EQ(frames, 0) << "level " << c.level << " ends in its first tick";
    }
  }
}

TEST_F(FrameTest, WaitByAILevelReportsInactiveAfterItsWaitSoOnlyAReturnSuccessMakesItSucceed) {
  // Level 1 leaves nothing to wait for, whatever the default wait time, so both trees finish in
  // the single tick below.
  role->m_fAILevel = 1.f;
  auto plain = Tree(R"({"task": "Sequence", "id": 1, "children": [
                         {"task": "WaitByAILevel", "id": 2}, {"task": "Success", "id": 3}]})");
  auto wrapped = Tree(R"({"task": "Sequence", "id": 1, "children": [
                           {"task": "ReturnSuccess", "id": 2, "children": [{"task": "WaitByAILevel", "id": 4}]},
                           {"task": "Success", "id": 3}]})");
  ASSERT_TRUE(plain && wrapped);
  plain->Tick();
  wrapped->Tick();
  EXPECT_EQ(TaskOf<hw::WaitByAILevel>(*plain, 2)->m_eResult, TaskStatus::Inactive);
  EXPECT_EQ(plain->lastStatus(), TaskStatus::Failure) << "the sequence takes inactive as failure";
  EXPECT_EQ(wrapped->lastStatus(), TaskStatus::Success);
}

TEST_F(FrameTest, AILevelConvertToValueWritesTheScaledLevelIntoItsOutputAtEachStart) {
  const struct {
    const char* params;
    // The output is level * ConvertRate + ConvertBase: 0.6 * 10 + 2 = 8, and at level 0 only the
    // base of 2 is left. In the third case the rate comes from the variable Rate, so 0.6 * 2 =
    // 1.2.
    float expected, atLevelZero;
  } cases[] = {{R"({"AILevel": {"var": "Out"}})", 0.6f, 0.f},
               {R"({"AILevel": {"var": "Out"}, "ConvertRate": 10.0, "ConvertBase": 2.0})", 8.f, 2.f},
               {R"({"AILevel": {"var": "Out"}, "ConvertRate": {"var": "Rate"}})", 1.2f, 0.f}};
  for (const auto& c : cases) {
    role->m_fAILevel = 0.6f;
    auto tree = Tree(std::string(R"({"task": "AILevelConvertToValue", "id": 1, "params": )") + c.params + "}",
                     R"([{"name": "Out", "type": "float", "value": -1.0}, {"name": "Rate", "type": "float", "value": 2.0}])");
    ASSERT_TRUE(tree) << c.params;
    tree->Tick();
    EXPECT_FLOAT_EQ(*tree->GetVariable<float>("Out"), c.expected) << c.params;
    EXPECT_EQ(tree->lastStatus(), TaskStatus::Success);
    role->m_fAILevel = 0.f;
    StepAndTick(*tree);
    EXPECT_FLOAT_EQ(*tree->GetVariable<float>("Out"), c.atLevelZero) << "the restarted task reads the level again";
  }
}

TEST_F(FrameTest, BehaviorRunningKeepsTheFlagForItsDrawnTimeAndClearsItOnEveryEnd) {
  // Idle follows so that the sequence keeps running once the flag task is done; without it a later
  // tick could restart the sequence and raise the flag again.
  auto tree = Tree(R"({"task": "Sequence", "id": 1, "children": [
      {"task": "BehaviorRunning", "id": 2, "params": {"MinRandomDurationTime": 0.2, "MaxRandomDurationTime": 0.4}},
      {"task": "Idle", "id": 3}]})");
  ASSERT_TRUE(tree);
  auto* task = TaskOf<hw::BehaviorRunning>(*tree, 2);
  tree->Tick();
  EXPECT_TRUE(role->m_bIsBehaviorRunning);
  EXPECT_GE(task->m_fRandomDurationTime, 0.2f);
  EXPECT_LE(task->m_fRandomDurationTime, 0.4f);
  const float end = task->m_fDurationTime;
  EXPECT_FLOAT_EQ(end, Now() + task->m_fRandomDurationTime);
  // The extra second bounds the loop, so a task that never ends fails the checks below instead of
  // hanging the test.
  while (task->active() && Now() < end + 1.f) {
    EXPECT_TRUE(role->m_bIsBehaviorRunning) << "at " << Now();
    StepAndTick(*tree);
  }
  EXPECT_GE(Now(), end);
  EXPECT_EQ(task->status(), TaskStatus::Success);
  EXPECT_FALSE(role->m_bIsBehaviorRunning);

  // Aborted midway (the tree stopped), the flag goes as well.
  tree->Stop();
  // The Stop before this tick ended the run held open by Idle, so the tick starts the sequence
  // afresh from the flag task.
  tree->Tick();
  ASSERT_TRUE(role->m_bIsBehaviorRunning);
  tree->Stop();
  EXPECT_FALSE(role->m_bIsBehaviorRunning);
}

}  // namespace
}  // namespace frame_testing

// The button tasks pressing, holding and releasing the buttons of a real role, from tree files.
#include "ai/tasks/button_tasks.h"

#include <memory>
#include <string>

#include "ai/frame/frame_fixture.h"
#include "ai/frame/time_interrupt.h"
#include "characters/role.h"
#include "data/magic/magic.h"

namespace frame_testing {
namespace {

using S = TaskStatus;

// Ticks small trees, written as JSON text, against one role and reads the outcome from the role's
// flags and from the counters of the item in its hand. RunOne and RunSequence build a fresh tree
// per call, so what carries over between calls in a test is the state of the role and item, not of
// a task. HoldTree hands the tree back instead, for holds that last over several ticks.
// MagicTasksTest gives the same role magics and also reads its animation state one frame after the
// tick.
class ButtonTasksTest : public FrameTest {
 protected:
  ButtonTasksTest() { inHand = &item; }

  // A tree of one task, ticked once: its status.
  S RunOne(const std::string& task) {
    auto tree = Tree(R"({"task": ")" + task + R"(", "id": 1})");
    EXPECT_TRUE(tree) << task;
    // EXPECT_TRUE records a failure but does not leave the function, so the null tree has to be
    // caught here. Inactive also differs from the Success or Failure that callers compare with.
    if (!tree) return S::Inactive;
    tree->Tick();
    return tree->lastStatus();
  }
  // The tasks one after another in a sequence, ticked once.
  S RunSequence(const std::string& a, const std::string& b) {
    // A sequence starts its second child only after the first succeeds, so Success from the single
    // tick means that both tasks ran and succeeded in that tick.
    auto tree = Tree(R"({"task": "Sequence", "id": 1, "children": [{"task": ")" + a + R"(", "id": 2},
                                                                     {"task": ")" + b + R"(", "id": 3}]})");
    EXPECT_TRUE(tree);
    if (!tree) return S::Inactive;
    tree->Tick();
    return tree->lastStatus();
  }
  // A hold of the seconds (id 2), then an idle that keeps the tree from starting it again.
  std::unique_ptr<eng::bt::TreeInstance> HoldTree(const char* task, float seconds) {
    // The same number serves as lower and upper bound, which turns the random duration into a
    // fixed one: 0.5 leaves nothing to draw but 0.5.
    const std::string time = std::to_string(seconds);
    return Tree(std::string(R"({"task": "Sequence", "id": 1, "children": [{"task": ")") + task +
                R"(", "id": 2, "params": {"MinRandomDurationTime": )" + time + R"(, "MaxRandomDurationTime": )" + time +
                R"(}}, {"task": "Idle", "id": 3}]})");
  }
};

TEST_F(ButtonTasksTest, TouchDownAPressesOnceWhileAIsHeldAndTouchUpAReleasesIt) {
  EXPECT_EQ(RunSequence("TouchDownA", "TouchDownA"), S::Success) << "both runs succeed";
  EXPECT_EQ(item.prepared, 1) << "the second press is guarded by the hold flag";
  EXPECT_TRUE(role->m_bPressA);
  EXPECT_EQ(item.ended, 0);

  EXPECT_EQ(RunOne("TouchUpA"), S::Success);
  // The flag and the item's counter are checked together, since a release has to clear the one and
  // reach the other. The failing TouchUpA that follows must leave ended at 1.
  EXPECT_FALSE(role->m_bPressA);
  EXPECT_EQ(item.ended, 1);
  EXPECT_EQ(RunOne("TouchUpA"), S::Failure) << "nothing held: nothing released";
  EXPECT_EQ(item.ended, 1);

  EXPECT_EQ(RunOne("TouchDownA"), S::Success);
  EXPECT_EQ(item.prepared, 2) << "after the release A is pressed again";
}

TEST_F(ButtonTasksTest, TouchDownUpATapsAAndLeavesItReleased) {
  EXPECT_EQ(RunOne("TouchDownUpA"), S::Success);
  EXPECT_EQ(item.prepared, 1);
  EXPECT_EQ(item.ended, 1);
  EXPECT_FALSE(role->m_bPressA);
  // Held already: no second press, but the release still comes.
  role->m_bPressA = true;
  // The flag was set by hand, without a press reaching the item. That is why prepared stays at 1
  // while ended goes from 1 to 2.
  EXPECT_EQ(RunOne("TouchDownUpA"), S::Success);
  EXPECT_EQ(item.prepared, 1);
  EXPECT_EQ(item.ended, 2);
  EXPECT_FALSE(role->m_bPressA);
}

TEST_F(ButtonTasksTest, TouchDownBIsGuardedByItsFlagAndTouchUpBAlwaysReleases) {
  EXPECT_EQ(RunOne("TouchDownB"), S::Success);
  EXPECT_TRUE(role->m_bPressB) << "the task marks B held after pressing";
  EXPECT_EQ(RunOne("TouchUpB"), S::Success);
  EXPECT_FALSE(role->m_bPressB);
  // Unlike TouchUpA, which fails when its flag is already clear, this second release in a row
  // reports Success. A tree can't use its status to learn whether B was held.
  EXPECT_EQ(RunOne("TouchUpB"), S::Success) << "unguarded: nothing held still succeeds";
}

TEST_F(ButtonTasksTest, TheUnguardedPressesReachTheRolesButtons) {
  sandbox->StepSeconds(0.5f);  // grounded, clocks up
  ASSERT_TRUE(role->m_bIsGrounded);
  for (const char* task : {"TouchDownM", "TouchDownMShareValue"}) {
    // Cleared before each task, so that a 1 or 2 read afterwards was drawn by this task and not
    // left by the one before.
    role->m_iEmotionIndex = 0;
    EXPECT_EQ(RunOne(task), S::Success) << task;
    EXPECT_TRUE(role->m_iEmotionIndex == 1 || role->m_iEmotionIndex == 2) << task << " draws the emotion";
    sandbox->StepSeconds(5.f);  // the emotion over, control back
  }
  EXPECT_EQ(RunOne("TouchDownD"), S::Success);
  EXPECT_TRUE(role->m_bIsJump) << "a computer role's D asks for a jump";
  // Cleared by hand so that the jump request does not linger into the crouch check below.
  role->m_bIsJump = false;

  // The old value is kept because E flips the crouch: the test compares before and after and does
  // not depend on the stance the role starts in.
  const bool crouched = role->m_bIsCrouch;
  EXPECT_EQ(RunOne("TouchDownE"), S::Success);
  EXPECT_NE(role->m_bIsCrouch, crouched) << "E toggles the crouch";

  for (const char* task : {"TouchDownC", "TouchDownJ", "TouchDownK", "TouchDownN", "TouchDownPickAll"})
    EXPECT_EQ(RunOne(task), S::Success) << task;
}

TEST_F(ButtonTasksTest, PressedAPressesHoldsEveryFrameAndReleasesAtTheEndOfItsTime) {
  auto tree = HoldTree("PressedA", 0.5f);
  ASSERT_TRUE(tree);
  // This first tick already presses A and counts one hold, before the loop below begins. It is the
  // extra one in frames + 1.
  tree->Tick();
  auto* hold = TaskOf<hw::PressedA>(*tree, 2);
  EXPECT_FLOAT_EQ(hold->m_fRandomDurationTime, 0.5f);
  EXPECT_EQ(item.prepared, 1);
  EXPECT_TRUE(role->m_bPressA);
  EXPECT_TRUE(role->m_bIsBehaviorRunning) << "the tree ticks every frame while A is held";
  int frames = 0;
  // The limit of 60 frames ends the loop if the hold never finishes; the frame count below then
  // reports the failure instead of the test hanging.
  while (hold->active() && frames < 60) {
    StepAndTick(*tree);
    ++frames;
  }
  // Half a second in about 15 frames means steps of about 1/30 s. One frame of tolerance covers
  // rounding at the end of the time.
  EXPECT_NEAR(frames, 15, 1);
  EXPECT_EQ(hold->status(), S::Success);
  EXPECT_EQ(item.charging, frames + 1) << "one hold a tick";
  EXPECT_EQ(item.ended, 1);
  EXPECT_FALSE(role->m_bPressA);
  EXPECT_FALSE(role->m_bIsBehaviorRunning);
}

TEST_F(ButtonTasksTest, AnAbortedPressedAReleasesAAtOnce) {
  // The selector goes back to its first branch as soon as the interrupt makes it succeed.
  auto tree = Tree(R"({"task": "Selector", "id": 1, "children": [
                        {"task": "Sequence", "id": 4, "abort": "LowerPriority", "children": [
                          {"task": "IsInterruptFailureToSuccess", "id": 2}, {"task": "Idle", "id": 5}]},
                        {"task": "PressedA", "id": 3, "params": {"MinRandomDurationTime": 5.0, "MaxRandomDurationTime": 5.0}}]})");
  // On the first tick the interrupt condition fails, so the selector falls through to PressedA.
  // Its 5 seconds are far longer than the few ticks here, so a release can only come from the
  // abort.
  ASSERT_TRUE(tree);
  tree->Tick();
  StepAndTick(*tree);
  ASSERT_TRUE(role->m_bPressA);
  ASSERT_TRUE(tree->running());
  EXPECT_EQ(item.ended, 0);
  TaskOf<hw::IsTimeInterrupt>(*tree, 2)->DoInterrupt();
  // The interrupt only changes what the condition will answer. It takes this tick for the selector
  // to test its first branch again, abort PressedA and so release A. The Idle in that branch then
  // keeps it running.
  tree->Tick();
  EXPECT_FALSE(TaskOf<hw::PressedA>(*tree, 3)->active());
  EXPECT_EQ(item.ended, 1);
  EXPECT_FALSE(role->m_bPressA);
  EXPECT_FALSE(role->m_bIsBehaviorRunning) << "back to the role's own interval";
}

TEST_F(ButtonTasksTest, PressedBHoldsOnTheTreesOwnTicksAndReleasesAtItsEnd) {
  auto tree = HoldTree("PressedB", 0.2f);
  ASSERT_TRUE(tree);
  tree->Tick();
  auto* hold = TaskOf<hw::PressedB>(*tree, 2);
  EXPECT_TRUE(role->m_bPressB) << "held on its first tick";
  EXPECT_FALSE(role->m_bIsBehaviorRunning);
  // The sandbox runs 0.3 s, past the 0.2 s of the hold, but does not tick this tree. PressedB
  // notices that its time is over only at the tree's next tick, so B can stay held longer than its
  // duration.
  sandbox->StepSeconds(0.3f);
  EXPECT_TRUE(hold->active()) << "nothing ticked it, so it holds on";
  tree->Tick();
  EXPECT_EQ(hold->status(), S::Success);
  EXPECT_FALSE(role->m_bPressB);
}

class MagicTasksTest : public ButtonTasksTest {
 protected:
  // Puts a magic into the role's dictionary under its key. The tests pass cd as a point on the
  // game clock: now + 100 is still cooling down, while -9999 is long past.
  void Hold(hw::EMagicType key, float cd) {
    auto magic = std::make_shared<hw::Magic>();
    magic->m_eMagic = key;
    magic->m_eAssetMagicType = key;
    magic->m_fCD = cd;
    magic->m_pMagicUnitList.emplace();
    role->m_pCurrentMagicDict[key] = magic;
    role->m_bHaveMagic = true;
  }
  // The task for SkillD1 ticked once; whether the cast state came up in the next frame.
  std::pair<S, bool> Cast(const char* task) {
    auto tree = Tree(std::string(R"({"task": ")") + task + R"(", "id": 1, "params": {"m_sSkillGroup": "SkillD1"}})");
    EXPECT_TRUE(tree);
    if (!tree) return {S::Inactive, false};
    tree->Tick();
    // The cast shows in the animation state only after a frame has run, so the step must come
    // between the tick and the read. The status returned is still that of the one tick.
    sandbox->Step();
    const bool cast = role->CurrentState(hw::Character::kFullBodyLayer) == hw::CharacterState::SkillV;
    return {tree->lastStatus(), cast};
  }
};

TEST_F(MagicTasksTest, TouchDownMagicCastsAHeldMagicEvenCoolingUnlessAChargeRuns) {
  EXPECT_EQ(Cast("TouchDownMagic"), std::make_pair(S::Failure, false)) << "a magic the role does not hold";
  Hold(hw::EMagicType::SkillD1, hw::GameManager::m_fTime + 100.f);
  // With 0 a charge of A counts as running, with 1 it no longer does. The magic is held in both
  // cases, so the charge alone decides between Failure and Success.
  role->SetPressAAnimator(0);
  EXPECT_EQ(Cast("TouchDownMagic"), std::make_pair(S::Failure, false)) << "a charge of A runs";
  role->SetPressAAnimator(1);
  EXPECT_EQ(Cast("TouchDownMagic"), std::make_pair(S::Success, true)) << "the cool-down is not checked";
}

TEST_F(MagicTasksTest, TouchDownWithCheckMagicWaitsForTheCoolDown) {
  Hold(hw::EMagicType::SkillD1, hw::GameManager::m_fTime + 100.f);
  EXPECT_EQ(Cast("TouchDownWithCheckMagic"), std::make_pair(S::Failure, false));
  EXPECT_TRUE(Messages().empty()) << "the AI's check shows nothing";
  // Only the cool-down time changes between the two casts, so it alone turns the Failure into a
  // Success.
  role->m_pCurrentMagicDict[hw::EMagicType::SkillD1]->m_fCD = -9999.f;
  EXPECT_EQ(Cast("TouchDownWithCheckMagic"), std::make_pair(S::Success, true));
}

TEST_F(MagicTasksTest, AMagicNameThatNamesNoMagicFailsTheLoad) {
  const std::string text =
      R"({"kind": "BehaviorTree", "format": 1, "variables": [], "root":
          {"task": "TouchDownMagic", "id": 1, "params": {"m_sSkillGroup": "NoSuchMagic"}}})";
  eng::ContentError error;
  // The text goes straight to the reader, so it carries the whole file form with kind, format and
  // root. The error must contain the bad name, so that whoever edits the tree can find it.
  EXPECT_FALSE(eng::bt::ReadTree("BehaviorTree/Test", nlohmann::json::parse(text), error));
  EXPECT_NE(error.Text().find("NoSuchMagic"), std::string::npos) << error.Text();
}

}  // namespace
}  // namespace frame_testing

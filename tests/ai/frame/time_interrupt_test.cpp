// The interrupt conditionals and TimeInterrupt, from a tree file whose action references them.
#include "ai/frame/time_interrupt.h"

#include "frame_fixture.h"

namespace frame_testing {
namespace {

// Loads one TimeInterrupt with three conditionals in its reference list, fires it by calling
// OnUpdate directly and asks the conditionals for their answers as the clock moves on. Firing
// gives the timed members an end time of now plus a drawn duration, and until then they answer the
// opposite of their resting status; the third member does so just for the frame of the interrupt.
// Load awakes the tree because the tests never tick it, and each Load replaces the tree and all
// four task pointers.
class TimeInterruptTest : public FrameTest {
 protected:
  void Load(const char* durations = "{}") {
    tree = Tree(std::string(R"({"task": "Sequence", "id": 1, "children": [
        {"task": "TimeInterrupt", "id": 2, "params": {"m_pIsTimeInterrupt": [{"ref": 3}, {"ref": 4}, {"ref": 5}]}},
        {"task": "IsTimeInterruptSuccessToFailure", "id": 3, "params": )") + durations + R"(},
        {"task": "IsTimeInterruptFailureToSuccess", "id": 4, "params": )" + durations + R"(},
        {"task": "IsInterruptFailureToSuccess", "id": 5}]})");
    ASSERT_TRUE(tree);
    tree->Awake();
    fire = TaskOf<hw::TimeInterrupt>(*tree, 2);
    toFailure = TaskOf<hw::IsTimeInterrupt>(*tree, 3);
    toSuccess = TaskOf<hw::IsTimeInterrupt>(*tree, 4);
    // All three conditionals are reached through the common type IsTimeInterrupt, the frame-only
    // one included.
    frameOnly = TaskOf<hw::IsTimeInterrupt>(*tree, 5);
  }
  // The three answers, as a tick of each would give them now.
  std::vector<TaskStatus> Answers() { return {toFailure->OnUpdate(), toSuccess->OnUpdate(), frameOnly->OnUpdate()}; }

  std::unique_ptr<eng::bt::TreeInstance> tree;
  hw::TimeInterrupt* fire = nullptr;
  hw::IsTimeInterrupt *toFailure = nullptr, *toSuccess = nullptr, *frameOnly = nullptr;
};

using S = TaskStatus;

TEST_F(TimeInterruptTest, EachMemberAnswersTheOtherWayForItsDrawnTimeAfterAnInterrupt) {
  Load();
  ASSERT_EQ(fire->m_pIsTimeInterrupt.size(), 3u);
  for (int frame = 0; frame < 3; ++frame, sandbox->Step())
    EXPECT_EQ(Answers(), (std::vector<S>{S::Success, S::Failure, S::Failure})) << "never interrupted";

  EXPECT_EQ(fire->OnUpdate(), S::Success);
  // With no durations in the file the draw comes from the default range of 5 to 10 seconds.
  const float drawn = toFailure->m_fRandomDurationTime;
  EXPECT_GE(drawn, 5.f);
  EXPECT_LE(drawn, 10.f);
  EXPECT_FLOAT_EQ(toFailure->m_fDurationTime, Now() + drawn);
  EXPECT_EQ(Answers(), (std::vector<S>{S::Failure, S::Success, S::Success})) << "in the frame of the interrupt";
  sandbox->Step();
  EXPECT_EQ(Answers(), (std::vector<S>{S::Failure, S::Success, S::Failure})) << "the frame member lasts one frame";

  // The two timed members may have different end times, so the earlier one bounds the stretch in
  // which both must still be interrupted.
  const float end = std::min(toFailure->m_fDurationTime, toSuccess->m_fDurationTime);
  while (Now() + 0.05f < end) sandbox->Step();
  EXPECT_EQ(toFailure->OnUpdate(), S::Failure) << "still interrupted just before its end";
  // No draw exceeds 10 s, so another 10 s passes both end times whatever was drawn.
  sandbox->StepSeconds(10.f);
  EXPECT_EQ(Answers(), (std::vector<S>{S::Success, S::Failure, S::Failure})) << "back at rest";
}

TEST_F(TimeInterruptTest, ALaterInterruptReplacesTheEndTimeAndAZeroDurationEndsAtOnce) {
  // Equal bounds fix the draw at 2 s, which makes the end times below predictable.
  Load(R"({"MinRandomDurationTime": 2.0, "MaxRandomDurationTime": 2.0})");
  fire->OnUpdate();
  const float first = toFailure->m_fDurationTime;
  sandbox->StepSeconds(1.f);
  fire->OnUpdate();
  EXPECT_FLOAT_EQ(toFailure->m_fDurationTime, Now() + 2.f);
  // Fired at t and again at t + 1, the end moves from t + 2 to t + 3, a difference of 1. Adding
  // another 2 s to the old end would give t + 4 and a difference of 2.
  EXPECT_LT(toFailure->m_fDurationTime - first, 2.f) << "replaced, not extended by another 2 s";

  // A draw of 0 puts the end at the current time, and both members already answer as at rest in
  // that frame, so the end moment itself no longer counts as interrupted.
  Load(R"({"MinRandomDurationTime": 0.0, "MaxRandomDurationTime": 0.0})");
  fire->OnUpdate();
  EXPECT_EQ(toFailure->OnUpdate(), S::Success);
  EXPECT_EQ(toSuccess->OnUpdate(), S::Failure);
}

TEST_F(FrameTest, TimeInterruptWithoutMembersFiresNothingAndSucceeds) {
  auto tree = Tree(R"({"task": "TimeInterrupt", "id": 1})");
  ASSERT_TRUE(tree);
  tree->Tick();
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Success);
}

}  // namespace
}  // namespace frame_testing

// The weighted composites run in trees on a sandbox role, with their draws laid out in advance.
#include "ai/selectors/random_selectors.h"

#include <string>
#include <vector>

#include "../frame/frame_fixture.h"
#include "scripted_draws.h"

namespace frame_testing {
namespace {

using selector_testing::ScriptedDraws;
using S = TaskStatus;
using Ranges = std::vector<std::pair<int, int>>;

// Runs weighted composites over children with fixed results and checks which children ended, which
// ranges were drawn from and which weights are left. ScriptedDraws installs itself as the draw
// source while the fixture lives, so a test lays out its values before Run, and a draw with
// nothing laid out fails the test. Recorded ranges pile up across runs until a test clears them.
// The timed variants also depend on the game clock, which the tests move with StepSeconds between
// runs.
class RandomSelectorTest : public FrameTest {
 protected:
  // A composite of class `cls` with the weights and one fixed-result child per entry of
  // `children` ("Success" or "Failure"), ids 2, 3, ...
  hw::RandomPriorityComposite* Load(const std::string& cls, const std::string& weights,
                                    const std::vector<std::string>& children) {
    std::string kids;
    for (std::size_t i = 0; i < children.size(); ++i)
      kids += (i ? ", " : "") + std::string(R"({"task": ")") + children[i] + R"(", "id": )" +
              std::to_string(i + 2) + "}";
    tree = Tree(R"({"task": ")" + cls + R"(", "id": 1, "params": {"m_pProbabilityList": )" + weights +
                R"(}, "children": [)" + kids + "]}");
    if (!tree) return nullptr;
    // The awake turns the weight list into the composite's own working lists, which the tests read
    // before any tick.
    tree->Awake();
    return TaskOf<hw::RandomPriorityComposite>(*tree, 1);
  }
  // Which children ended in the last run (their status), inactive for those that did not run.
  std::vector<S> ChildResults(int count) {
    std::vector<S> out;
    for (int id = 2; id < 2 + count; ++id) out.push_back(tree->FindTask(id)->status());
    return out;
  }
  // Fixed-result children finish at once, so one tick is a whole run, with its redraws, and the
  // next call starts a new one.
  S Run() {
    tree->Tick();
    return tree->lastStatus();
  }

  // Declared before the tree and therefore destroyed after it, so the scripted source is still
  // installed while the tree goes away.
  ScriptedDraws draws;
  std::unique_ptr<eng::bt::TreeInstance> tree;
};

TEST_F(RandomSelectorTest, ChildrenWinInProportionToTheirWeightsAndAZeroWeightIsNeverDrawn) {
  auto* sel = Load("RandomPrioritySelector", "[1, 0, 3]", {"Success", "Success", "Success"});
  ASSERT_TRUE(sel);
  // Called by hand because no tick starts the composite here.
  sel->OnStart();
  // With weights 1, 0 and 3 the sum is 4: a draw of 0 falls to child 0 and draws of 1 to 3 to
  // child 2, since child 1 has a span of no width.
  const int expected[] = {0, 2, 2, 2};
  for (int r = 0; r < 4; ++r) {
    draws.ints = {r};
    EXPECT_EQ(sel->RecursionChild(), expected[r]) << "r " << r;
  }
  // The upper bound is the sum and is exclusive. It stays 4 over four calls, so asking for a child
  // does not strike it off.
  EXPECT_EQ(draws.intRanges, (Ranges{{0, 4}, {0, 4}, {0, 4}, {0, 4}}));
}

TEST_F(RandomSelectorTest, AFailedChildIsStruckOffAndTheRedrawIsAmongTheRestUntilTheNextRun) {
  Load("RandomPrioritySelector", "[2, 2]", {"Failure", "Success"});
  // Child 0 drawn, fails; the strike-off redraw and the next request draw among 2 left.
  draws.ints = {1, 1, 0};
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(ChildResults(2), (std::vector<S>{S::Failure, S::Success}));
  // The first 1 lies in child 0's span of 0 to 1. With that weight gone only child 1's 2 are left,
  // so the following 1 and 0 both land on child 1.
  EXPECT_EQ(draws.intRanges, (Ranges{{0, 4}, {0, 2}, {0, 2}}));
  EXPECT_TRUE(draws.AllUsed());

  draws.intRanges.clear();
  // With both weights back, 3 falls in child 1's span of 2 to 3; it succeeds, so a single draw is
  // enough.
  draws.ints = {3};
  sandbox->Step();
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(draws.intRanges, (Ranges{{0, 4}})) << "the next run draws among all weights again";
}

TEST_F(RandomSelectorTest, WhenEveryChildFailsTheSelectorFailsAfterTheLast) {
  Load("RandomPrioritySelector", "[1, 1]", {"Failure", "Failure"});
  // The 1 picks child 1, which fails; both zeros then land on child 0, the only weight left. After
  // it fails too, no further value is used.
  draws.ints = {1, 0, 0};
  EXPECT_EQ(Run(), S::Failure);
  EXPECT_EQ(ChildResults(2), (std::vector<S>{S::Failure, S::Failure}));
  EXPECT_TRUE(draws.AllUsed());
}

TEST_F(RandomSelectorTest, WeightListsThatDoNotMatchTheChildrenAreCutPaddedAndNeverNegative) {
  const struct {
    const char* weights;
    // The list is fitted to three children: a short one is filled up with zeros, a long one loses
    // its tail, and a negative weight counts as 0, so [-4, 2, -1] sums to 2.
    std::vector<int> full;
    int sum;
  } cases[] = {{"[5]", {5, 0, 0}, 5},
               {"[1, 2, 3, 4, 5]", {1, 2, 3}, 6},
               {"[-4, 2, -1]", {0, 2, 0}, 2},
               {"[]", {0, 0, 0}, 0}};
  for (const auto& c : cases) {
    auto* sel = Load("RandomPrioritySelector", c.weights, {"Success", "Success", "Success"});
    ASSERT_TRUE(sel) << c.weights;
    EXPECT_EQ(sel->m_pProbabilityListGCAvoid, c.full) << c.weights;
    EXPECT_EQ(sel->m_iProbabilitySum, c.sum) << c.weights;
    EXPECT_TRUE(sel->m_pProbabilityList.empty()) << "moved out at awake";
  }
  // Only child 0 can be drawn: the highest draw still lands on it.
  Load("RandomPrioritySelector", "[5]", {"Failure", "Success", "Success"});
  draws.ints = {4};
  EXPECT_EQ(Run(), S::Failure);
  // Once child 0 is struck off the remaining weights sum to 0, so the two padded children never
  // start and the selector fails.
  EXPECT_EQ(ChildResults(3), (std::vector<S>{S::Failure, S::Inactive, S::Inactive}));
  // No weight at all: no child runs, and the answer is no child.
  auto* none = Load("RandomPrioritySelector", "[0, 0]", {"Success", "Success"});
  EXPECT_EQ(none->RecursionChild(), hw::RandomPriorityComposite::kNoChild);
  EXPECT_NE(Run(), S::Success);
  EXPECT_EQ(ChildResults(2), (std::vector<S>{S::Inactive, S::Inactive}));
}

TEST_F(RandomSelectorTest, TheTimedSelectorKeepsItsChildAcrossRunsWithoutADrawUntilTheKeepTimeEnds) {
  auto* sel = Load("TimeRandomPrioritySelector", "[1, 1]", {"Success", "Success"});
  auto* timed = static_cast<hw::TimedRandomPriorityComposite*>(sel);
  draws.floats = {5.f};
  draws.ints = {1};
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(ChildResults(2), (std::vector<S>{S::Inactive, S::Success}));
  EXPECT_FLOAT_EQ(timed->m_fDurationTime, Now() + 5.f);

  // 4 s is inside the keep time of 5 s. Nothing is laid out for this run, so any draw that needs a
  // value would fail the test.
  sandbox->StepSeconds(4.f);
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(draws.floatDraws, 1) << "kept: no new keep time";
  EXPECT_EQ(draws.intRanges.size(), 1u) << "kept: no new child draw";

  // 4 + 1.5 = 5.5 s is past the 5 s, so this run draws both a keep time and a child.
  sandbox->StepSeconds(1.5f);
  draws.floats = {6.f};
  draws.ints = {0};
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(draws.floatDraws, 2);
  EXPECT_EQ(sel->m_iCurrentChildIndex, 0) << "a fresh draw after the keep time";
  EXPECT_TRUE(draws.AllUsed());
}

TEST_F(RandomSelectorTest, AKeptChildThatFailsEndsTheKeepTimeAndTheNextIsDrawnAtOnceWithAFreshOne) {
  auto* sel = Load("TimeRandomPrioritySelector", "[1, 1]", {"Failure", "Success"});
  auto* timed = static_cast<hw::TimedRandomPriorityComposite*>(sel);
  draws.floats = {5.f, 7.f};
  draws.ints = {0, 0};
  EXPECT_EQ(Run(), S::Success);
  EXPECT_EQ(ChildResults(2), (std::vector<S>{S::Failure, S::Success}));
  EXPECT_FLOAT_EQ(timed->m_fDurationTime, Now() + 7.f);
  // The draw of 0 picks child 0 with a keep time of 5; its failure leaves a weight of 1, and one
  // redraw picks child 1 with a keep time of 7. The untimed selector draws twice after such a
  // failure, this one once.
  EXPECT_EQ(draws.intRanges, (Ranges{{0, 2}, {0, 1}}));
  EXPECT_TRUE(draws.AllUsed());
}

TEST_F(RandomSelectorTest, WhenAllTimedChildrenFailTheLastDrawStillKeepsTheChildThatFailedLast) {
  auto* sel = Load("TimeRandomPrioritySelector", "[1, 1]", {"Failure", "Failure"});
  auto* timed = static_cast<hw::TimedRandomPriorityComposite*>(sel);
  // Three keep times for two children: one for child 1, one for child 0, and one for the last
  // draw, which finds no child but still sets the end time.
  draws.floats = {5.f, 5.f, 8.f};
  draws.ints = {1, 0};
  EXPECT_EQ(Run(), S::Failure);
  EXPECT_EQ(ChildResults(2), (std::vector<S>{S::Failure, S::Failure}));
  EXPECT_EQ(sel->m_iCurrentChildIndex, 0);
  EXPECT_FLOAT_EQ(timed->m_fDurationTime, Now() + 8.f) << "the draw that found no child set a keep time";
  EXPECT_TRUE(draws.AllUsed());

  // Within that time the next run starts from the full weights on the child kept, without a draw.
  sandbox->StepSeconds(1.f);
  draws.intRanges.clear();
  // Child 0 starts without a draw and fails, then child 1 is drawn with the first 5 and fails, and
  // the last request takes the second 5. Its range is the empty {0, 0}, which ScriptedDraws
  // answers without using an integer, so one is enough.
  draws.floats = {5.f, 5.f};
  draws.ints = {0};
  EXPECT_EQ(Run(), S::Failure);
  EXPECT_EQ(ChildResults(2), (std::vector<S>{S::Failure, S::Failure}));
  EXPECT_EQ(draws.intRanges, (Ranges{{0, 1}, {0, 0}})) << "the first draw came after child 0 was struck off";
  EXPECT_TRUE(draws.AllUsed());
}

TEST_F(RandomSelectorTest, TheTimedCompleteRunsOneChildEndsWithItsResultAndStrikesNothingOff) {
  const struct {
    const char* child;
    S result;
  } cases[] = {{"Failure", S::Failure}, {"Success", S::Success}};
  for (const auto& c : cases) {
    auto* sel = Load("TimeRandomPriorityComplete", "[1, 3]", {c.child, c.child});
    draws.floats = {5.f};
    // With weights 1 and 3 a draw of 2 falls in child 1's span of 1 to 3.
    draws.ints = {2};
    EXPECT_EQ(Run(), c.result) << c.child;
    EXPECT_EQ(ChildResults(2), (std::vector<S>{S::Inactive, c.result})) << c.child;
    // Even after a failure the weight of child 1 is still 3, unlike in the selectors, where a
    // failed child loses its weight for the rest of the run.
    EXPECT_EQ(sel->m_pProbabilityTempList, (std::vector<int>{1, 3})) << c.child;
    EXPECT_EQ(sel->executionStatus, S::Inactive) << "cleared at the end";
    EXPECT_TRUE(draws.AllUsed());
  }
}

}  // namespace
}  // namespace frame_testing

// The chance conditionals: their chances by AI level and intellect, the held draw, and the
// re-seeding that makes the game's draws repeatable.
#include "ai/conditionals/probability_conditionals.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../frame/frame_fixture.h"
#include "../selectors/scripted_draws.h"
#include "ai/selectors/ai_draws.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace frame_testing {
namespace {

using S = TaskStatus;
using selector_testing::ScriptedDraws;

// Evaluates chance conditionals on their own, with scripted draws, so that the answer at an exact
// boundary value is known beforehand. Load builds and wakes a one-task tree, and Test then calls
// that task's OnUpdate directly, so game time moves only where a test steps the sandbox. A test
// queues the draws it expects before calling Test. What a conditional works out at awake must have
// its inputs on the role before Load, while the AI level is read again later. The seed test looks
// at the engine's own generator instead of the script.
class ProbabilityTest : public FrameTest {
 protected:
  std::unique_ptr<eng::bt::TreeInstance> Load(const std::string& task, const std::string& params = "{}") {
    auto tree = Tree(R"({"task": ")" + task + R"(", "id": 1, "params": )" + params + "}");
    // Awake matters here: the intellect chance is worked out and the seed applied at this point,
    // not at the first evaluation.
    if (tree) tree->Awake();
    return tree;
  }
  static S Test(eng::bt::TreeInstance& tree) { return tree.FindTask(1)->OnUpdate(); }
};

TEST_F(ProbabilityTest, ADrawBelowTheChancePassesSoOneAlwaysPassesAndZeroNever) {
  ScriptedDraws draws;
  // The draw must be strictly below the chance. With the default of 0.5, a draw of 0.49 passes and
  // 0.5 fails; a chance of 0 fails even on a draw of 0. 0.99999994 is the largest float below 1,
  // so a chance of 1 passes there too.
  const struct {
    const char* params;
    float unit;
    S result;
  } cases[] = {{R"({"SuccessProbability": 1.0})", 0.99999994f, S::Success},
               {R"({"SuccessProbability": 0.0})", 0.f, S::Failure},
               {R"({})", 0.49f, S::Success},
               {R"({})", 0.5f, S::Failure}};
  for (const auto& c : cases) {
    auto tree = Load("IsRandomProbability", c.params);
    ASSERT_TRUE(tree);
    draws.units = {c.unit};
    EXPECT_EQ(Test(*tree), c.result) << c.params << " draw " << c.unit;
  }
  // The engine's own unit draw never reaches 1.
  hw::SetDraws(nullptr);
  auto always = Load("IsRandomProbability", R"({"SuccessProbability": 1.0})");
  // Without the script the draws are random, so many are taken; a single draw of 1 would fail the
  // strict comparison and stop the loop.
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(Test(*always), S::Success);
  hw::SetDraws(&draws);
}

TEST_F(ProbabilityTest, TheAILevelAndIntellectScaleTheChance) {
  ScriptedDraws draws;
  role->m_fAILevel = 0.5f;
  auto level = Load("AILevelRandomProbability", R"({"m_fSuccessProbabilityMultipy": 2.0})");
  // One value for each of the two calls below. The first chance is 0.5 x 2 = 1, so 0.99 passes;
  // the second is 0, which not even a draw of 0 gets under.
  draws.units = {0.99f, 0.f};
  EXPECT_EQ(Test(*level), S::Success) << "0.5 x 2 passes every draw";
  // The same tree is used again without another Awake, so the level has to be read at each
  // evaluation, unlike the intellect below.
  role->m_fAILevel = 0.f;
  EXPECT_EQ(Test(*level), S::Failure) << "level 0 never passes";

  ASSERT_TRUE(role->m_pCurrentData);
  const struct {
    int intellect;
    float chance;
  } cases[] = {{10, 0.8f}, {0, 0.08f}, {1, 0.08f}, {13, 1.04f}};
  for (const auto& c : cases) {
    role->m_pCurrentData->m_iIntellect = c.intellect;
    auto tree = Load("IntellectRandomProbability");
    auto* task = TaskOf<hw::IntellectRandomProbability>(*tree, 1);
    EXPECT_NEAR(task->m_fSuccessProbability, c.chance, 1e-6f) << "intellect " << c.intellect;
    const float p = task->m_fSuccessProbability;
    // The first draw is just under the chance and passes, the second equals it and fails. For a
    // chance above 1 the second is held to the largest float below 1 and so passes.
    draws.units = {p - 0.01f, std::min(p, 0.99999994f)};
    EXPECT_EQ(Test(*tree), S::Success) << "intellect " << c.intellect;
    EXPECT_EQ(Test(*tree), p >= 1.f ? S::Success : S::Failure) << "intellect " << c.intellect;
    // The chance was fixed at awake.
    role->m_pCurrentData->m_iIntellect = 100;
    // Were the intellect of 100 read now, the chance would be 8 and each row would pass. Only the
    // row that woke with 1.04 gets past 0.99.
    draws.units = {0.99f};
    EXPECT_EQ(Test(*tree), c.chance > 0.99f ? S::Success : S::Failure) << "intellect " << c.intellect;
  }
}

TEST_F(ProbabilityTest, TheTimedFormsHoldTheirDrawnResultForTheDrawnTime) {
  ScriptedDraws draws;
  auto tree = Load("IsTimeRandomProbability", R"({"SuccessProbability": 0.5})");
  auto* task = TaskOf<hw::IsTimeRandomProbability>(*tree, 1);
  // The floats queue feeds the length of the hold and the units queue the chance itself.
  draws.floats = {5.f};
  draws.units = {0.2f};
  EXPECT_EQ(Test(*tree), S::Success) << "the first tick draws";
  // Despite its name the field holds the moment at which the hold ends, not a length.
  EXPECT_FLOAT_EQ(task->m_fDurationTime, Now() + 5.f);
  sandbox->StepSeconds(4.5f);
  EXPECT_EQ(Test(*tree), S::Success) << "held, without a draw";
  // 4.5 s and 1 s make 5.5 s, past the 5 s hold, so a new length and a new result are drawn.
  sandbox->StepSeconds(1.f);
  draws.floats = {6.f};
  draws.units = {0.7f};
  EXPECT_EQ(Test(*tree), S::Failure) << "drawn again after the hold";
  EXPECT_TRUE(draws.AllUsed());

  role->m_fAILevel = 1.f;
  auto level = Load("IsTimeAILevelRandomProbability", R"({"m_fSuccessProbabilityMultipy": 0.5,
      "MinRandomDurationTime": 1.0, "MaxRandomDurationTime": 2.0})");
  auto* held = TaskOf<hw::IsTimeAILevelRandomProbability>(*level, 1);
  EXPECT_FLOAT_EQ(held->m_fMinRandomDurationTime, 1.f);
  EXPECT_FLOAT_EQ(held->m_fMaxRandomDurationTime, 2.f);
  // A hold of 1.5 s, and a draw of 0.6 against a chance of 1 x 0.5, so the result is Failure. The
  // 1 s step below stays inside that hold.
  draws.floats = {1.5f};
  draws.units = {0.6f};
  EXPECT_EQ(Test(*level), S::Failure);
  role->m_fAILevel = 0.f;
  sandbox->StepSeconds(1.f);
  EXPECT_EQ(Test(*level), S::Failure) << "held";
  EXPECT_TRUE(draws.AllUsed());
}

TEST_F(ProbabilityTest, AUseSeedConditionalMakesTheGamesDrawsRepeatableFromItsAwakeOn) {
  // Takes four raw values straight from the engine's generator. This moves the generator on, so
  // each call sees a later stretch unless something seeds it in between.
  auto next = [] {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < 4; ++i) out.push_back(eng::GetEngine().random().NextUInt());
    return out;
  };
  // The parameter names are case-sensitive and differ: IsRandomProbability spells them with
  // capitals, the other two without.
  const char* seeded[][2] = {{"IsRandomProbability", R"({"Seed": 77, "UseSeed": true})"},
                             {"AILevelRandomProbability", R"({"seed": 77, "useSeed": true})"},
                             {"IntellectRandomProbability", R"({"seed": 77, "useSeed": true})"}};
  std::vector<std::vector<std::uint32_t>> after;
  for (const auto& s : seeded) {
    auto tree = Load(s[0], s[1]);
    ASSERT_TRUE(tree) << s[0];
    after.push_back(next());
  }
  // Equal runs mean that the three conditionals seed the same generator in the same way and leave
  // it at the same point after Awake.
  EXPECT_EQ(after[0], after[1]);
  EXPECT_EQ(after[0], after[2]);
  auto unseeded = Load("IsRandomProbability", R"({"Seed": 77})");
  EXPECT_NE(next(), after[0]) << "without UseSeed nothing is re-seeded";
}

}  // namespace
}  // namespace frame_testing

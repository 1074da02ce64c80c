// The remaining actions on a real role: the drivable's speed, hyper state, attack directions
// and counts, the return to the pool, floating texts and the talk and dialogue actions; the
// nearest-character conditional.
#include "ai/actions/other_actions.h"

#include <string>
#include <vector>

#include "action_fixture.h"
#include "ai/find_nearest_targets.h"
#include "characters/drivable.h"
#include "combat/weapons/melee_weapon.h"
#include "engine/bt/behavior_tree.h"
#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "foundation/ui/ui_manager.h"

namespace action_testing {
namespace {

using S = TaskStatus;

// Counts the two pedal calls and answers the rest with empty bodies or fixed values. It is a
// component so that an object can own it, and an IDrivable so that the role's m_pDrivable can
// point to it.
class Car final : public eng::Component, public hw::IDrivable {
 public:
  void Move(const eng::Vector3&) override {}
  void StopMove() override {}
  void DriverEnter(hw::Character&, bool) override {}
  void DriverExit(hw::Character&) override {}
  void Acceleration() override { ++accelerations; }
  void Deceleration() override { ++decelerations; }
  bool IsUsable() const override { return true; }
  bool OwnerIsHidden() const override { return false; }
  hw::DrivableKind Kind() const override { return hw::DrivableKind::Vehicle; }
  int accelerations = 0, decelerations = 0;
};

class OtherActionsTest : public ActionTest {
 protected:
  // The dialogue link is shared beyond one test, and the narration test fills it with lambdas that
  // capture its locals by reference. It is emptied here so that no later call reaches locals that
  // are gone.
  ~OtherActionsTest() override { hw::DialogueLink() = {}; }

  // A one-task tree ticked once: its status.
  S RunOne(const std::string& task, const std::string& params = "{}") {
    // Both arguments are spliced into the JSON as they are, so the task must be a bare name and
    // the params a whole JSON object. The tree is kept in trees and so outlives the call; one that
    // could not be built gives Inactive, a status no test here expects.
    trees.push_back(Tree(R"({"task": ")" + task + R"(", "id": 1, "params": )" + params + "}"));
    if (!trees.back()) return S::Inactive;
    trees.back()->Tick();
    return trees.back()->lastStatus();
  }
  // A tree that runs its root once, without starting it again when it completes.
  std::unique_ptr<eng::bt::TreeInstance> OnceTree(const std::string& root) {
    const std::string text =
        R"({"kind": "BehaviorTree", "format": 1, "restartWhenComplete": false, "variables": [], "root": )" + root + "}";
    eng::ContentError error;
    // A refused text gives a null asset and fills error. The failure is recorded with its reason,
    // and the null tree handed back lets the caller's ASSERT_TRUE end the test.
    auto asset = eng::bt::ReadTree("BehaviorTree/Test", nlohmann::json::parse(text), error);
    EXPECT_TRUE(asset) << error.Text();
    return asset ? eng::bt::TreeInstance::Create(asset, &role->gameObject()) : nullptr;
  }
};

TEST_F(OtherActionsTest, TheSpeedActionsActOnceOnTheDrivableAndRunTheirLength) {
  Car* car = sandbox->engine().CreateObject("Car")->AddComponent<Car>();
  // Equal bounds leave the random draw a single value, so the frame count can be foretold: 0.3 s
  // at 30 frames a second is 9 frames, and the limits of 8 and 10 allow one frame either way.
  const char* params = R"({"MinRandomDurationTime": 0.3, "MaxRandomDurationTime": 0.3})";
  for (bool driving : {true, false}) {
    // With no drivable the task still runs its whole length and reports Failure at the end, so the
    // frame limits hold for both rounds.
    role->m_pDrivable = driving ? car : nullptr;
    for (const char* task : {"Acceleration", "Deceleration"}) {
      auto tree = OnceTree(std::string(R"({"task": ")") + task + R"(", "id": 1, "params": )" + params + "}");
      ASSERT_TRUE(tree);
      const int frames = FramesUntilCompleted(*tree, 100);
      EXPECT_GE(frames, 8) << task << ": 0.3 s at 30 frames a second";
      EXPECT_LE(frames, 10) << task;
      EXPECT_EQ(tree->lastStatus(), driving ? S::Success : S::Failure) << task;
    }
  }
  // The driving round lasted about 9 frames for each task, yet each counter stands at 1: the call
  // is made once per run, not once per tick. The round without a drivable adds nothing.
  EXPECT_EQ(car->accelerations, 1);
  EXPECT_EQ(car->decelerations, 1);
}

TEST_F(OtherActionsTest, HyperAndAttackDirectionsWriteTheRoleAndSucceed) {
  EXPECT_EQ(RunOne("Hyper"), S::Success);
  EXPECT_TRUE(role->m_bHyper);
  EXPECT_EQ(RunOne("HyperStop"), S::Success);
  EXPECT_FALSE(role->m_bHyper);
  EXPECT_EQ(RunOne("AttackDirection", R"({"m_iAttackDirection": 2})"), S::Success);
  EXPECT_EQ(role->m_iAIAttackDirection, 2);

  // Max is left out of the draw: 1 to 3 gives 1 or 2. Where Max is not above Min the answer is
  // Min, so 2 to 2 gives 2 and 3 to 1 gives 3. Without parameters the draw is 0.
  const struct {
    const char* params;
    int lowest, highest;
  } draws[] = {{"{}", 0, 0}, {R"({"Min": 1, "Max": 3})", 1, 2}, {R"({"Min": 2, "Max": 2})", 2, 2},
               {R"({"Min": 3, "Max": 1})", 3, 3}};
  for (const auto& d : draws) {
    // Four entries cover the values 0 to 3, the largest that the table allows. The asserts on n
    // come before the write, so a value out of range ends the test instead of writing outside the
    // vector.
    std::vector<bool> seen(4, false);
    // Forty draws make a missed value very unlikely: with two equally likely values, the chance of
    // not seeing both is 1 in 2 to the power of 39.
    for (int i = 0; i < 40; ++i) {
      // The field is set to -1, below the lowest value of each row, so a task that succeeds
      // without writing is caught and cannot pass on the number left by the draw before.
      role->m_iAIAttackDirection = -1;
      ASSERT_EQ(RunOne("AttackDirectionRandom", d.params), S::Success);
      const int n = role->m_iAIAttackDirection;
      ASSERT_GE(n, d.lowest) << d.params;
      ASSERT_LE(n, d.highest) << d.params;
      seen[static_cast<std::size_t>(n)] = true;
    }
    for (int n = d.lowest; n <= d.highest; ++n) EXPECT_TRUE(seen[static_cast<std::size_t>(n)]) << d.params << " " << n;
  }
  EXPECT_EQ(RunOne("LeaderInAction"), S::Failure);
}

TEST_F(OtherActionsTest, AttackCountDivideTestsTheMeleeCountByItsDivisorAndZeroComparesTheCount) {
  // A count passes when its rest after division equals the remainder: with 3 and 1, count 4 leaves
  // 1 and passes. A divisor of 0 must not reach the division, so there the count itself is
  // compared and just 2 passes. With 4 and 5 nothing passes, as a rest after dividing by 4 is at
  // most 3.
  const struct {
    int divide, remainder;
    std::vector<int> passing;  // of the counts 0 to 9
  } cases[] = {{3, 1, {1, 4, 7}}, {0, 2, {2}}, {2, 0, {0, 2, 4, 6, 8}}, {1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
               {4, 5, {}}};
  for (const auto& c : cases) {
    std::vector<int> passing;
    for (int count = 0; count < 10; ++count)
      if (hw::AttackCountDivide::CountMatches(count, c.divide, c.remainder)) passing.push_back(count);
    EXPECT_EQ(passing, c.passing) << c.divide << " " << c.remainder;
  }

  const std::string params = R"({"m_iDivide": 2, "m_iRemainder": 1})";
  EXPECT_EQ(RunOne("AttackCountDivide", params), S::Failure) << "empty hands";
  // A plain Item carries no melee count, so the task has to check the kind of item in hand before
  // it reads one.
  auto* gun = sandbox->engine().CreateObject("Gun")->AddComponent<hw::Item>();
  role->m_pAcitveItem = gun;
  EXPECT_EQ(RunOne("AttackCountDivide", params), S::Failure) << "not a melee weapon";
  auto* sword = sandbox->engine().CreateObject("Sword")->AddComponent<hw::MeleeWeapon>();
  role->m_pAcitveItem = sword;
  // With divisor 2 and remainder 1 a count of 3 leaves 1 and passes, while the count of 4 below
  // leaves 0 and fails.
  sword->m_iAttackCount = 3;
  EXPECT_EQ(RunOne("AttackCountDivide", params), S::Success);
  sword->m_iAttackCount = 4;
  EXPECT_EQ(RunOne("AttackCountDivide", params), S::Failure);
  role->m_pAcitveItem.Reset();
}

TEST_F(OtherActionsTest, CollectHandsTheRoleBackToItsPoolAndItsFrameStopsThere) {
  // Hyper stands right after Collect as a tell-tale: had the sequence gone on after the return to
  // the pool, it would have set m_bHyper.
  auto tree = Tree(R"({"task": "Sequence", "id": 1, "children": [{"task": "Collect", "id": 2},
                                                                  {"task": "Hyper", "id": 3}]})");
  ASSERT_TRUE(tree);
  // Set to true first, so that the false read after the tick can come from the collection alone.
  role->m_bIsVisable = true;
  tree->Tick();
  EXPECT_FALSE(role->m_bIsVisable);
  EXPECT_FALSE(role->m_bActiveGo);
  EXPECT_FALSE(role->gameObject().activeInHierarchy());
  EXPECT_FALSE(role->m_bHyper) << "the tick stopped with the return";
  sandbox->Step();  // an inactive body runs no frame
}

TEST_F(OtherActionsTest, ARoleCollectedByItsOwnTreeDoesNoMoreOfItsFrame) {
  // Type trees are turned on before the spawn, as the body needs a behaviour tree of its own whose
  // content is then replaced by a lone Collect.
  sandbox->SetTypeTrees(true);
  auto* body = dynamic_cast<hw::Role*>(sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 6.f}));
  ASSERT_TRUE(body && body->m_pBehaviourTree);
  eng::ContentError error;
  body->m_pBehaviourTree->SetExternalBehavior(eng::bt::ReadTree(
      "BehaviorTree/Test",
      nlohmann::json::parse(R"({"kind": "BehaviorTree", "format": 1, "root": {"task": "Collect", "id": 1}})"), error));
  // The tick and the visibility step fall on the same frame: a body seen close by would be
  // marked visible again after its tree had hidden it.
  body->m_iAITick = 7;
  body->m_iAITickOffset = body->m_iVisibleSlot;
  body->m_bIsVisable = true;
  // The loop leaves at the frame that made the body inactive, so the visibility flag is read
  // straight after that frame. If the body is not collected within 8 frames, the assert below
  // stops the test.
  for (int frame = 0; frame < 8 && body->gameObject().activeInHierarchy(); ++frame) sandbox->Step();
  ASSERT_FALSE(body->gameObject().activeInHierarchy()) << "collected on its tick";
  EXPECT_FALSE(body->m_bIsVisable);
}

TEST_F(OtherActionsTest, ShowFlowTextShowsItsTextOncePerRun) {
  // Idle keeps the sequence running after the text is shown. Without it the sequence would
  // complete on the first tick, and the second tick could start it over and show the text again.
  auto tree = Tree(R"({"task": "Sequence", "id": 1, "children": [{"task": "ShowFlowText", "id": 2,
                        "params": {"m_sText": "Over here!"}}, {"task": "Idle", "id": 3}]})");
  ASSERT_TRUE(tree);
  tree->Tick();
  eng::GameObject* shown = ui->m_pFlowTextGo.Get();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_EQ(ui->m_vFlowTextPos, eng::Vector3(0.f));
  // Clearing the handle makes a second text visible to the test: any new one would fill it again.
  ui->m_pFlowTextGo.Reset();
  tree->Tick();
  EXPECT_EQ(ui->m_pFlowTextGo.Get(), nullptr) << "the idle holds the run: no second text";
}

TEST_F(OtherActionsTest, AnswerWaitsForTheNarrationAndDialogueRunsItsActionOnceASecond) {
  // With no manager bound no narration runs: both succeed, and their calls are kept.
  hw::UnboundDialogueCalls() = {};
  EXPECT_EQ(RunOne("Answer"), S::Success);
  EXPECT_EQ(RunOne("Dialogue", R"({"m_sDialogue": "Wave"})"), S::Success);
  // Answer accounts for the one talk, opened at node -1, and Dialogue for the one action with its
  // name.
  EXPECT_EQ(hw::UnboundDialogueCalls().talks, 1);
  EXPECT_EQ(hw::UnboundDialogueCalls().lastNode, -1);
  EXPECT_EQ(hw::UnboundDialogueCalls().actions, 1);
  EXPECT_EQ(hw::UnboundDialogueCalls().lastAction, "Wave");

  // The link's lambdas hold these three by reference, so changing narrationDone later changes what
  // the tasks are told, without binding the link again.
  bool narrationDone = false;
  std::vector<int> talks;
  std::vector<std::string> actions;
  // The three functions are given by position: whether the narration is done, the opening of a
  // talk at a node, and the running of a named action.
  hw::DialogueLink() = {[&] { return narrationDone; },
                        [&](const std::shared_ptr<const eng::Asset>&, std::int32_t node) { talks.push_back(node); },
                        [&](const std::string& a) { actions.push_back(a); }};
  EXPECT_EQ(RunOne("Answer"), S::Failure) << "a narration runs";
  narrationDone = true;
  EXPECT_EQ(RunOne("Answer"), S::Success);
  // One entry after two runs: the Answer that failed while the narration ran opened no talk.
  EXPECT_EQ(talks, std::vector<int>{-1}) << "the talk opens at the container's start";

  // One tree serves for all the ticks, so the limit of one second is tried on the same task.
  // RunOne would build a new task with each call.
  auto tree = Tree(R"({"task": "Dialogue", "id": 1, "params": {"m_sDialogue": "Greet"}})");
  ASSERT_TRUE(tree);
  tree->Tick();
  EXPECT_EQ(tree->lastStatus(), S::Success);
  StepAndTick(*tree);
  EXPECT_EQ(tree->lastStatus(), S::Failure) << "within its second";
  // The tick that failed must not have run the action, so "Greet" is still listed once.
  EXPECT_EQ(actions, std::vector<std::string>{"Greet"});
  // Thirty steps at 30 frames a second make one second, on top of the frame already taken by
  // StepAndTick, so the wait is over at the next tick.
  for (int i = 0; i < 30; ++i) sandbox->Step();
  tree->Tick();
  EXPECT_EQ(tree->lastStatus(), S::Success) << "after its second";
  EXPECT_EQ(actions, (std::vector<std::string>{"Greet", "Greet"}));
}

TEST_F(OtherActionsTest, AnswerTakesItsContainerByPathAndABadPathRefusesTheTree) {
  eng::ContentError error;
  const std::string bad = R"({"kind": "BehaviorTree", "format": 1, "variables": [], "root":
      {"task": "Answer", "id": 1, "params": {"m_pDialogueContainer": "Dialogue/NoSuchTalk"}}})";
  // The path is resolved while the tree is read: a container that cannot be loaded refuses the
  // whole tree, before any task runs.
  EXPECT_FALSE(eng::bt::ReadTree("BehaviorTree/Test", nlohmann::json::parse(bad), error));
  EXPECT_NE(error.Text().find("loads no asset"), std::string::npos) << error.Text();
  // A path that climbs upward with ".." is refused in the same way, with a null asset.
  const std::string escape = R"({"kind": "BehaviorTree", "format": 1, "variables": [], "root":
      {"task": "Answer", "id": 1, "params": {"m_pDialogueContainer": "../secret"}}})";
  EXPECT_FALSE(eng::bt::ReadTree("BehaviorTree/Test", nlohmann::json::parse(escape), error));
  auto none = Tree(R"({"task": "Answer", "id": 1, "params": {"m_pDialogueContainer": ""}})");
  ASSERT_TRUE(none) << "an empty path names no container";
  EXPECT_EQ(TaskOf<hw::Answer>(*none, 1)->m_pDialogueContainer, nullptr);
  // Any asset that loads will do here, as the test compares the path and not what the asset holds.
  auto some = Tree(R"({"task": "Answer", "id": 1, "params": {"m_pDialogueContainer": "Common/Noise"}})");
  ASSERT_TRUE(some);
  ASSERT_NE(TaskOf<hw::Answer>(*some, 1)->m_pDialogueContainer, nullptr);
  EXPECT_EQ(TaskOf<hw::Answer>(*some, 1)->m_pDialogueContainer->path(), "Common/Noise");
}

TEST_F(OtherActionsTest, GetNearestCharacterHandsOverTheNearestOfItsSideOrNone) {
  auto tree = Tree(R"({"task": "GetNearestCharacter", "id": 1})");
  ASSERT_TRUE(tree);
  auto* task = TaskOf<hw::GetNearestCharacter>(*tree, 1);
  tree->Tick();
  EXPECT_EQ(tree->lastStatus(), S::Failure) << "no rival";
  EXPECT_EQ(task->GetResult<hw::Unit>(), nullptr);
  // The farther rival is spawned first, so a task that merely took the first one found would fail
  // the test.
  hw::Character* far = Rival({0.f, 0.f, 30.f});
  hw::Character* near = Rival({0.f, 0.f, 10.f});
  // The earlier tick found no rival, and the role keeps such results for a frame. No step lies
  // between the ticks, so they must be cleared for the new rivals to be seen.
  role->ClearFrameCaches();
  tree->Tick();
  EXPECT_EQ(tree->lastStatus(), S::Success);
  // The stored result can be read as a Character or as its base Unit, and both give the same
  // object.
  EXPECT_EQ(task->GetResult<hw::Character>(), near);
  EXPECT_EQ(task->GetResult<hw::Unit>(), near);
  EXPECT_NE(task->GetResult<hw::Unit>(), far);

  // m_bMate turns the search to the role's own side. The role belongs to that side but must not be
  // found as its own nearest mate.
  auto mates = Tree(R"({"task": "GetNearestCharacter", "id": 1, "params": {"m_bMate": true}})");
  mates->Tick();
  EXPECT_EQ(mates->lastStatus(), S::Failure) << "no mate but itself";
  EXPECT_EQ(TaskOf<hw::GetNearestCharacter>(*mates, 1)->GetResult<hw::Character>(), nullptr);
}

}  // namespace
}  // namespace action_testing

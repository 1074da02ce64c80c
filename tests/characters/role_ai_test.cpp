// The role's AI frame: its tick frames, trees from files ticking on their slots only, the
// calculators before the tick, the six-frame caches, leaders, the self-heal, the info label,
// and the tree across a return to the pool.
#include <memory>
#include <string>
#include <vector>

#include "ai/register.h"
#include "engine/assets/resources.h"
#include "engine/bt/behavior_tree.h"
#include "engine/bt/task_registry.h"
#include "engine/bt/tree_asset.h"
#include "engine/bt/tree_host.h"
#include "engine/bt/tree_instance.h"
#include "engine/ui/rect_transform.h"
#include "foundation/pool/pooled.h"
#include "match/behavior_manager.h"
#include "role_fixture.h"
#include "temp_dir.h"

namespace characters_testing {
namespace {

using hw::GameManager;

// Writes what happened, in order, into the test's list.
std::vector<std::string>* g_order = nullptr;
// A leaf that tree files can name as "RecordTick". It succeeds at once, so a tree made of it alone
// adds one entry per tick.
class RecordTick : public eng::bt::Action {
 public:
  eng::bt::TaskStatus OnUpdate() override {
    // The frame number goes into the entry so that a test can compare it with what other steps
    // recorded in the same frame. The pointer is null outside a RoleAITest.
    if (g_order) g_order->push_back("tick " + std::to_string(GameManager::m_iTimeframeCount));
    return eng::bt::TaskStatus::Success;
  }
};

class RoleAITest : public RoleTest {
 protected:
  RoleAITest() {
    sandbox->SetTypeTrees(true);  // the tests follow the tree a role takes by its type
    hw::RegisterAITasks();
    // The JSON trees name their tasks by string, so the names are registered here, before a test
    // body loads its first file.
    eng::bt::TaskRegistry::Instance().Register<RecordTick>("RecordTick");
    g_order = &order;
  }
  ~RoleAITest() override {
    // This body runs before the members and the sandbox are destroyed, so a task that ticks during
    // teardown finds null and not a list that is already gone.
    g_order = nullptr;
    // The label test stores a lambda here that refers to one of its local variables, so the static
    // must be emptied before a later test can call it.
    hw::Role::s_labelCamera = {};
  }
  // Writes a tree file into the temporary directory and loads it back by name. `root` is pasted
  // into the JSON as it stands, so it has to be a complete task object. The result can be null
  // after a failed load, because the check in here records the failure without stopping the test.
  std::shared_ptr<const eng::bt::TreeAsset> TreeFile(const std::string& name, const std::string& root) {
    dir.Write("assets/BehaviorTree/" + name + ".json",
              R"({"kind": "BehaviorTree", "format": 1, "root": )" + root + "}");
    // Read by content of its own for the while, so the sandbox's content stays current.
    eng::Resources resources(dir.path());
    // The loader is registered on this local object before Load is called on it. The asset is
    // returned as a shared_ptr, so the caller's copy keeps it alive after `resources` ends.
    eng::bt::RegisterTreeAssets(resources);
    auto asset = resources.Load<eng::bt::TreeAsset>("BehaviorTree/" + name);
    EXPECT_TRUE(asset) << name;
    return asset;
  }
  hw::Role* ComputerRole(const eng::Vector3& at, hw::ETeam team = hw::ETeam::TeamA) {
    auto* role = dynamic_cast<hw::Role*>(Spawn(hw::ECharacterType::Soldier, at, team));
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(role && role->m_bIsAi);
    return role;
  }
  static std::uint32_t Ticks(hw::Role& role) {
    // No tree instance counts as 0 ticks. The count belongs to the current instance, so two
    // readings can be compared only while the role keeps the same tree.
    const eng::bt::TreeInstance* tree = role.m_pBehaviourTree->host().current();
    return tree ? tree->tickCount() : 0;
  }

  testing_support::TempDir dir;
  std::vector<std::string> order;
};

TEST_F(RoleAITest, TheTreeTicksOnTheFramesOfItsIntervalAndOffsetOrOnEveryFrameWhileATaskRuns) {
  hw::Role* role = ComputerRole({0.f, 0.f, 5.f});
  // A frame matches when its remainder by the interval equals the offset: with 7 and 3 that is 3,
  // 10 and 17. Interval 0 matches just the frame equal to the offset. Interval -1 leaves remainder
  // 0 on each frame, so offset 0 takes them all and offset 1 takes none. A running task overrides
  // the slots.
  const struct {
    int interval, offset;
    bool running;
    std::vector<int> frames;  // of 0..20
  } cases[] = {{7, 3, false, {3, 10, 17}},
               {0, 5, false, {5}},
               {-1, 0, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
               {-1, 1, false, {}},
               {7, 3, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}}};
  for (const auto& c : cases) {
    role->m_iAITick = c.interval;
    role->m_iAITickOffset = c.offset;
    role->m_bIsBehaviorRunning = c.running;
    std::vector<int> seen;
    for (int frame = 0; frame <= 20; ++frame)
      if (role->IsAITickFrame(frame)) seen.push_back(frame);
    EXPECT_EQ(seen, c.frames) << "interval " << c.interval << " offset " << c.offset << " running " << c.running;
  }
  // After the round no role acts, not even one whose task asks for every frame.
  sandbox->match().m_eMatchState = hw::EMatchState::RoundEnd;
  for (int frame = 0; frame <= 20; ++frame) EXPECT_FALSE(role->IsAITickFrame(frame)) << frame;
}

TEST_F(RoleAITest, RolesInTheSandboxTickTreesFromFilesOnTheirSlotsOnlyThroughTheManager) {
  const auto asset = TreeFile("Guard", R"({"task": "Sequence", "id": 1, "children": [
      {"task": "AILevelConvertToValue", "id": 2}, {"task": "WaitByAILevel", "id": 3}]})");
  ASSERT_TRUE(asset);
  // Two roles share an interval with neighbouring offsets and the third has another interval, so a
  // tick on the wrong role's slot shows up.
  const struct {
    int interval, offset;
  } slots[] = {{7, 3}, {7, 4}, {11, 0}};
  std::vector<hw::Role*> roles;
  for (const auto& s : slots) {
    hw::Role* role = ComputerRole({static_cast<float>(roles.size()) * 3.f, 0.f, 8.f});
    role->m_pBehaviourTree->SetExternalBehavior(asset);
    role->m_iAITick = s.interval;
    role->m_iAITickOffset = s.offset;
    role->m_fAILevel = 1.f;
    roles.push_back(role);
  }
  hw::BehaviorManager* manager = sandbox->match().m_pBehaviorManager.Get();
  ASSERT_TRUE(manager) << "the sandbox's match carries a manager";
  const std::uint64_t managerBefore = manager->tickCount();
  std::vector<std::uint32_t> before(roles.size());
  int expected = 0;
  for (int frame = 0; frame < 40; ++frame) {
    // The counts are taken before the step and the frame number after it, because Step advances
    // the counter and the slot is decided by the new number.
    for (std::size_t i = 0; i < roles.size(); ++i) before[i] = Ticks(*roles[i]);
    sandbox->Step();
    const int now = GameManager::m_iTimeframeCount;
    for (std::size_t i = 0; i < roles.size(); ++i) {
      const bool slot = now % slots[i].interval == slots[i].offset;
      EXPECT_EQ(Ticks(*roles[i]), before[i] + (slot ? 1u : 0u)) << "role " << i << " frame " << now;
      expected += slot;
    }
  }
  // Guards against an empty test: 40 frames hold at least 5 slots for each interval of 7 and 3 for
  // the interval of 11, so at least 13 ticks are due.
  EXPECT_GT(expected, 10);
  // The manager's own count grows by exactly the sum of the roles' ticks, so no tick went around
  // it and no other tree ticked through it.
  EXPECT_EQ(manager->tickCount() - managerBefore, static_cast<std::uint64_t>(expected));
  EXPECT_EQ(roles[0]->m_pBehaviourTree->host().current()->lastStatus(), eng::bt::TaskStatus::Failure)
      << "the wait ends inactive, which the sequence takes as failure";
}

TEST_F(RoleAITest, WhileABehaviorRunningRunsTheTreeTicksEveryFrameAndAfterItOnItsSlotsAgain) {
  hw::Role* role = ComputerRole({0.f, 0.f, 5.f});
  // Equal minimum and maximum make the random duration exactly 0.5 s. The Wait of 100 s after it
  // keeps the sequence unfinished, so the later slot ticks still belong to the same run.
  role->m_pBehaviourTree->SetExternalBehavior(TreeFile("Burst", R"({"task": "Sequence", "id": 1, "children": [
      {"task": "BehaviorRunning", "id": 2, "params": {"MinRandomDurationTime": 0.5, "MaxRandomDurationTime": 0.5}},
      {"task": "Wait", "id": 3, "params": {"waitTime": 100.0}}]})"));
  role->m_iAITick = 7;
  role->m_iAITickOffset = 3;
  while (Ticks(*role) == 0) sandbox->Step();
  ASSERT_TRUE(role->m_bIsBehaviorRunning);
  int everyFrame = 0;
  while (role->m_bIsBehaviorRunning) {
    const std::uint32_t before = Ticks(*role);
    sandbox->Step();
    // This also holds for the frame in which the task ends: the flag is still set when that frame
    // begins, so the tree ticks once more and clears it.
    EXPECT_EQ(Ticks(*role), before + 1) << "frame " << GameManager::m_iTimeframeCount;
    ++everyFrame;
  }
  // Half a second at 30 frames a second is 15, and one frame either way allows for where the
  // duration starts and ends.
  EXPECT_NEAR(everyFrame, 15, 1) << "half a second of frames";
  // 21 frames are three full intervals of 7, so exactly three of them are slots wherever the count
  // starts.
  for (int frame = 0; frame < 21; ++frame) {
    const std::uint32_t before = Ticks(*role);
    sandbox->Step();
    const bool slot = GameManager::m_iTimeframeCount % 7 == 3;
    EXPECT_EQ(Ticks(*role), before + (slot ? 1u : 0u)) << "frame " << GameManager::m_iTimeframeCount;
  }
}

TEST_F(RoleAITest, TheCalculatorsRunBeforeTheTickOfTheSameFrame) {
  hw::Role* role = ComputerRole({0.f, 0.f, 5.f});
  role->m_pBehaviourTree->SetExternalBehavior(TreeFile("Record", R"({"task": "RecordTick", "id": 1})"));
  role->m_iAITick = 10;
  // The tree gets the same slot as the move calculator, so that both fall in one frame. Otherwise
  // their order within a frame could not be seen.
  role->m_iAITickOffset = role->m_iMovePosSlot;
  role->m_pCalculateMovePos = [this] { order.push_back("move " + std::to_string(GameManager::m_iTimeframeCount)); };
  for (int frame = 0; frame < 10; ++frame) sandbox->Step();
  // Ten steps hold one tick slot at interval 10, so exactly one "move" and one "tick" are due. An
  // entry too many or too few stops the test before the indexing below.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].substr(0, 5), "move ");
  // "move " is five characters long, so substr(5) is the frame number. If the first entry is "move
  // 13", the second must be "tick 13", which proves both the order and the shared frame.
  EXPECT_EQ(order[1], "tick " + order[0].substr(5));
}

TEST_F(RoleAITest, TheSixFrameCachesLastUntilTheNextMultipleOfSixAndTheOthersStay) {
  hw::Role* role = ComputerRole({0.f, 0.f, 5.f});
  hw::Role* rival = ComputerRole({0.f, 0.f, 9.f}, hw::ETeam::TeamB);
  auto* point = sandbox->engine().CreateObject("Cover")->AddComponent<hw::Unit>();
  while (GameManager::m_iTimeframeCount % 6 != 5) sandbox->Step();
  // The counter now has remainder 5, so the caches are filled as late as possible and the very
  // next step is the multiple of six that must clear them.
  role->m_pNearestRivalCharacter = rival;
  role->m_pNearestCoverPoint = point;
  role->m_pFarthestCoverPoint = point;
  role->m_pRangeAdvantagePoint = point;
  sandbox->Step();
  EXPECT_EQ(GameManager::m_iTimeframeCount % 6, 0);
  EXPECT_FALSE(role->m_pNearestRivalCharacter || role->m_pNearestCoverPoint) << "cleared on the multiple of six";
  EXPECT_TRUE(role->m_pFarthestCoverPoint && role->m_pRangeAdvantagePoint) << "the timed and kept caches stay";

  // Set again on the multiple of six itself, after that frame's clearing, so the value should last
  // through remainders 1 to 5 and go on the sixth step.
  role->m_pNearestRivalCharacter = rival;
  for (int frame = 0; frame < 5; ++frame) {
    sandbox->Step();
    EXPECT_TRUE(role->m_pNearestRivalCharacter) << "frame " << GameManager::m_iTimeframeCount;
  }
  sandbox->Step();
  EXPECT_FALSE(role->m_pNearestRivalCharacter);
}

TEST_F(RoleAITest, TheNoiseCacheCountsAsUnsetOnceItsMarkerIsBackInItsPool) {
  hw::Role* role = ComputerRole({0.f, 0.f, 5.f});
  auto* noise = sandbox->engine().CreateObject("Noise")->AddComponent<hw::PoolUnitBase>();
  noise->m_bActiveGo = true;
  // A collect time this far ahead keeps the marker from returning to its pool by itself, so the
  // Collect call below is what changes the answer.
  noise->m_fCollectTime = 1e9f;  // handed out for good
  role->m_pNearestNoise = noise;
  // Any seven frames in a row include a multiple of six, so the marker has lived through at least
  // one clearing of the other caches.
  for (int frame = 0; frame < 7; ++frame) sandbox->Step();
  EXPECT_EQ(role->NearestNoise(), noise) << "not one of the six-frame caches";
  noise->Collect();
  EXPECT_EQ(role->NearestNoise(), nullptr);
  // The field is tested as well as the getter, so code that reads m_pNearestNoise directly also
  // sees it as unset.
  EXPECT_FALSE(role->m_pNearestNoise);
}

TEST_F(RoleAITest, LeadersFollowThePlayerOnItsTeamAndTheFirstListedMateElsewhere) {
  hw::Role* player = SpawnRole({0.f, 0.f, 0.f}, true);
  hw::Role* mate = ComputerRole({2.f, 0.f, 0.f});
  hw::Role* clone = ComputerRole({4.f, 0.f, 0.f});
  clone->m_bIsClone = true;
  clone->m_pLeaderCharacter = nullptr;  // its creation chose one before it became a clone
  hw::Role* first = ComputerRole({0.f, 0.f, 20.f}, hw::ETeam::TeamB);
  hw::Role* second = ComputerRole({2.f, 0.f, 20.f}, hw::ETeam::TeamB);

  mate->SetLeader();
  EXPECT_EQ(mate->m_pLeaderCharacter.Get(), player);
  first->SetLeader();
  second->SetLeader();
  EXPECT_EQ(first->m_pLeaderCharacter.Get(), nullptr) << "the first listed has no leader";
  EXPECT_EQ(second->m_pLeaderCharacter.Get(), first);

  // Emptied first, so that the leader found afterwards can only come from the player's own
  // SetLeader call.
  mate->m_pLeaderCharacter = nullptr;
  player->SetLeader();
  EXPECT_EQ(mate->m_pLeaderCharacter.Get(), player) << "the player makes its mates choose";
  EXPECT_EQ(clone->m_pLeaderCharacter.Get(), nullptr) << "clones are left out";
  EXPECT_EQ(player->m_pLeaderCharacter.Get(), nullptr);

  // A second body with the player's id (a test or a revive can leave one) ends the walk too.
  hw::Role* twin = SpawnRole({6.f, 0.f, 0.f}, true);
  ASSERT_NE(twin, nullptr);
  twin->SetLeader();
  player->SetLeader();
  // Compared with the match's m_pPlayer and not with `player`, because two bodies now carry the
  // player's id and the selected one is what counts.
  EXPECT_EQ(mate->m_pLeaderCharacter.Get(), sandbox->match().m_pPlayer.Get()) << "the selected one leads";
}

TEST_F(RoleAITest, TheSelfHealWaitsThirtySecondsAfterAHitThenHealsEveryTwoUpToTheMaximum) {
  hw::Role* animal = ComputerRole({0.f, 0.f, 5.f});
  const float selfHeal = animal->m_pInitialData ? animal->m_pInitialData->m_fSelfHeal : 0.f;
  animal->m_fAdditionalStamina = 10.f;
  // The 10 points of additional stamina set above add 3 to each heal, on top of the template's own
  // self-heal.
  const float step = selfHeal + 3.f;
  const float max = animal->MaxHealth();
  // Starting 2.5 steps below the maximum leaves 1.5 after the first heal and 0.5 after the second,
  // so the third would overshoot by half a step and has to be capped.
  animal->m_pCurrentData->SetHealth(max - 2.5f * step);
  animal->m_fBeAttackedTime = Now() - 29.f;
  animal->SelfHealTick();
  EXPECT_FLOAT_EQ(animal->m_pCurrentData->Health(), max - 2.5f * step) << "hit 29 s ago";
  sandbox->StepSeconds(1.f);
  animal->SelfHealTick();
  EXPECT_FLOAT_EQ(animal->m_pCurrentData->Health(), max - 1.5f * step) << "30 s after the hit";
  animal->SelfHealTick();
  sandbox->StepSeconds(1.f);
  animal->SelfHealTick();
  EXPECT_FLOAT_EQ(animal->m_pCurrentData->Health(), max - 1.5f * step) << "the clock runs 2 s";
  // Now 2.1 s have passed since the last heal but just 1.1 s since the last refused call, so this
  // heal also shows that a refused call does not restart the clock.
  sandbox->StepSeconds(1.1f);
  animal->SelfHealTick();
  EXPECT_FLOAT_EQ(animal->m_pCurrentData->Health(), max - 0.5f * step);
  sandbox->StepSeconds(2.1f);
  animal->SelfHealTick();
  EXPECT_FLOAT_EQ(animal->m_pCurrentData->Health(), max) << "never above the maximum";

  animal->m_pCurrentData->SetHealth(max - step);
  // The self-heal and the additional stamina now add up to 0. Health is one step below the maximum
  // and the clock has run out, so neither of those can be what stops the heal.
  animal->m_fAdditionalStamina = -selfHeal;
  sandbox->StepSeconds(2.1f);
  animal->SelfHealTick();
  EXPECT_FLOAT_EQ(animal->m_pCurrentData->Health(), max - step) << "nothing to heal with";
}

TEST_F(RoleAITest, OnlyAVisibleMateOfThePlayerShowsItsLabelAndOnlyWhileACameraProjectsIt) {
  SpawnRole({0.f, 0.f, 0.f}, true);
  hw::Role* mate = ComputerRole({0.f, 0.f, 6.f});
  hw::Role* rival = ComputerRole({0.f, 0.f, 9.f}, hw::ETeam::TeamB);
  mate->m_bIsVisable = rival->m_bIsVisable = true;
  mate->UpdateInfoUIPosition();
  EXPECT_FALSE(mate->ActiveInfoUIGO()) << "no camera yet";

  float depth = 5.f;
  // `depth` is captured by reference, so the assignments further down move the projected point in
  // front of or behind the camera without a new function.
  hw::Role::s_labelCamera.worldToViewportPoint = [&depth](const eng::Vector3&) {
    return eng::Vector3(0.75f, 0.25f, depth);
  };
  hw::Role::s_labelCamera.canvasSize = [] { return eng::Vector2(1920.f, 1080.f); };
  auto* label = sandbox->engine().CreateObject("Label")->AddComponent<eng::ui::RectTransform>();
  mate->m_pInfoUIRect = &label->gameObject();
  mate->UpdateInfoUIPosition();
  rival->UpdateInfoUIPosition();
  EXPECT_TRUE(mate->ActiveInfoUIGO());
  // x is (0.75 - 0.5) * 1920 = 480 and y is (0.25 - 0.5) * 1080 = -270, so the position is
  // measured from the centre of the canvas.
  EXPECT_EQ(label->anchoredPosition(), eng::Vector2(480.f, -270.f)) << "(viewport - 0.5) x canvas";
  EXPECT_FALSE(rival->ActiveInfoUIGO());
  depth = -1.f;
  mate->UpdateInfoUIPosition();
  EXPECT_FALSE(mate->ActiveInfoUIGO()) << "behind the camera";
  // Put back in front of the camera, so that the next check fails to show the label for visibility
  // alone.
  depth = 5.f;
  mate->m_bIsVisable = false;
  mate->UpdateInfoUIPosition();
  EXPECT_FALSE(mate->ActiveInfoUIGO()) << "not seen";
}

TEST_F(RoleAITest, BackInThePoolTheRunningBranchEndsAndInitStartsTheSameTreeAfreshWithoutCalculators) {
  hw::Role* role = ComputerRole({0.f, 0.f, 5.f});
  // A fixed 100 s keeps the task running far past the few steps of this test, so only the return
  // to the pool can end it.
  role->m_pBehaviourTree->SetExternalBehavior(TreeFile("Hold", R"({"task": "BehaviorRunning", "id": 1,
      "params": {"MinRandomDurationTime": 100.0, "MaxRandomDurationTime": 100.0}})"));
  role->m_iAITick = 2;
  role->m_iAITickOffset = 0;
  // With interval 2 and offset 0, any three frames in a row include an even one, so the tree has
  // ticked at least once.
  for (int frame = 0; frame < 3; ++frame) sandbox->Step();
  ASSERT_TRUE(role->m_bIsBehaviorRunning);
  eng::bt::TreeInstance* instance = role->m_pBehaviourTree->host().current();
  // Empty lambdas still count as set functions, so the check after the respawn can tell whether
  // they were dropped.
  role->m_pCalculateMovePos = [] {};
  role->m_pCalculateFocusPos = [] {};
  const std::size_t instances = role->m_pBehaviourTree->host().instanceCount();

  role->Collect();
  EXPECT_FALSE(role->m_bIsBehaviorRunning) << "the running task's end step ran";
  EXPECT_FALSE(instance->running());
  sandbox->Step();

  hw::Role* again = ComputerRole({3.f, 0.f, 5.f});
  // The checks below compare this life with the last one, so they make sense only if the spawn
  // returned the same body.
  ASSERT_EQ(again, role) << "the pool gives the same body back";
  EXPECT_FALSE(again->m_pCalculateMovePos || again->m_pCalculateFocusPos);
  EXPECT_EQ(again->m_pBehaviourTree->host().current(), instance) << "one instance per asset for life";
  EXPECT_EQ(again->m_pBehaviourTree->host().instanceCount(), instances) << "no new instance for a new life";
  // Interval -1 with offset 0 accepts each frame, so the single step below is enough for the tree
  // to tick whatever the frame number is.
  again->m_iAITick = -1;
  again->m_iAITickOffset = 0;
  sandbox->Step();
  EXPECT_TRUE(again->m_bIsBehaviorRunning) << "the tree starts from its root again";
}

}  // namespace
}  // namespace characters_testing

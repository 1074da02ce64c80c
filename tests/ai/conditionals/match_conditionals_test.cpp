// The match kind, the map, hyper and round time, units to defend, the game-name switches and the
// quest members with and without a quest manager.
#include "ai/conditionals/match_conditionals.h"

#include <string>

#include "engine/assets/content_error.h"
#include "foundation/game_manager.h"
#include "match/match.h"
#include "sense_fixture.h"

namespace frame_testing {
namespace {

using S = TaskStatus;

// Builds small behaviour trees from JSON text, sets fields on the game manager, the match or the
// role, and checks whether each conditional ends in Success or Failure. Most checks go through
// Run, which steps a frame and ticks a fresh tree; tests that need an exact clock value or several
// ticks build and tick the tree themselves. The quest tests put this fake behind the global
// QuestQuery instance, which the fixture's destructor clears again. Both of its pointers start
// null, so an installed fake first answers that there is no quest target.
struct FakeQuests : hw::QuestQuery {
  hw::Unit* LastQuestTarget() override { return last; }
  hw::Unit* NewestPlayerQuestTarget() override { return newest; }
  hw::Unit* last = nullptr;
  hw::Unit* newest = nullptr;
};

class MatchConditionalsTest : public SenseTest {
 protected:
  // The installed FakeQuests is a local of the test body and is already gone when the fixture is
  // destroyed, so the global pointer must be cleared before another test reads it.
  ~MatchConditionalsTest() override { hw::QuestQuery::SetInstance(nullptr); }
  // The params text is spliced in as it stands, so it must be a complete JSON object. The id 1 is
  // what TaskOf and FindTask use to reach the task.
  static std::string Node(const std::string& task, const std::string& params = "{}") {
    return R"({"task": ")" + task + R"(", "id": 1, "params": )" + params + "}";
  }
  hw::GameManager& Manager() {
    hw::GameManager* gm = hw::GameManager::Instance();
    EXPECT_NE(gm, nullptr);
    return *gm;
  }
  hw::Match& match() { return sandbox->match(); }
};

TEST_F(MatchConditionalsTest, TheMatchKindAndTheMapNumber) {
  Manager().m_eMatchConditionFinish = hw::EMatchConditionFinish::Survival;
  EXPECT_EQ(Run(Node("IsMatchConditionFinish", R"({"m_sMatchConditionFinish": "Survival"})")), S::Success);
  EXPECT_EQ(Run(Node("IsMatchConditionFinish", R"({"m_sMatchConditionFinish": "Soccer"})")), S::Failure);
  Manager().m_eMatchConditionFinish = hw::EMatchConditionFinish::None;
  EXPECT_EQ(Run(Node("IsMatchConditionFinish")), S::Success) << "no text: the kind None";

  eng::ContentError error;
  // ReadTree is called directly because Run expects a tree to come back. An unknown kind is
  // refused while the text is read, not answered with Failure at a tick, and the error has to
  // quote the bad word.
  EXPECT_FALSE(eng::bt::ReadTree("BehaviorTree/Test",
                                 nlohmann::json::parse(R"({"kind": "BehaviorTree", "format": 1, "root": )" +
                                                       Node("IsMatchConditionFinish",
                                                            R"({"m_sMatchConditionFinish": "Golf"})") +
                                                       "}"),
                                 error));
  EXPECT_NE(error.Text().find("Golf"), std::string::npos) << error.Text();

  // 4 lies between the two listed numbers, so its Failure shows that the list is a set of scenes
  // and not a range.
  for (int scene : {3, 7, 4}) {
    Manager().m_iSceneNumberName = scene;
    EXPECT_EQ(Run(Node("IsSceneNumberName", R"({"m_pSceneNumberNameList": [3, 7]})")),
              scene == 4 ? S::Failure : S::Success)
        << scene;
  }
  EXPECT_EQ(Run(Node("IsSceneNumberName")), S::Failure) << "an empty list";
}

TEST_F(MatchConditionalsTest, HyperTimeRunsWhileLaterThanTheGameTime) {
  const struct {
    float fromNow;
    bool hyperRole;
    // The expected answers of IsHyperTime and IsHyperOrHyperTime. They differ only in the last
    // row, where the time has run out but the role's own hyper flag is set.
    S time, either;
  } cases[] = {{5.f, false, S::Success, S::Success},
               {0.f, false, S::Failure, S::Failure},
               {-1.f, false, S::Failure, S::Failure},
               {-1.f, true, S::Failure, S::Success}};
  for (const auto& c : cases) {
    // The frame is stepped before the hyper time is set, so Now() is the same here and at the
    // tick. Run would step in between, and the row with 0 would no longer test equality, which
    // must fail because the comparison is strict.
    sandbox->Step();
    match().m_fHyperTime = Now() + c.fromNow;
    role->m_bHyper = c.hyperRole;
    tree = Tree(Node("IsHyperTime"));
    tree->Tick();
    EXPECT_EQ(tree->lastStatus(), c.time) << c.fromNow;
    tree = Tree(Node("IsHyperOrHyperTime"));
    tree->Tick();
    EXPECT_EQ(tree->lastStatus(), c.either) << c.fromNow << " " << c.hyperRole;
  }
}

TEST_F(MatchConditionalsTest, TheRoundTimeBandsCountTheSecondsPlayed) {
  // Seconds played are the length minus the time left, and both ends of the band count: 100 left
  // is 20 played, 90 left is 30 played and still passes, 89 left is 31 and fails.
  match().m_fRoundLength = 120.f;
  const struct {
    float left;
    S firstHalfMinute;
  } cases[] = {{120.f, S::Success}, {100.f, S::Success}, {90.f, S::Success}, {89.f, S::Failure}, {0.f, S::Failure},
               // a round time above the length counts as nothing played yet, never as negative
               {150.f, S::Success}};
  for (const auto& c : cases) {
    // This field holds the seconds left, not a moment on the game clock. No frame is stepped
    // before the tick, so the value is read exactly as set.
    match().m_fRoundEndTime = c.left;
    tree = Tree(Node("IsRoundEndTime", R"({"DistanceGreater": 0.0, "DistanceLess": 30.0})"));
    tree->Tick();
    EXPECT_EQ(tree->lastStatus(), c.firstHalfMinute) << c.left << " s left";
  }
}

TEST_F(MatchConditionalsTest, AUnitToDefendCountsWhileItLives) {
  EXPECT_EQ(Run(Node("IsHaveDefendUnit")), S::Failure);
  hw::Role* mate = Mate({4.f, 0.f, 4.f});
  ASSERT_TRUE(mate);
  match().m_pAllDefendUnitList.emplace_back(mate);
  EXPECT_EQ(Run(Node("IsHaveDefendUnit")), S::Success);
}

TEST_F(MatchConditionalsTest, TheGameNameSwitchesDisableTheirSubtreeBeforeTheFirstTick) {
  // The switch, task 1, names task 2 as the subtree it controls. That branch wraps IsNight in
  // ReturnSuccess, so it would succeed if it ran; a Failure of the whole selector therefore proves
  // that the branch was skipped.
  const auto tree2 = [](const char* task, const char* name) {
    return R"({"task": "Selector", "id": 0, "children": [
      {"task": ")" + std::string(task) + R"(", "id": 1, "params": {"m_sGameName": ")" + name +
           R"(", "m_pRootTask": {"ref": 2}}},
      {"task": "ReturnSuccess", "id": 2, "children": [{"task": "IsNight", "id": 3}]}]})";
  };
  // The name is compared with case, an empty name does not match, and IsGameNameNo gives the
  // opposite answer to IsGameName.
  const struct {
    const char* task;
    const char* name;
    bool holds;
  } cases[] = {{"IsGameName", "Harlowin", true},
               {"IsGameName", "harlowin", false},
               {"IsGameName", "", false},
               {"IsGameNameNo", "Harlowin", false},
               {"IsGameNameNo", "Another", true}};
  for (const auto& c : cases) {
    auto t = Tree(tree2(c.task, c.name));
    ASSERT_TRUE(t);
    // Awake is called by hand so that the disabled flag can be checked before a tick has happened.
    // The switch must do its work here, or the branch could run once in the first tick.
    t->Awake();
    EXPECT_EQ(t->FindTask(2)->disabled(), !c.holds) << c.task << " " << c.name << ": before the first tick";
    // Repeated ticks show that neither the switch's answer nor the disabled flag changes when the
    // tree is run again.
    for (int tick = 0; tick < 3; ++tick) {
      t->Tick();
      EXPECT_EQ(TaskOf<hw::GameNameSwitch>(*t, 1)->status(), c.holds ? S::Success : S::Failure) << c.task;
      // A switch that holds ends the selector; one that does not leaves only the disabled branch.
      EXPECT_EQ(t->lastStatus(), c.holds ? S::Success : S::Failure) << c.task << " " << c.name;
      EXPECT_EQ(t->FindTask(2)->disabled(), !c.holds);
    }
  }
}

TEST_F(MatchConditionalsTest, TheQuestMembersFailWithoutAManagerOrAQuestTarget) {
  for (const char* task : {"IsHavePlayerQuestUnit", "IsPlayerNearerThanFromQuestPos", "IsPlayerNearestFromQuestPos"})
    EXPECT_EQ(Run(Node(task)), S::Failure) << task << ": no quest manager";
  // With both pointers null the conditionals get past the missing manager and meet the second
  // reason to fail, a missing target.
  FakeQuests quests;
  hw::QuestQuery::SetInstance(&quests);
  for (const char* task : {"IsHavePlayerQuestUnit", "IsPlayerNearerThanFromQuestPos", "IsPlayerNearestFromQuestPos"})
    EXPECT_EQ(Run(Node(task)), S::Failure) << task << ": no quest";
  hw::Role* target = Rival({0.f, 0.f, 30.f});
  ASSERT_TRUE(target);
  // Only the last target is set and the newest stays null, so IsHavePlayerQuestUnit depends on the
  // last one. The two distance conditionals are driven through the newest one in the next test.
  quests.last = target;
  EXPECT_EQ(Run(Node("IsHavePlayerQuestUnit")), S::Success);
}

TEST_F(MatchConditionalsTest, ThePlayerAgainstTheRoleAndItsMatesAtTheQuestTarget) {
  FakeQuests quests;
  hw::QuestQuery::SetInstance(&quests);
  hw::Role* target = Rival({0.f, 0.f, 30.f});
  ASSERT_TRUE(target);
  quests.newest = target;
  EXPECT_EQ(Run(Node("IsPlayerNearerThanFromQuestPos")), S::Failure) << "no player";
  // Spawned directly because Mate has no way to pass the final argument, which makes this role the
  // player. It shares TeamA with the fixture's role, so that role counts as its mate. From z 20 to
  // the target at z 30 is 10 m; the role at z 5 is 25 m away.
  auto* player = dynamic_cast<hw::Role*>(sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA,
                                                        {0.f, 0.f, 20.f}, true));
  ASSERT_TRUE(player);
  EXPECT_EQ(Run(Node("IsPlayerNearerThanFromQuestPos")), S::Success) << "10 m against the role's 25";
  EXPECT_EQ(Run(Node("IsPlayerNearestFromQuestPos")), S::Success);
  // Now the role is 5 m from the target against the player's 10 m, which turns both answers round.
  role->transform().SetPosition({0.f, 0.f, 25.f});
  EXPECT_EQ(Run(Node("IsPlayerNearerThanFromQuestPos")), S::Failure) << "the role stands nearer";
  EXPECT_EQ(Run(Node("IsPlayerNearestFromQuestPos")), S::Failure) << "a mate of the player stands nearer";
  // Ten metres beyond the target, against the player's ten on the near side: a tie, which the
  // strict comparison does not give to the player.
  role->transform().SetPosition({0.f, 0.f, 40.f});
  EXPECT_EQ(Run(Node("IsPlayerNearerThanFromQuestPos")), S::Failure) << "as far as the player: not nearer";
}

}  // namespace
}  // namespace frame_testing

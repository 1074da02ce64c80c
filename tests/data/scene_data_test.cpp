/*
 * Runs a SceneData component through simulated frames and checks how it switches the map's
 * objects, starts quests and shows the map's name. A test makes its objects, lets MakeRecord fill
 * and wake the record, then steps time by 0.1 s a frame and looks at which objects are active.
 * Blocks, distance groups and trigger objects are evaluated every 21 frames, so those tests stop
 * at 21, 42 and so on. The hooks, ground mask, quality level and preferences are global state,
 * which the fixture sets up and resets.
 */
#include "data/scene_data.h"

#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "data/scene_data_manager.h"
#include "data/static_info.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/physics/scene_builders.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_build.h"
#include "engine_fixture.h"
#include "foundation/game_manager.h"
#include "foundation/settings/game_settings.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/unit.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

using namespace hw;
using eng::GameObject;
using eng::Vector3;

constexpr int kGroundLayer = 8;

// A map in a small physics scene: the game manager keeps the clock, a player stands at the
// origin (focus 1 m up) and a ground wall can stand between it and the check points.
class SceneRecord : public testing_support::EngineTest {
 protected:
  SceneRecord() : prefs(eng::Prefs::InMemory()) {
    eng::Prefs::SetCurrent(prefs.get());
    savedGroundMask = StaticInfo::GroundLayerMask;
    // The mask has one bit per layer, so 1 << 8 leaves the wall's layer as the only ground. The
    // previous mask was saved for the destructor.
    StaticInfo::GroundLayerMask = 1 << kGroundLayer;
    GameSettings::QualityLevel = 0;
    LoadTestScene();
    gm = engine.CreateObject("Managers")->AddComponent<GameManager>();
    GameObject* p = engine.CreateObject("Player");
    player = p->AddComponent<Unit>();
    player->m_fFocusOffset = 1.f;
    // The record asks this hook for the player, so a test can take the player away through
    // playerSpawned without destroying the unit.
    SceneData::s_hooks.matchPlayer = [this] { return playerSpawned ? player : nullptr; };
  }
  ~SceneRecord() override {
    // The hooks capture this fixture or locals of a test, so they must not outlive it.
    SceneData::s_hooks = {};
    StaticInfo::GroundLayerMask = savedGroundMask;
    GameSettings::QualityLevel = 0;
    // The preferences belong to this fixture and are destroyed after this body, so the global
    // pointer to them has to be cleared first.
    eng::Prefs::SetCurrent(nullptr);
  }

  GameObject* Object(const char* name, const Vector3& at = Vector3(0.f)) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(at);
    return o;
  }
  // The record as the map's content makes it: filled before it is created.
  SceneData* MakeRecord(const std::function<void(SceneData&)>& fill = {}) {
    GameObject* o = engine.CreateObject("Map");
    // While the object is inactive the record does not wake, so fill can still write its lists.
    // Activating the object then lets the record act on them, and the tests see hidden objects as
    // soon as MakeRecord returns.
    o->SetActive(false);
    SceneData* s = o->AddComponent<SceneData>();
    if (fill) fill(*s);
    o->SetActive(true);
    return s;
  }
  // A ground wall across x = 5, from z = -50 to 50, 20 m high.
  void BuildWall() { eng::CreateBox("Wall", {5.f, 0.f, 0.f}, {1.f, 20.f, 100.f}, eng::kIdentity, kGroundLayer); }
  // Takes an absolute frame count, not a number of steps: after StepToFrame(20), StepToFrame(21)
  // runs one frame, and a frame already reached runs none.
  void StepToFrame(int frame) {
    while (engine.time().frameCount < frame) engine.Step();
  }
  // The block switches the objects according to whether its points are seen. Retain is how many
  // seconds it stays on after it was last seen; with 0 it goes off at the first evaluation that
  // does not see it.
  static PhysicsBlock Block(std::vector<GameObject*> objects, std::vector<GameObject*> points, float retain) {
    PhysicsBlock b;
    for (GameObject* o : objects) b.m_pDisableObjectArray.emplace_back(o);
    for (GameObject* p : points) b.m_pCheckPointArray.emplace_back(p);
    b.m_fRetainEnableTime = retain;
    return b;
  }

  std::unique_ptr<eng::Prefs> prefs;
  int savedGroundMask = 0;
  GameManager* gm = nullptr;
  Unit* player = nullptr;
  bool playerSpawned = true;
};

TEST_F(SceneRecord, TheLevelSelectionThinsTheMapsObjectsAndSetsItsMatch) {
  std::vector<GameObject*> tanks, flags;
  for (int i = 0; i < 4; ++i) tanks.push_back(Object("Tank"));
  for (int i = 0; i < 3; ++i) flags.push_back(Object("Flag"));
  flags[1]->SetActive(false);  // placed off
  // With 2 of 4 tanks wanted, the first two in array order stay on and the rest are switched off.
  gm->m_iLevelSelectTankCount = 2;
  gm->m_eMatchConditionFinish = EMatchConditionFinish::Flag;
  SceneData* s = MakeRecord([&](SceneData& d) {
    for (GameObject* t : tanks) d.m_pTankArray.emplace_back(t);
    for (GameObject* f : flags) d.m_pFlagArray.emplace_back(f);
  });
  EXPECT_TRUE(tanks[0]->activeSelf());
  EXPECT_TRUE(tanks[1]->activeSelf());
  EXPECT_FALSE(tanks[2]->activeSelf());
  EXPECT_FALSE(tanks[3]->activeSelf());
  EXPECT_TRUE(flags[0]->activeSelf());  // count -1: as placed
  EXPECT_FALSE(flags[1]->activeSelf());
  EXPECT_EQ(s->m_eMatchConditionFinish, EMatchConditionFinish::Flag);
  EXPECT_EQ(s->m_fRoundEndTime, 32000.f);  // the game manager's -1 keeps the map's time
}

TEST_F(SceneRecord, TheGameManagersRoundTimeReplacesTheMapsAndNoneKeepsItsMatchKind) {
  gm->m_iRoundEndTime = 240;
  // The game manager's match kind is left at its default here, and that must not overwrite the
  // Survival set by the map.
  SceneData* s = MakeRecord([](SceneData& d) { d.m_eMatchConditionFinish = EMatchConditionFinish::Survival; });
  EXPECT_EQ(s->m_fRoundEndTime, 240.f);
  EXPECT_EQ(s->m_eMatchConditionFinish, EMatchConditionFinish::Survival);
}

TEST_F(SceneRecord, ATimedObjectShowsOnceItsTimeHasPassed) {
  GameObject* gate = Object("Gate");
  // The delay lies between frame 4 at 0.4 s and frame 5 at 0.5 s, so rounding of the clock cannot
  // decide the result.
  MakeRecord([&](SceneData& d) { d.m_pTimeActiveList.push_back({gate, 0.45f, Clock()}); });
  EXPECT_FALSE(gate->activeSelf());
  StepToFrame(4);  // 0.4 s
  EXPECT_FALSE(gate->activeSelf());
  engine.Step();
  EXPECT_TRUE(gate->activeSelf());
  gate->SetActive(false);
  engine.StepFrames(10);
  EXPECT_FALSE(gate->activeSelf());  // fired once
}

TEST_F(SceneRecord, RandomDelaysUseTheShorterOfTheObjectAndTimeLists) {
  std::vector<GameObject*> crates = {Object("Crate0"), Object("Crate1"), Object("Crate2")};
  testing_support::LogCapture log;
  SceneData* s = MakeRecord([&](SceneData& d) {
    for (GameObject* c : crates) d.m_pRandomActiveList.emplace_back(c);
    d.m_pRandomActiveTimeList = {0.25f, 0.55f};
  });
  EXPECT_TRUE(log.Contains("3 random objects but 2 delays"));
  EXPECT_FALSE(crates[0]->activeSelf());
  EXPECT_FALSE(crates[1]->activeSelf());
  EXPECT_TRUE(crates[2]->activeSelf());  // no delay of its own: left as placed
  StepToFrame(3);
  // Which crate gets which delay is not fixed, so the shown crates are counted. At 0.3 s only the
  // delay of 0.25 s has run out, at 0.6 s the one of 0.55 s as well.
  EXPECT_EQ(int(crates[0]->activeSelf()) + int(crates[1]->activeSelf()), 1);
  StepToFrame(6);
  EXPECT_TRUE(crates[0]->activeSelf() && crates[1]->activeSelf());
  EXPECT_TRUE(s->m_pRandomActiveList.empty());
  EXPECT_TRUE(s->m_pRandomActiveClockList.empty());

  GameObject* lone = Object("Lone");
  // The first map goes away at once, so that only the new record acts on the scene.
  engine.DestroyImmediate(&s->gameObject());
  MakeRecord([&](SceneData& d) {
    d.m_pRandomActiveList.emplace_back(lone);
    d.m_pRandomActiveTimeList = {0.05f, 0.1f, 0.2f};
  });
  // The second record is made at frame 6, so even the longest delay of 0.2 s is over well before
  // frame 10.
  StepToFrame(10);
  EXPECT_TRUE(lone->activeSelf());
}

TEST_F(SceneRecord, TheSavedQuestsAndTheMapsQuestStartOnceWhenThePlayerExists) {
  playerSpawned = false;
  // The hooks write into one list, so it also records the order: saved quests first, marked as
  // resumed, then the map's own quest.
  std::vector<std::pair<EQuestType, bool>> added;
  SceneData::s_hooks.runningQuests = [] { return std::vector<EQuestType>{EQuestType::RunToGatherB, EQuestType::Win}; };
  SceneData::s_hooks.addQuest = [&](EQuestType t, bool resumed) { added.emplace_back(t, resumed); };
  SceneData::s_hooks.addNewQuest = [&](EQuestType t) { added.emplace_back(t, false); };
  MakeRecord([](SceneData& d) { d.m_sQuestType = "HoldPositionA"; });
  engine.StepFrames(3);
  EXPECT_TRUE(added.empty());
  playerSpawned = true;
  // More frames than the start needs, so a quest added again on a later frame would show up as an
  // extra entry.
  engine.StepFrames(3);
  const std::vector<std::pair<EQuestType, bool>> want = {
      {EQuestType::RunToGatherB, true}, {EQuestType::Win, true}, {EQuestType::HoldPositionA, false}};
  EXPECT_EQ(added, want);
}

TEST_F(SceneRecord, AnAuthoredQuestNameThatIsNoQuestIsSkippedWithALogLine) {
  std::vector<EQuestType> added;
  SceneData::s_hooks.addNewQuest = [&](EQuestType t) { added.push_back(t); };
  testing_support::LogCapture log;
  // The quest is authored as text, so a wrong name only shows at run time, and it must not reach
  // the hook as some other quest.
  MakeRecord([](SceneData& d) { d.m_sQuestType = "RunToTheMoon"; });
  engine.Step();
  EXPECT_TRUE(added.empty());
  EXPECT_TRUE(log.Contains("RunToTheMoon"));
}

TEST_F(SceneRecord, AnUnseenBlockGoesOffAtTheFirstEvaluationAndComesBackWhenSeen) {
  BuildWall();
  GameObject* house = Object("House");
  GameObject* behind = Object("Point", {10.f, 1.f, 0.f});  // the wall between it and the player
  SceneData* s = MakeRecord([&](SceneData& d) { d.m_pPhysicsBlockList.push_back(Block({house}, {behind}, 0.f)); });
  // Frame 20 is the last one before the first evaluation, so even an unseen block is still on as
  // placed.
  StepToFrame(20);
  EXPECT_TRUE(house->activeSelf());
  EXPECT_TRUE(s->m_pPhysicsBlockList[0].m_bActive);
  StepToFrame(21);
  EXPECT_FALSE(house->activeSelf());
  EXPECT_FALSE(s->m_pPhysicsBlockList[0].m_bActive);

  player->transform().SetPosition({10.f, 0.f, 3.f});  // beside the point now
  StepToFrame(42);
  EXPECT_TRUE(house->activeSelf());
  EXPECT_TRUE(s->m_pPhysicsBlockList[0].m_bActive);
}

TEST_F(SceneRecord, ABlockSeenAgainBeforeItsClocksRunOutStaysOnAndRestartsThem) {
  BuildWall();
  GameObject* house = Object("House");
  GameObject* point = Object("Point", {0.f, 1.f, 8.f});  // in plain sight
  SceneData* s = MakeRecord([&](SceneData& d) { d.m_pLightBlockList.push_back(Block({house}, {point}, 3.f)); });
  StepToFrame(21);  // seen at 2.1 s: clocks run to 5.1 s
  EXPECT_TRUE(house->activeSelf());
  player->transform().SetPosition({10.f, 0.f, 8.f});  // the wall between now
  StepToFrame(42);  // 4.2 s: not seen, clock not up
  EXPECT_TRUE(house->activeSelf());
  player->transform().SetPosition({0.f, 0.f, 0.f});
  StepToFrame(63);  // 6.3 s: seen again, restarted to 9.3 s
  EXPECT_TRUE(house->activeSelf());
  // The first end time of 5.1 s passed between the evaluations at 4.2 s and 6.3 s, but nothing
  // acted on it in between. Being seen at 6.3 s keeps the block on and sets the end to 6.3 + 3 =
  // 9.3 s.
  EXPECT_NEAR(s->m_pLightBlockList[0].m_pClockArray[0].endTime(), 9.3f, 1e-4f);
  player->transform().SetPosition({10.f, 0.f, 8.f});
  StepToFrame(84);  // 8.4 s: still held
  EXPECT_TRUE(house->activeSelf());
  StepToFrame(105);  // 10.5 s: up
  EXPECT_FALSE(house->activeSelf());
}

TEST_F(SceneRecord, BlocksAreEvaluatedOnlyFromTheirQualityLevelUp) {
  BuildWall();
  GameObject* house = Object("House");
  GameObject* behind = Object("Point", {10.f, 1.f, 0.f});
  MakeRecord([&](SceneData& d) {
    d.m_iPhysicsBlockQualityLevel = 2;
    d.m_pPhysicsBlockList.push_back(Block({house}, {behind}, 0.f));
  });
  // Level 1 is below the required 2, so the evaluation at frame 21 leaves the block alone although
  // its point is hidden. The level is read anew later: raised to 2, it lets frame 42 switch the
  // house off.
  GameSettings::QualityLevel = 1;
  StepToFrame(21);
  EXPECT_TRUE(house->activeSelf());
  GameSettings::QualityLevel = 2;
  StepToFrame(42);
  EXPECT_FALSE(house->activeSelf());
}

TEST_F(SceneRecord, DistanceGroupsShowWhileThePlayerIsNearOneOfTheirPoints) {
  GameObject* camp = Object("Camp");
  GameObject* point = Object("Point", {30.f, 0.f, 0.f});
  SceneData* s = MakeRecord([&](SceneData& d) {
    DistanceActive g;
    // Block returns only the base part. Assigning it through a base reference fills that part and
    // leaves the group's own distance to be set on the next line.
    static_cast<PhysicsBlock&>(g) = Block({camp}, {point}, 0.f);
    g.m_fOutSqrDistance = 400.f;  // 20 m
    d.m_pDistanceActiveList.push_back(g);
  });
  StepToFrame(21);
  EXPECT_FALSE(camp->activeSelf());
  player->transform().SetPosition({10.f, 0.f, 0.f});  // 20 m from the point, focus 1 m up: just out
  StepToFrame(42);
  EXPECT_FALSE(camp->activeSelf());
  // The limit is compared with squared distances from the focus. At x = 10 that is 20 * 20 + 1 =
  // 401, just over 400; at x = 12 it is 18 * 18 + 1 = 325, inside.
  player->transform().SetPosition({12.f, 0.f, 0.f});
  StepToFrame(63);
  EXPECT_TRUE(camp->activeSelf());
  EXPECT_TRUE(s->m_pDistanceActiveList[0].m_bActive);
}

TEST_F(SceneRecord, AHiddenTriggerObjectWakesWithinSevenMetresOrWhenSeenWithinEighty) {
  BuildWall();
  struct Case {
    const char* name;
    Vector3 at;
    bool shown;
  };
  // The player's focus is at (0, 1, 0); the wall stands at x = 5.
  const Case cases[] = {
      {"8 m behind the wall", {8.f, 1.f, 0.f}, false},
      {"6.9 m behind the wall", {6.9f, 1.f, 0.f}, true},
      {"70 m in plain sight", {-70.f, 1.f, 0.f}, true},
      {"81 m in plain sight", {-81.f, 1.f, 0.f}, false},
  };
  SceneData* s = MakeRecord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* chest = Object("Chest", c.at);
    // The chests lie at focus height on the x axis, so x is their distance. 8 is over 7 and hidden
    // by the wall, 6.9 is near enough without being seen, -70 is seen within 80 and -81 is seen
    // but too far.
    s->AddToTriggerPhysicsBlockList({chest});
    EXPECT_FALSE(chest->activeSelf());
    // Goes to the next multiple of 21 after the current frame, from 0 to 21 and from 21 to 42, so
    // each chest gets exactly one evaluation.
    StepToFrame((engine.time().frameCount / 21 + 1) * 21);
    EXPECT_EQ(chest->activeSelf(), c.shown);
    chest->SetActive(true);  // so that the next hand-over's wake-up changes nothing here
  }
}

TEST_F(SceneRecord, TwoTriggerObjectsInReachShowLastAddedFirstAndTheOtherTwentyOneFramesLater) {
  GameObject* first = Object("First", {3.f, 1.f, 0.f});
  GameObject* second = Object("Second", {-3.f, 1.f, 0.f});
  SceneData* s = MakeRecord();
  s->AddToTriggerPhysicsBlockList({first, second});
  // Both objects are 3 m from the player, so distance does not decide the order. The evaluation
  // takes the last one in the list and shows no more than that.
  StepToFrame(21);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_FALSE(first->activeSelf());
  StepToFrame(41);
  EXPECT_FALSE(first->activeSelf());
  StepToFrame(42);
  EXPECT_TRUE(first->activeSelf());
  // An object leaves the list once it is shown, so nothing is left to evaluate.
  EXPECT_TRUE(s->m_pTriggerPhysicsBlockList.empty());
}

TEST_F(SceneRecord, ANewHandOverFirstShowsTheObjectsTheLastOneStillHid) {
  GameObject* far = Object("Far", {500.f, 1.f, 0.f});
  GameObject* next = Object("Next", {600.f, 1.f, 0.f});
  SceneData* s = MakeRecord();
  s->AddToTriggerPhysicsBlockList({far});
  StepToFrame(21);
  ASSERT_FALSE(far->activeSelf());
  // The new list replaces the old one. If far were not shown now, nothing would be left that could
  // wake it.
  s->AddToTriggerPhysicsBlockList({next});
  EXPECT_TRUE(far->activeSelf());
  EXPECT_FALSE(next->activeSelf());
  ASSERT_EQ(s->m_pTriggerPhysicsBlockList.size(), 1u);
  // The positions are kept in a second list with the same indexes, so both have to be replaced
  // together.
  EXPECT_EQ(s->m_pTriggerPhysicsBlockPosList[0], Vector3(600.f, 1.f, 0.f));
}

TEST_F(SceneRecord, NothingIsEvaluatedWithoutAPlayer) {
  playerSpawned = false;
  GameObject* house = Object("House");
  GameObject* point = Object("Point", {0.f, 1.f, 500.f});
  MakeRecord([&](SceneData& d) {
    DistanceActive g;
    static_cast<PhysicsBlock&>(g) = Block({house}, {point}, 0.f);
    d.m_pDistanceActiveList.push_back(g);
  });
  // Two evaluation frames, 21 and 42, pass while the hook returns null. The group stays as placed
  // instead of being treated as out of range.
  StepToFrame(42);
  EXPECT_TRUE(house->activeSelf());
}

TEST_F(SceneRecord, TheMapsDisplayNameShowsForThreeSecondsOneSecondAfterItIsAsked) {
  testing_support::TempDir dir;
  eng::Resources resources(dir.path());  // no panel files: the pop message is made in code
  hw::TextTable::SetCurrentLanguage(static_cast<int>(hw::Language::English));
  eng::ui::CreateCanvas(engine, "UIRoot");
  GameObject* managers = engine.CreateObject("Tables");
  managers->AddComponent<SceneDataManager>()->Init();
  UIManager* ui = managers->AddComponent<UIManager>();
  // English is needed only while Init builds the names. They are stored as text, so the message
  // below still reads "Battle Road" after this change.
  hw::TextTable::SetCurrentLanguage(0);
  gm->m_sSceneName = "Road_16";
  SceneData* s = MakeRecord();
  s->StartRoutine(s->ShowSceneName());
  StepToFrame(9);
  EXPECT_FALSE(ui->m_bPopMessageShowing);
  StepToFrame(10);  // 1 s
  ASSERT_TRUE(ui->m_bPopMessageShowing);
  EXPECT_EQ(ui->m_pPopMessageText->text(), "Battle Road");
  EXPECT_NEAR(ui->m_fPopMessageTime, 3.f - 0.1f, 1e-4f);  // its first frame counted

  gm->m_sSceneName = "NoSuchMap_99";  // from an old save: no row, nothing shown
  ui->m_pPopMessageQueue.clear();
  s->StartRoutine(s->ShowSceneName());
  // The second routine starts at frame 10 and waits 1 s, so a message would come at about frame
  // 20. The first one is still showing until about 4 s, so a new one would wait in the queue,
  // which is why the queue is checked.
  StepToFrame(25);
  EXPECT_TRUE(ui->m_pPopMessageQueue.empty());
}

}  // namespace


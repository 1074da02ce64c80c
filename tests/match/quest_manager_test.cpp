// The quest manager: the log's limit and what it ignores, start conditions for new and restored
// quests, the sort, timed actions, completion and failure, callbacks that change the log while
// it is ticked, the quest mark and the button-press records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character.h"
#include "data/scene_data.h"
#include "data/static_info.h"
#include "engine/camera/camera.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/nav/nav_types.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "language_scope.h"
#include "ai/world_query.h"
#include "match/match.h"
#include "quest_fixture.h"
#include "ui/smart_button.h"

namespace {

using hw::EQuestState;
using hw::EQuestType;
using hw::Quest;

// Tests compare the recorded messages with this text word for word, so it has to match the
// manager's English wording exactly.
constexpr const char* kLogFull = "Failed to accept task, Task log is full";

// Every test starts with an English interface and a living player at z = 10. The base fixture
// supplies the manager, the save, the HUD and the helpers that read the log and the messages.
class QuestManagerTest : public quest_testing::QuestTest {
 protected:
  QuestManagerTest() {
    // The mark tests measure from this place: their wall case lies straight ahead at z = 30 and
    // their open case at (12, 0, 26), so moving the player changes their distances.
    player = sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, 10.f}, true);
  }
  // Ordinary quests on types 1 to n, added in order.
  void AddOrdinary(int n) {
    for (int t = 1; t <= n; ++t) {
      // The quest is built before it is added because AddQuest ignores a type that has no quest in
      // the table.
      Make(Type(t), "Q" + std::to_string(t));
      quests->AddQuest(Type(t));
    }
  }

  // Members are built before the constructor's body runs, so the language is set by the time the
  // player is spawned.
  testing_support::LanguageScope english;
  hw::Character* player = nullptr;
};

TEST_F(QuestManagerTest, TheLogTakesOneOrdinaryQuestPastItsLimitAndAlwaysTakesMainHiddenAndForcedOnes) {
  // All the counts below assume a limit of 4; with another limit the test stops here instead of
  // failing in many places.
  ASSERT_EQ(hw::StaticInfo::MaxQuestCount, 4);
  AddOrdinary(5);  // the fifth fits: the refusal needs more than four listed
  EXPECT_EQ(quests->m_pPlayerQuestList.size(), 5u);
  EXPECT_TRUE(Pops().empty());

  Quest& sixth = Make(Type(6), "Q6");
  // Five are listed now and 5 is more than 4, so this add is refused with one message.
  quests->AddQuest(Type(6));
  EXPECT_EQ(quests->m_pPlayerQuestList.size(), 5u);
  EXPECT_EQ(Pops(), std::vector<std::string>{kLogFull});
  // A refused quest is left as it was built: its state stays None and it does not enter the save's
  // running list, so a later load cannot bring it in.
  EXPECT_EQ(sixth.m_eState, EQuestState::None);
  EXPECT_EQ(persist->m_pRunningQuestPersistList.size(), 5u);

  Make(Type(7), "Main").m_bMain = true;
  Make(Type(8), "Hidden").m_bHidden = true;
  Make(Type(9), "Forced");
  quests->AddQuest(Type(7));
  quests->AddQuest(Type(8));
  // Type 9 is neither main nor hidden, so only the second argument gets it past the full log. Five
  // listed plus these three make eight.
  quests->AddQuest(Type(9), true);
  EXPECT_EQ(quests->m_pPlayerQuestList.size(), 8u);
  // Reading the messages does not empty them, so the one entry here is still the refusal of the
  // sixth quest.
  EXPECT_EQ(Pops().size(), 1u) << "nothing more refused";
}

TEST_F(QuestManagerTest, ListedCompletedAndUnknownTypesAreIgnoredWithoutAMessage) {
  AddOrdinary(1);
  // A copy of the log from before the four ignored adds; equality afterwards shows that neither
  // its entries nor their order changed.
  const std::vector<std::string> before = Log();
  quests->AddQuest(Type(1));                       // listed
  Make(Type(2), "Done");
  // The type goes straight onto the saved completed list while its quest has never run, so that
  // list alone is enough to refuse the add.
  persist->m_pCompleteQuestPersistList.push_back(Type(2));
  quests->AddQuest(Type(2));                       // completed
  quests->AddQuest(Type(3));                       // no quest built
  quests->AddQuest(Type(999));                     // no quest type at all
  EXPECT_EQ(Log(), before);
  EXPECT_TRUE(Pops().empty());
  // One entry also shows that adding a listed quest again does not write its type into the running
  // list twice.
  EXPECT_EQ(persist->m_pRunningQuestPersistList, std::vector<EQuestType>{Type(1)});
  // Asking about a type without a quest has to answer false, even though there is no quest to
  // compare.
  EXPECT_FALSE(quests->IsCurrentQuest(Type(3)));
}

TEST_F(QuestManagerTest, TheSceneRecordRestoresTheSavedQuestsPastTheLimitThenAddsItsOwnUnderIt) {
  for (int t = 1; t <= 6; ++t) {
    Make(Type(t), "Saved" + std::to_string(t));
    // The types are in the running list but not yet in the log, the state in which a loaded save
    // leaves them.
    persist->m_pRunningQuestPersistList.push_back(Type(t));
  }
  Make(EQuestType::Win, "Own");
  hw::SceneData* scene = engine().CreateObject("Map")->AddComponent<hw::SceneData>();
  scene->m_sQuestType = "Win";
  // One step lets the scene record do its work: the six saved quests go in first, then "Win" finds
  // six listed, more than 4, and is refused.
  sandbox->Step();
  EXPECT_EQ(Log(), (std::vector<std::string>{"Saved1", "Saved2", "Saved3", "Saved4", "Saved5", "Saved6"}));
  EXPECT_EQ(Pops(), std::vector<std::string>{kLogFull}) << "only the map's own quest meets the limit";
}

TEST_F(QuestManagerTest, AFailingStartKeepsANewQuestOutAndARestoredOneWaitingBehindTheOthers) {
  bool open = false;
  Quest& fresh = Make(Type(1), "Fresh");
  // A condition keeps a fixed copy of its argument, so it is given a pointer: it then reads the
  // current value of the flag, which stays false throughout this test.
  fresh.AddCondition<bool*>([](bool* o) { return *o; }, &open);
  quests->AddQuest(Type(1));
  EXPECT_TRUE(quests->m_pPlayerQuestList.empty());
  // A new quest that may not start leaves no trace in the save either, so it is not taken for a
  // restored one later.
  EXPECT_TRUE(persist->m_pRunningQuestPersistList.empty());

  Quest& restored = Make(Type(2), "Restored");
  restored.AddCondition<bool*>([](bool* o) { return *o; }, &open);
  int checks = 0;
  restored.AddStateCheck([&checks] {
    ++checks;
    return EQuestState::Running;
  });
  // Being in the running list before the add marks the quest as restored. The same failing
  // condition that kept the fresh quest out now lets it into the log, but leaves its state None.
  persist->m_pRunningQuestPersistList.push_back(Type(2));
  quests->AddQuest(Type(2), true);
  EXPECT_EQ(Log(), std::vector<std::string>{"Restored"});
  EXPECT_EQ(restored.m_eState, EQuestState::None);
  EXPECT_EQ(restored.TrackText(), "") << "a waiting quest gets no text";

  Make(Type(3), "Later");
  quests->AddQuest(Type(3));
  // The later quest was added second yet stands first, because a waiting quest sinks below those
  // that have started.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Later", "Restored"}));
  sandbox->Step();
  sandbox->Step();
  EXPECT_EQ(checks, 2) << "the waiting quest is still checked every tick";
}

TEST_F(QuestManagerTest, TheLogSortsByOrderKeepingTiesAndSinkingWaitingAndHiddenQuests) {
  struct Entry {
    const char* name;
    int order;
    bool hidden;
  };
  // The data separates the sort's rules: the hidden quest has the highest order, 9, and must still
  // end last, while the two entries of order 1 must keep the order in which they were added.
  const Entry entries[] = {{"low", 1, false}, {"hiddenHigh", 9, true}, {"high", 5, false},
                           {"lowToo", 1, false}, {"mid", 3, false}};
  int t = 1;
  for (const Entry& e : entries) {
    Quest& q = Make(Type(t), e.name);
    q.m_iOrder = e.order;
    q.m_bHidden = e.hidden;
    // The counter moves on only here, after Make has used it, so that the quest built and the
    // quest added have the same type.
    quests->AddQuest(Type(t++));
  }
  EXPECT_EQ(Log(), (std::vector<std::string>{"high", "mid", "low", "lowToo", "hiddenHigh"}));
  EXPECT_EQ(quests->GetCurrentQuest()->m_sName, "high");
  // The last quest is the one added most recently, "mid", and not the log's last entry, which is
  // "hiddenHigh".
  EXPECT_EQ(quests->m_pLastQuest->m_sName, "mid");
}

TEST_F(QuestManagerTest, TheAIReadsTheTargetsOfTheQuestAddedLastAndOfTheLogsLastEntry) {
  hw::Unit* a = engine().CreateObject("A")->AddComponent<hw::Unit>();
  hw::Unit* b = engine().CreateObject("B")->AddComponent<hw::Unit>();
  Quest& high = Make(Type(1), "high");
  high.m_iOrder = 5;
  high.m_pTargetUnit = a;
  // Each quest has its own target, so the two queries below can be told apart by the unit they
  // return.
  Make(Type(2), "low").m_pTargetUnit = b;
  quests->AddQuest(Type(2));
  quests->AddQuest(Type(1));  // sorted first, added last
  // The manager itself answers the AI's quest queries, so the instance must be this very object.
  ASSERT_EQ(hw::QuestQuery::Instance(), quests);
  EXPECT_EQ(hw::QuestQuery::Instance()->LastQuestTarget(), a);
  // The log reads high, low. Its last entry is "low" with target b, although "high" was added
  // after it and gives a to the other query.
  EXPECT_EQ(hw::QuestQuery::Instance()->NewestPlayerQuestTarget(), b);
  ASSERT_NE(hw::WorldQuery::Instance(), nullptr);
  EXPECT_EQ(hw::WorldQuery::Instance()->LastQuestTarget(), a);
}

TEST_F(QuestManagerTest, TimedActionsRunAtTheAddOrWhenTheirClockRunsOut) {
  Quest& q = Make(Type(1), "Timed");
  int atAdd = 0, clocked = 0;
  // Without a clock the action runs inside AddQuest, once, and no tick runs it again.
  q.AddTimedAction([&atAdd] { ++atAdd; }, nullptr);
  q.AddTimedAction([&clocked] { ++clocked; }, std::make_unique<hw::Clock>(0.5f));
  quests->AddQuest(Type(1));
  EXPECT_EQ(atAdd, 1);
  EXPECT_EQ(clocked, 0);
  sandbox->StepSeconds(0.3f);
  EXPECT_EQ(clocked, 0);
  // 0.3 s and 0.4 s make 0.7 s, which passes the clock's 0.5 s, so the action runs in this
  // stretch.
  sandbox->StepSeconds(0.4f);
  EXPECT_EQ(clocked, 1);
  // Another full second would be enough for two more runs of 0.5 s if the clock started again by
  // itself.
  sandbox->StepSeconds(1.f);
  EXPECT_EQ(clocked, 1) << "once per run of its clock";
  EXPECT_EQ(atAdd, 1) << "ticks never run the unclocked action";
}

TEST_F(QuestManagerTest, CompletionMovesTheQuestToTheCompletedListAndSavesOnce) {
  Quest& first = Make(Type(1), "First");
  // The higher order puts this quest ahead of "Second", so the HUD shows it first and has to
  // change when it completes.
  first.m_iOrder = 2;
  first.m_bPersistCount = true;
  Make(Type(2), "Second");
  quests->AddQuest(Type(1));
  quests->AddQuest(Type(2));
  // The counts are set after the add, because each add lets the start value in anew.
  first.InitCount(5.f);
  // A saved count is put in by hand so that its removal on completion can be seen.
  persist->m_pQuestPersistDict.Add(Type(1), hw::QuestPersist{5, 5.f});
  first.m_pTargetUnit = player;
  int callbacks = 0;
  first.AddCallback([&callbacks] { ++callbacks; });
  bool done = false;
  first.AddStateCheck([&done] { return done ? EQuestState::Complete : EQuestState::Running; });
  sandbox->Step();
  EXPECT_EQ(HudText(), "First");

  // With the key deleted, any text found under it afterwards must have been written by the
  // completing tick.
  eng::Prefs::Current().DeleteKey(hw::PersistManager::kSaveKey);
  done = true;
  sandbox->Step();
  EXPECT_EQ(Log(), std::vector<std::string>{"Second"});
  EXPECT_EQ(HudText(), "Second");
  EXPECT_FALSE(hud->activeQuestMark());
  // Completion also lets go of the target unit, so the mark has nothing left to follow.
  EXPECT_FALSE(first.m_pTargetUnit.Get());
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(persist->m_pRunningQuestPersistList, std::vector<EQuestType>{Type(2)});
  EXPECT_EQ(persist->m_pCompleteQuestPersistList, std::vector<EQuestType>{Type(1)});
  EXPECT_FALSE(persist->m_pQuestPersistDict.Contains(Type(1)));
  const std::string saved = eng::Prefs::Current().GetString(hw::PersistManager::kSaveKey, "");
  // Types are saved as numbers, so the completed list holding only type 1 appears as [1].
  EXPECT_NE(saved.find("\"m_pCompleteQuestPersistList\":[1]"), std::string::npos) << saved;

  // Deleting the key again shows whether the next tick writes: if it stays absent, nothing was
  // saved.
  eng::Prefs::Current().DeleteKey(hw::PersistManager::kSaveKey);
  sandbox->Step();
  EXPECT_FALSE(eng::Prefs::Current().HasKey(hw::PersistManager::kSaveKey)) << "a completed quest saves once";
  quests->AddQuest(Type(1));
  EXPECT_EQ(Log(), std::vector<std::string>{"Second"}) << "a completed quest never comes back";
}

TEST_F(QuestManagerTest, SavingCopiesTheCountsOfListedQuestsThatKeepThemOnceSet) {
  Quest& kept = Make(Type(1), "kept");
  kept.m_bPersistCount = true;
  // This quest keeps its counts but never sets them, and the third sets them but does not keep
  // them. Neither gets a record, so both conditions are needed.
  Quest& unset = Make(Type(2), "unset");
  unset.m_bPersistCount = true;
  Quest& notKept = Make(Type(3), "notKept");
  for (int t = 1; t <= 3; ++t) quests->AddQuest(Type(t));
  kept.InitCount(2.5f);
  // InitCount(2.5) makes the whole count 2. Changing it to 8 shows that the save takes the current
  // values and does not derive one from the other.
  kept.m_iCount = 8;
  notKept.InitCount(4.f);
  persist->SaveAll(false);
  const hw::QuestPersist* record = persist->m_pQuestPersistDict.Find(Type(1));
  // The record is read through this pointer next, so a missing one must end the test here.
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->m_iCount, 8);
  EXPECT_FLOAT_EQ(record->m_fCount, 2.5f);
  EXPECT_FALSE(persist->m_pQuestPersistDict.Contains(Type(2)));
  EXPECT_FALSE(persist->m_pQuestPersistDict.Contains(Type(3)));
}

TEST_F(QuestManagerTest, AFailedQuestStaysListedRunsItsFailureCallbacksOnceAndIsNotTickedAgain) {
  Quest& q = Make(Type(1), "Doomed");
  int checks = 0, failures = 0, completions = 0;
  // The first check keeps it running; a later check forces the failure.
  q.AddStateCheck([] { return EQuestState::Running; });
  q.AddStateCheck([&checks] {
    ++checks;
    // The first tick asks for WaitingReport, which a check after the first may not set, so the
    // quest stays Running. The second tick returns Failure, which any later check may force.
    return checks >= 2 ? EQuestState::Failure : EQuestState::WaitingReport;
  });
  q.AddFailureCallback([&failures] { ++failures; });
  q.AddCallback([&completions] { ++completions; });
  quests->AddQuest(Type(1));
  sandbox->Step();
  EXPECT_EQ(q.m_eState, EQuestState::Running) << "a later check cannot set WaitingReport";
  sandbox->Step();
  sandbox->Step();
  // Two ticks follow the failing one. The check count stays at 2 and the failure count at 1, so a
  // failed quest is listed but left alone.
  sandbox->Step();
  EXPECT_EQ(q.m_eState, EQuestState::Failure);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Log(), std::vector<std::string>{"Doomed"});
  // The failed quest is still in the log, so adding it again is ignored like any listed type.
  quests->AddQuest(Type(1));
  EXPECT_EQ(Log().size(), 1u);
}

TEST_F(QuestManagerTest, CallbacksThatAddOrRemoveQuestsDuringTheTickNeitherSkipNorRepeatAnEntry) {
  // Walked from the last entry to the first: "last" completes and adds "joiner" (sorted first);
  // "middle" removes "first" from the log before its turn.
  std::vector<std::string> ticked;
  Quest& first = Make(Type(1), "first");
  Quest& middle = Make(Type(2), "middle");
  Quest& last = Make(Type(3), "last");
  Quest& joiner = Make(Type(4), "joiner");
  // With order 10 the joiner goes to the front, which shifts every entry still to be visited up by
  // one. A walk that trusted its old index would visit the wrong quest.
  joiner.m_iOrder = 10;
  for (Quest* q : {&first, &middle, &last, &joiner})
    q->AddStateCheck([q, &ticked] {
      ticked.push_back(q->m_sName);
      return EQuestState::Running;
    });
  last.AddCallback([this] { quests->AddQuest(Type(4)); });
  // The quest completes on its tick although its own check answers Running.
  last.m_bForceComplete = true;
  // A clock of zero seconds has run out by the first tick, so the removal happens during that
  // walk.
  middle.AddTimedAction([this] { quests->RemoveQuest(Type(1), Type(1)); }, std::make_unique<hw::Clock>(0.f));
  quests->AddQuest(Type(1));
  quests->AddQuest(Type(2));
  quests->AddQuest(Type(3));
  // Whatever the adds recorded is dropped, so the list holds exactly one walk.
  ticked.clear();
  // Ticked directly, so just one walk takes place. From first, middle, last the log becomes
  // joiner, first, middle when "last" completes. Then "middle" removes "first", which leaves
  // joiner, middle. The joiner waits for the next walk.
  quests->TickQuest();
  EXPECT_EQ(ticked, (std::vector<std::string>{"last", "middle"}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"joiner", "middle"}));
  ticked.clear();
  quests->TickQuest();
  EXPECT_EQ(ticked, (std::vector<std::string>{"middle", "joiner"}));
}

TEST(QuestMarkAnchor, BehindTheCameraTheMarkPinsToTheCornerTheSignsChoose) {
  struct Case {
    eng::Vector3 viewport;
    eng::Vector2 anchor;
  };
  // The margins run from 0.03 to 0.97 across and from 0.07 to 0.96 up. Behind the camera the
  // projection is mirrored, so a negative x goes to the right edge, 0.97, and a negative y to the
  // top, 0.96; positive values go to 0.03 and 0.07. In front the point is only clamped, so 1.3
  // becomes 0.97.
  const Case cases[] = {
      {{-0.4f, -0.2f, -3.f}, {0.97f, 0.96f}},
      {{0.6f, 0.2f, -3.f}, {0.03f, 0.07f}},
      {{-0.1f, 0.5f, 0.f}, {0.97f, 0.07f}},  // in the camera's plane counts as behind
      {{0.4f, 0.6f, 5.f}, {0.4f, 0.6f}},
      {{1.3f, -0.5f, 5.f}, {0.97f, 0.07f}},   // in front: only kept inside the margins
      {{0.01f, 0.99f, 5.f}, {0.03f, 0.96f}},
  };
  for (const Case& c : cases) {
    const eng::Vector2 a = hw::QuestManager::MarkAnchorFor(c.viewport);
    EXPECT_FLOAT_EQ(a.x, c.anchor.x) << c.viewport.x << "," << c.viewport.y << "," << c.viewport.z;
    EXPECT_FLOAT_EQ(a.y, c.anchor.y) << c.viewport.x << "," << c.viewport.y << "," << c.viewport.z;
  }
}

// Adds a main camera and a movable target, so that a mark can be placed and compared with the
// projection of a known world point.
class QuestMarkTest : public QuestManagerTest {
 protected:
  QuestMarkTest() {
    camera = sandbox->camera().AddComponent<eng::Camera>();
    // The tag makes this the main camera, so the manager and AnchorOf project through the same
    // one.
    sandbox->camera().SetTag(eng::Camera::kMainCameraTag);
    target = engine().CreateObject("Target")->AddComponent<hw::Unit>();
  }
  // One placement of the mark on a frame that asks for the route and the distance, the anchor
  // moving all the way.
  void Place(const eng::Vector3& at) {
    target->transform().SetPosition(at);
    // The product is a multiple of both frame intervals, so the route and the distance both fall
    // due on this frame.
    hw::GameManager::m_iTimeframeCount = hw::QuestManager::kRouteFrames * hw::QuestManager::kDistanceFrames;
    // The anchor moves by five times the frame time. One second gives 5, which is held to a full
    // step, so the mark arrives at once.
    hw::GameManager::m_fDeltaTime = 1.f;
    quests->QuestMarkHandle(target->transform());
  }
  std::string MarkText() const { return hud->m_pQuestMarkText->text(); }
  eng::Vector2 AnchorOf(const eng::Vector3& world) const {
    // The expected anchor goes through the manager's own function, so these tests check which
    // world point was chosen, not the margins.
    return hw::QuestManager::MarkAnchorFor(camera->WorldToViewportPoint(world));
  }

  eng::Camera* camera = nullptr;
  hw::Unit* target = nullptr;
};

TEST_F(QuestMarkTest, BehindAWallTheMarkFollowsTheRouteAndCountsItsWholeLength) {
  const eng::Vector3 behind(0.f, 0.f, 30.f), lift(0.f, hw::QuestManager::kMarkHeight, 0.f);
  eng::NavPath route;
  ASSERT_EQ(eng::NavMeshWorld::Current().CalculatePath(player->LocalPosCache(), behind, route),
            eng::NavPathStatus::Complete);
  // Start, a turn and the end make three corners. With fewer, corner 1 would be the target itself
  // and the test could not tell the two apart.
  ASSERT_GE(route.corners().size(), 3u);
  quests->m_pQuestMarkCorners.resize(2);  // too small: it grows and fetches again
  Place(behind);
  EXPECT_EQ(quests->m_iQuestMarkCornerCount, static_cast<int>(route.corners().size()));
  // The buffer has to be larger than the route, not equal to it: a completely filled one could not
  // be told from one that cut the route short.
  EXPECT_GT(quests->m_pQuestMarkCorners.size(), route.corners().size());
  // The length is cut to whole metres, and the three metres taken off in the open are not taken
  // off along a route.
  EXPECT_EQ(MarkText(), std::to_string(static_cast<int>(route.Length())) + "m");
  // The straight line from z = 10 to z = 30 is 20 m, so a longer route must go around.
  EXPECT_GT(route.Length(), 20.f) << "around the wall, not through it";
  // Corner 0 is where the player stands, so corner 1 is the next point to walk to and the one the
  // mark shows.
  const eng::Vector3 corner = route.corners()[1].position;
  EXPECT_GT(std::abs(corner.x), 4.f) << "the second corner rounds the wall";
  const eng::Vector2 a = hud->QuestMarkAnchor(), expected = AnchorOf(corner + lift);
  EXPECT_NEAR(a.x, expected.x, 1e-4f);
  EXPECT_NEAR(a.y, expected.y, 1e-4f);
}

TEST_F(QuestMarkTest, InTheOpenTheMarkIsOverTheTargetThreeMetresShort) {
  const eng::Vector3 open(12.f, 0.f, 26.f), lift(0.f, hw::QuestManager::kMarkHeight, 0.f);
  Place(open);
  // From the player the target is 12 m across and 16 m ahead, 20 m in a line, so the text shows
  // about 17 m.
  EXPECT_EQ(MarkText(), std::to_string(static_cast<int>(eng::Distance(player->LocalPosCache(), open) - 3.f)) + "m");
  const eng::Vector2 a = hud->QuestMarkAnchor(), expected = AnchorOf(open + lift);
  EXPECT_NEAR(a.x, expected.x, 1e-4f);
  EXPECT_NEAR(a.y, expected.y, 1e-4f);

  // Within three metres the distance is 0: the old text stays.
  Place(player->LocalPosCache() + eng::Vector3(1.f, 0.f, 0.f));
  EXPECT_EQ(MarkText(), std::to_string(static_cast<int>(eng::Distance(player->LocalPosCache(), open) - 3.f)) + "m");
}

TEST_F(QuestMarkTest, WithoutARouteTheMarkPointsAtTheTargetAndKeepsItsText) {
  // Deep under the ground: the line is blocked and no route reaches it.
  const eng::Vector3 buried(0.f, -12.f, 30.f), lift(0.f, hw::QuestManager::kMarkHeight, 0.f);
  // A text that no distance could produce, so any write by the manager would show.
  hud->SetQuestMarkText("old");
  Place(buried);
  // Fewer than two corners means there is no stretch to walk, and the mark falls back to the
  // target itself.
  EXPECT_LT(quests->m_iQuestMarkCornerCount, 2);
  EXPECT_EQ(MarkText(), "old");
  const eng::Vector2 a = hud->QuestMarkAnchor(), expected = AnchorOf(buried + lift);
  EXPECT_NEAR(a.x, expected.x, 1e-4f);
  EXPECT_NEAR(a.y, expected.y, 1e-4f);
}

TEST_F(QuestMarkTest, TheAnchorEasesByFiveTimesTheFrameTime) {
  hud->SetQuestMarkAnchor({0.5f, 0.5f});
  target->transform().SetPosition({12.f, 0.f, 26.f});
  // The easing works on an ordinary frame too, not only on the one Place sets up.
  hw::GameManager::m_iTimeframeCount = 1;
  // Five times 0.1 is 0.5, so the anchor covers half of what remains: with a goal of 0.7 it would
  // go from 0.5 to 0.6.
  hw::GameManager::m_fDeltaTime = 0.1f;
  quests->QuestMarkHandle(target->transform());
  const eng::Vector2 goal = AnchorOf(eng::Vector3(12.f, hw::QuestManager::kMarkHeight, 26.f));
  EXPECT_NEAR(hud->QuestMarkAnchor().x, 0.5f + (goal.x - 0.5f) * 0.5f, 1e-4f);
  EXPECT_NEAR(hud->QuestMarkAnchor().y, 0.5f + (goal.y - 0.5f) * 0.5f, 1e-4f);
}

TEST_F(QuestManagerTest, APressRecordCountsDistinctButtonsOnlyWhileItsQuestIsCurrent) {
  // Order 1 beats the other quest, so this one becomes current as soon as it is listed, although
  // it is added second.
  Make(Type(1), "Try the buttons").m_iOrder = 1;
  Make(Type(2), "Other");
  EXPECT_TRUE(hw::QuestManager::UIClickQuestListenerNotReady(Type(1))) << "no record yet";
  eng::GameObject& canvas = *hud->m_pRootContainer.Get();
  eng::ui::Button& a = eng::ui::CreateButton(canvas, "TryA");
  eng::ui::Button& b = eng::ui::CreateButton(canvas, "TryB");
  hw::SmartButton* c = hud->m_pButtonC.Get();
  ASSERT_NE(c, nullptr);
  // The list names the first button twice. Four registrations give three entries, so a repeated
  // one is not stored again.
  for (eng::GameObject* o : {&a.gameObject(), &b.gameObject(), &c->gameObject(), &a.gameObject()})
    hw::QuestManager::AddUIClickQuestListener(Type(1), o, 3);
  // A reference into the match's table, so the checks below see the counts change with each press.
  const auto& record = sandbox->match().m_pUIClickQuestListenerDict.at(Type(1));
  EXPECT_EQ(record.m_pButtonList.size(), 3u);
  EXPECT_EQ(record.m_iRequiredCount, 3);

  a.onClick.Invoke();  // not listed yet: not current
  quests->AddQuest(Type(2));
  a.onClick.Invoke();  // another quest is current
  EXPECT_EQ(record.m_iClickedCount, 0);
  quests->AddQuest(Type(1));
  ASSERT_EQ(quests->GetCurrentQuest()->m_eQuestType, Type(1));
  b.onClick.Invoke();
  // The smart button reports through its press-down event and not through onClick, and it counts
  // all the same.
  c->onDown().Invoke();
  // Two of the three required buttons are pressed by now, so the record is still not ready.
  EXPECT_TRUE(hw::QuestManager::UIClickQuestListenerNotReady(Type(1)));
  b.onClick.Invoke();  // twice counts once
  a.onClick.Invoke();
  EXPECT_EQ(record.m_iClickedCount, 3);
  EXPECT_FALSE(hw::QuestManager::UIClickQuestListenerNotReady(Type(1)));
}

}  // namespace

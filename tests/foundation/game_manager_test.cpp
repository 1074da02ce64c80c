/*
 * Tests the game manager, which copies the engine's time into static fields as frames step,
 * chooses the scene to load for a map name and asks about quitting on the Android back key. The
 * fixture provides a build list and a live manager in the persistent scene, so a test changes the
 * manager's fields, calls it or steps frames, then looks at the active scene or the statics.
 * Static fields outlive a test, so a test that overrides the platform has to put it back.
 */
#include "foundation/game_manager.h"

#include <gtest/gtest.h>

#include "data/scene_data_manager.h"
#include "data/static_info.h"
#include "engine/input/input.h"
#include "engine/ui/ui_driver.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/dialog.h"
#include "foundation/ui/ui_manager.h"
#include "game_clock_fixture.h"

namespace {

using hw::GameManager;

// The map entries need no content: being listed is what makes a name such as Toybox_17 known to
// LoadScene, which then activates the World scene.
class GameManagerTest : public testing_support::GameClockTest {
 protected:
  // Build list as the game has it: start, lobby, world, interlude, then maps.
  GameManagerTest()
      : GameClockTest(
            [](eng::Engine& e) {
              for (const char* name : {"Loading", "Lobby", "World", "Celebrate", "Toybox_17", "MedievalVillage_16"})
                e.scenes().AddToBuild(name, {});
            },
            "Loading") {}
};

struct Remainders {
  int frame;
  int r[13];  // by 3 4 5 6 7 8 10 11 13 16 17 19 31
  bool six, eight;
};

TEST(GameManagerClock, RemaindersAndMultipleFlagsFollowTheFrameCount) {
  // For frame 30 the remainder by 4 is 2, by 8 it is 6 and by 31 it is 30 itself. The flags mean
  // "divides evenly": 30 is a multiple of 6 but not of 8, and frame 0 is a multiple of both.
  const Remainders cases[] = {
      {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, true},
      {30, {0, 2, 0, 0, 2, 6, 0, 8, 4, 14, 13, 11, 30}, true, false},
  };
  for (const Remainders& c : cases) {
    GameManager::ComputeRemainders(c.frame);
    // The order must match the divisors listed at Remainders::r, since values are compared by
    // index alone.
    const int got[13] = {GameManager::m_iTimeframeCountRemainder3,  GameManager::m_iTimeframeCountRemainder4,
                         GameManager::m_iTimeframeCountRemainder5,  GameManager::m_iTimeframeCountRemainder6,
                         GameManager::m_iTimeframeCountRemainder7,  GameManager::m_iTimeframeCountRemainder8,
                         GameManager::m_iTimeframeCountRemainder10, GameManager::m_iTimeframeCountRemainder11,
                         GameManager::m_iTimeframeCountRemainder13, GameManager::m_iTimeframeCountRemainder16,
                         GameManager::m_iTimeframeCountRemainder17, GameManager::m_iTimeframeCountRemainder19,
                         GameManager::m_iTimeframeCountRemainder31};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(got[i], c.r[i]) << "frame " << c.frame << " index " << i;
    EXPECT_EQ(GameManager::m_bTimeframeCountRemainder6, c.six);
    EXPECT_EQ(GameManager::m_bTimeframeCountRemainder8, c.eight);
  }
}

TEST_F(GameManagerTest, PlayedTimeStartsFromTheStoreAndStandsWithGameTime) {
  EXPECT_FLOAT_EQ(GameManager::m_fPlayedTime, 0.f);  // absent: the current game time
  engine.StepFrames(2);
  EXPECT_NEAR(GameManager::m_fPlayedTime, 0.2f, 1e-5f);
  engine.time().timeScale = 0.f;
  const float played = GameManager::m_fPlayedTime, time = GameManager::m_fTime;
  engine.StepFrames(3);
  EXPECT_FLOAT_EQ(GameManager::m_fPlayedTime, played);
  EXPECT_FLOAT_EQ(GameManager::m_fTime, time);
  // Unscaled and real time count the 2 + 3 frames of 0.1 s, although game time stopped after the
  // first two.
  EXPECT_NEAR(GameManager::m_fUnscaledTime, 0.5f, 1e-5f);
  EXPECT_NEAR(GameManager::m_fRealtimeSinceStartup, 0.5f, 1e-5f);
  EXPECT_EQ(GameManager::m_iTimeframeCount, 5);
}

TEST_F(GameManagerTest, ASecondGameManagerRemovesItselfAndLeavesTheInstance) {
  // A handle is used because the object is gone once the duplicate manager removes itself; a raw
  // pointer would dangle, while the handle tests false.
  eng::Handle<eng::GameObject> second(engine.CreateObject("Second"));
  second->AddComponent<GameManager>();
  EXPECT_FALSE(second);
  EXPECT_EQ(GameManager::Instance(), gm);
}

TEST_F(GameManagerTest, TheTickOffsetTableHoldsIntervalsUpToSixtyNineAndReadsZeroBeyond) {
  // 70 entries cover intervals 0 to 69. Both neighbours of that range, -1 and 70, must read 0
  // instead of failing the lookup.
  EXPECT_EQ(GameManager::m_pAITickOffsetCounterDict.size(), 70u);
  for (int interval : {-1, 70, 1000}) EXPECT_EQ(GameManager::AITickOffsetCount(interval), 0);
}

TEST_F(GameManagerTest, LoadingAMapByNameRemembersThePreviousOneAndLoadsTheWorld) {
  gm->m_sSceneName = "MedievalVillage_16";
  // Any town other than None would do; loading a map by name has to clear it.
  gm->m_eTown = static_cast<hw::ETown>(1);
  gm->LoadScene("Toybox_17");
  EXPECT_EQ(gm->m_sPreSceneName, "MedievalVillage_16");
  EXPECT_EQ(gm->m_sSceneName, "Toybox_17");
  EXPECT_EQ(gm->m_eTown, hw::ETown::None);
  EXPECT_EQ(Scene(), "World");
}

TEST_F(GameManagerTest, AMapNameThatTheBuildDoesNotKnowLoadsTheLobby) {
  gm->m_sSceneName = "Toybox_17";
  gm->LoadScene("NoSuchMap_99");
  EXPECT_EQ(Scene(), "Lobby");
  // A refused name leaves the last valid map name in place; only the scene changes.
  EXPECT_EQ(gm->m_sSceneName, "Toybox_17");
}

TEST_F(GameManagerTest, AMapThatOnlyTheSceneTableKnowsLoadsTheWorld) {
  auto* tables = engine.CreateObject("SceneTable");
  // The table has to survive the first LoadScene, which replaces the active scene, because the
  // second call looks names up in it again.
  engine.DontDestroyOnLoad(tables);
  tables->AddComponent<hw::SceneDataManager>()->Init();
  gm->LoadScene("Wasteland_22");  // has rosters, but no scene of its own in the build
  EXPECT_EQ(Scene(), "World");
  EXPECT_EQ(gm->m_sSceneName, "Wasteland_22");
  gm->LoadScene("");  // the random map has a display name but no rosters
  EXPECT_EQ(Scene(), "Lobby");
  EXPECT_EQ(gm->m_sSceneName, "Wasteland_22");
}

TEST_F(GameManagerTest, ReloadWorldRunsItsActionOnlyAfterTheWorldIsActive) {
  bool done = false;
  std::string sceneWhenDone;
  gm->StartRoutine(gm->ReloadWorld(1.f, [&] {
    done = true;
    // The scene is noted inside the action, since checking it afterwards could not tell whether
    // the action ran before or after the switch.
    sceneWhenDone = Scene();
  }));
  engine.StepFrames(9);  // 0.9 s: still held
  EXPECT_FALSE(done);
  EXPECT_EQ(Scene(), "Loading");
  // 0.3 s more leaves frames for the hold to end, the world to become active and the action to
  // run.
  engine.StepFrames(3);
  EXPECT_TRUE(done);
  EXPECT_EQ(sceneWhenDone, "World");
}

TEST_F(GameManagerTest, GameStartForgetsTheAICountAndThePlayedMaps) {
  gm->m_iMatchAICount = 12;
  gm->m_pPlayedSceneNameHashSet.insert("Toybox_17");
  gm->GameStart();
  EXPECT_EQ(gm->m_iMatchAICount, -1);
  EXPECT_TRUE(gm->m_pPlayedSceneNameHashSet.empty());
}

TEST_F(GameManagerTest, ATownWithoutARecordHasNoName) {
  gm->m_eTown = static_cast<hw::ETown>(1);
  EXPECT_EQ(hw::CurrentTownName(), "");
}

// The Android back key asks whether to quit: yes quits, no closes the question.
TEST_F(GameManagerTest, TheBackKeyOnAndroidAsksWhetherToQuit) {
  // Both rounds share one engine and nothing here clears quitRequested, so "no" must come first or
  // it would find the flag already set.
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "yes" : "no");
    auto* ui = engine.CreateObject("Ui")->AddComponent<hw::UIManager>();
    const eng::RuntimePlatform before = GameManager::m_eRuntimePlatform;
    GameManager::m_eRuntimePlatform = eng::RuntimePlatform::Android;
    eng::Input::Current().PressKey(eng::KeyCode::Escape);
    engine.Step();
    eng::Input::Current().ReleaseKey(eng::KeyCode::Escape);
    // The platform is static: it is restored right after the one step that sees the key, before an
    // assertion can leave the test early.
    GameManager::m_eRuntimePlatform = before;
    ASSERT_TRUE(ui->DialogIsActive());
    eng::ui::UIDriver dialog(ui->m_pDialog->gameObject());
    EXPECT_EQ(dialog.TextOf("Content"), hw::TextTable::Text_QuitOrNot());
    dialog.Click(quit ? hw::Dialog::kYesButtonPath : hw::Dialog::kNoButtonPath);
    engine.StepFrames(5);
    EXPECT_EQ(engine.application().quitRequested, quit);
    EXPECT_EQ(ui->DialogIsActive(), quit) << "no closes the question; yes leaves it up while the game quits";
    // Destroyed at once, so that the next round's UIManager is not a second one beside it.
    engine.DestroyImmediate(&ui->gameObject());
  }
}

TEST_F(GameManagerTest, TheBackKeyElsewhereAsksNothing) {
  auto* ui = engine.CreateObject("Ui")->AddComponent<hw::UIManager>();
  eng::Input::Current().PressKey(eng::KeyCode::Escape);
  engine.Step();
  EXPECT_FALSE(ui->DialogIsActive());
}

}  // namespace

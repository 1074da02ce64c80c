/*
 * Checks how the marching scene picks the next map and how it plays out until that map loads. The
 * picking is tested directly with made-up scene lists: names are filtered into candidates by match
 * count, then one is drawn and written to the game manager. The other tests load the real scene,
 * adjust the manager's waits before the first step runs its start, and then step through the first
 * wait, the choice and the held activation. Results are read from the game manager and the stored
 * played count, because the scene's own manager is destroyed when the map comes in.
 */
#include "foundation/transition/world_manager.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/scene_data_manager.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "foundation/lifetime_components.h"
#include "foundation/persist/player_progress.h"
#include "transition_fixture.h"

namespace {

using hw::WorldManager;
using Names = std::vector<std::string>;

class MarchingScene : public testing_support::TransitionTest {
 protected:
  // The match count lives in a singleton that outlasts the test; left at 20, it would let the hard
  // maps into later tests.
  ~MarchingScene() override { hw::PlayerProgress::Instance().m_iMatchCount = 0; }

  // Enters the marching scene as the lobby does; its start runs in the first frame.
  WorldManager& Enter() {
    engine.scenes().LoadScene(hw::StaticInfo::WorldSceneId);
    WorldManager* wm = WorldManager::Instance();
    // An ASSERT cannot be used in a function that returns a value, so this only records the
    // failure.
    EXPECT_TRUE(wm);
    return *wm;
  }
  // The candidates of a build with these scene names.
  static Names CandidatesOf(const Names& build, int matchCount) { return WorldManager::BuildCandidates(build, matchCount); }
  // The maps `draws` choices give at a played count, each from a fresh previous number of 0.
  std::map<std::string, int> Draws(const Names& candidates, int playedCount, int draws, int previous = 0) {
    std::map<std::string, int> seen;
    for (int i = 0; i < draws; ++i) {
      // ChooseNextMap overwrites this number with that of the map it chose, so without the reset
      // each draw would be compared with the one before.
      gm->m_iSceneNumberName = previous;
      WorldManager::ChooseNextMap(*gm, candidates, playedCount, engine.random());
      ++seen[gm->m_sSceneName];
    }
    return seen;
  }
};

TEST_F(MarchingScene, CandidatesAreTheBuildsMapsWithTheHardOnesAfterSevenMatchesAndNeverTheBuildLevel) {
  const Names build = {"Loading",  "Lobby",          "World",           "Celebrate",     "LargeMap_3",
                       "Toybox_17", "BuildLevel_12", "DesertAssault_18", "Road_16",      "MedievalVillage_16",
                       "Toybox_17_PC", "WorldEditor_5"};
  struct Case {
    int matchCount;
    Names expected;
  };
  // Seven matches still leave out DesertAssault_18 and Road_16, and the eighth lets them in.
  // LargeMap_3, Toybox_17_PC, WorldEditor_5 and BuildLevel_12 stay out at every count, and the
  // build's order is kept.
  const Case cases[] = {
      {0, {"Toybox_17", "MedievalVillage_16"}},
      {7, {"Toybox_17", "MedievalVillage_16"}},
      {8, {"Toybox_17", "DesertAssault_18", "Road_16", "MedievalVillage_16"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CandidatesOf(build, c.matchCount), c.expected) << c.matchCount;
}

TEST_F(MarchingScene, TheContentsBuildHoldsEveryMapOfTheSceneTableAfterTheFourFlowScenes) {
  const Names build = WorldManager::BuildSceneNames(engine.scenes());
  ASSERT_GE(build.size(), 4u);
  EXPECT_EQ(Names(build.begin(), build.begin() + 4), (Names{"Loading", "Lobby", "World", "Celebrate"}));
  hw::SceneNameDict sceneTable;
  hw::SceneDataManager::BuildSceneNames(sceneTable);
  Names maps;
  for (const auto& [scene, displayName] : sceneTable)
    if (!scene.empty()) maps.push_back(scene);  // the empty name is the level list's random entry
  // The comparison is ordered, so the build list must name the maps in the order in which the
  // scene table iterates.
  EXPECT_EQ(Names(build.begin() + 4, build.end()), maps);
  // A match count of 8 is past the limit, so the hard maps are included here.
  EXPECT_EQ(CandidatesOf(build, 8),
            (Names{"FrozenFortress_14", "JapaneseStreet_15", "MedievalVillage_16", "Road_16", "Toybox_17",
                   "DesertAssault_18", "MiddleEast_21", "Wasteland_22", "RetroOffice_23"}));
  // BuildLevel_12 is in the build yet missing from the candidates above, so it is the filter that
  // drops it.
  EXPECT_NE(std::find(build.begin(), build.end(), "BuildLevel_12"), build.end());
}

TEST_F(MarchingScene, TheSceneNumberIsTheWholeNumberAfterTheFirstUnderscore) {
  // Reading stops at the first character that is no digit, so "17_PC" gives 17. No underscore,
  // nothing after it, letters, or a value too big for an int all give 0.
  const std::pair<const char*, int> cases[] = {
      {"MedievalVillage_16", 16}, {"RetroOffice_23", 23}, {"LargeMap_3", 3}, {"Toybox_17_PC", 17},
      {"NoUnderscore", 0},        {"Trailing_", 0},       {"Word_abc", 0},  {"Huge_99999999999", 0},
  };
  for (const auto& [name, number] : cases) EXPECT_EQ(WorldManager::SceneNumberOf(name), number) << name;
}

TEST_F(MarchingScene, AFirstMatchGoesToTheFirstMapWhenTheBuildHasIt) {
  const Names candidates = {"Toybox_17", "MedievalVillage_16", "Wasteland_22"};
  // Counts 0 and 1 both mean a first match.
  for (int playedCount : {0, 1}) {
    const auto seen = Draws(candidates, playedCount, 50);
    EXPECT_EQ(seen, (std::map<std::string, int>{{"MedievalVillage_16", 50}})) << playedCount;
  }
  EXPECT_EQ(gm->m_iSceneNumberName, 16);
  EXPECT_TRUE(gm->m_pPlayedSceneNameHashSet.contains("MedievalVillage_16"));
  // Without the first map in the build, a first match takes any candidate.
  const auto other = Draws({"Toybox_17", "Wasteland_22"}, 1, 200);
  EXPECT_EQ(other.size(), 2u);
}

TEST_F(MarchingScene, LaterMatchesDrawFromTheCandidatesOnly) {
  const Names build = {"Loading", "Lobby", "World", "Celebrate", "BuildLevel_12", "Toybox_17", "Toybox_17_PC",
                       "MedievalVillage_16", "Road_16", "Wasteland_22"};
  // Three matches are too few for Road_16, which leaves three maps; the size together with the
  // three names below pins the set exactly.
  const auto seen = Draws(CandidatesOf(build, 3), 5, 600);
  EXPECT_EQ(seen.size(), 3u);
  for (const char* name : {"Toybox_17", "MedievalVillage_16", "Wasteland_22"}) EXPECT_GT(seen.count(name), 0u) << name;
}

TEST_F(MarchingScene, NoCandidateAtAllFallsBackToTheFirstMap) {
  for (int playedCount : {1, 2, 9}) {
    // The fallback of the previous round left 16 here; clearing it makes the check below prove
    // that the number is written each time.
    gm->m_iSceneNumberName = 0;
    WorldManager::ChooseNextMap(*gm, {}, playedCount, engine.random());
    EXPECT_EQ(gm->m_sSceneName, "MedievalVillage_16") << playedCount;
    EXPECT_EQ(gm->m_iSceneNumberName, 16);
  }
}

TEST_F(MarchingScene, TheLobbysMapIsLoadedWhateverThePlayedCountEvenWhenItRepeats) {
  gm->m_sSceneNameForShow = "Toybox_17";
  for (int playedCount : {1, 2, 30}) {
    // Toybox_17 is not among the candidates and its number equals the previous one, 17, yet
    // neither the candidate list nor the redraw for repeats gets in its way.
    const auto seen = Draws({"MedievalVillage_16", "Wasteland_22"}, playedCount, 20, 17);
    EXPECT_EQ(seen, (std::map<std::string, int>{{"Toybox_17", 20}})) << playedCount;
    EXPECT_EQ(gm->m_iSceneNumberName, 17);
  }
}

TEST_F(MarchingScene, ANumberEqualToThePreviousMapsIsDrawnOnceMoreAndTheSecondKept) {
  // Two maps, the first with the previous number: kept only when both draws give it (1 in 4);
  // with a previous number neither has, half the time.
  const Names candidates = {"Alpha_1", "Beta_2"};
  constexpr int kDraws = 4000;
  const int repeated = Draws(candidates, 5, kDraws, 1)["Alpha_1"];
  // One in four of 4000 draws is 1000, with a standard deviation of about 27, so the limits of 800
  // and 1200 leave ample room for chance.
  EXPECT_GT(repeated, kDraws * 20 / 100);
  EXPECT_LT(repeated, kDraws * 30 / 100);
  const int fresh = Draws(candidates, 5, kDraws, 3)["Alpha_1"];
  EXPECT_GT(fresh, kDraws * 45 / 100);
  EXPECT_LT(fresh, kDraws * 55 / 100);
  // A single candidate that repeats is still what loads.
  EXPECT_EQ(Draws({"Alpha_1"}, 5, 3, 1), (std::map<std::string, int>{{"Alpha_1", 3}}));
}

TEST_F(MarchingScene, EachFigureWalksInAfterItsDelayFromItsSpawnPointTowardTheFollowPoint) {
  WorldManager& wm = Enter();
  // Has to be set before the first step.
  wm.m_fFirstWait = 100.f;  // keep the scene here while every figure comes
  engine.Step();  // the start: the delays run from here
  const float start = engine.time().time;
  ASSERT_TRUE(wm.m_pWaintingText);
  EXPECT_EQ(wm.m_pWaintingText->text(), "Waiting for other players...");
  std::vector<float> appeared(WorldManager::kMarcherCount, -1.f);
  while (engine.time().time < start + 7.6f) {
    engine.Step();
    for (int i = 0; i < WorldManager::kMarcherCount; ++i) {
      eng::GameObject* figure = wm.m_pMarchers[static_cast<std::size_t>(i)].Get();
      // Each figure is checked only in the frame it first appears, because its position changes as
      // it walks on.
      if (!figure || appeared[static_cast<std::size_t>(i)] >= 0.f) continue;
      appeared[static_cast<std::size_t>(i)] = engine.time().time;
      EXPECT_EQ(figure->transform().parent(), &wm.m_pSpawnPosArray[static_cast<std::size_t>(i)]->transform());
      EXPECT_EQ(figure->transform().localScale(), eng::Vector3(3.f));
      // Placed at its spawn point, then half of the way to the follow point in this frame.
      EXPECT_NEAR(figure->transform().localPosition().z, 6.f, 1e-4f);
    }
  }
  for (int i = 0; i < WorldManager::kMarcherCount; ++i) {
    // Index i is slot i + 1: the third figure, i = 2, is due from 1.5 s up to 2.0 s after the
    // start. One more frame is allowed because an arrival is only seen at a step.
    const float from = start + 0.5f * static_cast<float>(i + 1);
    SCOPED_TRACE(i);
    EXPECT_GE(appeared[static_cast<std::size_t>(i)], from);
    EXPECT_LT(appeared[static_cast<std::size_t>(i)], from + 0.5f + engine.frameDelta());
  }
  EXPECT_FALSE(wm.m_pMarchers[14]);
}

TEST_F(MarchingScene, DelaysLieInTheirHalfSecondOfEachSlot) {
  for (int slot = 1; slot <= WorldManager::kMarcherCount; ++slot)
    for (int i = 0; i < 200; ++i) {
      // Slots count from 1. Slot 1 gives 0.5 up to but not including 1.0 and slot 2 begins at 1.0,
      // so the ranges never overlap and the figures come in slot order.
      const float d = WorldManager::MarchDelay(slot);
      ASSERT_GE(d, 0.5f * static_cast<float>(slot));
      ASSERT_LT(d, 0.5f * static_cast<float>(slot) + 0.5f);
    }
}

TEST_F(MarchingScene, AFirstMatchLoadsTheFirstMapAfterTheHeldWaitAndCountsThePlay) {
  WorldManager& wm = Enter();
  eng::GameObject* corps = engine.CreateObject("Corps");
  // The object would survive the scene change by itself, so its absence afterwards shows that it
  // was destroyed on purpose through the manager's dictionary.
  engine.DontDestroyOnLoad(corps);
  wm.m_pAllCorpsDict[4] = corps->AddComponent<hw::DestroyOnPC>();
  const eng::Handle<eng::GameObject> corpsObject(corps);
  engine.Step();
  // Read while the manager still exists; the wait is a whole number of seconds from 1 to 5.
  const float wait = wm.m_fActivationWait;
  EXPECT_TRUE(wait == 1.f || wait == 2.f || wait == 3.f || wait == 4.f || wait == 5.f) << wait;
  const float changed = StepUntilSceneChanges(10.f);
  EXPECT_EQ(Scene(), "MedievalVillage_16");
  // The first wait of 2 s and the held wait add up: with a held wait of 3 s the map comes at 5 s
  // or up to three frames later.
  EXPECT_GE(changed, 2.f + wait);
  EXPECT_LT(changed, 2.f + wait + 3 * engine.frameDelta());
  EXPECT_FALSE(corpsObject);
  EXPECT_EQ(prefs->GetInt(hw::StaticInfo::PlayedCount), 1);
  EXPECT_EQ(gm->m_sSceneName, "MedievalVillage_16");
  EXPECT_EQ(gm->m_iSceneNumberName, 16);
}

TEST_F(MarchingScene, AChosenMapTheBuildDoesNotHoldGoesBackToTheLobby) {
  gm->m_sSceneNameForShow = "Nowhere_9";
  Enter();
  engine.Step();
  // The lobby comes soon after the first wait of 2 s; no change at all would give -1 and fail too.
  EXPECT_GT(StepUntilSceneChanges(3.f), 2.f);
  EXPECT_EQ(Scene(), "Lobby");
}

TEST_F(MarchingScene, FiguresWithoutTemplatesAreLeftOutAndTheMapStillLoads) {
  withFigures = false;
  // With four plays behind it this is no first match, so any candidate may be drawn; the count
  // must then end at 5.
  prefs->SetInt(hw::StaticInfo::PlayedCount, 4);
  hw::PlayerProgress::Instance().m_iMatchCount = 20;
  WorldManager& wm = Enter();
  wm.m_fFirstWait = 7.6f;  // every figure has tried by then
  engine.Step();
  // The handle turns false when the manager is destroyed, where the reference `wm` would be left
  // dangling.
  const eng::Handle<WorldManager> handle(&wm);
  while (engine.time().time < 7.8f) engine.Step();
  // The choice falls at about 7.6 s and the map is held for at least one more second, so at 7.8 s
  // the manager is still there and its list can be read.
  ASSERT_TRUE(handle);  // chosen, still held
  const Names& candidates = wm.m_pSceneNameList;
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), "Road_16"), candidates.end());  // 20 matches played
  EXPECT_GT(StepUntilSceneChanges(20.f), 0.f);
  // Shows that templates were asked for and refused, not that no figure was tried.
  EXPECT_GT(figureLoads, 0);
  EXPECT_FALSE(handle);
  EXPECT_EQ(prefs->GetInt(hw::StaticInfo::PlayedCount), 5);
  const Names maps = {"FrozenFortress_14", "JapaneseStreet_15", "MedievalVillage_16", "Road_16", "Toybox_17",
                      "DesertAssault_18",  "MiddleEast_21",     "Wasteland_22",       "RetroOffice_23"};
  // The draw is random, so any of the nine candidates counts as correct; a map added to the
  // content has to be added here as well.
  EXPECT_NE(std::find(maps.begin(), maps.end(), Scene()), maps.end()) << Scene();
}

}  // namespace

// The match's start: rosters and sides, both kinds of team spawn, build levels, saved buildings,
// the pooled objects made in advance and the path-finding budget.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "characters/character.h"
#include "combat/items/build.h"
#include "data/enums/scenes.h"
#include "data/asset_path_tool.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/scene_data.h"
#include "data/scene_data_manager.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/prefs/prefs.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/match_kinds.h"
#include "foundation/persist/persist_manager.h"
#include "match/flag.h"
#include "match/match.h"
#include "match/match_build.h"
#include "world/markers.h"
#include "platform/sandbox_fixture.h"

namespace {

using hw::Character;
using hw::ECharacterType;
using hw::ETeam;
using hw::Match;
using T = ECharacterType;

// Both functions are static and depend on the scene's name and the played count alone, so a plain
// test without a match is enough.
TEST(MatchStart, TheFirstRosterWhileThePlayedCountIsLowAndFixedSidesOnThreeMaps) {
  struct Case {
    const char* scene;
    int played;
    bool first;
    bool fixedSides;
  };
  // The pairs sit on either side of a limit. Road_16 takes the first roster at 1 but not at 2,
  // FrozenFortress_14 at 3 but not at 4, Wasteland_22 at 7 but not at 8. MedievalVillage_16 keeps
  // its sides at 3 and gives them up at 4, while Wasteland_22 keeps them on both sides of its
  // roster limit.
  const Case cases[] = {
      {"Road_16", 0, true, false},           {"Road_16", 1, true, false},
      {"Road_16", 2, false, false},          {"FrozenFortress_14", 3, true, false},
      {"FrozenFortress_14", 4, false, false}, {"Wasteland_22", 7, true, true},
      {"Wasteland_22", 8, false, true},       {"JapaneseStreet_15", 9, false, true},
      {"MedievalVillage_16", 3, false, true}, {"MedievalVillage_16", 4, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Match::TakesFirstRoster(c.scene, c.played), c.first) << c.scene << " " << c.played;
    EXPECT_EQ(Match::KeepsSides(c.scene, c.played), c.fixedSides) << c.scene << " " << c.played;
  }
}

TEST(MatchStart, PreCreationAndThePathBudgetFollowTheHeadCount) {
  std::vector<std::int32_t> counts;
  for (const Match::PreCreate& p : Match::PreCreateCounts(30)) counts.push_back(p.count);
  // Blood, head blood, explosions, casings, rockets, concrete impacts, bullets, arrows, boxes.
  EXPECT_EQ(counts, (std::vector<std::int32_t>{20, 10, 10, 20, 10, 40, 33, 6, 20}));
  counts.clear();
  for (const Match::PreCreate& p : Match::PreCreateCounts(1000)) counts.push_back(p.count);
  // The counts do not grow in proportion to the heads: 1000 is about 33 times 30, yet the first
  // count goes from 20 to 200 and the last from 20 to 50.
  EXPECT_EQ(counts, (std::vector<std::int32_t>{200, 200, 50, 50, 50, 200, 100, 50, 50}));
  // The budget jumps from 100 to 250 between 99 and 100 heads, and 600 heads get the same 1000 as
  // 5000 do.
  for (auto [heads, budget] : {std::pair{0, 100}, {99, 100}, {100, 250}, {300, 550}, {600, 1000}, {5000, 1000}})
    EXPECT_EQ(Match::PathIterationsFor(heads), budget) << heads;
}

// A map scene of the test's own: the managers (game manager, scene table, persist manager), the
// scene record, the match, flags of the given teams with four spawn points each. `chosen` runs
// on the managers before the match wakes, as the lobby would choose.
class MatchStartTest : public sandbox_testing::SandboxFixture {
 protected:
  struct Setup {
    std::string scene = "Road_16";
    std::vector<ETeam> flags = {ETeam::TeamA, ETeam::TeamB};
    bool teamPoint = false;
    float teamAFlagYaw = 0.f;
    // Side B's list of two comes first and side A's list of three second. The sizes differ on
    // purpose of the checks: a team of three must have come from roster A, whichever flags the
    // draw gave it.
    hw::SceneDataEntity roster{{T::KnightTeamB, T::SwordmanB}, {T::KnightTeamA, T::SwordmanA, T::ArcherTeamA}};
    std::function<void(hw::GameManager&, hw::PersistManager&)> chosen;
  };

  // The maximum is a static that a test may lower; restoring it here works even when an assertion
  // ends the test early.
  ~MatchStartTest() override { hw::StaticInfo::MaxPlayerCount = savedMax; }

  // Builds the map from `setup`, loads it and runs one frame, after which both teams stand. The
  // returned match belongs to the loaded scene, so it must not be used after another call of
  // Start.
  Match& Start(const Setup& setup) {
    // The played count decides which roster variant and sides the match takes, so it has to be in
    // the prefs before the scene loads.
    prefs->SetInt(hw::StaticInfo::PlayedCount, played);
    eng::Engine& e = sandbox->engine();
    // Each call registers a scene under a new name, so a test can start several maps in a row.
    const std::string name = "StartMap" + std::to_string(++maps);
    // The scene is built later, from inside LoadScene, and the builder stays registered after
    // Start returns. It therefore holds its own copy of `setup`.
    e.scenes().AddToBuild(name, [setup](eng::Scene&) {
      eng::Engine& engine = eng::GetEngine();
      eng::GameObject* managers = engine.CreateObject("Managers");
      hw::GameManager* gm = managers->AddComponent<hw::GameManager>();
      gm->m_sSceneName = setup.scene;
      auto* table = managers->AddComponent<hw::SceneDataManager>();
      // A second variant that the draw may take once the played count allows it.
      table->m_pSceneDataEntityDict.Add(setup.scene, {setup.roster, hw::SceneDataEntity{{T::Zombie}, {T::Riko}}});
      hw::PersistManager* persist = managers->AddComponent<hw::PersistManager>();
      // The choices have to be in place before the Match component is added below, because the
      // match reads them as it wakes and starts.
      if (setup.chosen) setup.chosen(*gm, *persist);
      engine.CreateObject("Match")->AddComponent<Match>();
      engine.CreateObject(setup.scene)->AddComponent<hw::SceneData>()->m_fRoundEndTime = 120.f;
      // The flags stand at z -20, -10 and so on in the order of the list, so a character's z tells
      // whose flag it was placed at.
      float z = -20.f;
      for (ETeam team : setup.flags) {
        eng::GameObject* flag = engine.CreateObject("Flag");
        flag->transform().SetPosition({0.f, 0.f, z});
        if (team == ETeam::TeamA) flag->transform().SetEulerAngles({0.f, setup.teamAFlagYaw, 0.f});
        z += 10.f;
        eng::GameObject* root = engine.CreateObject("SpawnRoot");
        root->transform().SetParent(&flag->transform(), false);
        // The four points differ from their flag in local x alone. With the default yaw of 0 they
        // share the flag's z, which the position checks rely on.
        for (float x : {-3.f, -1.f, 1.f, 3.f}) {
          eng::GameObject* point = engine.CreateObject("Point");
          point->transform().SetParent(&root->transform(), false);
          point->transform().SetLocalPosition({x, 0.f, 0.f});
        }
        // The flag component comes last, when its spawn points already hang below the object.
        flag->AddComponent<hw::Flag>()->m_eTeam = team;
      }
      if (setup.teamPoint) {
        eng::GameObject* point = engine.CreateObject("TeamPoint");
        // This x of 30 is far from the spawn points, which lie within 3 of zero, so it marks a
        // character placed at the team point.
        point->transform().SetPosition({30.f, 0.f, 30.f});
        point->AddComponent<hw::TeamPoint>();
      }
    });
    e.scenes().LoadScene(name);
    sandbox->Step();  // the first frame: the start
    Match* match = Match::Instance();
    // A fatal assertion returns without a value and cannot be used in a function that returns a
    // reference, hence the expectation.
    EXPECT_NE(match, nullptr);
    return *match;
  }

  static std::vector<const Character*> Team(const Match& m, ETeam team) {
    std::vector<const Character*> out;
    for (const auto& h : m.m_pAllCharacterDict[static_cast<std::size_t>(team)]) out.push_back(h.Get());
    return out;
  }
  // A set drops duplicates, so a size of 1 means that the whole team has one type.
  static std::set<T> TypesOf(const std::vector<const Character*>& team) {
    std::set<T> types;
    for (const Character* c : team) types.insert(c->m_eCharacterType);
    return types;
  }

  int played = 0;
  int maps = 0;
  // Read while the fixture is constructed, before a test's body can change the static.
  int savedMax = hw::StaticInfo::MaxPlayerCount;
};

TEST_F(MatchStartTest, AFlagMatchSpawnsBothRostersAtTheirFlagsThePlayerFirstAndStartsTheRound) {
  Setup setup;
  setup.scene = "MedievalVillage_16";  // its sides are kept while the played count is low
  Match& m = Start(setup);
  EXPECT_EQ(m.m_eMatchState, hw::EMatchState::Start);
  // One frame has already been taken from the 120 seconds, so the remaining time is compared
  // loosely, while the length below must be exact.
  EXPECT_NEAR(m.m_fRoundEndTime, 120.f, 0.1f) << "the scene's round, a frame gone";
  EXPECT_EQ(m.m_fRoundLength, 120.f) << "the length the round counts down from";
  EXPECT_EQ(m.m_pRosterA, setup.roster.m_pSideACharacterTypeList);
  EXPECT_EQ(m.m_pRosterB, setup.roster.m_pSideBCharacterTypeList);
  // Three entries and two entries use the ids 0 to 4, which leaves the index at 5. The player has
  // the first of them.
  EXPECT_EQ(m.m_iCharacterIdIndex, 5);
  const auto a = Team(m, ETeam::TeamA), b = Team(m, ETeam::TeamB);
  const std::size_t total = a.size() + b.size();
  EXPECT_EQ(total, 5u);
  ASSERT_NE(m.m_pPlayer.Get(), nullptr);
  EXPECT_EQ(m.m_pPlayer.Get()->m_iId, 0);
  EXPECT_EQ(m.m_ePlayerTeam, m.m_pPlayer.Get()->m_eTeam);
  // Roster A stands at the flags of one team and roster B at the other's, whichever the draw gave.
  const auto& rosterOfPlayer = a.size() == 3 ? a : b;
  // Each one a random entry of its roster.
  for (T type : TypesOf(rosterOfPlayer))
    EXPECT_TRUE(type == T::KnightTeamA || type == T::SwordmanA || type == T::ArcherTeamA) << static_cast<int>(type);
  // The smaller team must be drawn from roster B, even if it is team A that stands there.
  for (T type : TypesOf(a.size() == 3 ? b : a))
    EXPECT_TRUE(type == T::KnightTeamB || type == T::SwordmanB) << static_cast<int>(type);
  for (const Character* c : a) {
    EXPECT_FALSE(c->IsDie());
    EXPECT_NEAR(c->transform().position().z, -20.f, 1e-3f) << "at a spawn point of team A's flag";
  }
  for (const Character* c : b) EXPECT_NEAR(c->transform().position().z, -10.f, 1e-3f);
  // Five heads are far below 100, so the budget is the lowest step.
  EXPECT_EQ(eng::NavMeshWorld::Current().pathIterationBudget, 100);
  EXPECT_EQ(Match::PathIterationsFor(static_cast<std::int32_t>(total)), 100);
  // An unset hook gives null here, which cannot equal the player asserted above, so this also
  // checks that the hook is installed.
  EXPECT_EQ(hw::SceneData::s_hooks.matchPlayer ? hw::SceneData::s_hooks.matchPlayer() : nullptr,
            static_cast<hw::Unit*>(m.m_pPlayer.Get()));
  // Made ahead for a small head count: 20 blood and 10 head blood, back in their pools by now.
  sandbox->StepSeconds(0.5f);
  EXPECT_EQ(m.Pool(hw::MatchPoolId::Blood).freeCount(), 20u);
  EXPECT_EQ(m.Pool(hw::MatchPoolId::HeadBlood).freeCount(), 10u);
  // And each ungraded item kind its own pre-create count, returned after 0.4 s.
  std::size_t kinds = 0;
  for (const auto& [type, record] : hw::StaticInfo::Instance().m_pItemInitialData) {
    // Left out are types without a record, types with nothing to make ahead and graded types,
    // which are recognised by an underscore in their name.
    if (!record || record->m_byPreCreateCount == 0 || hw::EnumName(type).find('_') != std::string_view::npos) continue;
    Match::ItemPool* pool = m.ItemPoolOf(type);
    if (!pool) continue;
    ++kinds;
    // Several types can share one pool, so it may hold more free units than this type asked for,
    // but not fewer.
    EXPECT_GE(pool->freeCount(), record->m_byPreCreateCount) << hw::EnumName(type);
    // The pool of the item's path is that same pool: a loadout takes what was made ahead.
    const std::optional<std::string> path = hw::AssetPathTool::GetItemTypePath(record->m_eAssetItemType);
    ASSERT_TRUE(path);
    EXPECT_EQ(m.PoolOf(*path), pool) << hw::EnumName(type);
  }
  // Without this check the loop could skip every type and still pass.
  EXPECT_GT(kinds, 0u);
}

TEST_F(MatchStartTest, ThePlayedCountKeepsTheFirstVariantOnTheTutorialsMapsLonger) {
  // 7 is the last count at which this map takes the first variant. The second variant holds other
  // types, Zombie and Riko, so drawing it would fail both comparisons.
  played = 7;
  Setup setup;
  setup.scene = "Wasteland_22";  // the first variant until 7, its sides always kept
  Match& m = Start(setup);
  EXPECT_EQ(m.m_pRosterA, setup.roster.m_pSideACharacterTypeList);
  EXPECT_EQ(m.m_pRosterB, setup.roster.m_pSideBCharacterTypeList);
}

TEST_F(MatchStartTest, TheLobbysCountsAndTypesAreTakenOnceAndEndDrawsFromTheDefaultSet) {
  Setup setup;
  setup.chosen = [](hw::GameManager& gm, hw::PersistManager&) {
    // The counts 4 and 12 differ from each other and from the rosters' 3 and 2, so the teams can
    // be told apart by size and a roster used by mistake would show.
    gm.m_iLevelSelectTeamACount = 4;
    gm.m_eLevelSelectTeamACharacterType = T::Riko;
    gm.m_iLevelSelectTeamBCount = 12;
    gm.m_eLevelSelectTeamBCharacterType = T::End;
  };
  Match& m = Start(setup);
  const hw::GameManager* gm = hw::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // The choices are used up by the start: the counts go back to -1 and the types to None. Zero
  // would not do as the empty value, since it is a real choice of nobody.
  EXPECT_EQ(gm->m_iLevelSelectTeamACount, -1);
  EXPECT_EQ(gm->m_iLevelSelectTeamBCount, -1);
  EXPECT_EQ(gm->m_eLevelSelectTeamACharacterType, T::None);
  EXPECT_EQ(gm->m_eLevelSelectTeamBCharacterType, T::None);
  const auto a = Team(m, ETeam::TeamA), b = Team(m, ETeam::TeamB);
  ASSERT_EQ(a.size() + b.size(), 16u);
  const auto& riko = a.size() == 4 ? a : b;
  // The lobby's side A may have been given either team, so the sixteen are sorted by team size:
  // the four are Riko and the twelve are drawn.
  const auto& drawn = a.size() == 4 ? b : a;
  EXPECT_EQ(TypesOf(riko), std::set<T>{T::Riko});
  const std::vector<T>& defaults = Match::DefaultTypeSet(drawn.front()->m_eTeam == ETeam::TeamA ? ETeam::TeamA : ETeam::TeamB);
  // End draws from the default set of the team the roster's flags belong to.
  for (T type : TypesOf(drawn))
    EXPECT_NE(std::find(defaults.begin(), defaults.end(), type), defaults.end()) << static_cast<int>(type);
}

TEST_F(MatchStartTest, KillAllMakesThePlayerAtATeamAFlagAndItsMatesOfTheSameTypeEvenForACountOfOneOrNone) {
  struct Case {
    int countA;
    std::size_t teamA;
  };
  // A count of 2 gives two characters and 1 gives one, but 0 also gives one, because the player is
  // made in any case.
  for (const Case c : {Case{2, 2}, Case{1, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.countA);
    Setup setup;
    setup.chosen = [c](hw::GameManager& gm, hw::PersistManager&) {
      gm.m_eMatchConditionFinish = hw::EMatchConditionFinish::KillAll;
      gm.m_iLevelSelectTeamACount = c.countA;
      gm.m_iLevelSelectTeamBCount = 3;
    };
    Match& m = Start(setup);
    const auto a = Team(m, ETeam::TeamA);
    ASSERT_EQ(a.size(), c.teamA);
    ASSERT_NE(m.m_pPlayer.Get(), nullptr);
    EXPECT_EQ(m.m_pPlayer.Get()->m_iId, 0);
    EXPECT_EQ(m.m_ePlayerTeam, ETeam::TeamA);
    // For the count of 2 this compares the mate with the player; for the other two there is just
    // the player.
    EXPECT_EQ(TypesOf(a).size(), 1u) << "the first mate has the player's type";
    EXPECT_NEAR(m.m_pPlayer.Get()->transform().position().z, -20.f, 1e-3f) << "at the flag itself";
    EXPECT_EQ(Team(m, ETeam::TeamB).size(), 3u);
    EXPECT_EQ(m.m_eMatchState, hw::EMatchState::Start);
  }
}

TEST_F(MatchStartTest, ThePlayerPlacedAtAFlagTurnsTheViewToTheFlagsYaw) {
  std::vector<float> turns;
  // The hook has to be set before Start, since the turn happens while the player is placed. It
  // writes into a local, so it is cleared right after Start.
  Match::s_camera.setCameraX = [&](float yaw) { turns.push_back(yaw); };
  Setup setup;
  // Just team A's flag is turned, so a view taken from team B's flag would read 0 instead of 135.
  setup.teamAFlagYaw = 135.f;
  setup.chosen = [](hw::GameManager& gm, hw::PersistManager&) {
    gm.m_eMatchConditionFinish = hw::EMatchConditionFinish::KillAll;
    gm.m_iLevelSelectTeamACount = 1;
  };
  Start(setup);
  Match::s_camera.setCameraX = nullptr;
  // Exactly one turn is expected: placing the other characters must not move the view.
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_NEAR(turns[0], 135.f, 1e-3f);
}

TEST_F(MatchStartTest, KillAllBeyondTheMaximumReservesTheEarlierEntries) {
  // With a maximum of 4, team B's seven entries split into four that stand and three that wait in
  // the reserve. Team A's three fit below the maximum.
  hw::StaticInfo::MaxPlayerCount = 4;
  Setup setup;
  setup.chosen = [](hw::GameManager& gm, hw::PersistManager&) {
    gm.m_eMatchConditionFinish = hw::EMatchConditionFinish::KillAll;
    gm.m_iLevelSelectTeamACount = 3;
    gm.m_iLevelSelectTeamBCount = 7;
  };
  Match& m = Start(setup);
  EXPECT_EQ(Team(m, ETeam::TeamB).size(), 4u);
  EXPECT_EQ(m.m_pTeamBReserveList.size(), 3u);
}

TEST_F(MatchStartTest, ATeamWithoutFlagsStandsAtTheTeamPointsOfNoTeam) {
  Setup setup;
  setup.scene = "JapaneseStreet_15";  // roster A always at team A's flags
  // With no flag for team B, its two characters have to fall back on the team point, while team A
  // still uses its own flag.
  setup.flags = {ETeam::TeamA};
  setup.teamPoint = true;
  Match& m = Start(setup);
  const auto b = Team(m, ETeam::TeamB);
  ASSERT_EQ(b.size(), 2u);
  for (const Character* c : b) EXPECT_NEAR(c->transform().position().x, 30.f, 1e-3f);
  EXPECT_EQ(Team(m, ETeam::TeamA).size(), 3u);
}

TEST_F(MatchStartTest, ABuildLevelMakesOnlyThePlayerYetCountsEveryEntryAndGivesEveryBuildingBlock) {
  Setup setup;
  setup.chosen = [](hw::GameManager& gm, hw::PersistManager&) { gm.m_eBuildLevel = hw::EBuildLevel::Build; };
  Match& m = Start(setup);
  // Both rosters are counted, three and two entries, although a single character is made. The
  // index therefore says how many ids were used, not how many characters exist.
  EXPECT_EQ(m.m_iCharacterIdIndex, 5);
  const auto a = Team(m, ETeam::TeamA), b = Team(m, ETeam::TeamB);
  ASSERT_EQ(a.size() + b.size(), 1u);
  const Character* player = m.m_pPlayer.Get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->m_iId, 0);
  std::size_t blocks = 0;
  // The building blocks are walked as one numeric range of the enum. Values without a record add
  // nothing, so gaps are allowed, but a block placed outside the two bounds would be missed.
  for (auto t = static_cast<int>(hw::EItemType::AdvancedWoodWall1A1); t <= static_cast<int>(hw::EItemType::WoodWindow2A2);
       ++t)
    blocks += hw::FindItemInitial(static_cast<hw::EItemType>(t)) != nullptr;
  ASSERT_GT(blocks, 0u);
  std::size_t given = 0;
  for (const hw::StackItem& s : player->m_pBackPackDataList)
    if (hw::IsBuildingBlock(s.m_eItemType)) {
      ++given;
      // Each block given must be a full stack of its own kind.
      EXPECT_EQ(s.m_iCount, hw::FindItemInitial(s.m_eItemType)->m_iStackLimit);
    }
  // Equal numbers mean one slot for each block that has a record, none left out.
  EXPECT_EQ(given, blocks);
  EXPECT_GE(player->m_pBackPackDataList.size(), static_cast<std::size_t>(hw::GameUtil::kBuildItemSlots));
}

TEST_F(MatchStartTest, SavedBuildingsAreDeployedAndEntriesWithoutARecordOrAFinitePlaceAreSkipped) {
  Setup setup;
  setup.scene = "BuildLevel_12";
  setup.chosen = [](hw::GameManager& gm, hw::PersistManager& persist) {
    gm.m_eBuildLevel = hw::EBuildLevel::Build;
    hw::BuildPersist saved;
    const auto deploy = [](hw::EItemType type, eng::Vector3 pos, eng::Vector3 rot) {
      hw::DeployPersist d;
      d.ItemType = type;
      d.Pos = pos;
      d.Rot = rot;
      d.MakeTime = 5.f;
      return d;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Of the four entries the first is good. The others have a type without a record, a position
    // that is not a number and an infinite rotation, so exactly one building may appear.
    saved.m_pDeployPersistList = {deploy(hw::EItemType::AdvancedWoodWall1A1, {4.f, 0.f, 6.f}, {0.f, 90.f, 0.f}),
                                  deploy(hw::EItemType::None, {1.f, 0.f, 1.f}, {}),
                                  deploy(hw::EItemType::AdvancedWoodWall1A1, {nan, 0.f, 0.f}, {}),
                                  deploy(hw::EItemType::AdvancedWoodWall1A1, {0.f, 0.f, 0.f}, {0.f, inf, 0.f})};
    // The dictionary is keyed by the scene's enum value, which has to match the scene name chosen
    // above, or the record would not be found.
    persist.m_pBuildPersistDict.Add(static_cast<std::int32_t>(hw::ESceneName::BuildLevel_12), saved);
  };
  Match& m = Start(setup);
  EXPECT_TRUE(m.m_bBuildRecordLoaded);
  ASSERT_EQ(m.m_pAllBuildList.size(), 1u);
  // The list holds a more general type, so the cast also checks what kind of object was made.
  auto* build = dynamic_cast<hw::Build*>(m.m_pAllBuildList.front().Get());
  ASSERT_NE(build, nullptr);
  EXPECT_TRUE(build->m_bIsDeployed);
  EXPECT_FALSE(build->Enabled());
  EXPECT_EQ(build->m_fMakeTime, 5.f);
  EXPECT_EQ(build->gameObject().layer(), hw::StaticInfo::PropLayer);
  EXPECT_NEAR(build->transform().position().x, 4.f, 1e-4f);
  // A yaw of 90 turns the forward direction from +z to +x, so its x is 1.
  EXPECT_NEAR(build->transform().forward().x, 1.f, 1e-3f) << "turned 90 degrees";
  EXPECT_GT(build->m_iId, hw::GameUtil::kUniqueIdStart);
  // The building is filed twice, in the list of all and under its own type, and both have to
  // agree.
  EXPECT_EQ(m.m_pAllBuildDict[hw::EItemType::AdvancedWoodWall1A1].size(), 1u);
}

TEST_F(MatchStartTest, SavedBuildingsComeBackAndAreSavedAgainOnce) {
  // Being static, the record is used by the builder lambda without a capture, so each Start sees
  // its current content and not a copy from the first round.
  static hw::BuildPersist record;
  // The static outlives the test, so it is emptied in case the test runs again in the same
  // process.
  record = {};
  const auto deploy = [](hw::EItemType type, eng::Vector3 pos, float yaw) {
    hw::DeployPersist d;
    d.ItemType = type;
    d.Pos = pos;
    d.Rot = {0.f, yaw, 0.f};
    return d;
  };
  record.m_pDeployPersistList = {deploy(hw::EItemType::WoodWallHD1A1, {2.f, 0.f, 3.f}, 90.f),
                                 deploy(hw::EItemType::WoodFloorHD1A1, {-4.f, 0.f, 1.f}, 0.f)};
  const auto key = static_cast<std::int32_t>(hw::ESceneName::BuildLevel_12);
  Setup setup;
  setup.scene = "BuildLevel_12";
  setup.chosen = [key](hw::GameManager& gm, hw::PersistManager& persist) {
    gm.m_eBuildLevel = hw::EBuildLevel::Build;
    persist.m_pBuildPersistDict.Add(key, record);
  };
  // The second round loads what the first one saved. A building that was deployed or stored twice
  // would raise the count above 2 here or in the saved list.
  for (int round = 0; round < 2; ++round) {
    Match& m = Start(setup);
    ASSERT_EQ(m.m_pAllBuildList.size(), 2u) << round;
    hw::PersistManager* persist = hw::PersistManager::Instance();
    ASSERT_NE(persist, nullptr);
    // Saving collects the buildings of the running match into the dictionary, which is then read
    // under the same key.
    persist->SaveAll(false);
    const hw::BuildPersist* saved = persist->m_pBuildPersistDict.Find(key);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->m_pDeployPersistList.size(), 2u) << round;
    for (std::size_t i = 0; i < 2; ++i) {
      const hw::DeployPersist& a = saved->m_pDeployPersistList[i];
      // Entries are compared by index, so the save must keep the order in which the buildings were
      // loaded.
      const hw::DeployPersist& b = record.m_pDeployPersistList[i];
      EXPECT_EQ(a.ItemType, b.ItemType);
      EXPECT_NEAR(glm::length(a.Pos - b.Pos), 0.f, 1e-4f);
      EXPECT_NEAR(a.Rot.y, b.Rot.y, 1e-2f);
    }
    // The next map starts from what this one saved.
    record = *saved;
  }
}

}  // namespace

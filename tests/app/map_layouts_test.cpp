// The generated map layouts: the committed files are the generator's output, and every map loads
// into a match whose one nav mesh joins every spawn point to every flag.

#include "app/map_layouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "characters/character.h"
#include "data/scene_data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/nav/nav_types.h"
#include "engine/prefs/prefs.h"
#include "match/behavior_manager.h"
#include "foundation/boot/boot_steps.h"
#include "foundation/game_manager.h"
#include "match/flag.h"
#include "match/match.h"
#include "platform/game_host.h"
#include "ui/in_game_panel.h"

namespace {

// The environment variable wins; without it the path is relative, so the tests must then run from
// the folder that holds content.
std::string ContentDir() {
  const char* dir = std::getenv("HARLOWIN_CONTENT");
  return dir ? dir : "content";
}

// Compares parsed values, so the layout of the text in a file does not count. After a change to
// the generator the files must be written again, or this test fails for each map that changed.
TEST(MapLayouts, EveryMapOfTheSceneTableHasAFileThatAgreesWithTheGenerator) {
  const std::vector<std::string> maps = app::LayoutMapNames();
  ASSERT_EQ(maps.size(), 10u);
  for (const std::string& map : maps) {
    std::ifstream in(ContentDir() + "/scenes/" + map + ".json");
    // A missing file ends the test here, while a differing one is reported and the loop goes on to
    // the next map.
    ASSERT_TRUE(in) << map << ": no file; run gen_layouts content/scenes";
    const app::Json file = app::Json::parse(in);
    EXPECT_EQ(file, app::MapLayout(map)) << map << ": the file differs from the generator; run gen_layouts";
  }
}

TEST(MapLayouts, ANameAlwaysGivesTheSameMapAndNamesChooseAmongTheKinds) {
  std::set<std::string> kinds;
  for (const std::string& map : app::LayoutMapNames()) {
    // Generates the same map twice in one process, so state or randomness carried over between
    // calls would show.
    EXPECT_EQ(app::MapLayout(map), app::MapLayout(map));
    const app::Json layout = app::MapLayout(map)["layout"];
    EXPECT_EQ(layout["generator"], std::string(app::kLayoutGenerator));
    kinds.insert(layout["kind"].get<std::string>());
  }
  EXPECT_GE(kinds.size(), 2u);
  EXPECT_NE(app::MapLayout("Road_16"), app::MapLayout("Toybox_17"));
}

// Gives each map's test its own preferences, held in memory, so no run reads or leaves saved
// settings. The host is built in the test body, after the preferences are in place.
class MapLoad : public ::testing::TestWithParam<std::string> {
 protected:
  MapLoad() : prefs(eng::Prefs::InMemory()) { eng::Prefs::SetCurrent(prefs.get()); }
  // The host goes first, while the preferences are still current. Left to the members' own
  // destruction it would go after the pointer is cleared. The pointer is cleared before the
  // preferences object is freed, so it never dangles.
  ~MapLoad() override {
    host.reset();
    eng::Prefs::SetCurrent(nullptr);
  }
  std::unique_ptr<eng::Prefs> prefs;
  std::unique_ptr<hw::GameHost> host;
};

// The data tables as the boot builds them (once per process) and the managers a match reads,
// surviving the map's load as the boot's do, the map named as the lobby names it.
void PrepareGame(eng::Engine& engine, const std::string& map) {
  // The steps run in the order listed, and before the managers below are created.
  for (hw::BootStep step : {hw::BootStep::StaticInfoInit, hw::BootStep::RegisterMagics, hw::BootStep::RegisterItems,
                            hw::BootStep::RegisterRigidbodyProps, hw::BootStep::VehicleInitialTable,
                            hw::BootStep::PlaceholderTableAInit, hw::BootStep::BaseCharacterInitialsBuild,
                            hw::BootStep::PlaceholderTableBInit})
    hw::BootSequence::Run(step);
  eng::GameObject* managers = engine.CreateObject("Managers");
  engine.DontDestroyOnLoad(managers);
  managers->AddComponent<hw::SceneDataManager>()->Init();
  managers->AddComponent<hw::GameManager>()->m_sSceneName = map;
}

// Prepares the managers, loads the map and steps once, then checks the match, its teams and the
// HUD. After a second step it gathers flags and spawn points and asks the nav mesh for paths
// between them.
TEST_P(MapLoad, LoadsIntoAMatchWhoseOneMeshJoinsEverySpawnPointToEveryFlagAndBothTeamsSpawn) {
  host = std::make_unique<hw::GameHost>(hw::GameHostOptions{ContentDir(), 1, 0.1f});
  ASSERT_TRUE(host->ok()) << host->error();
  eng::Engine& engine = host->engine();
  PrepareGame(engine, GetParam());
  ASSERT_TRUE(engine.scenes().LoadScene(GetParam()));
  engine.Step();
  hw::Match* match = hw::Match::Instance();
  ASSERT_NE(match, nullptr);
  EXPECT_NE(match->m_pBehaviorManager.Get(), nullptr) << "the roles' trees tick through the layout's manager";
  ASSERT_TRUE(eng::NavMeshWorld::Current().hasMesh());
  EXPECT_EQ(match->m_eMatchState, hw::EMatchState::Start);
  EXPECT_FALSE(match->m_pRosterA.empty()) << "the map's own roster";
  for (hw::ETeam team : {hw::ETeam::TeamA, hw::ETeam::TeamB}) {
    const auto& list = match->m_pAllCharacterDict[static_cast<std::size_t>(team)];
    EXPECT_FALSE(list.empty()) << GetParam() << ": team " << static_cast<int>(team) << " spawned nobody";
    for (const auto& h : list) {
      const hw::Character* c = h.Get();
      ASSERT_NE(c, nullptr);
      EXPECT_FALSE(c->IsDie());
      // Catches a position that became infinite or not a number, which would slip through ordinary
      // comparisons.
      EXPECT_TRUE(std::isfinite(c->transform().position().x));
    }
  }
  EXPECT_NE(match->m_pPlayer.Get(), nullptr);
  const hw::InGamePanel* hud = hw::InGamePanel::Instance();
  ASSERT_NE(hud, nullptr) << GetParam() << ": every map has its HUD";
  EXPECT_EQ(hw::IPlayerInput::s_pInstance, hud);
  // The HUD exists after the first step, but its input flag is checked after one more.
  engine.Step();
  EXPECT_TRUE(hud->m_bInit) << "the started match with a player wakes the HUD's input";

  // Indexed by the team's number, so the values of ETeam must stay within 0 to 2.
  int teamFlags[3] = {0, 0, 0};
  std::vector<eng::Vector3> flags, spawns;
  for (const auto& handle : match->m_pAllFlagList) {
    const hw::Flag* flag = handle.Get();
    ASSERT_NE(flag, nullptr);
    ++teamFlags[static_cast<int>(flag->m_eTeam)];
    EXPECT_GE(flag->m_pSpawnPointList.size(), 8u);
    flags.push_back(flag->transform().position());
    for (const auto& point : flag->m_pSpawnPointList) spawns.push_back(point.Get()->transform().position());
  }
  EXPECT_GE(teamFlags[1], 2);
  EXPECT_GE(teamFlags[2], 2);
  EXPECT_GE(teamFlags[0], 1);
  EXPECT_FALSE(match->m_pAllTeamPointDict[hw::ETeam::None].empty());

  eng::NavPath path;
  // Tries each spawn point against each flag. With the least counts asked for above, 5 flags of 8
  // points each, that is 40 times 5, or 200 paths. The first incomplete one ends the test.
  for (const eng::Vector3& from : spawns)
    for (const eng::Vector3& to : flags)
      ASSERT_EQ(eng::NavMeshWorld::Current().CalculatePath(from, to, path), eng::NavPathStatus::Complete)
          << GetParam() << ": from " << from.x << "," << from.z << " to " << to.x << "," << to.z;

  // The scene points: both teams' team points, and every point the match and the AI read can be
  // walked to.
  for (hw::ETeam team : {hw::ETeam::TeamA, hw::ETeam::TeamB})
    EXPECT_FALSE(match->m_pAllTeamPointDict[team].empty()) << GetParam() << ": team " << static_cast<int>(team);
  // A build map is flat: nothing stands on it to take cover beside.
  const bool flat = std::string_view(GetParam()).starts_with("BuildLevel");
  // Pointers are used so that the lists are not copied and one of them can be recognised by its
  // address below.
  for (const auto* list : {&match->m_pAllFirstPointList, &match->m_pAllCoverPointList, &match->m_pAllAdvantagePointList,
                           &match->m_pAllPhysicsPointList, &match->m_pAllSavePointList}) {
    // On a flat map the cover list is passed over entirely, whether empty or not; the other four
    // must still have points.
    if (flat && list == &match->m_pAllCoverPointList) continue;
    EXPECT_FALSE(list->empty()) << GetParam();
    for (const auto& h : *list) {
      const hw::Unit* point = h.Get();
      ASSERT_NE(point, nullptr);
      // One starting flag is enough, as the paths above have already joined it to the spawn
      // points.
      EXPECT_EQ(eng::NavMeshWorld::Current().CalculatePath(flags.front(), point->m_vLocalPosCache, path),
                eng::NavPathStatus::Complete)
          << GetParam() << ": " << point->gameObject().name();
    }
  }
}

// Makes one test per map, named after it so that a single map can be run by filter. Test names
// allow letters, digits and underscores, so map names must keep to those.
INSTANTIATE_TEST_SUITE_P(EveryMap, MapLoad, ::testing::ValuesIn(app::LayoutMapNames()),
                         [](const auto& p) { return p.param; });

}  // namespace

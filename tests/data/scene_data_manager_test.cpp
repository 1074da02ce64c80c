/*
 * Checks the map table that a manager component builds in Init: a display name for each map and,
 * for the playable ones, variants with a list of fighters per side. The fixture runs Init in
 * English, so the tests start with filled tables. Rosters are compared with repeated cycles, so
 * that both length and order count.
 */
#include "data/scene_data_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "foundation/text/text_table.h"
#include "language_scope.h"
#include "log_capture.h"

namespace {

using hw::SceneDataEntity;
using hw::SceneDataManager;
using C = hw::ECharacterType;
using Types = std::vector<hw::ECharacterType>;

// The scene singleton on a manager object, initialised in English as the boot does.
class SceneTableTest : public testing_support::EngineTest {
 protected:
  SceneTableTest() {
    LoadTestScene();
    manager = engine.CreateObject("Managers")->AddComponent<SceneDataManager>();
    // The language member is constructed before this body runs, so Init already finds English as
    // the current language.
    manager->Init();
  }

  // A scene without rosters records a failure and yields a shared empty list. The list is static
  // so that the returned reference outlives the call.
  const std::vector<SceneDataEntity>& Rosters(const std::string& scene) const {
    const auto* found = manager->FindSceneDataEntities(scene);
    EXPECT_TRUE(found) << scene;
    static const std::vector<SceneDataEntity> none;
    return found ? *found : none;
  }
  // Appends the whole cycle the given number of times: 12 rounds of a cycle of 3 make the 36
  // fighters on side A of Road_16's first variant.
  static Types Repeat(int times, const Types& cycle) {
    Types list;
    for (int i = 0; i < times; ++i) list.insert(list.end(), cycle.begin(), cycle.end());
    return list;
  }

  testing_support::LanguageScope language;  // English while the table is built
  SceneDataManager* manager = nullptr;
};

TEST_F(SceneTableTest, EveryMapHasItsDisplayNameAndEveryPlayableMapItsRosters) {
  // The one name more than roster sets belongs to the random map, which has no rosters. The ten
  // cases below are the playable maps.
  EXPECT_EQ(manager->m_pSceneNameDict.size(), 11u);
  EXPECT_EQ(manager->m_pSceneDataEntityDict.size(), 10u);
  struct Case {
    const char* scene;
    const char* name;
    std::size_t variants;
  };
  const Case cases[] = {
      {"FrozenFortress_14", "Frozen Fortress", 2},  {"JapaneseStreet_15", "Japanese Street", 1},
      {"MedievalVillage_16", "Medieval Village", 4}, {"Road_16", "Battle Road", 4},
      {"Toybox_17", "Toybox", 1},                   {"DesertAssault_18", "Desert Assault", 1},
      {"MiddleEast_21", "Desert Ancient City", 1},  {"Wasteland_22", "Wasteland", 2},
      {"RetroOffice_23", "Retro Office", 1},        {"BuildLevel_12", "Build", 1},
  };
  for (const Case& c : cases) {
    const std::string* name = manager->FindSceneName(c.scene);
    ASSERT_TRUE(name) << c.scene;
    EXPECT_EQ(*name, c.name);
    EXPECT_EQ(Rosters(c.scene).size(), c.variants) << c.scene;
  }
}

TEST_F(SceneTableTest, TheEmptySceneNameIsTheRandomMapWithoutRosters) {
  ASSERT_TRUE(manager->FindSceneName(""));
  EXPECT_EQ(*manager->FindSceneName(""), "Random Scene");
  EXPECT_FALSE(manager->FindSceneDataEntities(""));
}

TEST_F(SceneTableTest, ANameWithoutARowAnswersNone) {
  // "Road_17" differs from a real scene only in its number and "road_16" only in its case, so the
  // lookup must match the exact name.
  for (const char* scene : {"NoSuchMap_99", "Road_17", "road_16", "LargeMap_3"}) {
    EXPECT_FALSE(manager->FindSceneDataEntities(scene)) << scene;
    EXPECT_FALSE(manager->FindSceneName(scene)) << scene;
  }
}

TEST_F(SceneTableTest, RostersRepeatTheirCyclesInOrder) {
  const auto& road = Rosters("Road_16");
  ASSERT_EQ(road.size(), 4u);
  EXPECT_EQ(road[0].m_pSideACharacterTypeList.size(), 36u);
  EXPECT_EQ(road[0].m_pSideACharacterTypeList, Repeat(12, {C::KnightTeamA, C::SwordmanA, C::ArcherTeamA}));
  // A type listed twice in the cycle appears twice as often: 9 rounds give 27 fighters, 18 of the
  // first type and 9 of the second.
  EXPECT_EQ(road[0].m_pSideBCharacterTypeList, Repeat(9, {C::EriSchooluniform, C::EriSchooluniform, C::Naoko}));
  EXPECT_EQ(road[1].m_pSideBCharacterTypeList, Repeat(9, {C::Soldier, C::Soldier, C::BlackSwat}));
  EXPECT_EQ(road[2].m_pSideACharacterTypeList.size(), 26u);
  EXPECT_EQ(road[2].m_pSideACharacterTypeList, Repeat(13, {C::BlackSwat, C::Soldier}));
  EXPECT_EQ(road[3].m_pSideBCharacterTypeList, Repeat(8, {C::EriSchooluniform, C::EriSchooluniform, C::Naoko}));

  const auto& village = Rosters("MedievalVillage_16");
  // Both maps must offer the same variants. The sizes are asserted first so that the index in the
  // loop fits both lists.
  ASSERT_EQ(village.size(), road.size());
  for (std::size_t i = 0; i < road.size(); ++i) {
    EXPECT_EQ(village[i].m_pSideACharacterTypeList, road[i].m_pSideACharacterTypeList) << i;
    EXPECT_EQ(village[i].m_pSideBCharacterTypeList, road[i].m_pSideBCharacterTypeList) << i;
  }

  const auto& street = Rosters("JapaneseStreet_15");
  EXPECT_EQ(street[0].m_pSideACharacterTypeList, Repeat(40, {C::Zombie}));
  EXPECT_EQ(street[0].m_pSideBCharacterTypeList, Repeat(4, {C::EriSchooluniform, C::Riko, C::Naoko}));

  const auto& toybox = Rosters("Toybox_17");
  EXPECT_EQ(toybox[0].m_pSideACharacterTypeList, Repeat(20, {C::ArcherTeamA}));
  EXPECT_EQ(toybox[0].m_pSideBCharacterTypeList, Repeat(20, {C::ArcherTeamB}));

  const auto& wasteland = Rosters("Wasteland_22");
  EXPECT_EQ(wasteland[0].m_pSideACharacterTypeList, Repeat(60, {C::Zombie}));
  EXPECT_EQ(wasteland[0].m_pSideBCharacterTypeList, Repeat(10, {C::NinjaA}));
  EXPECT_EQ(wasteland[1].m_pSideBCharacterTypeList, Repeat(20, {C::KnightTeamB}));
}

TEST_F(SceneTableTest, ASecondInitKeepsTheTables) {
  // Comparing this address after the second Init shows that the entry was neither rebuilt nor
  // moved, which equal contents alone would not.
  const auto* before = manager->FindSceneDataEntities("Toybox_17");
  testing_support::LogCapture log;
  manager->Init();
  EXPECT_TRUE(log.Contains("Scene names: already built (11 records)"));
  EXPECT_EQ(manager->FindSceneDataEntities("Toybox_17"), before);
  EXPECT_EQ(manager->m_pSceneDataEntityDict.size(), 10u);
}

TEST_F(SceneTableTest, DisplayNamesStayInTheLanguageOfTheirBuild) {
  language.Speak(hw::Language::German);
  EXPECT_EQ(*manager->FindSceneName("Toybox_17"), "Toybox");
  hw::SceneNameDict german;
  // The names go into the caller's dictionary, so a German table can be built beside the manager's
  // English one without touching it.
  SceneDataManager::BuildSceneNames(german);
  EXPECT_EQ(*german.Find("Toybox_17"), hw::TextTable::Text_Toybox());
  // Without this check the one above would also pass if the German text were the same as the
  // English.
  EXPECT_NE(*german.Find("Toybox_17"), "Toybox");
}

}  // namespace

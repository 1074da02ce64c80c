// `dump map` and the scripted scenarios through the runner: the containers of a booted map by
// field, an unknown map or scenario refused, the physics-point run ending ok in lines and JSON.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "run_cli_fixture.h"
#include "temp_dir.h"

namespace {

using testing_support::RunCli;

TEST(DumpMap, ListsEveryContainerByFieldWithTheMarkersOfBothTeams) {
  // Both map runs use a temporary data directory, so neither works on the data directory of the
  // user.
  testing_support::TempDir data;
  const auto r = RunCli({"dump", "map", "MedievalVillage_16", "--log", "off", "--data-dir", data.path().string()});
  ASSERT_EQ(r.code, app::kOk) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  // Only the presence of each key is checked, so a container that is empty on this map still has
  // to be printed.
  for (const char* field : {"m_pAllTeamPointDict", "m_pAllFirstPointList", "m_pAllCoverPointList",
                            "m_pAllAdvantagePointList", "m_pAllWildPointList", "m_pAllPhysicsPointList",
                            "m_pAllSavePointList", "m_pAllVehiclePointList", "m_pAllInteractList",
                            "m_pAllCharacterDict", "m_pAllFlagList", "m_pAllVehicleDict", "m_pAllAnimalDrivableDict",
                            "m_pAllMountedWeaponDict"})
    EXPECT_TRUE(j.contains(field)) << field;
  for (const char* team : {"TeamA", "TeamB"}) {
    const nlohmann::json& points = j["m_pAllTeamPointDict"][team];
    // The list must not be empty before its first marker is read, so this check stops the test
    // where the next ones would only expect.
    ASSERT_FALSE(points.empty()) << team;
    EXPECT_EQ(points[0]["class"], "TeamPoint");
    EXPECT_EQ(points[0]["m_eTeam"], team);
    EXPECT_EQ(points[0]["m_pRot"].size(), 4u);
    EXPECT_EQ(points[0]["position"].size(), 3u);
  }
  EXPECT_FALSE(j["m_pAllCoverPointList"].empty());
  EXPECT_FALSE(j["m_pAllAdvantagePointList"].empty());
  EXPECT_FALSE(j["m_pAllPhysicsPointList"].empty());
  // The count is asserted as exactly one, which also makes the access to the first element below
  // valid.
  ASSERT_EQ(j["m_pAllSavePointList"].size(), 1u);
  EXPECT_FLOAT_EQ(j["m_pAllSavePointList"][0]["m_fSaveSqrRadius"].get<float>(), 4.f);

  const auto unknown = RunCli({"dump", "map", "NoSuchMap_1", "--log", "off", "--data-dir", data.path().string()});
  EXPECT_EQ(unknown.code, app::kBadInput);
  // The error must repeat the unknown name, so that a typing mistake can be seen in the message.
  EXPECT_NE(unknown.err.find("NoSuchMap_1"), std::string::npos) << unknown.err;
}

TEST(ScriptedScenario, PhysicsPointEndsOkInLinesAndJsonAndTheListNamesEveryScenario) {
  const auto lines = RunCli({"scenario", "physics-point", "--log", "off"});
  ASSERT_EQ(lines.code, app::kOk) << lines.out << lines.err;
  // The line is matched with its time stamp, so a change in when the point becomes free fails here
  // as well. In this event and in the last one nobody is counted inside while one entry stays
  // listed.
  EXPECT_NE(lines.out.find("t=0.03s point-free inside=0 listed=1"), std::string::npos) << lines.out;
  EXPECT_NE(lines.out.find("two-out inside=0 listed=1"), std::string::npos) << lines.out;
  // The newline is part of the search, so nothing may follow ok on the final line.
  EXPECT_NE(lines.out.find("scenario physics-point: ok\n"), std::string::npos) << lines.out;

  // The language is set to French here to show that scenario and event names in the JSON stay the
  // same in another language.
  const auto json = RunCli({"scenario", "physics-point", "--log", "off", "--json", "--lang", "French"});
  ASSERT_EQ(json.code, app::kOk) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["scenario"], "physics-point");
  EXPECT_TRUE(j["ok"].get<bool>());
  // The failed key is present in a good run too and holds null, so a reader need not test whether
  // it exists.
  EXPECT_TRUE(j["failed"].is_null());
  ASSERT_FALSE(j["events"].empty());
  EXPECT_EQ(j["events"].back()["event"], "two-out");
  EXPECT_EQ(j["events"].back()["listed"], 1);

  const auto list = RunCli({"scenario", "list"});
  ASSERT_EQ(list.code, app::kOk);
  // The colon ties each match to an entry of the list, since a bare word such as role could also
  // occur in a description.
  for (const char* name : {"lifecycle:", "hits:", "nav:", "role:", "duel:", "fight:", "physics-point:"})
    EXPECT_NE(list.out.find(name), std::string::npos) << name;

  const auto unknown = RunCli({"scenario", "no-such-scenario"});
  EXPECT_EQ(unknown.code, app::kBadInput);
  // A refused scenario name answers with the known names, and finding one of them is taken as
  // proof of the list.
  EXPECT_NE(unknown.err.find("physics-point"), std::string::npos) << "the list of scenarios";
}

}  // namespace

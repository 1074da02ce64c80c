// The capture and defend scenarios through the runner, and what `dump map` shows of the flags
// and the objects to defend.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "run_cli_fixture.h"
#include "temp_dir.h"

namespace {

using testing_support::RunCli;

TEST(ScriptedScenario, CaptureTurnsTheNeutralFlagToTeamBAfterEqualNumbersHeldIt) {
  const auto r = RunCli({"scenario", "capture", "--log", "off", "--json"});
  ASSERT_EQ(r.code, app::kOk) << r.out << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  // The scenario's own verdict, checked apart from the exit code; on failure the whole report is
  // printed.
  ASSERT_TRUE(j["ok"].get<bool>()) << j.dump();
  int equal = 0, teamB = 0;
  // Stays at -1 when no captured event comes, so the lower bound of 4.6 below fails instead of
  // passing unnoticed.
  double capturedAfter = -1;
  for (const nlohmann::json& e : j["events"]) {
    if (e["event"] == "count") {
      const double a = e["m_fTeamANearCount"], b = e["m_fTeamBNearCount"];
      // A comparison adds 0 or 1. Counts of 1 and 1 raise equal, 0 and 1 raise teamB, and other
      // pairs raise neither.
      equal += a == 1 && b == 1;
      teamB += a == 0 && b == 1;
    }
    if (e["event"] == "captured") {
      EXPECT_EQ(e["owner"], "B");
      capturedAfter = e["after"];
      EXPECT_EQ(e["blipColor"], nlohmann::json::array({1.0, 0.0, 0.0, 1.0}));
    }
  }
  EXPECT_GT(equal, 3) << "counted while both stood there";
  EXPECT_GT(teamB, 10);
  EXPECT_GT(capturedAfter, 4.6);
  EXPECT_LT(capturedAfter, 5.4);
  EXPECT_EQ(j["state"]["m_eTeam"], "B");
}

TEST(ScriptedScenario, DefendEndsTheRoundWithNoWinnerOnceTheDestroyedPropLeavesItsList) {
  const auto r = RunCli({"scenario", "defend", "--log", "off"});
  ASSERT_EQ(r.code, app::kOk) << r.out << r.err;
  // Without --json the report is plain text, so these checks look for phrases in it.
  EXPECT_NE(r.out.find("mate hit m_fHealth=30"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("round end winner=None"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("scenario defend: ok\n"), std::string::npos) << r.out;
}

// Outside a flag match the flags only serve their spawn points: no pole, no blip.
TEST(DumpMap, FlagsShowTheirPoleSpawnPointsAndBlipAndOnlyADefendMatchListsItsProp) {
  for (const char* kind : {"Flag", "Defend"}) {
    SCOPED_TRACE(kind);
    testing_support::TempDir data;
    // The data folder is new for each kind, so the second dump can't read anything the first one
    // left.
    const auto r = RunCli({"dump", "map", "MedievalVillage_16", "--kind", kind, "--log", "off", "--data-dir",
                           data.path().string()});
    ASSERT_EQ(r.code, app::kOk) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["m_pAllFlagList"].size(), 5u);
    for (const nlohmann::json& f : j["m_pAllFlagList"]) {
      EXPECT_EQ(f["spawnPoints"], 8);
      const bool flagMatch = std::string(kind) == "Flag";
      // The pole's height doubles as the sign of a flag match: 5.5433 there, 0 in a defend match.
      EXPECT_FLOAT_EQ(f["m_fHeight"].get<float>(), flagMatch ? 5.5433f : 0.f);
      // A braced list of plain numbers becomes a JSON array, which is what blipColor is compared
      // with.
      const nlohmann::json blue = {0.0, 0.0, 1.0, 1.0}, red = {1.0, 0.0, 0.0, 1.0}, grey = {0.5, 0.5, 0.5, 1.0};
      const nlohmann::json unset = {0.0, 0.0, 0.0, 0.0};
      // Read left to right: a defend match expects four zeros whatever the team; in a flag match
      // TeamA is blue, TeamB red and a flag of neither team grey.
      EXPECT_EQ(f["blipColor"], !flagMatch ? unset : f["m_eTeam"] == "TeamA" ? blue : f["m_eTeam"] == "TeamB" ? red : grey)
          << f.dump();
    }
    EXPECT_EQ(j["m_pAllDefendUnitList"].size(), std::string(kind) == "Defend" ? 1u : 0u) << j["m_pAllDefendUnitList"].dump();
  }
}

}  // namespace

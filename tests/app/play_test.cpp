#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "run_cli_fixture.h"
#include "temp_dir.h"

namespace {

using testing_support::RunCli;

TEST(Play, BadArgumentsExitWithTwoAndTheUsage) {
  for (const auto& args : {std::vector<std::string>{"play", "--frames", "oops"},
                           std::vector<std::string>{"play", "--frames", "-3"},
                           std::vector<std::string>{"play", "--frames", "3", "--seconds", "1"},
                           std::vector<std::string>{"play", "--log", "loud"}}) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.code, 2) << args[1];
    EXPECT_NE(r.err.find("Usage: harlowin play"), std::string::npos) << r.err;
  }
}

TEST(Play, AcceptedConsentIsStoredSoTheNextRunAsksNothingAndArrivesInTheLobby) {
  testing_support::TempDir dir;
  const std::string d = dir.path().string();
  const auto first = RunCli({"play", "--accept-privacy", "--data-dir", d});
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_NE(first.out.find("scene: Loading\nscene: Lobby\n"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("Arrived in the lobby"), std::string::npos);
  const auto second = RunCli({"play", "--data-dir", d});
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(second.out.find("Accept the privacy policy"), std::string::npos);
  EXPECT_NE(second.out.find("scene: Lobby"), std::string::npos);
}

TEST(Play, TheSoundsFlagListsWhatWouldHaveSounded) {
  testing_support::TempDir dir;
  const auto result = RunCli({"play", "--accept-privacy", "--sounds", "--data-dir", dir.path().string()});
  ASSERT_EQ(result.code, 0) << result.err;
  // The boot and the lobby play nothing yet.
  EXPECT_NE(result.out.find("sounds: 0 played\n"), std::string::npos) << result.out;
}

TEST(Play, AnUnreadableSaveIsKeptAsideAndThePlayerIsToldOnArrival) {
  testing_support::TempDir dir;
  const std::string d = dir.path().string();
  {
    auto prefs = eng::Prefs::Open(dir.path());
    prefs->SetInt("PrivacyPolicy", 1);
    prefs->SetString("SaveDataHarlowin", "{\"m_pCharacterPersistList\":[{\"m_iId\":0");
  }
  const auto run = RunCli({"play", "--data-dir", d});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("pop message: The saved game could not be read."), std::string::npos) << run.out;
  std::string error;
  const auto prefs = eng::Prefs::Inspect(dir.path(), error);
  ASSERT_TRUE(prefs) << error;
  EXPECT_EQ(prefs->GetString("SaveDataHarlowin.corrupt-1"), "{\"m_pCharacterPersistList\":[{\"m_iId\":0");
  const auto again = RunCli({"play", "--data-dir", d});
  EXPECT_EQ(again.out.find("pop message"), std::string::npos) << again.out;
}

TEST(Play, AMapComesFromTheLobbyThroughTheMarchingSceneAndEachChangeIsPrinted) {
  testing_support::TempDir dir;
  for (const char* map : {"MedievalVillage_16", "Toybox_17"}) {
    SCOPED_TRACE(map);
    const auto r = RunCli({"play", "--accept-privacy", "--map", map, "--data-dir", dir.path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("scene: Lobby\nscene: World\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene: " + std::string(map) + "\nArrived in " + map), std::string::npos) << r.out;
  }
}

TEST(Play, AnUnknownMapExitsWithTwoAndNamesTheMaps) {
  testing_support::TempDir dir;
  for (const char* map : {"Nowhere_9", "World", "Lobby"}) {
    const auto r = RunCli({"play", "--accept-privacy", "--map", map, "--data-dir", dir.path().string()});
    EXPECT_EQ(r.code, 2) << map;
    EXPECT_NE(r.err.find("unknown map '" + std::string(map) + "'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("MedievalVillage_16"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("harlowin dump scenes"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("scene:"), std::string::npos) << "nothing was played";
  }
}

}  // namespace

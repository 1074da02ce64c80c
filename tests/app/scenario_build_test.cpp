// `harlowin scenario build` and the runner's `--build-level`: the build run ends ok with its
// deployments, snap, grid and detour; a build level that is no name is refused before anything
// boots.
#include <string>

#include <gtest/gtest.h>

#include "app/cli.h"
#include "app/run_cli_fixture.h"

namespace app {
namespace {

using testing_support::RunCli;

TEST(BuildScenario, DeploysSnapsGridsDetoursAndSaves) {
  const auto run = RunCli({"scenario", "build", "--log", "off"});
  EXPECT_EQ(run.code, kOk) << run.out << run.err;
  for (const char* line : {"path when=before complete=true corners=2", "left count=2", "snapped position=[2.0",
                           "left slot=None", "grid position=[-3.0", "dialog text=Are you sure you want to remove?",
                           "saved buildings=2", "scenario build: ok"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
}

TEST(BuildLevelOption, AnUnknownLevelIsRefused) {
  for (const char* verb : {"play", "dump"}) {
    const auto run = std::string(verb) == "play" ? RunCli({"play", "--build-level", "Castle"})
                                                 : RunCli({"dump", "map", "BuildLevel_12", "--build-level", "Castle"});
    EXPECT_EQ(run.code, kBadInput) << verb;
    EXPECT_NE(run.err.find("--build-level: 'Castle' is none of None, Build, Enter"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace app

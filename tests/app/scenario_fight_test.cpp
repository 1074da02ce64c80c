/*
 * Runs the fight scenario with a list of types and counts for each side, and checks the refused
 * arguments, the shape and bounds of the JSON result, and that a seed repeats its fight. Results
 * are compared as whole JSON documents, so a difference in one field is enough to fail. Fights run
 * in the test's own process, which lets the last test look for state that a played game leaves
 * behind for a later fight.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_cli_fixture.h"
#include "scenario_run.h"
#include "temp_dir.h"

#include "app/cli.h"

namespace {

using Outcome = app_testing::ScenarioOutcome;

Outcome RunFight(std::vector<std::string> args) { return app_testing::RunScenarioVerb("fight", std::move(args)); }

TEST(ScenarioFight, RefusesUnknownTypesAndBadCountsWithExitTwo) {
  // Every row breaks one rule: an unknown type alone or later in a list, a count that is absent,
  // 0, 201 or followed by a letter, a trailing comma, a side left out, and a negative duration.
  // Several look almost right, so a parser that stops at the first readable number would let 2x
  // through.
  const std::vector<std::vector<std::string>> cases = {
      {"--a", "NoSuchType:3", "--b", "Soldier:1"},
      {"--a", "Soldier:1", "--b", "Soldier:1,Dragon:2"},
      {"--a", "Soldier", "--b", "Soldier:1"},
      {"--a", "Soldier:0", "--b", "Soldier:1"},
      {"--a", "Soldier:201", "--b", "Soldier:1"},
      {"--a", "Soldier:2x", "--b", "Soldier:1"},
      {"--a", "Soldier:1,", "--b", "Soldier:1"},
      {"--a", "Soldier:1"},
      {"--a", "Soldier:1", "--b", "Soldier:1", "--seconds", "-1"},
  };
  for (const auto& args : cases) {
    std::string line;
    for (const std::string& a : args) line += a + " ";
    const Outcome o = RunFight(args);
    EXPECT_EQ(o.code, app::kBadInput) << line;
    EXPECT_FALSE(o.err.empty()) << line;
  }
  // The loop above asks just for some message; this one must name the offending type, here given
  // for the second side.
  const Outcome named = RunFight({"--a", "Soldier:1", "--b", "NoSuchType:1"});
  EXPECT_NE(named.err.find("NoSuchType"), std::string::npos) << named.err;
}

TEST(ScenarioFight, PrintsTheTeamsAndTheLongestIdleAndRepeatsForASeed) {
  const std::vector<std::string> args = {"--a", "Soldier:2,SwordmanA:1", "--b", "SwordmanB:2", "--seconds", "2",
                                         "--seed", "7"};
  const Outcome first = RunFight(args);
  ASSERT_EQ(first.code, app::kOk) << first.err;
  const nlohmann::json& j = first.json;
  ASSERT_TRUE(j.contains("seconds") && j.contains("teams") && j.contains("longestIdle")) << j.dump();
  // Pins the result to exactly these three members, so adding one to the output means changing
  // this test too.
  EXPECT_EQ(j.size(), 3u);
  const float seconds = j["seconds"].get<float>();
  EXPECT_GT(seconds, 0.f);
  EXPECT_LE(seconds, 2.f + 1e-3f);
  ASSERT_EQ(j["teams"].size(), 2u);
  const struct {
    const char* team;
    // The number spawned on that side, which is the upper bound for alive: 2 Soldier and 1
    // SwordmanA make 3, and 2 SwordmanB make 2.
    int most;
  } teams[] = {{"TeamA", 3}, {"TeamB", 2}};
  for (const auto& t : teams) {
    const nlohmann::json& team = j["teams"][t.team];
    ASSERT_TRUE(team.contains("alive") && team.contains("kills")) << t.team;
    EXPECT_GE(team["alive"].get<int>(), 1) << t.team << ": nobody dies in two seconds";
    EXPECT_LE(team["alive"].get<int>(), t.most) << t.team;
    EXPECT_GE(team["kills"].get<int>(), 0) << t.team;
  }
  const float idle = j["longestIdle"].get<float>();
  EXPECT_GE(idle, 0.f);
  // An idle stretch cannot outlast the fight, so the measured duration is the bound, with a
  // thousandth of a second for rounding.
  EXPECT_LE(idle, seconds + 1e-3f);

  const Outcome again = RunFight(args);
  ASSERT_EQ(again.code, app::kOk) << again.err;
  EXPECT_EQ(again.json, j) << "the same seed gives the same fight";
}

TEST(ScenarioFight, ComputerCharactersWithoutBehaviourIdleTheWholeFightWithTheirRivalsNear) {
  // No tree is ever written for horses: they stand where they spawned, 50 m from their rivals.
  const Outcome o = RunFight({"--a", "Horse:1", "--b", "Horse:2", "--seconds", "3"});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  // Three seconds of fight must give about three seconds of idling, which shows that the clock
  // runs from the start and is not reset on the way. All three horses are still alive, so no death
  // cut the stretch short.
  EXPECT_NEAR(o.json["longestIdle"].get<float>(), 3.f, 0.05f);
  EXPECT_EQ(o.json["teams"]["TeamA"]["alive"], 1);
  EXPECT_EQ(o.json["teams"]["TeamB"]["alive"], 2);
}


// Each family's tree fights its own kind to kills on both sides, and no one stands idle long
// with a rival near.
TEST(ScenarioFight, EachFamilyKillsOnBothSides) {
  const struct {
    // The seed is fixed per pairing because the thresholds below are checked against that one
    // fight. A change in behaviour or in the use of random numbers can shift the outcome, even
    // where the fighting itself still works.
    const char *a, *b, *seed;
  } fights[] = {
      {"Soldier:3", "Soldier:3", "1"},       {"SwordmanA:3", "SwordmanB:3", "2"}, {"KnightTeamA:3", "KnightTeamB:3", "2"},
      {"ArcherTeamA:3", "ArcherTeamB:3", "1"}, {"Zombie:3", "Zombie:3", "2"},
  };
  for (const auto& f : fights) {
    SCOPED_TRACE(std::string(f.a) + " against " + f.b);
    const Outcome o = RunFight({"--a", f.a, "--b", f.b, "--seconds", "60", "--seed", f.seed});
    // A failed assertion leaves the whole test, so the pairings after this one are not run.
    ASSERT_EQ(o.code, app::kOk) << o.err;
    EXPECT_GE(o.json["teams"]["TeamA"]["kills"].get<int>(), 1) << o.json.dump();
    EXPECT_GE(o.json["teams"]["TeamB"]["kills"].get<int>(), 1) << o.json.dump();
    EXPECT_LE(o.json["longestIdle"].get<float>(), 10.f) << o.json.dump();
  }
}

// A played run in the same process leaves nothing that changes a later fight of the same seed:
// its lobby sets the difficulty's health factors, which a computer team-mate of the player's
// team starts with.
TEST(ScenarioFight, APlayedRunInBetweenLeavesTheNextFightOfASeedAsItWas) {
  // The order matters: the first fight sets the reference before the game has been played in this
  // process, and the second must match it afterwards. Running the game as a child process would
  // make the test pointless, since its state would end with it.
  const std::vector<std::string> args = {"--a", "ArcherTeamA:3", "--b", "ArcherTeamB:3", "--seconds", "60", "--seed", "1"};
  const Outcome first = RunFight(args);
  ASSERT_EQ(first.code, app::kOk) << first.err;
  testing_support::TempDir data;
  // One frame is enough to get past the lobby setup, and the temporary folder gives the game a
  // data folder of its own.
  const auto played = testing_support::RunCli(
      {"play", "--accept-privacy", "--frames", "1", "--log", "off", "--data-dir", data.path().string()});
  ASSERT_EQ(played.code, app::kOk) << played.err;
  const Outcome again = RunFight(args);
  ASSERT_EQ(again.code, app::kOk) << again.err;
  EXPECT_EQ(again.json, first.json) << "first " << first.json.dump() << "\nagain " << again.json.dump();
}

}  // namespace

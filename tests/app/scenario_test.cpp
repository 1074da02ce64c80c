/*
 * Drives the lifecycle scenario in-process and checks the characters, events and pools in its
 * JSON: spawning, death, collection, reuse, the player's own fields and contact with the ground.
 * RunScenario builds a new command-line root on each call, so no parsed flag carries over from one
 * run to the next. Tests that read the report assert the exit code first, because the JSON is null
 * on any code but kOk.
 */
#include "app/cli.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

namespace {

// The result of one run. json is filled on kOk alone; err holds the parser's message when the
// flags were refused, otherwise what the run wrote to its error stream.
struct Outcome {
  int code;
  nlohmann::json json;
  std::string err;
};

// The verb on a root of its own, as the runner's root holds it.
Outcome RunScenario(std::vector<std::string> args) {
  // The program name has to come first, as argv[0], with the verb and scenario ahead of the
  // caller's flags.
  args.insert(args.begin(), {"harlowin", "scenario", "lifecycle", "--log", "off"});
  // These pointers lead into the strings of args, so args must not grow or go away from here until
  // the parse is done.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  app::CommandContext ctx{out, err, {}};
  CLI::App root{"test", "harlowin"};
  // The verb has to be registered before the parse, which would otherwise not know it.
  app::SetupScenario(root, ctx);
  try {
    root.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    return {app::kBadInput, {}, e.what()};
  }
  // Parsing and running are separate steps: the command is called here, after the parse has
  // succeeded.
  const int code = ctx.run ? ctx.run() : app::kOk;
  return {code, code == app::kOk ? nlohmann::json::parse(out.str()) : nlohmann::json(), err.str()};
}

TEST(ScenarioLifecycle, EveryTypeIsSpawnedDiesWithItsBodyIsCollectedAndReused) {
  const Outcome o = RunScenario({"--kill-at", "1", "--respawn", "--seconds", "12"});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  std::map<int, std::string> typeOf;
  // Events carry an id but no type, so this table must be complete before the events are walked.
  for (const auto& c : o.json["characters"]) typeOf[c["id"].get<int>()] = c["type"].get<std::string>();
  std::map<std::string, std::set<std::string>> seen;  // type -> events
  std::set<std::string> bodies;
  int reused = 0;
  for (const auto& e : o.json["events"]) {
    // An id missing from the table yields an empty type, which would then show up as an entry of
    // its own in seen.
    const std::string type = typeOf[e["id"].get<int>()];
    // A set folds repeats, so a type that lives twice under --respawn still ends with the same
    // three names, while any fourth event name breaks the comparison below.
    seen[type].insert(e["event"].get<std::string>());
    if (e["event"] == "died") bodies.insert(e["body"].get<std::string>());
    if (e["event"] == "spawned" && e["reused"].get<bool>()) ++reused;
  }
  EXPECT_GE(seen.size(), 15u);
  for (const auto& [type, events] : seen)
    EXPECT_EQ(events, (std::set<std::string>{"spawned", "died", "collected"})) << type;
  EXPECT_EQ(bodies, std::set<std::string>{"ragdoll"}) << "seen, at 30 frames a second";
  EXPECT_GE(reused, 15);
  for (const auto& [path, pool] : o.json["pools"].items()) EXPECT_GE(pool["made"].get<int>(), 1) << path;
  const auto& first = o.json["characters"][0];
  // Presence is all that is asked; a key whose value is null passes.
  for (const char* key : {"id", "type", "team", "isAi", "localPlayer", "collectState", "health", "maxHealth", "stamina",
                          "maxSpeed", "slots", "visible", "cameraSqrDistance", "tree", "animator", "puppet"})
    EXPECT_TRUE(first.contains(key)) << key;
}

TEST(ScenarioLifecycle, UnseenDeathsLeaveNoBodyAndSlowFramesPlayTheAnimation) {
  // A delta of 0.05 is 20 frames a second, under the 30 at which the test above gets ragdolls. The
  // zombie at z -40 is the unseen one and leaves no body; the soldier at z 8 is seen and plays the
  // animation. The expected list follows the order of the deaths.
  Outcome o = RunScenario({"--spawn", "Zombie:TeamB@0,-40", "--spawn", "Soldier@0,8", "--kill-at", "0.5",
                           "--seconds", "1", "--delta", "0.05"});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  std::vector<std::string> bodies;
  for (const auto& e : o.json["events"])
    if (e["event"] == "died") bodies.push_back(e["body"].get<std::string>());
  EXPECT_EQ(bodies, (std::vector<std::string>{"none", "animation"}));
  EXPECT_EQ(o.json["characters"][0]["team"], "TeamB");
}

TEST(ScenarioLifecycle, ThePlayerIsNoAICharacterAndHasNoTree) {
  const Outcome o = RunScenario({"--player", "Soldier@0,3", "--spawn", "KnightTeamA", "--seconds", "0.5"});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  // The player comes first in the report and the spawned knight second.
  const auto& player = o.json["characters"][0];
  EXPECT_TRUE(player["localPlayer"].get<bool>());
  EXPECT_FALSE(player["isAi"].get<bool>());
  EXPECT_TRUE(player["tree"].is_null());
  EXPECT_EQ(o.json["characters"][1]["tree"], "BehaviorTree/Knight");
}

TEST(ScenarioLifecycle, EachLayersStateIsShownByItsCharacterStateName) {
  const Outcome o = RunScenario({"--spawn", "KnightTeamA", "--spawn", "Horse", "--seconds", "0.5"});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  for (const auto& c : o.json["characters"])
    EXPECT_EQ(c["states"], nlohmann::json::parse(R"(["Idle", "Idle", "Idle", "Idle"])")) << c["type"];
}

TEST(ScenarioLifecycle, BadNamesAndPositionsExitWithTwo) {
  // The first entry spells out its type because the loop takes the list's element type from it;
  // the bare braces after it convert to that. The cases include a lone coordinate, an unknown
  // team, a team given to the player, a negative and a non-numeric third number, and an overlong
  // delta.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--spawn", "Dragon"},
                                               {"--spawn", "Soldier@1"},
                                               {"--spawn", "Soldier:Red"},
                                               {"--spawn", "TrialItem"},
                                               {"--player", "Soldier:TeamB"},
                                               {"--spawn", "Soldier@1,2,-1"},
                                               {"--spawn", "Soldier@1,2,x"},
                                               {"--delta", "5"}})
    EXPECT_EQ(RunScenario(args).code, app::kBadInput) << args[0] << " " << args[1];
}

// ---- The ground rays -----------------------------------------------------------------------

TEST(ScenarioLifecycle, TheRampsShowTheirSlopesAndARaisedBodyFallsOnlyWhenHandedToPhysics) {
  // The third number of the last position is a height: that soldier starts 2 above the ground,
  // while the other two stand on the ramps.
  const std::vector<std::string> spawns = {"--spawn", "Soldier@-20,10", "--spawn", "Soldier@20,10",
                                           "--spawn", "Soldier@0,0,2",  "--seconds", "2"};
  struct Expected {
    bool grounded, onSlope;
    double slopeDot;
    int landings;
  };
  // Both passes use the same spawns, and just the raised soldier's row changes between them.
  for (const bool fall : {false, true}) {
    std::vector<std::string> args = spawns;
    if (fall) args.push_back("--fall");
    const Outcome o = RunScenario(args);
    ASSERT_EQ(o.code, app::kOk) << o.err;
    // 0.98481 and 0.93969 are the cosines of 10 and 20 degrees: the gentler ramp does not count as
    // a slope and the steeper one does. The raised soldier is grounded, with one landing, only in
    // the pass with --fall.
    const Expected expected[] = {{true, false, 0.98481, 0},
                                 {true, true, 0.93969, 0},
                                 {fall, false, 1.0, fall ? 1 : 0}};
    // Rows are matched by index, so the report must keep the order of the --spawn flags and add no
    // character.
    ASSERT_EQ(o.json["characters"].size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
      const auto& c = o.json["characters"][i];
      EXPECT_EQ(c["grounded"].get<bool>(), expected[i].grounded) << i << (fall ? " falling" : "");
      EXPECT_EQ(c["onSlope"].get<bool>(), expected[i].onSlope) << i;
      EXPECT_NEAR(c["slopeDot"].get<double>(), expected[i].slopeDot, 1e-4) << i;
      EXPECT_EQ(c["landings"].get<int>(), expected[i].landings) << i << (fall ? " falling" : "");
    }
  }
}

TEST(ScenarioLifecycle, TheDefaultRowStandsOnFlatGround) {
  const Outcome o = RunScenario({"--seconds", "0.5"});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  for (const auto& c : o.json["characters"]) {
    EXPECT_TRUE(c["grounded"].get<bool>()) << c["type"];
    // Compared exactly, without the 1e-4 allowed on the ramps.
    EXPECT_EQ(c["slopeDot"].get<double>(), 1.0) << c["type"];
    EXPECT_EQ(c["landings"].get<int>(), 0) << c["type"];
  }
}

}  // namespace

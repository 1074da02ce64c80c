// `harlowin dump trees`: the task classes and the tree files as JSON.

#include <cmath>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"
#include "data/magic/magic_family_table.h"
#include "foundation/enum_traits.h"
#include "temp_dir.h"

namespace app {
namespace {

using Outcome = testing_support::CliOutcome;
using testing_support::RunCli;

// Takes samples of the two halves of the dump: tasks, which maps a class name to its kind, params
// and defaults, and trees, which maps a content key to a tree in its file form.
TEST(DumpTrees, ListsTheTaskClassesWithTheirKindsAndParameterTypes) {
  const Outcome result = RunCli({"dump", "trees"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto out = nlohmann::json::parse(result.out);
  const auto& tasks = out["tasks"];
  for (const char* name : {"Sequence", "Selector", "Parallel"}) EXPECT_EQ(tasks[name]["kind"], "composite") << name;
  for (const char* name : {"Inverter", "ReturnSuccess", "ReturnFailure", "Repeater", "UntilFailure"})
    EXPECT_EQ(tasks[name]["kind"], "decorator") << name;
  EXPECT_EQ(tasks["Wait"]["kind"], "action");
  // The whole params object is compared, so a parameter added to this class fails here too, not
  // just a missing or retyped one.
  EXPECT_EQ(tasks["Wait"]["params"], nlohmann::json::parse(R"({"waitTime": "float"})"));
  EXPECT_EQ(tasks["Repeater"]["params"],
            nlohmann::json::parse(R"({"count": "int", "repeatForever": "bool", "endOnFailure": "bool"})"));
  // Children keep their file order, so index 1 is the root's second child.
  EXPECT_EQ(out["trees"]["BehaviorTree/Sample"]["root"]["children"][1]["task"], "Repeater");
}

// Parameter types are printed as words, and the dump tells a plain float from a shared float,
// which is held in a shared variable, and a single value from a list.
TEST(DumpTrees, ListsTheGamesOwnTasksWithTheirParameters) {
  const Outcome result = RunCli({"dump", "trees"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto tasks = nlohmann::json::parse(result.out)["tasks"];
  EXPECT_EQ(tasks["WaitByAILevel"]["kind"], "action");
  EXPECT_EQ(tasks["WaitByAILevel"]["params"], nlohmann::json::parse(R"({"m_fWaitTime": "float"})"));
  EXPECT_EQ(tasks["AILevelConvertToValue"]["params"]["AILevel"], "shared float");
  EXPECT_EQ(tasks["TimeInterrupt"]["params"]["m_pIsTimeInterrupt"], "task list");
  EXPECT_EQ(tasks["IsInterruptFailureToSuccess"]["kind"], "conditional");
  for (const char* name : {"BaseAction", "Idle", "Running", "Success", "Failure", "BehaviorRunning"})
    EXPECT_EQ(tasks[name]["kind"], "action") << name;
}

TEST(DumpTrees, EveryParameterHasTheDefaultATreeGetsWhenItsFileSetsNothing) {
  const Outcome result = RunCli({"dump", "trees"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto tasks = nlohmann::json::parse(result.out)["tasks"];
  for (const auto& [name, task] : tasks.items()) {
    // Comparing the two name sets catches a mismatch in both directions: a parameter printed
    // without a default, and a default for a parameter that is not listed.
    std::set<std::string> params, defaults;
    for (const auto& [param, type] : task["params"].items()) params.insert(param);
    for (const auto& [param, value] : task["defaults"].items()) defaults.insert(param);
    EXPECT_EQ(params, defaults) << name;
  }
  // Compares within a millionth, because a single such as 0.1 is not the same number once widened
  // to double. The number test comes first, so a null or a string fails the expectation instead of
  // throwing in the conversion.
  const auto near = [](const nlohmann::json& v, double want) {
    return v.is_number() && std::abs(v.get<double>() - want) < 1e-6;
  };
  EXPECT_TRUE(near(tasks["WaitByAILevel"]["defaults"]["m_fWaitTime"], 0.1));
  const auto& timed = tasks["TimeRandomPrioritySelector"]["defaults"];
  // A list that nothing has set prints as an empty array, not as null.
  EXPECT_EQ(timed["m_pProbabilityList"], nlohmann::json::array());
  EXPECT_TRUE(near(timed["m_fMinRandomDurationTime"], 5.0) && near(timed["m_fMaxRandomDurationTime"], 10.0));
  const auto& chance = tasks["IsRandomProbability"]["defaults"];
  // A shared variable prints as the plain value it holds, without a wrapping object, so its
  // default reads like that of an ordinary parameter.
  EXPECT_TRUE(near(chance["SuccessProbability"], 0.5)) << "a shared variable's own value";
  EXPECT_EQ(chance["UseSeed"], false);
  EXPECT_EQ(chance["Seed"], 0);
  EXPECT_TRUE(near(tasks["IsTimeRandomProbability"]["defaults"]["SuccessProbability"], 1.0));
  // Enumeration defaults print by name, so the tests compare text and not numbers.
  EXPECT_EQ(tasks["IsCommand"]["defaults"]["m_eCommand"], "None");
  EXPECT_EQ(tasks["CommandTaker"]["defaults"]["m_eSpecialCharacter"], "None");
  EXPECT_EQ(tasks["IsHaveHostility"]["defaults"]["m_eRelationType"], "None");
  // A parameter that refers to another task has nothing to point at in a fresh task, and prints as
  // null.
  EXPECT_EQ(tasks["IsRefHealthRateLess"]["defaults"]["m_pBaseConditional"], nullptr);
  EXPECT_TRUE(near(tasks["IsBeAttacked"]["defaults"]["BeAttackedTime"], 2.0));
  // The three formations share a parameter name but not its default, so a default moved into
  // common code would fail one of these lines.
  EXPECT_TRUE(near(tasks["MoveToLeaderLine"]["defaults"]["m_fSpace"], 0.5));
  EXPECT_TRUE(near(tasks["MoveToLeaderSquare"]["defaults"]["m_fSpace"], 0.8));
  EXPECT_TRUE(near(tasks["MoveToLeaderVFormation"]["defaults"]["m_fSpace"], 1.0));
  EXPECT_TRUE(near(tasks["MoveToLeaderOne"]["defaults"]["MinRandomDurationTime"], 0.2));
}

// Checks the kind of a long list of classes from a table, then the parameters of a few whose types
// are less common. A new class of these families belongs in the group of its kind.
TEST(DumpTrees, ListsTheSelectorsChanceTestsSquadConditionalsFormationsAndCommands) {
  const Outcome result = RunCli({"dump", "trees"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto tasks = nlohmann::json::parse(result.out)["tasks"];
  // An unnamed struct is enough here: each row pairs one kind with the class names expected to
  // have it.
  const struct {
    const char* kind;
    std::vector<const char*> names;
  } groups[] = {
      {"composite", {"RandomPrioritySelector", "TimeRandomPrioritySelector", "TimeRandomPriorityComplete"}},
      {"conditional",
       {"IsRandomProbability", "AILevelRandomProbability", "IntellectRandomProbability", "IsTimeRandomProbability",
        "IsTimeAILevelRandomProbability", "IsHealthRateLess", "IsManaRateLess", "IsManaUseUp",
        "IsNearestHealthRateLess", "IsRefHealthRateLess", "IsHaveHealthRateLess", "IsHealthGreaterDestCharacter",
        "IsRefMightLessSelf", "HaveAnyMagic", "HaveMagicType", "HaveMagic", "IsTeamHaveMagicType", "IsAllMagicCD",
        "IsBeAttacked", "IsRefBeAttacked", "IsHaveHostility", "IsMateHaveHostility", "IsTeam", "IsRefTeam",
        "IsLeader", "IsHaveLeader", "IsNoMateAI", "IsCommand", "IsCommandAssault", "IsCommandFollowMe",
        "IsCommandStand", "IsCommandGather", "IsCommandStopAssault", "IsCommandCure", "IsCommandCutTree",
        "IsCommandMineOre", "IsCommandSquare", "IsCommandLine", "IsCommandVFormation", "IsCommandCutTreeOrMineOre",
        "IsMateProtected", "IsRivalClear", "IsRivalCount", "IsRangeCharacterCount", "IsFlagRadiusRole",
        "IsHaveCharacterCircleArea", "IsHaveCharacterSquareArea"}},
      {"action",
       {"MoveToLeaderOne", "MoveToLeaderLine", "MoveToLeaderSquare", "MoveToLeaderVFormation", "Command",
        "CommandAssault", "CommandStopAssault", "CommandGather", "CommandStand", "CommandSquare", "CommandLine",
        "CommandVFormation", "CommandTaker", "CommandTakerInfantry", "CommandTakerArcher", "CommandTakerCavalry"}},
  };
  // The class name is printed on failure, since the loop would otherwise not show which entry was
  // wrong.
  for (const auto& group : groups)
    for (const char* name : group.names) EXPECT_EQ(tasks[name]["kind"], group.kind) << name;
  EXPECT_EQ(tasks["RandomPrioritySelector"]["params"]["m_pProbabilityList"], "int list");
  EXPECT_EQ(tasks["IsRangeCharacterCount"]["params"],
            nlohmann::json::parse(
                R"({"m_iGreater": "int", "m_iLess": "int", "m_bMate": "bool", "m_fRange": "float"})"));
  EXPECT_EQ(tasks["IsFlagRadiusRole"]["params"]["Radius"], "shared float");
  // The dump says just that the parameter is an enumeration; the type's own name is not printed.
  EXPECT_EQ(tasks["Command"]["params"]["m_eCommand"], "enumeration");
  EXPECT_EQ(tasks["MoveToLeaderSquare"]["params"]["m_fSpace"], "float");
}

TEST(DumpTrees, ListsTheItemAndOtherActionsWithTheirDefaults) {
  const Outcome result = RunCli({"dump", "trees"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto tasks = nlohmann::json::parse(result.out)["tasks"];
  // The JSON library compares numbers by value across integer and floating types, so 2 would match
  // 2.0 here. Parameter names and values are what this fixes, not the printed form.
  EXPECT_EQ(tasks["BackPackDestroy"]["defaults"],
            nlohmann::json::parse(R"({"m_fMinRandomDurationTime": 2.0, "m_fMaxRandomDurationTime": 2.0,
                                      "m_iDestroyCount": 2})"));
  EXPECT_EQ(tasks["BackPackItemRootTypeInDestroy"]["params"]["m_pRootItemTypeList"], "enumeration list");
  // One half is exact in binary, so plain equality works without a tolerance.
  EXPECT_EQ(tasks["BackPackRandomDestroy"]["defaults"]["m_fDestroyRate"], 0.5);
  EXPECT_EQ(tasks["BackPackItemRootTypeGradeDestroy"]["kind"], "action");
  EXPECT_EQ(tasks["SwitchItemGrade"]["defaults"],
            nlohmann::json::parse(R"({"m_eRootItemType": "None", "m_fMinRandomDurationTime": 1.0,
                                      "m_fMaxRandomDurationTime": 2.0})"));
  // The two classes must offer the same parameters with the same types, whatever those are; the
  // check needs no edit when both change together.
  EXPECT_EQ(tasks["SwitchItemRandom"]["params"], tasks["SwitchItem"]["params"]);
  EXPECT_EQ(tasks["AttackDirectionRandom"]["defaults"], nlohmann::json::parse(R"({"Min": 0, "Max": 1})"));
  EXPECT_EQ(tasks["AttackCountDivide"]["kind"], "conditional");
  EXPECT_EQ(tasks["GetNearestCharacter"]["defaults"], nlohmann::json::parse(R"({"m_bMate": false})"));
  EXPECT_EQ(tasks["Answer"]["params"]["m_pDialogueContainer"], "asset");
  EXPECT_EQ(tasks["Answer"]["defaults"]["m_pDialogueContainer"], "");
  // Read back as a single and compared within a few units in the last place, because 0.1 has no
  // exact binary form.
  EXPECT_FLOAT_EQ(tasks["Deceleration"]["defaults"]["MinRandomDurationTime"].get<float>(), 0.1f);
  for (const char* name : {"Acceleration", "Hyper", "HyperStop", "AttackDirection", "LeaderInAction", "Collect",
                           "ShowFlowText", "Dialogue"})
    EXPECT_EQ(tasks[name]["kind"], "action") << name;
}

// Covers default shapes the other tests leave out: a layer mask as a number, a vector as an array
// of three, an enumeration by name and a task reference as null.
TEST(DumpTrees, ListsTheDefaultsAFreshTaskHolds) {
  const Outcome result = RunCli({"dump", "trees"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto tasks = nlohmann::json::parse(result.out)["tasks"];
  EXPECT_EQ(tasks["IsRayCastForward"]["defaults"],
            nlohmann::json::parse(R"({"m_vLayerMask": 0, "m_fDistance": 3.0, "m_eQueryTriggerInteraction": "Ignore"})"));
  EXPECT_EQ(tasks["IsRayCastForwardOffset"]["defaults"]["m_fForwardDistance"], 1.0);
  EXPECT_EQ(tasks["IsRayCastForwardOffset"]["defaults"]["m_vOffset"], nlohmann::json::parse("[0.0, 0.0, 0.0]"));
  EXPECT_EQ(tasks["IsGameName"]["defaults"], nlohmann::json::parse(R"({"m_sGameName": "", "m_pRootTask": null})"));
  EXPECT_EQ(tasks["IsAngleFromRef"]["defaults"]["Mate"], false);
  EXPECT_EQ(tasks["IsSceneNumberName"]["defaults"]["m_pSceneNumberNameList"], nlohmann::json::array());
}

// With a key the trees object holds that one tree, still under its key, so a reader can treat both
// forms of the dump alike.
TEST(DumpTrees, PrintsOneTreeByItsKeyInItsFileForm) {
  const Outcome result = RunCli({"dump", "trees", "--key", "BehaviorTree/Sample"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto trees = nlohmann::json::parse(result.out)["trees"];
  ASSERT_EQ(trees.size(), 1u);
  const auto& tree = trees["BehaviorTree/Sample"];
  EXPECT_EQ(tree["kind"], "BehaviorTree");
  // A variable is printed with its name, type and value together, as the tree file declares it.
  EXPECT_EQ(tree["variables"][0], nlohmann::json::parse(R"({"name": "Alert", "type": "bool", "value": false})"));
  EXPECT_EQ(tree["root"]["abort"], "None");
  EXPECT_EQ(tree["root"]["children"][0]["params"]["waitTime"], 0.5);
}

// Two failures with the same exit code: a tree file that is present but wrong, and a key for which
// there is no file.
TEST(DumpTrees, ABadOrMissingTreeExitsWithTwoNamingIt) {
  testing_support::TempDir dir;
  // Wiat is misspelt on purpose, and the node has id 5 so that the message can be checked for the
  // number of the faulty node, not of its parent, which is 1.
  dir.Write("assets/BehaviorTree/Broken.json",
            R"({"kind": "BehaviorTree", "format": 1, "root": {"task": "Sequence", "id": 1,
                "children": [{"task": "Wiat", "id": 5}]}})");
  const Outcome bad = RunCli({"dump", "trees", "--content", dir.path().string()});
  EXPECT_EQ(bad.code, kBadInput);
  EXPECT_NE(bad.err.find("Broken.json: node 5: unknown task class 'Wiat'"), std::string::npos) << bad.err;
  // Nothing reaches the output stream when a tree is bad, so a caller never receives half a dump.
  EXPECT_TRUE(bad.out.empty());

  // This run has no content option and so does not read the temporary folder above.
  const Outcome missing = RunCli({"dump", "trees", "--key", "BehaviorTree/Nobody"});
  EXPECT_EQ(missing.code, kBadInput);
  EXPECT_NE(missing.err.find("BehaviorTree/Nobody: no tree file"), std::string::npos) << missing.err;
}


// The fighters' trees: each loads, each branch of the root turns and steers before it presses
// anything, and the magic trees draw among the same casts, never an aura's.
TEST(DumpTrees, EveryFightingTreeLoadsAndEachBranchFocusesAndMovesFirst) {
  const Outcome result = RunCli({"dump", "trees"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto out = nlohmann::json::parse(result.out);
  const auto& tasks = out["tasks"];
  const auto& trees = out["trees"];
  // The order matters a little: the first magic tree in the list, HarlowinGolemRockRune, supplies
  // the cast names that the later ones are compared with.
  const char* fighters[] = {"Soldier", "Knight", "Swordman", "Archer", "SmartZombie", "AnimalDrivable",
                            "HarlowinGolemRockRune", "AlienEngineer", "Clone", "MagicKnight", "MagicSwordman",
                            "MagicArcher", "MagicSoldier", "MagicSmartZombie"};
  // Gives the class name and kind of the task a step really performs, past its wrappers. An
  // Inverter round IsTeam yields IsTeam and conditional, so it counts as a condition in the scan
  // below. The pointer is needed because a reference could not move down to the child.
  const auto kind = [&](const nlohmann::json& node) {
    const nlohmann::json* n = &node;
    // Seen through: a success round a wait, an inverter round a test (a condition still).
    while (n->value("task", "") == "ReturnSuccess" || n->value("task", "") == "Inverter") n = &(*n)["children"][0];
    return std::pair{(*n)["task"].get<std::string>(), tasks[(*n)["task"].get<std::string>()]["kind"]};
  };
  // Filled from the first magic tree and then left alone, as the yardstick for the others.
  std::set<std::string> firstCasts;
  for (const char* name : fighters) {
    SCOPED_TRACE(name);
    const std::string key = std::string("BehaviorTree/") + name;
    // Tested before the lookup, because reading a missing key of a const JSON object has no
    // defined result. The assertion ends the test at that point.
    ASSERT_TRUE(trees.contains(key));
    const auto& root = trees[key]["root"];
    ASSERT_EQ(root["task"], "Selector");
    for (const auto& branch : root["children"]) {
      ASSERT_EQ(branch["task"], "Sequence");
      const auto& steps = branch["children"];
      // Ends up at the first step that is not a condition. With two leading conditions it is 2, so
      // the focusing step is expected at index 2 and the moving step at index 3.
      size_t i = 0;
      while (i < steps.size() && kind(steps[i]).second == "conditional") ++i;
      // Both steps are read below, so there must be one more after the first; a branch made of
      // conditions alone also stops here.
      ASSERT_LT(i + 1, steps.size());
      // Searching backwards from position 0 can match only at the start, so this is a prefix test:
      // a class name that merely contains Focus further on does not pass.
      EXPECT_EQ(kind(steps[i]).first.rfind("Focus", 0), 0u) << steps[i].dump();
      EXPECT_EQ(kind(steps[i + 1]).first.rfind("Move", 0), 0u) << steps[i + 1].dump();
    }
    // Trees are sorted by name: the Magic prefix, or Golem or Alien anywhere in the key. A new
    // casting fighter named otherwise would be held to the rule for trees without magic.
    const bool magic = std::string(name).rfind("Magic", 0) == 0 || key.find("Golem") != std::string::npos ||
                       key.find("Alien") != std::string::npos;
    // The magic branch: the first whose last step draws among casts.
    const nlohmann::json* castsAt = nullptr;
    for (const auto& branch : root["children"])
      if (branch["children"].back()["task"] == "RandomPrioritySelector") {
        // Points into the parsed dump, which lives until the test ends, so it stays valid after
        // the loop.
        castsAt = &branch["children"].back();
        break;
      }
    // A tree without magic must have no branch ending in a random draw, and has no casts to check,
    // so the rest of the loop is skipped.
    if (!magic) {
      EXPECT_EQ(castsAt, nullptr) << "no magic branch";
      continue;
    }
    ASSERT_NE(castsAt, nullptr);
    const auto& casts = *castsAt;
    // Weights and casts are matched by position, so the two lists must have equal length: seven
    // casts need seven weights.
    EXPECT_EQ(casts["params"]["m_pProbabilityList"].size(), casts["children"].size()) << "a weight for every cast";
    std::set<std::string> names;
    for (const auto& cast : casts["children"]) {
      // Each child must be a cast, because the skill name read next is a parameter of this class.
      // An assertion is used so that the read is not reached otherwise.
      ASSERT_EQ(cast["task"], "TouchDownWithCheckMagic");
      const std::string magicName = cast["params"]["m_sSkillGroup"];
      // Insert reports false when the name is already in the set, which is how a cast listed twice
      // shows up.
      EXPECT_TRUE(names.insert(magicName).second) << magicName << " twice";
      // Scans the family table for a row with the same name and fails if that row is marked as an
      // aura or passive. A name that matches no row passes this check.
      for (const hw::MagicFamilyRow& row : hw::MagicFamilyRows())
        EXPECT_FALSE(hw::EnumName(row.family) == magicName && row.auraOrPassive) << magicName << " is an aura";
    }
    // The first magic tree is compared with itself and passes; later ones must hold the same
    // names. Sets leave order out, and weights are not compared, so trees may differ in both.
    if (firstCasts.empty()) firstCasts = names;
    EXPECT_EQ(names, firstCasts);
  }
  // The comparison above shows just that the trees agree with each other. These names pin down
  // what they agree on.
  for (const char* magic : {"HealSelf", "FlashBack", "Jet", "PushBomb", "Earthshatter", "TimeBomb", "SwordEnergyWave"})
    EXPECT_TRUE(firstCasts.count(magic)) << magic;
  for (const char* aura : {"StrikeAura", "FasterAttack", "AmmoRecovery", "BloodFrenzy"})
    EXPECT_FALSE(firstCasts.count(aura)) << aura;
}

// A character that stops to attack from farther off than its casting band would never cast: a
// magic tree's band reaches as far as each of its standing attacks.
TEST(DumpTrees, AMagicTreeCastsFromAsFarAsItsWeaponBranchesStandAndAttack) {
  const Outcome result = RunCli({"dump", "trees"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto trees = nlohmann::json::parse(result.out)["trees"];
  // The first band a branch tests, and whether it stands still (a chase closes in instead).
  const auto bandOf = [](const nlohmann::json& branch, bool& stands) {
    // Minus one means no distance test was found. It is told apart from a real band by its sign,
    // so bands must not be negative.
    double band = -1.0;
    stands = false;
    for (const auto& step : branch["children"]) {
      // Only the first distance test among the branch's direct children counts; one nested under a
      // wrapper is not seen.
      if (step["task"] == "IsDistanceFromNearestCharacter" && band < 0.0) band = step["params"]["DistanceLess"];
      if (step["task"] == "MoveToDir") stands = true;
    }
    return band;
  };
  // Counts the comparisons made, so that the test cannot pass just because no branch qualified.
  int standingAttacks = 0;
  for (const char* name : {"MagicKnight", "MagicSwordman", "MagicArcher", "MagicSoldier", "MagicSmartZombie",
                           "HarlowinGolemRockRune", "AlienEngineer"}) {
    SCOPED_TRACE(name);
    const auto& branches = trees[std::string("BehaviorTree/") + name]["root"]["children"];
    // Starts afresh for each tree, so one fighter's band is never used for another.
    double castBand = -1.0;
    for (const auto& branch : branches) {
      bool stands = false;
      const double band = bandOf(branch, stands);
      if (branch["children"].back()["task"] == "RandomPrioritySelector") {
        // Set on reaching the casting branch, so the branches after it are measured against it.
        // The casting branch itself is not compared.
        castBand = band;
        continue;
      }
      // Branches placed before the casting branch are skipped, since the band is still negative
      // then, and so are those without a distance test or without a standing step.
      if (castBand < 0.0 || band < 0.0 || !stands) continue;
      ++standingAttacks;
      // With a casting band of 12, a standing attack from 8 passes, while one from 15 fails, as
      // the fighter would halt out of casting range.
      EXPECT_GE(castBand, band) << branch.dump();
    }
    // Fails both when no casting branch was found and when that branch tests no distance, as the
    // value is then still minus one.
    EXPECT_GT(castBand, 0.0) << "a magic branch with a band";
  }
  EXPECT_GT(standingAttacks, 0) << "some tree stands to attack";
}

}  // namespace
}  // namespace app

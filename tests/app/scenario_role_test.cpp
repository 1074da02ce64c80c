// The role scenario: the player walks and runs on the stick, a computer role goes round the wall,
// buttons change the role, loadouts and given items in their slots, dropped items on the ground,
// and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_cli_fixture.h"

namespace {

using nlohmann::json;

// Prefixes the role scenario's fixed words and returns its JSON, or null when the exit code is not
// 0. The code is written to the reference before the return, so tests assert on it first.
json RunRole(std::vector<std::string> args, int& code) {
  args.insert(args.begin(), {"scenario", "role", "--log", "off"});
  const testing_support::CliOutcome o = testing_support::RunCli(args);
  code = o.code;
  return o.code == 0 ? json::parse(o.out) : json();
}

TEST(ScenarioRole, TheStickWalksAndRunsThePlayerForwardAtItsCappedSpeed) {
  int code = -1;
  // The stick is held as long as the run lasts, so the speed read at the end is a running one,
  // 0.65 * 1.3 * 5 = 4.225, and not one that is dying away.
  const json j = RunRole({"--stick", "0,1@0-4", "--seconds", "4"}, code);
  ASSERT_EQ(code, 0);
  const json& player = j["roles"][0];
  EXPECT_TRUE(player["run"].get<bool>());
  // Empty hands: 0.65 of the maximum speed, 1.3 times that running.
  EXPECT_NEAR(player["speed"].get<float>(), 0.65f * 1.3f * 5.f, 0.05f);
  EXPECT_GT(player["position"][2].get<float>(), 10.f);
  EXPECT_NEAR(player["position"][0].get<float>(), 0.f, 0.1f);
}

TEST(ScenarioRole, AComputerRoleComesRoundTheWall) {
  int code = -1;
  const json j = RunRole({"--ai", "Soldier@0,10", "--to", "0,30", "--seconds", "20"}, code);
  ASSERT_EQ(code, 0);
  // The player is in the report although no flag asked for one: it is role 0, and the computer
  // role follows at index 1.
  ASSERT_EQ(j["roles"].size(), 2u);
  const json& ai = j["roles"][1];
  EXPECT_NEAR(ai["position"][0].get<float>(), 0.f, 1.5f);
  EXPECT_NEAR(ai["position"][2].get<float>(), 30.f, 1.5f);
}

TEST(ScenarioRole, ACrouchPressSlowsTheWalk) {
  int code = -1;
  // The press falls inside the stick's two seconds, so the role is still being pushed when the run
  // ends. Crouching puts 0.7 where running has 1.3, which gives 0.65 * 0.7 * 5 = 2.275.
  const json j = RunRole({"--stick", "0,1@0-2", "--press", "E@0.5", "--seconds", "2"}, code);
  ASSERT_EQ(code, 0);
  const json& player = j["roles"][0];
  EXPECT_TRUE(player["crouch"].get<bool>());
  EXPECT_FALSE(player["run"].get<bool>());
  EXPECT_NEAR(player["speed"].get<float>(), 0.65f * 0.7f * 5.f, 0.05f);
}

// The slots that hold something, as (type, count).
std::vector<std::pair<std::string, int>> Filled(const json& role) {
  // Slot numbers are lost here: entry 0 is the first slot that holds something, which need not be
  // slot 0. A backpack of None, Ammo556, None, AK47 gives two entries, with Ammo556 first.
  std::vector<std::pair<std::string, int>> out;
  for (const json& slot : role["backpack"])
    if (slot["type"] != "None") out.emplace_back(slot["type"].get<std::string>(), slot["count"].get<int>());
  return out;
}

TEST(ScenarioRole, WithoutALoadoutTheRoleCarriesAnEmptyBackpackOfItsLength) {
  int code = -1;
  const json j = RunRole({"--seconds", "0.1"}, code);
  ASSERT_EQ(code, 0);
  const json& player = j["roles"][0];
  // The length counts empty slots too; Filled then shows that they hold nothing.
  EXPECT_EQ(player["backpack"].size(), 15u);
  EXPECT_TRUE(Filled(player).empty());
  EXPECT_TRUE(player["desireSlot"].is_null());
  EXPECT_TRUE(player["activeItem"].is_null());
  EXPECT_GE(player["aiTick"].get<int>(), 2);
  EXPECT_LE(player["aiTick"].get<int>(), 40);
}

TEST(ScenarioRole, TheSwordsmansLoadoutIsAWeaponFirstAndAShieldOnlyBesideTheOneHandedSword) {
  int code = -1;
  // Either sword may come out, so the checks below are rules that hold for both rather than one
  // fixed list.
  const json j = RunRole({"--type", "SwordmanA", "--loadout", "--seconds", "0.1"}, code);
  ASSERT_EQ(code, 0);
  const json& player = j["roles"][0];
  const auto filled = Filled(player);
  // Must stop the test when nothing was given, because filled[0] is read next.
  ASSERT_FALSE(filled.empty());
  EXPECT_TRUE(filled[0].first == "Sword" || filled[0].first == "TwoHandedSword");
  if (filled[0].first == "TwoHandedSword") {
    EXPECT_EQ(filled.size(), 1u);
  }
  // A shield gets through here only beside the one-handed sword, since a two-handed one was held
  // to a single entry above.
  for (const auto& [type, count] : filled) EXPECT_TRUE(type == "Sword" || type == "TwoHandedSword" || type == "SquareShield");
  EXPECT_TRUE(player["desireSlot"].is_null()) << "the desired slot was drawn";
  EXPECT_EQ(player["activeItem"], filled[0].first);
  EXPECT_EQ(player["backpack"][0]["place"], "rightHand");
}

TEST(ScenarioRole, TheTeamsPrimaryArmsTheSoldierWithItsAmmunitionInStacks) {
  int code = -1;
  const json j = RunRole({"--type", "Soldier", "--loadout", "--team-primary", "AK74", "--seconds", "0.1"}, code);
  ASSERT_EQ(code, 0);
  const json& player = j["roles"][0];
  // The rifle is expected in slot 0, ahead of its ammunition.
  const json& rifle = player["backpack"][0];
  EXPECT_EQ(rifle["type"], "AK74");
  EXPECT_EQ(rifle["place"], "rightHand");
  EXPECT_EQ(player["activeItem"], "AK74");
  EXPECT_GT(rifle["magazine"].get<int>(), 0) << "loaded from the backpack's ammunition";
  EXPECT_TRUE(player["desireSlot"].is_null());
  int ammo = 0, stacks = 0;
  for (const json& slot : player["backpack"])
    if (slot["type"] == "Ammo556") {
      ammo += slot["count"].get<int>();
      ++stacks;
      EXPECT_EQ(slot["place"], "hidden") << "each stack in the first nine slots has its live item";
    }
  // Two stacks at least show that the rounds are split over slots instead of piled into one.
  EXPECT_GE(stacks, 2);
  EXPECT_GT(ammo, 0);
}

// Holding A empties the rifle round by round; C reloads it from the backpack's stacks.
TEST(ScenarioRole, HoldingAFiresTheRifleAndCReloadsItFromTheBackpack) {
  // Returns the rounds in the magazine of slot 0 and the sum of the Ammo556 stacks, which leaves
  // out what is loaded.
  const auto rifleAndAmmo = [](const json& j) {
    int ammo = 0;
    for (const json& slot : j["roles"][0]["backpack"])
      if (slot["type"] == "Ammo556") ammo += slot["count"].get<int>();
    return std::pair{j["roles"][0]["backpack"][0]["magazine"].get<int>(), ammo};
  };
  // Shared by both runs, so they fire alike; each run adds its own ending to a copy.
  const std::vector<std::string> armed = {"--type", "Soldier", "--loadout", "--team-primary", "AK74", "--hold", "A@0-1"};
  int code = -1;
  std::vector<std::string> args = armed;
  args.insert(args.end(), {"--seconds", "1.5"});
  // Despite its name, fired is what is left in the magazine after the burst, not the number of
  // rounds shot.
  const auto [fired, ammo] = rifleAndAmmo(RunRole(args, code));
  ASSERT_EQ(code, 0);
  EXPECT_GT(fired, 0);
  EXPECT_LT(fired, 25) << "a round every few frames for a second";
  // This run starts afresh and repeats the burst before it reloads. Its result is compared with
  // the first run's numbers, so the test relies on both bursts using the same number of rounds.
  args = armed;
  args.insert(args.end(), {"--press", "C@1.5", "--seconds", "5.5"});
  const auto [reloaded, left] = rifleAndAmmo(RunRole(args, code));
  ASSERT_EQ(code, 0);
  EXPECT_EQ(reloaded, 30);
  // The reload takes from the stacks just what the magazine lacked: with 20 left in it, 10 rounds
  // move and left is ammo - 10.
  EXPECT_EQ(left, ammo - (30 - fired));
}

TEST(ScenarioRole, GivenItemsFillTheirSlotsAndADroppedOneLiesOnTheGround) {
  int code = -1;
  // A gift is a type with an optional :count and @slot. The rifle asks for slot 2; the other two
  // name no slot and land in 0 and 1. The drop empties slot 2 at second 1, which leaves a second
  // for the fall.
  const json j = RunRole({"--give", "AK47@2", "--give", "Ammo556:70", "--give", "MilitaryHelmet", "--drop", "2@1",
                          "--seconds", "2"},
                         code);
  ASSERT_EQ(code, 0);
  const json& player = j["roles"][0];
  EXPECT_EQ(player["backpack"][2]["type"], "None");
  const auto filled = Filled(player);
  ASSERT_EQ(filled.size(), 2u);
  EXPECT_EQ(filled[0], (std::pair<std::string, int>{"Ammo556", 70}));
  EXPECT_EQ(filled[1].first, "MilitaryHelmet");
  EXPECT_TRUE(player["backpack"][1]["equip"].get<bool>()) << "a given helmet is worn";
  ASSERT_EQ(j["ground"].size(), 1u);
  EXPECT_EQ(j["ground"][0]["type"], "AK47");
  EXPECT_LT(j["ground"][0]["position"][1].get<double>(), 1.0) << "it fell";
  ASSERT_EQ(j["events"].size(), 1u);
  EXPECT_EQ(j["events"][0]["drop"].get<int>(), 2);
  EXPECT_TRUE(j["popMessages"].is_array());
}

TEST(ScenarioRole, APartialDropLeavesTheRestInTheSlot) {
  int code = -1;
  // The drop reads as slot 0, 30 pieces, at 0.5 s, so 70 - 30 = 40 stay behind.
  const json j = RunRole({"--give", "Ammo556:70@0", "--drop", "0:30@0.5", "--seconds", "1"}, code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(j["roles"][0]["backpack"][0]["count"].get<int>(), 40);
  ASSERT_EQ(j["ground"].size(), 1u);
  EXPECT_EQ(j["ground"][0]["type"], "Ammo556");
}

TEST(ScenarioRole, RefusesUnknownLettersTypesAndMalformedTimes) {
  // The cases cover an unknown letter or type, a missing time, a hold that ends before it starts,
  // a lone coordinate, slot 99 of a 15-slot backpack and a count of zero.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--press", "F@1"}, {"--press", "A"}, {"--hold", "A@2-1"}, {"--type", "Nobody"},
           {"--ai", "Soldier@1"}, {"--stick", "1@0-1"}, {"--to", "x,1"}, {"--give", "Nothing"},
           {"--give", "AK47@99"}, {"--give", "AK47:0"}, {"--drop", "1"}, {"--drop", "99@1"},
           {"--team-primary", "Nobody"}}) {
    int code = -1;
    RunRole(args, code);
    EXPECT_EQ(code, 2) << args[0] << " " << args[1];
  }
}

}  // namespace

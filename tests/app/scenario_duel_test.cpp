// The duel scenario: two soldiers with swords fight until one dies and the winner is credited,
// shields block swings, and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenario_run.h"

namespace {

using nlohmann::json;
using app_testing::RunScenarioVerb;

// Returns the first match as a pointer into events, valid while that JSON lives and is not
// changed, or nullptr when nothing matches.
const json* EventOf(const json& events, const std::string& name, int id) {
  for (const json& e : events)
    if (e["event"] == name && e["id"] == id) return &e;
  return nullptr;
}
int CountOf(const json& events, const std::string& name) {
  int n = 0;
  for (const json& e : events) n += e["event"] == name ? 1 : 0;
  return n;
}

TEST(ScenarioDuel, ASwordDuelEndsWithOneDeathCreditedToTheWinner) {
  const auto o = RunScenarioVerb("duel", {"--weapon", "Sword"});
  ASSERT_EQ(o.code, 0) << o.err;
  const json& roles = o.json["roles"];
  ASSERT_EQ(roles.size(), 2u);
  EXPECT_LT(o.json["t"].get<double>(), 60.0) << "someone died before the time ran out";
  EXPECT_EQ(CountOf(o.json["events"], "died"), 1) << o.json["events"].dump();
  // Role 0 is the loser if its health is zero or less, otherwise role 1 is taken to be. Should
  // both be down, role 1 counts as the winner and the health check below fails; should both be
  // standing, the count of died events has already failed.
  const int loser = roles[0]["health"].get<float>() <= 0.f ? 0 : 1, winner = 1 - loser;
  const json& w = roles[winner];
  const json& l = roles[loser];
  EXPECT_GT(w["health"].get<float>(), 0.f);
  for (const json& r : roles) EXPECT_EQ(r["activeItem"], "Sword");
  EXPECT_EQ(w["settle"]["m_iKillCount"], 1);
  EXPECT_EQ(w["settle"]["m_iMeleeKillCount"], 1);
  EXPECT_EQ(w["settle"]["m_iRivalKillCount"], 1);
  EXPECT_EQ(l["settle"]["m_iKillCount"], 0);
  // Looks the credit up by the winner's id, so a kill credited to the wrong role gives nullptr and
  // stops the test before the pointer is used.
  const json* credit = EventOf(o.json["events"], "killCredit", w["id"].get<int>());
  ASSERT_NE(credit, nullptr);
  EXPECT_EQ((*credit)["victim"], l["id"]);
  EXPECT_NE(EventOf(o.json["events"], "died", l["id"].get<int>()), nullptr);
  // Every blow the winner dealt the loser took; swings outnumber the blows that landed.
  EXPECT_EQ(w["hits"]["dealt"], l["hits"]["taken"]);
  EXPECT_GE(w["hits"]["dealt"].get<int>(), 1);
  EXPECT_GE(w["shots"].get<int>(), w["hits"]["dealt"].get<int>());
  EXPECT_TRUE(o.json["impacts"].empty()) << "blades on bodies take no impact effect";

  // The same seed plays the same fight.
  const auto again = RunScenarioVerb("duel", {"--weapon", "Sword"});
  ASSERT_EQ(again.code, 0);
  // Compares the complete output, events included. Neither run passes --seed, so this also relies
  // on the default seed being the same from run to run.
  EXPECT_EQ(again.json, o.json);
}

TEST(ScenarioDuel, RaisedShieldsBlockTheRivalsSwings) {
  const auto o = RunScenarioVerb("duel", {"--weapon", "Sword", "--shield", "SquareShield", "--seconds", "20"});
  ASSERT_EQ(o.code, 0) << o.err;
  const json& events = o.json["events"];
  // Asserted before the loop, which would otherwise pass without checking anything when no swing
  // was blocked.
  ASSERT_GE(CountOf(events, "blocked"), 1) << events.dump();
  for (const json& e : events)
    if (e["event"] == "blocked") {
      EXPECT_NE(e["by"], e["id"]);
    }
}

TEST(ScenarioDuel, BadArgumentsAreRefusedWithTheirReason) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Names that are no item type and items of the wrong kind have separate messages: Excalibur and
  // Lid are unknown, while Apple and Sword exist but cannot serve as weapon and shield
  // respectively. Three --weapon options are one more than the two fighters can use.
  const Case cases[] = {
      {{"--weapon", "Excalibur"}, "no item type 'Excalibur'"},
      {{"--weapon", "Apple"}, "is no melee weapon or gun"},
      {{"--weapon", "Sword", "--weapon", "Sword", "--weapon", "Sword"}, "at most two"},
      {{"--shield", "Sword"}, "is no shield"},
      {{"--shield", "Lid"}, "no item type 'Lid'"},
      {{"--distance", "0"}, "--distance"},
      {{"--seconds", "-1"}, "--seconds"},
  };
  for (const Case& c : cases) {
    const auto o = RunScenarioVerb("duel", c.args);
    EXPECT_EQ(o.code, 2) << c.message;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

}  // namespace

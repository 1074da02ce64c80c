/*
 * Runs the hits scenario in-process through RunHits and checks the JSON it reports: damage by
 * zone, the heal, the kill credit and the pop messages. The JSON is null unless the exit code is
 * kOk, so a test asserts the code before it reads a field. The refusal test looks at exit codes
 * alone.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "scenario_run.h"

#include "app/cli.h"

namespace {

using Outcome = app_testing::ScenarioOutcome;

Outcome RunHits(std::vector<std::string> args) { return app_testing::RunScenarioVerb("hits", std::move(args)); }

TEST(ScenarioHits, ZonesTakeTheirShareTheAttackerIsHealedOnceAndTheFourthTargetIsCreditedOnce) {
  const Outcome o = RunHits({"--life-steal", "0.5", "--attacker-health", "40"});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  const auto& hits = o.json["hits"];
  // Fatal on purpose: the reads at size() - 1, - 2 and - 3 below are unsigned and would wrap round
  // on a short list.
  ASSERT_GE(hits.size(), 5u);
  const char* zones[] = {"body", "limb", "head"};
  const float taken[] = {20.f, 14.f, 50.f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i]["zone"], zones[i]);
    EXPECT_FLOAT_EQ(hits[i]["taken"].get<float>(), taken[i]);
    EXPECT_FLOAT_EQ(hits[i]["t"].get<float>(), 1.f);
  }
  EXPECT_TRUE(hits[2]["headHit"].get<bool>());
  // The fourth target: hit until dead, then twice more for nothing.
  const auto& last = hits[hits.size() - 1];
  EXPECT_FLOAT_EQ(last["taken"].get<float>(), 0.f);
  EXPECT_FLOAT_EQ(hits[hits.size() - 2]["taken"].get<float>(), 0.f);
  EXPECT_GT(hits[hits.size() - 3]["taken"].get<float>(), 0.f);

  // Events name characters by id, so this ties the heals below to character 0.
  const int attacker = o.json["characters"][0]["id"].get<int>();
  int heals = 0, credits = 0, pushes = 0;
  for (const auto& e : o.json["events"]) {
    if (e["event"] == "heal" && e["id"] == attacker) {
      ++heals;
      EXPECT_FLOAT_EQ(e["amount"].get<float>(), 10.f) << "half of the first hit's 20";
      EXPECT_NEAR(e["t"].get<float>(), 2.f, 1e-3f) << "a second after the first hit";
    }
    if (e["event"] == "killCredit") {
      ++credits;
      EXPECT_EQ(e["victim"], last["target"]);
    }
    if (e["event"] == "ragdollHit") {
      ++pushes;
      EXPECT_EQ(e["bone"], "Spine");
    }
  }
  EXPECT_EQ(heals, 1);
  EXPECT_EQ(credits, 1);
  EXPECT_EQ(pushes, 1);
  const auto& a = o.json["characters"][0];
  // 40 to start with plus 0.5 * 20 = 50: the later hits of 14 and 50 add nothing.
  EXPECT_FLOAT_EQ(a["health"].get<float>(), 50.f);
  EXPECT_EQ(a["settle"]["m_iKillCount"], 1);
  EXPECT_EQ(a["settle"]["m_iRivalKillCount"], 1);
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(o.json["characters"][i]["rivalHostility"], attacker);
    EXPECT_TRUE(o.json["characters"][i]["mateHostility"].is_null());
  }
  EXPECT_TRUE(o.json["popMessages"].empty()) << "only the player's kills are told";
}

TEST(ScenarioHits, ThePlayersKillIsToldOnce) {
  const Outcome o = RunHits({"--player-attacker"});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  EXPECT_EQ(o.json["popMessages"].size(), 1u);
}

TEST(ScenarioHits, NumbersThatAreNotFiniteDecimalsAreRefused) {
  // The last entry goes further than the test's name: -1 is a finite decimal and is refused too.
  for (const char* bad : {"nan", "inf", "0x10", "-1"}) {
    const Outcome o = RunHits({"--damage", bad});
    EXPECT_EQ(o.code, app::kBadInput) << bad;
  }
  // Well-formed as a decimal, but beyond the range of a double (about 1.8e308).
  EXPECT_EQ(RunHits({"--life-steal", "1e400"}).code, app::kBadInput);
}

}  // namespace

// The tutorial and subtitle scenarios through the runner: the tutorial's quests, narrations and
// stored guide index in a new data folder; the subtitle's paused real-time lines and its end
// action run once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "run_cli_fixture.h"
#include "temp_dir.h"

namespace {

using nlohmann::json;
using testing_support::RunCli;

// Collects one field from the events of a given name, in the order they happened. Strings come
// back bare and other values as their JSON text, so a number such as 15.5 returns as "15.5" and
// can go through std::stod. Matching events must carry the field, as indexing a const JSON object
// does not check for it.
std::vector<std::string> Field(const json& run, const std::string& event, const std::string& field) {
  std::vector<std::string> found;
  for (const json& e : run["events"])
    if (e["event"] == event) found.push_back(e[field].is_string() ? e[field].get<std::string>() : e[field].dump());
  return found;
}

TEST(ScriptedScenario, TheTutorialRunsGuideThenGuideAWithItsHintAndStoresTheGuideIndex) {
  // One folder serves the three runs below: the tutorial writes it, prefs reads it, and the second
  // tutorial finds it used.
  testing_support::TempDir data;
  const auto r = RunCli({"scenario", "tutorial", "--log", "off", "--lang", "English", "--json", "--data-dir",
                         data.path().string()});
  ASSERT_EQ(r.code, app::kOk) << r.out << r.err;
  const json j = json::parse(r.out);
  ASSERT_TRUE(j["ok"].get<bool>()) << j.dump(1);
  // Comparing whole lists pins the order and rules out a repeated or an extra quest.
  EXPECT_EQ(Field(j, "AddQuest", "quest"), (std::vector<std::string>{"Guide", "GuideA"}));
  EXPECT_EQ(Field(j, "complete", "quest"), (std::vector<std::string>{"Guide", "GuideA"}));
  EXPECT_EQ(Field(j, "ShowNarrat", "graph"), (std::vector<std::string>{"GuideA", "GuideC", "GuideB"}));
  const auto shown = Field(j, "shown", "text");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "narration: Welcome, commander! Our army needs your help.");
  const auto hint = Field(j, "hint", "after");
  ASSERT_EQ(hint.size(), 1u);
  EXPECT_GT(std::stod(hint[0]), 15.0);

  // Reads the index through a separate command, which shows that it reached the folder and not
  // just the scenario's report.
  const auto prefs = RunCli({"prefs", "get", "GuideIndex", "--data-dir", data.path().string()});
  ASSERT_EQ(prefs.code, app::kOk) << prefs.err;
  EXPECT_NE(prefs.out.find('2'), std::string::npos) << prefs.out;

  // The same folder again: the tutorial has run and does not start a second time.
  const auto again = RunCli({"scenario", "tutorial", "--log", "off", "--data-dir", data.path().string()});
  EXPECT_EQ(again.code, app::kRuntimeFailure);
  EXPECT_NE(again.out.find("past its first step"), std::string::npos) << again.out;
}

TEST(ScriptedScenario, ASubtitleHoldsEachLineItsRealTimeWhilePausedAndRunsItsEndActionOnce) {
  const auto r = RunCli({"scenario", "subtitle", "--log", "off", "--json"});
  ASSERT_EQ(r.code, app::kOk) << r.out << r.err;
  const json j = json::parse(r.out);
  ASSERT_TRUE(j["ok"].get<bool>()) << j.dump(1);
  std::vector<json> lines, ended;
  for (const json& e : j["events"]) {
    if (e["event"] == "shown") lines.push_back(e);
    if (e["event"] == "ended") ended.push_back(e);
  }
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["text"], "subtitle: Night falls over the valley.");
  EXPECT_EQ(lines[2]["text"], "subtitle: Dawn will come.");
  // The time scale is 0 as each line appears, so lines that change at all must be timed by the
  // real clock.
  for (const json& l : lines) EXPECT_EQ(l["timeScale"], 0.0);
  // 28 characters stay 5.6 s, then a line of 34 characters 6.8 s.
  EXPECT_NEAR(lines[1]["realTime"].get<double>() - lines[0]["realTime"].get<double>(), 5.6, 0.05);
  // Two endings are reported, and just the first one has saved set: the second must not run the
  // action again.
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0]["saved"], true);
  EXPECT_EQ(ended[1]["saved"], false);
  // The first line alone stays 5.6 s of real time, yet the game clock moves less than 0.1 s.
  EXPECT_LT(ended[0]["gameSeconds"].get<double>(), 0.1) << "the game clock stood still";
  EXPECT_EQ(ended[1]["timeScale"], 1.0);
}

}  // namespace

// `harlowin scenario quest-log`: the log's refusal, the main quest past the limit, one run of the
// failure callbacks, the mark behind the wall and in the open, and the save it leaves in its data
// folder; a folder that already holds a save is refused untouched.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/prefs.h"
#include "foundation/persist/persist_manager.h"
#include "scenario_run.h"
#include "temp_dir.h"

namespace {

using nlohmann::json;

std::vector<json> EventsNamed(const json& run, const std::string& name) {
  std::vector<json> found;
  for (const json& e : run["events"])
    if (e["event"] == name) found.push_back(e);
  return found;
}

TEST(ScenarioQuestLog, ItPlaysTheLogToACompletedQuestAndLeavesTheSaveInItsFolder) {
  testing_support::TempDir dir;
  const std::string data = (dir.path() / "data").string();
  const auto o = app_testing::RunScenarioVerb("quest-log", {"--data-dir", data});
  ASSERT_EQ(o.code, app::kOk) << o.err;
  EXPECT_TRUE(o.json["ok"].get<bool>()) << o.json["problems"].dump();

  const auto refused = EventsNamed(o.json, "refused");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0]["message"], "Failed to accept task, Task log is full");
  EXPECT_EQ(EventsNamed(o.json, "failure callback").size(), 1u);
  const auto marks = EventsNamed(o.json, "mark");
  ASSERT_GE(marks.size(), 2u);
  EXPECT_EQ(marks.front()["line"], "blocked");
  EXPECT_EQ(marks.back()["line"], "clear");
  EXPECT_GT(std::stoi(marks.front()["text"].get<std::string>()), std::stoi(marks.back()["text"].get<std::string>()));

  std::string error;
  const auto prefs = eng::Prefs::Inspect(data, error);
  ASSERT_TRUE(prefs) << error;
  const json saved = json::parse(prefs->GetString(hw::PersistManager::kSaveKey, "{}"));
  EXPECT_EQ(saved["m_pCompleteQuestPersistList"], json::array({11}));  // RunToEscapeZone
  EXPECT_EQ(saved["m_pRunningQuestPersistList"], json::array({9, 1, 2, 3, 10}));

  const auto again = app_testing::RunScenarioVerb("quest-log", {"--data-dir", data});
  EXPECT_EQ(again.code, app::kBadInput);
  const auto unchanged = eng::Prefs::Inspect(data, error);
  ASSERT_TRUE(unchanged);
  EXPECT_EQ(unchanged->GetString(hw::PersistManager::kSaveKey, ""), prefs->GetString(hw::PersistManager::kSaveKey, ""));
}

}  // namespace

// The drivable scenarios through the runner: each ends ok, and its events name the drivable's
// registry team after entering (the player's) and after leaving (none).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "run_cli_fixture.h"

namespace {

using testing_support::RunCli;

TEST(DrivableScenarios, EndOkWithTheRegistryTeamOfEachEntryAndExit) {
  const struct {
    const char* name;
    std::vector<std::string> events;  // in this order among the run's events
  } cases[] = {{"drive", {"DriverEnter", "DriverExit", "blocked", "DriverEnter", "BeHit", "destroyed"}},
               {"ride", {"DriverEnter", "accelerated", "turned", "BeHit", "DriverExit"}},
               {"man-gun", {"DoDeploy", "DriverEnter", "FireOnce", "DriverExit"}}};
  for (const auto& c : cases) {
    const auto r = RunCli({"scenario", c.name, "--log", "off", "--json"});
    ASSERT_EQ(r.code, app::kOk) << c.name << "\n" << r.out << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_TRUE(j["ok"].get<bool>()) << c.name << ": " << j["failed"];
    std::size_t next = 0;
    for (const auto& e : j["events"]) {
      const std::string event = e["event"];
      if (event == "DriverEnter") {
        EXPECT_EQ(e["team"], "TeamA") << c.name;
      }
      if (event == "DriverExit") {
        EXPECT_EQ(e["team"], "None") << c.name;
      }
      if (next < c.events.size() && event == c.events[next]) ++next;
    }
    EXPECT_EQ(next, c.events.size()) << c.name << " stopped before " << (next < c.events.size() ? c.events[next] : "");
  }
}

}  // namespace

// The farm and movers scenarios through the runner: each ends ok with its events in order; the
// platform rests the sleep time of the node it came from, and the refusal names the taken cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "run_cli_fixture.h"

namespace {

using testing_support::RunScenario;

// Whether the run's events hold these in this order.
bool InOrder(const nlohmann::json& run, const std::vector<std::string>& events) {
  std::size_t next = 0;
  for (const auto& e : run["events"])
    if (next < events.size() && e["event"] == events[next]) ++next;
  return next == events.size();
}

TEST(FarmScenarios, PlantRefuseRipenHarvestAndWearOut) {
  const nlohmann::json j = RunScenario("farm");
  ASSERT_TRUE(j.value("ok", false)) << j.dump();
  EXPECT_TRUE(InOrder(j, {"DoDeploy", "pop", "DoDeploy", "ripen", "ripen", "pop", "ProduceTick", "loot", "worn out"}));
  for (const auto& e : j["events"])
    if (e["event"] == "pop") {
      EXPECT_EQ(e["text"], "There's already another plant here.");
      break;
    }
}

TEST(FarmScenarios, APlatformCyclesAndAMovePointIsClaimed) {
  const nlohmann::json j = RunScenario("movers");
  ASSERT_TRUE(j.value("ok", false)) << j.dump();
  EXPECT_TRUE(InOrder(j, {"depart", "arrive", "depart", "arrive", "depart", "claimed", "started", "point"}));
  std::vector<double> rests;
  for (const auto& e : j["events"])
    if (e["event"] == "arrive") rests.push_back(e["m_fWaitUntil"].get<double>() - e["t"].get<double>());
  ASSERT_EQ(rests.size(), 2u);
  EXPECT_NEAR(rests[0], 1.0, 0.05) << "after the leg from the node resting 1 s";
  EXPECT_NEAR(rests[1], 3.0, 0.05);
}

}  // namespace

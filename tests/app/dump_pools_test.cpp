// `harlowin dump pools`: the match's pool table, label pools and pools by type as JSON.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"

namespace app {
namespace {

using Outcome = testing_support::CliOutcome;
using testing_support::RunCli;

TEST(DumpPools, PrintsTheTableInItsOrderAndThePoolsByType) {
  const Outcome result = RunCli({"dump", "pools"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto out = nlohmann::json::parse(result.out);
  ASSERT_EQ(out["pools"].size(), 89u);
  // The whole object is compared, so a missing or additional key fails, while the order of the
  // keys does not matter.
  EXPECT_EQ(out["pools"][0], nlohmann::json::parse(
                                 R"({"field": "m_pNoisePool", "kind": "Noise", "path": "Common/Noise",
                                     "clearedAtSceneEnd": false})"));
  // Index 88 is the last of the 89 pools. Together with the first entry it pins both ends of the
  // table's order.
  EXPECT_EQ(out["pools"][88]["field"], "m_pDecelerationAreaBuffPool");
  ASSERT_EQ(out["labelPools"].size(), 3u);
  EXPECT_EQ(out["labelPools"][1]["path"], "UI/InfoUIProp");
  // Two character types may share one template path, so a path does not identify a single type.
  EXPECT_EQ(out["characterPools"]["SwordmanB"], out["characterPools"]["KnightTeamA"]);
  EXPECT_EQ(out["characterPools"]["KnightTeamA"], "Character/KnightTeamA");
  EXPECT_FALSE(out["itemPools"].empty());
}

}  // namespace
}  // namespace app

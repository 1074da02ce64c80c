// `harlowin dump casts`: the cast table's rows as the runner prints them.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"

namespace app {
namespace {

TEST(DumpCasts, PrintsEveryKindWithStageStartsPoolLifeAndTheTimedClocks) {
  const testing_support::CliOutcome result = testing_support::RunCli({"dump", "casts"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto all = nlohmann::json::parse(result.out);
  ASSERT_EQ(all.size(), 51u);
  // The rows are keyed by magic name so that the checks do not depend on their order. The count is
  // taken from the array before this, since two rows of one name would merge here.
  nlohmann::json byMagic;
  for (const auto& row : all) byMagic[row["magic"].get<std::string>()] = row;
  EXPECT_EQ(byMagic["Barrage"]["stage"], "trigger");
  EXPECT_EQ(byMagic["Barrage"]["firings"], 80);
  EXPECT_EQ(byMagic["Barrage"]["interval"], 0.05);
  // The life is either a number, the name of the field that supplies it, or null. A cast without
  // timed firings has no firings key at all.
  EXPECT_EQ(byMagic["EnergyShield"]["life"], "m_fDuration");
  EXPECT_EQ(byMagic["ElectronicGuard"]["life"], 35.0);
  EXPECT_EQ(byMagic["ElectronicGuard"]["stage"], "event");
  EXPECT_TRUE(byMagic["Disarm"]["pool"].is_null());
  EXPECT_TRUE(byMagic["StrikeAura"]["life"].is_null());
  EXPECT_EQ(byMagic["StrikeAura"]["stage"], "passive");
  EXPECT_EQ(byMagic["PhantomStep"]["starts"], "Role.BlinkStep");
  EXPECT_FALSE(byMagic["Jet"].contains("firings"));
}

}  // namespace
}  // namespace app

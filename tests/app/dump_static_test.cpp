/*
 * Calls the application's entry point in process with string streams in place of the console, then
 * checks the static tables it prints as JSON and the exit code for bad arguments.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/cli.h"
#include "data/static_info.h"

namespace {

// Builds the argument array as main would get it: the program name goes in first, so the caller's
// words start at index 1. The cast only fits the parameter type of Run.
int RunCli(std::vector<const char*> args, std::ostringstream& out, std::ostringstream& err) {
  args.insert(args.begin(), "harlowin");
  return app::Run(static_cast<int>(args.size()), const_cast<char**>(args.data()), out, err);
}

TEST(DumpStatic, PrintsTheLayersMasksAndLevelUpTableAsJson) {
  std::ostringstream out, err;
  ASSERT_EQ(RunCli({"dump", "static"}, out, err), app::kOk) << err.str();
  const auto j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["layers"]["Default"], 0);
  EXPECT_EQ(j["layers"].size(), 19u);
  EXPECT_EQ(j["layerNumbers"]["SpineTeamBLayer"], j["layers"]["SpineTeamB"]);
  EXPECT_EQ(j["layerMasks"].size(), 46u);
  EXPECT_EQ(j["layerMasks"]["CharacterLayerMask"], hw::StaticInfo::CharacterLayerMask);
  EXPECT_EQ(j["itemClassMasks"]["AmmoShieldThrowMask"], 304);
  EXPECT_EQ(j["animatorHashes"].size(), 34u);
  EXPECT_EQ(j["m_pLevelUpExpDict"].size(), 101u);
  // JSON object keys are strings, so level 100 is looked up by its text.
  EXPECT_EQ(j["m_pLevelUpExpDict"]["100"], 8150);
  // A single widened to double would print as 0.0199999996 or so and fail this exact comparison.
  EXPECT_EQ(j["constants"]["FixedDeltaTime"], 0.02) << "singles print as their shortest decimal";
}

TEST(DumpStatic, ADumpWithoutATableIsABadArgument) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"dump"}, out, err), app::kBadInput);
  EXPECT_EQ(RunCli({"dump", "nonsense"}, out, err), app::kBadInput);
}

}  // namespace

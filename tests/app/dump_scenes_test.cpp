/*
 * Checks the scenes dump, which joins three tables in one JSON object: display names in the chosen
 * language, character rosters and generated layouts, the last two by map. The tests take samples
 * from each and show that the language option changes the names.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"

namespace app {
namespace {

TEST(DumpScenes, ShowsTheDisplayNamesAndTheRostersOfEveryMap) {
  const auto result = testing_support::RunCli({"dump", "scenes", "--lang", "English"});
  ASSERT_EQ(result.code, kOk) << result.err;
  // The ordered type keeps the printed order, so begin below is the first key written and not the
  // first by alphabet.
  const auto j = nlohmann::ordered_json::parse(result.out);
  const auto& names = j["m_pSceneNameDict"];
  // Eleven names stand against ten rosters and ten layouts, so at least one name key has no
  // roster.
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names.begin().key(), "");
  EXPECT_EQ(names[""], "Random Scene");
  EXPECT_EQ(names["MiddleEast_21"], "Desert Ancient City");
  const auto& rosters = j["m_pSceneDataEntityDict"];
  ASSERT_EQ(rosters.size(), 10u);
  const auto& street = rosters["JapaneseStreet_15"];
  ASSERT_EQ(street.size(), 1u);
  EXPECT_EQ(street[0]["m_pSideACharacterTypeList"].size(), 40u);
  EXPECT_EQ(street[0]["m_pSideBCharacterTypeList"].size(), 12u);
  EXPECT_EQ(street[0]["m_pSideBCharacterTypeList"][1], "Riko");
  const auto& layouts = j["layouts"];
  ASSERT_EQ(layouts.size(), 10u);
  EXPECT_EQ(layouts["Toybox_17"]["kind"], "Lanes");
  EXPECT_EQ(layouts["Toybox_17"]["generator"], "harlowin-layouts/1");
}

TEST(DumpScenes, DisplayNamesComeInTheLanguageAskedFor) {
  const auto result = testing_support::RunCli({"dump", "scenes", "--lang", "French"});
  ASSERT_EQ(result.code, kOk) << result.err;
  EXPECT_EQ(nlohmann::ordered_json::parse(result.out)["m_pSceneNameDict"]["Toybox_17"], "Coffre à jouets");
}

}  // namespace
}  // namespace app

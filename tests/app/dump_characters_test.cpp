/*
 * Runs the character dump through the runner and checks the printed JSON. One test pins the number
 * and order of records and fields and samples a few values. The other shows that the language
 * option selects the names and that an unknown language is refused. Records are reached by
 * position, so a change in build order moves the indices used here.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"

namespace app {
namespace {

using testing_support::RunCli;

TEST(DumpCharacters, ShowsEveryRecordInBuildOrderWithEveryField) {
  const auto result = RunCli({"dump", "characters", "--lang", "English"});
  ASSERT_EQ(result.code, kOk) << result.err;
  // The ordered JSON type keeps keys as printed. The plain type sorts them by name, and the checks
  // by position below would then mean nothing.
  const auto all = nlohmann::ordered_json::parse(result.out);
  ASSERT_EQ(all.size(), 21u);
  EXPECT_EQ(all.front()["m_eCharacterType"], "TrialItem");
  EXPECT_EQ(all.front()["m_eAssetCharacterType"], "None");
  EXPECT_EQ(all.back()["m_eCharacterType"], "Crocodile1");
  std::vector<std::string> fields;
  for (const auto& [name, value] : all.front().items()) fields.push_back(name);
  ASSERT_EQ(fields.size(), 61u);  // 16 of the current values, 45 of the record
  EXPECT_EQ(fields.front(), "m_eCharacterType");
  // With 16 current values at indices 0 to 15, index 16 is the first field of the record.
  EXPECT_EQ(fields[16], "m_pItemZList");
  EXPECT_EQ(fields.back(), "m_fRollForce");
  const auto& swat = all[3];
  EXPECT_EQ(swat["m_eCharacterType"], "BlackSwat");
  EXPECT_EQ(swat["m_pItemXList"], nlohmann::json::parse(R"(["Cudgel"])"));
  // Unused places inside a list that exists are printed as None, which differs from the null of a
  // list that does not exist.
  EXPECT_EQ(swat["m_pItemUList"], nlohmann::json::parse(R"(["Medkit", "None", "None", "None", "None", "None"])"));
  EXPECT_TRUE(swat["m_pItemVList"].is_null()) << "a list never appended to does not exist";
  EXPECT_EQ(swat["m_fKnockdownRate"], 2.0);
  EXPECT_EQ(swat["m_fCaptureRate"], 0.5);
}

TEST(DumpCharacters, NamesComeInTheLanguageAskedFor) {
  const auto result = RunCli({"dump", "characters", "--lang", "German"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto all = nlohmann::ordered_json::parse(result.out);
  EXPECT_EQ(all[11]["m_eCharacterType"], "KnightTeamA");
  EXPECT_EQ(all[11]["m_sName"], "Ritter");
  EXPECT_EQ(RunCli({"dump", "characters", "--lang", "Klingon"}).code, kBadInput);
}

}  // namespace
}  // namespace app

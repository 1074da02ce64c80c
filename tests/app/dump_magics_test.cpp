/*
 * Checks the magic dump as the runner prints it, for one record, for the full list and for bad
 * arguments. A single key gives one object, while no key gives an array in build order. The first
 * test pins the exact sequence of fields, so a field added, renamed or moved fails there first.
 * Refused arguments must give a message and no output.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"

namespace app {
namespace {

using Outcome = testing_support::CliOutcome;
using testing_support::RunCli;

TEST(DumpMagics, ShowsTheDashMoveWithEveryFieldItsParametersAndItsForce) {
  const Outcome result = RunCli({"dump", "magics", "--key", "DashMove", "--lang", "English"});
  ASSERT_EQ(result.code, kOk) << result.err;
  // The ordered type is needed because the field names are collected in printed order and compared
  // as a sequence.
  const auto j = nlohmann::ordered_json::parse(result.out);
  std::vector<std::string> fields;
  for (const auto& [name, value] : j.items()) fields.push_back(name);
  EXPECT_EQ(fields, (std::vector<std::string>{"m_eMagic", "m_eAssetMagicType", "m_eSkillVAnimation", "m_fCD", "m_iIndex",
                                              "m_pMagicUnitList", "m_sName", "m_fMana", "m_iMaxUnitCount",
                                              "m_pComplexParam", "m_fAttack", "m_fHeal", "m_fDuration", "m_sDescription",
                                              "m_bInfantryOnly", "m_bAuraOrPassive"}));
  EXPECT_EQ(j["m_eMagic"], "DashMove");
  EXPECT_EQ(j["m_eAssetMagicType"], "DashMove");
  EXPECT_EQ(j["m_eSkillVAnimation"], "DashMove");
  EXPECT_EQ(j["m_fCD"], 1.5);
  EXPECT_EQ(j["m_fMana"], 20.0);
  EXPECT_EQ(j["m_sName"], "Dash Move");
  EXPECT_EQ(j["m_sDescription"], "Dash Move: rush forward quickly");
  EXPECT_EQ(j["m_bInfantryOnly"], true);
  // A list that the record does not have is printed as null and not as an empty array.
  EXPECT_TRUE(j["m_pMagicUnitList"].is_null());
  const auto& p = j["m_pComplexParam"];
  // As a double, the single nearest to 0.2 is about 0.200000003, so comparing with 0.2 depends on
  // the short form being printed.
  EXPECT_EQ(p["m_fLoseControlTime"], 0.2) << "singles print as their shortest decimal";
  EXPECT_EQ(p["m_fActiveCharacterControllerTime"], 2.0);
  EXPECT_EQ(p["m_eBodyPart"], "None");
  // The size is asserted first because indexing a constant JSON array past its end is undefined.
  ASSERT_EQ(p["m_pForceParamList"].size(), 1u);
  EXPECT_EQ(p["m_pForceParamList"][0]["m_vForceDir"], nlohmann::json::parse("[0.0, 0.0, 3600.0]"));
  EXPECT_EQ(p["m_pForceParamList"][0]["m_eForceType"], "Velocity");
}

TEST(DumpMagics, PrintsAllRecordsInBuildOrder) {
  const Outcome result = RunCli({"dump", "magics"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto all = nlohmann::ordered_json::parse(result.out);
  ASSERT_EQ(all.size(), 504u);
  EXPECT_EQ(all.front()["m_eMagic"], "DashMove_Gray");
  // 1.59375 is 51/32 and so exact in binary, which lets it be compared directly.
  EXPECT_EQ(all.front()["m_fCD"], 1.59375);
  EXPECT_EQ(all.back()["m_eMagic"], "BloodFrenzy_Yellow");
  // No language is given in this run, so this name depends on the machine that runs the test.
  EXPECT_EQ(all.back()["m_sName"], "Blood Frenzy") << "the device's language, English on this host";
  EXPECT_TRUE(all.back()["m_pComplexParam"].is_null());
}

TEST(DumpMagics, AnUnknownTypeOrOneWithoutRecordIsABadArgument) {
  struct Case {
    const char* key;
    const char* message;
  };
  // The first key differs from DashMove only in the case of one letter, so names are matched
  // exactly. The other two are known types without a record and get a different message with the
  // same exit code.
  const Case cases[] = {{"Dashmove", "no magic type is named 'Dashmove'"},
                        {"Summon_Red", "Summon_Red has no magic record"},
                        {"SkillE3", "SkillE3 has no magic record"}};
  for (const Case& c : cases) {
    const Outcome result = RunCli({"dump", "magics", "--key", c.key});
    EXPECT_EQ(result.code, kBadInput) << c.key;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // The key is refused before anything is printed, so a caller never receives part of a record.
    EXPECT_TRUE(result.out.empty()) << c.key;
  }
  EXPECT_EQ(RunCli({"dump", "magics", "--lang", "Klingon"}).code, kBadInput);
}

}  // namespace
}  // namespace app

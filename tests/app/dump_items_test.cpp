/*
 * Drives the item dump through the runner and checks the records it prints, in full and by key.
 * The fixture rebuilds the item table before each run and keeps the output and errors of the last
 * run for the checks. The table and the current language outlast a single run, so both are put
 * back after each test. A test therefore calls Run first, checks its code, and only then reads
 * Json.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/cli.h"
#include "app/run_cli_fixture.h"
#include "data/items/item_table_fixture.h"

namespace {

class DumpItems : public ::testing::Test {
 protected:
  // The language is saved because a run with --lang may change it for the whole process, and later
  // tests rely on the device's language.
  void SetUp() override { previousLanguage_ = hw::TextTable::CurrentLanguage(); }
  void TearDown() override {
    testing_support::ResetItemTable();
    hw::TextTable::SetCurrentLanguage(previousLanguage_);
  }
  // Each run builds the table afresh, as a new process would.
  int Run(std::vector<std::string> args) {
    testing_support::ResetItemTable();
    // The verb goes in front of the caller's arguments, so a test passes only the options.
    args.insert(args.begin(), {"dump", "items"});
    const testing_support::CliOutcome outcome = testing_support::RunCli(std::move(args));
    out_ = outcome.out;
    err_ = outcome.err;
    return outcome.code;
  }
  // Parsing throws on text that is not JSON, so this is called only after a run that succeeded.
  nlohmann::json Json() const { return nlohmann::json::parse(out_); }

  std::string out_, err_;

 private:
  int previousLanguage_ = 0;
};

TEST_F(DumpItems, PrintsTheRecordsInRegistrationOrderThenTheFarms) {
  ASSERT_EQ(Run({}), app::kOk) << err_;
  const auto all = Json();
  // The 831 ordered records fill indices 0 to 830, and the three of the farm follow at 831 to 833.
  ASSERT_EQ(all.size(), 834u) << "the order's 831 and the farm's 3";
  EXPECT_EQ(all.front()["m_eItemType"], "AmmoArrow");
  EXPECT_EQ(all[6]["m_eItemType"], "Bow_Gray");
  EXPECT_EQ(all[830]["m_eItemType"], "VSS_Yellow");
  EXPECT_EQ(all[831]["m_eItemType"], "Potato");
  EXPECT_EQ(all.back()["m_eItemType"], "Pot");
  EXPECT_EQ(all.front().size(), 56u) << "the five fields of ItemData and the 51 of ItemInitial";
}

TEST_F(DumpItems, ARecordShowsItsFieldsEnumerationsByNameParametersAndRecipe) {
  ASSERT_EQ(Run({"--key", "AK47"}), app::kOk) << err_;
  const auto ak = Json();
  EXPECT_EQ(ak["m_sName"], "AK47");
  EXPECT_EQ(ak["m_fAttack"], 55.0);
  EXPECT_EQ(ak["m_iPrice"], 70);
  EXPECT_EQ(ak["m_iMagAmmo"], 30);
  // A single-precision 3.3 widened to double would print as about 3.29999995, so this equality
  // holds only when the shortest decimal is printed.
  EXPECT_EQ(ak["m_fReloadTime"], 3.3) << "singles print as their shortest decimal";
  EXPECT_EQ(ak["m_iTotalAmmo"], 160);
  EXPECT_EQ(ak["m_eConsumeItemType"], "Ammo762");
  EXPECT_EQ(ak["m_fBulletScatter"], 0.001);
  EXPECT_EQ(ak["m_fRecoilY"], 0.6);
  EXPECT_EQ(ak["m_fRecoilZ"], 0.12);
  EXPECT_EQ(ak["m_byPenetrate"], 2);
  EXPECT_EQ(ak["m_fStiff"], 0.3);
  EXPECT_EQ(ak["m_fBoltFlySpeed"], 400.0);
  EXPECT_EQ(ak["m_eGrade"], "White");
  EXPECT_EQ(ak["m_sDescription"],
            "Damage 55\nMagazine size 30\nReload times 3.3\nFire rate 0.167\nRecoil 0.59\nUse 7.62mm Ammo");
  // The same ingredient listed twice stays as two entries of one each and is not merged into a
  // count of 2.
  EXPECT_EQ(ak["m_pFormulaItemTypeList"],
            nlohmann::json::parse(R"([{"m_eItemType":"AK47_Gray","m_iCount":1},{"m_eItemType":"AK47_Gray","m_iCount":1}])"));
  EXPECT_TRUE(ak["m_pComplexParamDict"].is_null());

  ASSERT_EQ(Run({"--key", "GolemRockRuneHand"}), app::kOk) << err_;
  // Json returns a temporary, so the value must be copied out of it; a reference into it would
  // dangle after this statement.
  const auto slam = Json()["m_pComplexParamDict"]["SkillD2"];
  EXPECT_EQ(slam["m_eBodyPart"], "RightHandLeftHand");
  EXPECT_EQ(slam["m_pForceParamList"][0]["m_vForceDir"], nlohmann::json::parse("[0.0, 0.0, 900000.0]"));
  EXPECT_EQ(slam["m_pForceParamList"][0]["m_eForceType"], "None");
}

TEST_F(DumpItems, NamesAndDescriptionsComeInTheChosenLanguage) {
  ASSERT_EQ(Run({"--key", "Grenade", "--lang", "Russian"}), app::kOk) << err_;
  EXPECT_EQ(Json()["m_sName"], "Фугасная граната");
  EXPECT_EQ(Json()["m_sDescription"], "Урон 350");
  // This run follows a Russian one in the same process, so it also shows that the earlier choice
  // of language does not carry over.
  ASSERT_EQ(Run({"--key", "Grenade"}), app::kOk) << err_;
  EXPECT_EQ(Json()["m_sName"], "Frag Grenade") << "without --lang: the language of the device, English here";
}

TEST_F(DumpItems, AnUnknownKeyOrLanguageIsABadArgument) {
  EXPECT_EQ(Run({"--key", "AK48"}), app::kBadInput);
  EXPECT_NE(err_.find("'AK48' is not an item type"), std::string::npos) << err_;
  EXPECT_EQ(out_, "");
  // Here the name is a known type but has no record. The exit code is the same as for an unknown
  // name, and only the message tells the two apart.
  EXPECT_EQ(Run({"--key", "Violet"}), app::kBadInput) << "a type without record";
  EXPECT_NE(err_.find("Violet has no record"), std::string::npos) << err_;
  EXPECT_EQ(Run({"--lang", "Klingon"}), app::kBadInput);
}

}  // namespace

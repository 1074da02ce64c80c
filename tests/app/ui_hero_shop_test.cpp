// `harlowin ui` at the lobby's hero shop: the offers with the default hero selected, and a hero
// bought with the coins of the coin advert, which `harlowin save show` then lists as owned.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "run_cli_fixture.h"
#include "temp_dir.h"

namespace {

using testing_support::RunCli;

TEST(UiHeroShop, TheShopListsTheOffersAndABoughtHeroIsSavedAsOwned) {
  testing_support::TempDir dir;
  const std::string data = (dir.path() / "save").string();
  const auto listed = RunCli({"ui", "--accept-privacy", "--data-dir", data, "--do", "tap:ShowHeroPanel"});
  ASSERT_EQ(listed.code, 0) << listed.err;
  const auto j = nlohmann::json::parse(listed.out);
  EXPECT_EQ(j["panel"], "HeroPanel");
  const std::string tree = j["tree"].dump();
  for (const char* hero : {"\"EriSchooluniform\"", "\"Naoko\"", "\"Riko\"", "\"Selected\""})
    EXPECT_NE(tree.find(hero), std::string::npos) << hero;

  const auto bought = RunCli({"ui", "--accept-privacy", "--ads", "earn", "--data-dir", data, "--do", "wait:3", "--do",
                              "tap:OnADCoin", "--do", "wait:2", "--do", "tap:ShowHeroPanel", "--do", "tap:Naoko", "--do",
                              "tap:OnBuyOrSale"});
  ASSERT_EQ(bought.code, 0) << bought.err;
  EXPECT_NE(nlohmann::json::parse(bought.out)["popMessages"].dump().find("Successful Purchase"), std::string::npos);

  const auto shown = RunCli({"save", "show", "--data-dir", data});
  ASSERT_EQ(shown.code, 0) << shown.err;
  const auto heroes = nlohmann::json::parse(shown.out)["m_pHeroPersistList"];
  EXPECT_EQ(heroes, nlohmann::json::parse("[6, 8]")) << "the default hero and Naoko";
}

}  // namespace

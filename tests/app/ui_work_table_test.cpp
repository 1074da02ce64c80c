// `harlowin ui` at the lobby's work table: a new save's learned recipes are listed, and making one
// whose materials the backpack lacks names them.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "run_cli_fixture.h"
#include "temp_dir.h"

namespace {

using testing_support::RunCli;

TEST(UiWorkTable, TheLobbyListsLearnedRecipesAndMakingOneNamesWhatIsLacking) {
  testing_support::TempDir dir;
  const std::string data = (dir.path() / "save").string();
  const auto listed = RunCli({"ui", "--accept-privacy", "--data-dir", data, "--do", "tap:ShowWorkTablePanel"});
  ASSERT_EQ(listed.code, 0) << listed.err;
  const auto j = nlohmann::json::parse(listed.out);
  EXPECT_EQ(j["panel"], "WorkTablePanel");
  const std::string tree = j["tree"].dump();
  EXPECT_NE(tree.find("Recipe0"), std::string::npos);
  EXPECT_NE(tree.find("Materials required"), std::string::npos);

  const auto made = RunCli({"ui", "--accept-privacy", "--data-dir", data, "--do", "tap:ShowWorkTablePanel", "--do",
                            "tap:Recipe0", "--do", "tap:OnMake"});
  ASSERT_EQ(made.code, 0) << made.err;
  const auto m = nlohmann::json::parse(made.out);
  ASSERT_FALSE(m["popMessages"].empty());
  EXPECT_EQ(m["popMessages"].back().get<std::string>().rfind("Lack : ", 0), 0u) << m["popMessages"].dump();
}

}  // namespace

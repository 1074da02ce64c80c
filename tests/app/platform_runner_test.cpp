// The platform services through the runner: `--config FILE` on `ui` (the record's advert switch,
// the too-old dialog, a file that cannot be read) and the hidden id reset seen with `prefs get`.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "run_cli_fixture.h"
#include "temp_dir.h"

namespace {

using nlohmann::json;
using testing_support::RunCli;

// The node of the tree with the name, searched depth first; null when none.
const json* Node(const json& tree, const std::string& name) {
  // A node without a name reads as an empty string instead of throwing. The parent is tested
  // before its children, so of two nodes with the same name the outer one wins. The result points
  // into the caller's tree, so the parsed document must outlive it.
  if (tree.value("name", "") == name) return &tree;
  if (tree.contains("children"))
    for (const json& child : tree["children"])
      if (const json* found = Node(child, name)) return found;
  return nullptr;
}

TEST(ConfigOption, ARecordWithoutAdvertsShowsTheLobbysAdvertButtonsInactive) {
  testing_support::TempDir dir;
  const auto file = dir.Write("config.json", R"({"m_bShowAD":false})");
  // The store goes into a subfolder, apart from the config file in the same temporary folder.
  const auto r = RunCli({"ui", "--accept-privacy", "--data-dir", (dir.path() / "data").string(), "--config",
                         file.string(), "--settle", "0"});
  ASSERT_EQ(r.code, 0) << r.err;
  const json j = json::parse(r.out);
  for (const char* name : {"OnADCoin", "OnADCharaceter", "OnADNewItem"}) {
    const json* node = Node(j["tree"], name);
    // A missing node has to end the test here, because the next line dereferences the pointer.
    ASSERT_NE(node, nullptr) << name;
    EXPECT_FALSE((*node)["active"].get<bool>()) << name;
  }
  EXPECT_TRUE(j["dialog"].is_null());
  EXPECT_FALSE(j["quit"].get<bool>());
}

TEST(ConfigOption, TheTooOldDialogsYesOpensTheDownloadPageAndQuits) {
  testing_support::TempDir dir;
  const auto file = dir.Write("config.json", R"({"m_iVersion":1000,"m_sDownloadURL":"https://links.invalid/download"})");
  const std::string data = (dir.path() / "data").string();
  const auto asked = RunCli({"ui", "--accept-privacy", "--data-dir", data, "--config", file.string(), "--settle", "0"});
  ASSERT_EQ(asked.code, 0) << asked.err;
  const json a = json::parse(asked.out);
  ASSERT_TRUE(a["dialog"].is_object());
  EXPECT_EQ(a["dialog"]["text"], "客户端版本过低，请重新下载");
  // This first run only looks: quit is still false with the dialog up, so the quit seen in the
  // second run, on the same data folder, comes from the answer.
  EXPECT_FALSE(a["quit"].get<bool>());

  const auto yes = RunCli({"ui", "--accept-privacy", "--data-dir", data, "--config", file.string(), "--do", "dialog:yes"});
  ASSERT_EQ(yes.code, 0) << yes.err;
  const json y = json::parse(yes.out);
  // Comparing the whole array also proves that the page was opened once and that nothing else was.
  EXPECT_EQ(y["urls"], json::array({"https://links.invalid/download"}));
  EXPECT_TRUE(y["quit"].get<bool>());
}

TEST(ConfigOption, AFileThatCannotBeReadIsRefusedBeforeTheBoot) {
  testing_support::TempDir dir;
  const auto r = RunCli({"ui", "--accept-privacy", "--data-dir", dir.path().string(), "--config",
                         (dir.path() / "none.json").string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--config"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
}

TEST(LobbyIdReset, TwelveQuickTapsAndTheConfirmStoreAnIdThatPrefsShows) {
  testing_support::TempDir dir;
  const std::string data = dir.path().string();
  std::vector<std::string> args{"ui", "--accept-privacy", "--data-dir", data, "--settle", "0.5"};
  for (int i = 0; i < 12; ++i) args.insert(args.end(), {"--do", "tap:MobileGM"});
  // Arguments are appended in pairs, and the confirm has to follow the twelve taps that bring up
  // its dialog.
  args.insert(args.end(), {"--do", "dialog:confirm"});
  const auto r = RunCli(args);
  ASSERT_EQ(r.code, 0) << r.err << r.out;
  const auto id = RunCli({"prefs", "get", "MacAddress", "--data-dir", data});
  ASSERT_EQ(id.code, 0) << id.err;
  // Only the first line counts as the value; without a newline, find gives npos and substr takes
  // the whole output.
  const std::string value = id.out.substr(0, id.out.find('\n'));
  // std::stoll below throws on an empty string, so an empty value must stop the test.
  ASSERT_FALSE(value.empty());
  EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos) << value;
  EXPECT_LT(std::stoll(value), 9999999);
}

}  // namespace

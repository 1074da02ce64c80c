/*
 * Drives the prefs command in-process through app::Run and checks its exit code, its two output
 * streams and the store file it leaves. Tests fill a temporary folder through eng::Prefs, through
 * a played run or with raw text under eng::Prefs::kFileName, run the command on it, then reopen
 * the store or read the file again. The refusal to delete without --yes goes through a child
 * process instead, because it depends on there being no terminal to ask at.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/cli.h"
#include "child_process.h"
#include "engine/prefs/prefs.h"
#include "temp_dir.h"

namespace {

struct RunResult {
  int code;
  std::string out, err;
};

// The pointers in argv point into the strings of args, so args must not grow or be reordered once
// the loop has run. The program name goes in first because it takes the place of argv[0].
RunResult Harlowin(std::vector<std::string> args) {
  args.insert(args.begin(), "harlowin");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  const int code = app::Run(static_cast<int>(argv.size()), argv.data(), out, err);
  return {code, out.str(), err.str()};
}

TEST(PrefsVerb, ListsGetsAndDeletesWhatAStoreHolds) {
  testing_support::TempDir dir;
  const std::string d = dir.path().string();
  {
    auto p = eng::Prefs::Open(dir.path());
    p->SetInt("Coin", 500);
    p->SetFloat("SensitivityX", 0.1f);
    p->SetString("SaveDataHarlowin", "{\"a\":\"line\nbreak\"}");
  }
  auto r = Harlowin({"prefs", "list", "--data-dir", d});
  EXPECT_EQ(r.code, 0) << r.err;
  // Rows come out sorted by key, not in the order they were set: SensitivityX was stored second
  // and is listed last. Strings are quoted and escaped here so that a line break inside a value
  // cannot split its row, while get prints the same value raw.
  EXPECT_EQ(r.out, "Coin\tint\t500\nSaveDataHarlowin\tstring\t\"{\\\"a\\\":\\\"line\\nbreak\\\"}\"\nSensitivityX\tfloat\t0.1\n");
  r = Harlowin({"prefs", "get", "SaveDataHarlowin", "--data-dir", d});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "{\"a\":\"line\nbreak\"}\n");
  r = Harlowin({"prefs", "get", "Missing", "--data-dir", d});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Missing"), std::string::npos);
  r = Harlowin({"prefs", "delete-all", "--yes", "--data-dir", d});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(Harlowin({"prefs", "list", "--data-dir", d}).out, "");
  // Leaving out the key is a usage error with code 2, unlike a well-formed request for an absent
  // key, which gives 1.
  EXPECT_EQ(Harlowin({"prefs", "get", "--data-dir", d}).code, 2);
}

TEST(PrefsVerb, AnUnreadableStoreIsReportedAndLeftAsItIs) {
  testing_support::TempDir dir;
  dir.Write(eng::Prefs::kFileName, "{\"ints\":");
  const auto r = Harlowin({"prefs", "list", "--data-dir", dir.path().string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(eng::Prefs::kFileName), std::string::npos);
  // The cut-off JSON must survive byte for byte: a failed read may not end in an empty store being
  // written over it.
  EXPECT_EQ(testing_support::TempDir::Read(dir.path() / eng::Prefs::kFileName), "{\"ints\":");
}

TEST(PrefsVerb, APlayedRunLeavesItsStoreInTheDataFolder) {
  testing_support::TempDir dir;
  const std::string d = dir.path().string();
  const auto r = Harlowin({"play", "--accept-privacy", "--frames", "2", "--data-dir", d});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / eng::Prefs::kFileName));
  EXPECT_EQ(Harlowin({"prefs", "list", "--data-dir", d}).code, 0);
}

TEST(PrefsVerb, ADataFolderThatIsMissingOrAFileIsNamedAndFails) {
  testing_support::TempDir dir;
  const auto file = dir.Write("plain", "x");
  // std::pair deduces const char* from both texts although their lengths differ, so the two
  // elements share one type, as looping over a braced list requires.
  for (const auto& [folder, what] : {std::pair{dir.path() / "missing", "does not exist"}, std::pair{file, "is not a folder"}}) {
    for (const std::vector<std::string>& verb : {std::vector<std::string>{"list"}, {"get", "Coin"}, {"delete-all", "--yes"}}) {
      std::vector<std::string> args = {"prefs"};
      args.insert(args.end(), verb.begin(), verb.end());
      args.insert(args.end(), {"--data-dir", folder.string()});
      const auto r = Harlowin(args);
      EXPECT_EQ(r.code, 1) << verb[0];
      EXPECT_EQ(r.err, "harlowin: the data folder " + folder.string() + " " + what + " (--data-dir)\n");
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

TEST(PrefsVerb, DeletingEverythingNeedsYesWithoutATerminalAndKeepsTheOldStore) {
  testing_support::TempDir dir;
  const std::string d = dir.path().string();
  // The handle is a temporary that is gone when the statement ends, and the next line reads the
  // file from disk.
  eng::Prefs::Open(dir.path())->SetInt("Coin", 500);
  const std::string before = testing_support::TempDir::Read(dir.path() / eng::Prefs::kFileName);
  const auto refused = testing_support::RunChild(HARLOWIN_EXE, {"prefs", "delete-all", "--data-dir", d});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("give --yes"), std::string::npos) << refused.err;
  EXPECT_EQ(eng::Prefs::Open(dir.path())->GetInt("Coin"), 500);

  // The first pass sets the store with Coin aside as deleted-1. The second finds that name taken
  // and must move on to deleted-2, so the first copy still equals the original text afterwards.
  for (const char* copy : {"prefs.json.deleted-1", "prefs.json.deleted-2"}) {
    const auto r = Harlowin({"prefs", "delete-all", "--yes", "--data-dir", d});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(copy), std::string::npos) << r.out;
  }
  EXPECT_EQ(testing_support::TempDir::Read(dir.path() / "prefs.json.deleted-1"), before);
  EXPECT_TRUE(eng::Prefs::Open(dir.path())->entries().empty());
}

}  // namespace

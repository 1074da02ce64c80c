#include "engine/prefs/prefs.h"

#include <cmath>

#include <gtest/gtest.h>

#include "log_capture.h"
#include "temp_dir.h"

namespace {

using eng::Prefs;
using testing_support::TempDir;

class PrefsTest : public ::testing::Test {
 protected:
  std::filesystem::path StoreFile() const { return dir.path() / Prefs::kFileName; }
  TempDir dir;
  testing_support::LogCapture log;
};

TEST_F(PrefsTest, ValuesOfEachTypeSurviveASaveAndAReopen) {
  {
    auto p = Prefs::Open(dir.path());
    p->SetInt("Coin", 500);
    p->SetInt("PrivacyPolicy", 1);
    p->SetFloat("SensitivityX", 0.1f);
    p->SetFloat("Tiny", std::nextafter(1.f, 2.f));
    p->SetString("SaveDataHarlowin", R"({"m_iConsoleLevel":0})");
    p->SetString("Empty", "");
    ASSERT_TRUE(p->Save());
    EXPECT_FALSE(p->hasUnsavedChanges());
  }
  auto p = Prefs::Open(dir.path());
  EXPECT_EQ(p->GetInt("Coin"), 500);
  EXPECT_EQ(p->GetInt("PrivacyPolicy"), 1);
  EXPECT_EQ(p->GetFloat("SensitivityX"), 0.1f);
  EXPECT_EQ(p->GetFloat("Tiny"), std::nextafter(1.f, 2.f));
  EXPECT_EQ(p->GetString("SaveDataHarlowin"), R"({"m_iConsoleLevel":0})");
  EXPECT_TRUE(p->HasKey("Empty"));
  EXPECT_EQ(p->entries().size(), 6u);
  EXPECT_NE(TempDir::Read(StoreFile()).find(R"("SensitivityX":0.1)"), std::string::npos);
}

TEST_F(PrefsTest, AKeyAnswersOnlyForItsOwnTypeAndDefaultsOtherwise) {
  auto p = Prefs::InMemory();
  p->SetFloat("X", 2.5f);
  EXPECT_EQ(p->GetInt("X", -1), -1);
  EXPECT_EQ(p->GetString("X", "d"), "d");
  EXPECT_EQ(p->GetFloat("X"), 2.5f);
  p->SetInt("X", 3);  // a set of another type replaces the value
  EXPECT_EQ(p->GetFloat("X", -1.f), -1.f);
  EXPECT_EQ(p->GetInt("X"), 3);
  EXPECT_EQ(p->GetInt("Missing"), 0);
  EXPECT_FALSE(p->HasKey("Missing"));
}

TEST_F(PrefsTest, DeletingKeysIsSavedToo) {
  {
    auto p = Prefs::Open(dir.path());
    p->SetInt("A", 1);
    p->SetInt("B", 2);
    p->SetInt("C", 3);
    p->DeleteKey("B");
    p->DeleteKey("Missing");
    ASSERT_TRUE(p->Save());
  }
  {
    auto p = Prefs::Open(dir.path());
    EXPECT_TRUE(p->HasKey("A"));
    EXPECT_FALSE(p->HasKey("B"));
    p->DeleteAll();
    EXPECT_TRUE(p->entries().empty());
    ASSERT_TRUE(p->Save());
  }
  EXPECT_TRUE(Prefs::Open(dir.path())->entries().empty());
}

TEST_F(PrefsTest, UnsavedChangesAreWrittenWhenTheStoreIsClosed) {
  Prefs::Open(dir.path())->SetInt("MatchCount", 4);
  EXPECT_EQ(Prefs::Open(dir.path())->GetInt("MatchCount"), 4);
}

TEST_F(PrefsTest, AStaleTemporaryFileFromAnInterruptedSaveLeavesTheOldStoreIntact) {
  {
    auto p = Prefs::Open(dir.path());
    p->SetInt("Coin", 10);
    ASSERT_TRUE(p->Save());
  }
  // A save that died after writing half of its temporary file.
  dir.Write(std::string(Prefs::kFileName) + ".tmp", R"({"ints":{"Coin":99)");
  auto p = Prefs::Open(dir.path());
  EXPECT_EQ(p->GetInt("Coin"), 10);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / (std::string(Prefs::kFileName) + ".tmp")));
  p->SetInt("Coin", 11);
  ASSERT_TRUE(p->Save());
  EXPECT_EQ(Prefs::Open(dir.path())->GetInt("Coin"), 11);
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideUnderANewNameAndTheStoreStartsEmpty) {
  const std::string cases[] = {
      R"({"ints":{"Coin":)",               // cut short
      "",                                  // empty
      R"([1,2,3])",                        // not an object
      R"({"ints":{"Coin":"ten"}})",        // wrong type
      R"({"ints":{"A":1},"strings":{"A":"x"}})",  // one key twice
      R"({"ints":{"Coin":4294967296}})",   // out of range
      R"({"bools":{}})",                   // unknown section
  };
  int n = 0;
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    ++n;
    dir.Write(Prefs::kFileName, text);
    log.lines.clear();
    auto p = Prefs::Open(dir.path());
    EXPECT_TRUE(p->entries().empty());
    const auto aside = dir.path() / (std::string(Prefs::kFileName) + ".corrupt-" + std::to_string(n));
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(TempDir::Read(aside), text);  // every earlier one is still there, unchanged
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains(aside.filename().string())) << log.lines[0].second;
    p->SetInt("Fresh", 1);
    ASSERT_TRUE(p->Save());
  }
  EXPECT_EQ(Prefs::Open(dir.path())->GetInt("Fresh"), 1);
}

TEST_F(PrefsTest, InspectingReadsWithoutTouchingTheFolder) {
  std::string error;
  auto none = Prefs::Inspect(dir.path(), error);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->entries().empty());
  none->SetInt("X", 1);
  none.reset();
  EXPECT_FALSE(std::filesystem::exists(StoreFile()));

  dir.Write(Prefs::kFileName, "{bad");
  EXPECT_FALSE(Prefs::Inspect(dir.path(), error));
  EXPECT_NE(error.find(Prefs::kFileName), std::string::npos);
  EXPECT_EQ(TempDir::Read(StoreFile()), "{bad");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / (std::string(Prefs::kFileName) + ".corrupt-1")));
}

TEST_F(PrefsTest, GameCodeReachesTheInstalledStore) {
  auto p = Prefs::InMemory();
  Prefs::SetCurrent(p.get());
  Prefs::Current().SetInt("GuideIndex", 2);
  EXPECT_EQ(p->GetInt("GuideIndex"), 2);
  p.reset();  // destroying the installed store uninstalls it
  Prefs& fallback = Prefs::Current();
  fallback.SetInt("K", 1);
  EXPECT_EQ(Prefs::Current().GetInt("K"), 1);
  fallback.DeleteAll();
}

TEST_F(PrefsTest, ASaveIntoAFolderThatCannotBeMadeFailsAndSaysSo) {
  dir.Write("blocker", "a file where the folder should be");
  auto p = Prefs::Open(dir.path() / "blocker" / "sub");
  p->SetInt("A", 1);
  EXPECT_FALSE(p->Save());
  EXPECT_TRUE(p->hasUnsavedChanges());
  EXPECT_FALSE(log.lines.empty());
  p->DeleteAll();
  p->Save();
}

}  // namespace

/*
 * Checks that the preference store keeps values, types and deletions across a save and a reopen,
 * and that a failed save or an unreadable file neither loses old data nor passes silently. File
 * tests usually write through one store, close it and open another on the same folder, so the
 * values must come from disk. The fixture holds that folder and a log capture, whose line count
 * tells a reported fault from a quiet one. In-memory stores serve the tests of typed lookup and of
 * the installed store.
 */
#include "engine/prefs/prefs.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <limits>

#include <gtest/gtest.h>

#include "log_capture.h"
#include "temp_dir.h"

namespace {

using eng::Prefs;
using testing_support::TempDir;

// Stores are locals of the test bodies, so they close, and may save, while the fixture's folder
// and log still exist.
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
    // The float just above 1 is about 1.00000012; a file that kept too few digits would bring it
    // back as 1.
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
  // The empty string counts as an entry of its own, which makes six.
  EXPECT_EQ(p->entries().size(), 6u);
  // Reads the raw text, to check the key and number as they stand in the file and not just through
  // the getters.
  EXPECT_NE(TempDir::Read(StoreFile()).find(R"("SensitivityX":0.1)"), std::string::npos);
}

TEST_F(PrefsTest, EveryKindOfValueReadsBackExactlyAsItWasStored) {
  const std::string longText(200000, 'x');
  // The length is given because construction from a plain char pointer would stop at the zero byte
  // and leave "a".
  const std::string nul("a\0b", 3);
  const Prefs::Entries values = {
      {"IntMin", INT_MIN},
      {"IntMax", INT_MAX},
      {"Zero", 0},
      {"FloatMax", FLT_MAX},
      {"FloatLowest", -FLT_MAX},
      {"FloatMin", FLT_MIN},
      {"FloatDenormMin", std::numeric_limits<float>::denorm_min()},
      {"NegativeZero", -0.f},
      {"Third", 1.f / 3.f},
      {"Empty", std::string()},
      {"Long", longText},
      {"NonAscii", std::string("破片 Ёж \xF0\x9F\x97\xA1")},
      {"Controls", std::string("line\nbreak\ttab\x01\x7F\"quote\\")},
      {"Nul", nul},
      {"键 with spaces", std::string("key beyond ASCII")},
  };
  {
    auto p = Prefs::Open(dir.path());
    for (const auto& [key, value] : values) {
      // Picks the setter by the type the variant holds, so each entry is stored under its own
      // type.
      if (const int* i = std::get_if<int>(&value)) {
        p->SetInt(key, *i);
      } else if (const float* f = std::get_if<float>(&value)) {
        p->SetFloat(key, *f);
      } else {
        p->SetString(key, std::get<std::string>(value));
      }
    }
    ASSERT_TRUE(p->Save());
  }
  auto p = Prefs::Open(dir.path());
  // The reopen must not have complained about any value. The streamed part is evaluated only when
  // the check fails, so front() is not reached on an empty log.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front().second;
  ASSERT_EQ(p->entries().size(), values.size());
  for (const auto& [key, value] : values) {
    SCOPED_TRACE(key);
    const auto it = p->entries().find(key);
    ASSERT_NE(it, p->entries().end());
    // An int that came back as a float would fail here, apart from any difference in value.
    EXPECT_EQ(it->second.index(), value.index());
    EXPECT_EQ(it->second, value);
    // -0.f == 0.f is true, so the comparison above cannot notice a lost minus sign; the sign bit
    // is compared separately.
    if (const float* f = std::get_if<float>(&value)) {
      EXPECT_EQ(std::signbit(std::get<float>(it->second)), std::signbit(*f));
    }
  }
}

TEST_F(PrefsTest, AValueTheFileCouldNotHoldIsRefusedAndTheStoredValueStays) {
  const float inf = std::numeric_limits<float>::infinity();
  auto p = Prefs::Open(dir.path());
  p->SetFloat("PlayedTime", 1.5f);
  p->SetString("Name", "ok");
  ASSERT_TRUE(p->Save());
  // JSON has no number for NaN or the infinities. Each must be refused when it is set, with one
  // log line naming the key, and not at a later save.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
    log.lines.clear();
    p->SetFloat("PlayedTime", bad);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("'PlayedTime'")) << log.lines[0].second;
  }
  // Four kinds of malformed UTF-8: a byte that cannot occur, a sequence cut short, an overlong
  // form and an encoded surrogate. Each is tried as a value and as a key, hence two log lines a
  // round.
  for (const char* bad : {"\xFF", "cut \xE7\xA0", "overlong \xC0\xAF", "surrogate \xED\xA0\x80"}) {
    log.lines.clear();
    p->SetString("Name", bad);
    p->SetInt(bad, 1);  // as a key
    EXPECT_EQ(log.lines.size(), 2u) << bad;
    EXPECT_TRUE(log.Contains("'Name'"));
  }
  EXPECT_EQ(p->GetFloat("PlayedTime"), 1.5f);
  EXPECT_EQ(p->GetString("Name"), "ok");
  EXPECT_EQ(p->entries().size(), 2u);
  // Refused sets do not mark the store as changed, so closing it has nothing new to write.
  EXPECT_FALSE(p->hasUnsavedChanges());
}

TEST_F(PrefsTest, ASaveThatFailsPartWayLeavesTheOldStoreReadable) {
  {
    auto p = Prefs::Open(dir.path());
    p->SetInt("Coin", 10);
    ASSERT_TRUE(p->Save());
  }
  const std::string before = TempDir::Read(StoreFile());
  // A child whose files may not grow past 64 bytes: the new store cannot be written whole.
  const pid_t child = ::fork();
  // The size limit binds the whole process that sets it, so the failing save runs in a child and
  // the parent's later reads and writes are unaffected.
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a failed write instead of the signal's default death
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    auto p = Prefs::Open(dir.path());
    p->SetInt("Coin", 11);
    // 4096 characters cannot fit under the 64-byte limit, so the write must fail part way.
    p->SetString("SaveDataHarlowin", std::string(4096, 'r'));
    const bool saved = p->Save();
    ::_exit(saved ? 0 : 3);  // no destructor: the store is not saved again on the way out
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Rules out death by a signal, so that the exit code below is meaningful: 3 for a failed save, 0
  // for one that succeeded.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << "the save should have failed";
  // Compares the whole file, byte for byte, so a half-written replacement would show even if Coin
  // still read 10.
  EXPECT_EQ(TempDir::Read(StoreFile()), before);
  EXPECT_EQ(Prefs::Open(dir.path())->GetInt("Coin"), 10);
}

TEST_F(PrefsTest, AFailingStoreSaysSoOnceNotAtEverySave) {
  dir.Write("file", "a file where the data folder should be");
  auto p = Prefs::Open(dir.path() / "file");
  p->SetInt("A", 1);
  // All five saves report failure to the caller, yet the log holds a single line at the end;
  // lastError still gives the reason.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(p->Save());
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_NE(p->lastError().find("Not a directory"), std::string::npos) << p->lastError();
  p->DeleteAll();
}

TEST_F(PrefsTest, AStorePathThatIsAFolderIsNamedAsOneAndNeverReplaced) {
  // The folder has a child, so a rename or a plain remove could not replace it; finding the child
  // again below shows that nothing cleared it away.
  std::filesystem::create_directories(StoreFile() / "inside");
  auto p = Prefs::Open(dir.path());
  ASSERT_FALSE(log.lines.empty());
  EXPECT_TRUE(log.Contains("is a folder, not a file")) << log.lines[0].second;
  p->SetInt("A", 1);
  EXPECT_FALSE(p->Save());
  EXPECT_NE(p->lastError().find("is a folder"), std::string::npos) << p->lastError();
  EXPECT_TRUE(std::filesystem::is_directory(StoreFile() / "inside"));
  std::string error;
  EXPECT_FALSE(Prefs::Inspect(dir.path(), error));
  EXPECT_NE(error.find("is a folder, not a file"), std::string::npos) << error;
  p->DeleteAll();
}

TEST_F(PrefsTest, ACopyOfTheStoreTakesTheFirstFreeNameAndLeavesTheStoreAsItIs) {
  auto p = Prefs::Open(dir.path());
  std::filesystem::path copy;
  EXPECT_FALSE(p->KeepCopy(".deleted", copy)) << "no file yet";
  p->SetInt("Coin", 3);
  ASSERT_TRUE(p->Save());
  // Takes the first candidate name, so the copy has to go to -2 and leave this file's text alone.
  dir.Write(std::string(Prefs::kFileName) + ".deleted-1", "someone else's");
  ASSERT_TRUE(p->KeepCopy(".deleted", copy));
  EXPECT_EQ(copy.filename(), std::string(Prefs::kFileName) + ".deleted-2");
  EXPECT_EQ(TempDir::Read(copy), TempDir::Read(StoreFile()));
  EXPECT_EQ(TempDir::Read(dir.path() / (std::string(Prefs::kFileName) + ".deleted-1")), "someone else's");
  p->DeleteAll();
  ASSERT_TRUE(p->Save());
  // The store has lost Coin and answers with the default -1, while the copy made earlier still
  // holds 3.
  EXPECT_EQ(Prefs::Open(dir.path())->GetInt("Coin", -1), -1);
  EXPECT_NE(TempDir::Read(copy).find("\"Coin\":3"), std::string::npos);
}

TEST_F(PrefsTest, AKeyAnswersOnlyForItsOwnTypeAndDefaultsOtherwise) {
  auto p = Prefs::InMemory();
  p->SetFloat("X", 2.5f);
  // No conversion between types: 2.5 asked for as an int gives the caller's default, neither 2 nor
  // an error.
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
    // Deleting a key that is not there does no harm; the save that follows still succeeds.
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
  // The returned owner is a temporary, destroyed at the end of this statement. Its closing save is
  // therefore finished before the next line opens the folder again.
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
  // Opening removes the leftover and does not read it: Coin is 10 from the real file, not 99 from
  // the cut one.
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
  // Numbers the files set aside. Earlier ones are kept, so round n must get the suffix .corrupt-n,
  // from 1 to 7. The value 4294967296 is 2^32, which would turn into 0 if cut to 32 bits instead
  // of being refused.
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
    // Saving a valid store after each round shows that setting the bad file aside leaves the store
    // usable.
    ASSERT_TRUE(p->Save());
  }
  EXPECT_EQ(Prefs::Open(dir.path())->GetInt("Fresh"), 1);
}

TEST_F(PrefsTest, InspectingReadsWithoutTouchingTheFolder) {
  std::string error;
  // A folder without a store file is no error: the result is an empty store, not null.
  auto none = Prefs::Inspect(dir.path(), error);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->entries().empty());
  // Unlike an opened store, an inspected one drops its changes when destroyed, so no file appears.
  none->SetInt("X", 1);
  none.reset();
  EXPECT_FALSE(std::filesystem::exists(StoreFile()));

  dir.Write(Prefs::kFileName, "{bad");
  EXPECT_FALSE(Prefs::Inspect(dir.path(), error));
  EXPECT_NE(error.find(Prefs::kFileName), std::string::npos);
  EXPECT_EQ(TempDir::Read(StoreFile()), "{bad");
  // Inspecting reports bad text through the error and returns null; it does not set the file aside
  // as Open does.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / (std::string(Prefs::kFileName) + ".corrupt-1")));
}

TEST_F(PrefsTest, GameCodeReachesTheInstalledStore) {
  auto p = Prefs::InMemory();
  // Takes a plain pointer, so p remains the owner and its reset below ends the store.
  Prefs::SetCurrent(p.get());
  Prefs::Current().SetInt("GuideIndex", 2);
  EXPECT_EQ(p->GetInt("GuideIndex"), 2);
  p.reset();  // destroying the installed store uninstalls it
  // With nothing installed, Current still gives a usable store, and the same one on each call: K
  // set through this reference is read back through a new call.
  Prefs& fallback = Prefs::Current();
  fallback.SetInt("K", 1);
  EXPECT_EQ(Prefs::Current().GetInt("K"), 1);
  fallback.DeleteAll();
}

TEST_F(PrefsTest, ASaveIntoAFolderThatCannotBeMadeFailsAndSaysSo) {
  dir.Write("blocker", "a file where the folder should be");
  // The parent of "sub" is a file, so no folder can be created there.
  auto p = Prefs::Open(dir.path() / "blocker" / "sub");
  p->SetInt("A", 1);
  EXPECT_FALSE(p->Save());
  // A failed save keeps the changes marked as unsaved, so a later save can still try to write
  // them.
  EXPECT_TRUE(p->hasUnsavedChanges());
  EXPECT_FALSE(log.lines.empty());
  p->DeleteAll();
  p->Save();
}

}  // namespace

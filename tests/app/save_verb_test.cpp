// `harlowin save show` and `harlowin save check` on the data folder of a player.

#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/prefs.h"
#include "run_cli_fixture.h"
#include "temp_dir.h"

namespace {

using testing_support::RunCli;

// Gives every test its own temporary data folder, which starts without a store.
class SaveVerb : public ::testing::Test {
 protected:
  // Opens the store afresh on each call and replaces the record, so a test can call it repeatedly
  // to move from one record to the next. With empty unlocks the UnLockLevel key is left untouched,
  // not cleared.
  void Store(const std::string& save, const std::string& unlocks = "") {
    auto p = eng::Prefs::Open(dir.path());
    p->SetString("SaveDataHarlowin", save);
    if (!unlocks.empty()) p->SetString("UnLockLevel", unlocks);
  }
  testing_support::TempDir dir;
  // Initialised from dir, so it has to stay declared after it: members are initialised in
  // declaration order.
  std::string d = dir.path().string();
};

// A record that check accepts. Its counts feed the summary expected from show: two roster entries,
// one of them with id -1, two depository slots whose type 0 counts as unused, one hero, quests 13
// and 14 completed and 16 running. It must end in its closing brace, since the scene name test
// inserts text just before the last character.
constexpr const char* kGood =
    R"({"m_pCharacterPersistList":[{"m_iId":0,"m_eCharacterType":6},{"m_iId":-1,"m_eCharacterType":2}],)"
    R"("m_pDepositoryPersistList":[{"m_eItemType":0},{"m_eItemType":0}],"m_pHeroPersistList":[6],)"
    R"("m_pCompleteQuestPersistList":[13,14],"m_pRunningQuestPersistList":[16]})";

TEST_F(SaveVerb, ShowPrintsTheStoredRecordIndentedWithASummary) {
  Store(kGood);
  const auto r = RunCli({"save", "show", "--data-dir", d});
  EXPECT_EQ(r.code, 0) << r.err;
  // ordered_json keeps members in document order and compares them in that order, so this also
  // fails if show rearranges the keys. It parses the whole of r.out, which is why the summary has
  // to go to the error stream.
  EXPECT_EQ(nlohmann::ordered_json::parse(r.out), nlohmann::ordered_json::parse(kGood));
  EXPECT_NE(r.out.find("\n  \"m_pCharacterPersistList\": ["), std::string::npos);
  EXPECT_NE(r.err.find("roster 2, depository 0 of 2 slots used, heroes 1, formulas 0, quests 2 completed and 1 running"),
            std::string::npos)
      << r.err;
}

TEST_F(SaveVerb, CheckReportsEveryProblemWithItsPointerAndFailsWhenThereIsOne) {
  // Adds up to five problems: one for Tm, one for HlSP, two for quest 77 and one for the unlock
  // text. Changing a value here can change the total expected below.
  Store(R"({"m_pCharacterPersistList":[{"m_iId":0,"m_eCharacterType":6,"Tm":9,"HlSP":999}],)"
        R"("m_pRunningQuestPersistList":[77]})",
        "1=2=x");
  const auto r = RunCli({"save", "check", "--data-dir", d});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("SaveDataHarlowin/m_pCharacterPersistList/0/HlSP: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("SaveDataHarlowin/m_pCharacterPersistList/0/Tm: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("SaveDataHarlowin/m_pRunningQuestPersistList/0: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("UnLockLevel: cannot be read"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("5 problems\n"), std::string::npos) << r.out;  // the unknown quest: read as None, then left out
}

TEST_F(SaveVerb, CheckPassesAGoodRecord) {
  Store(kGood);
  const auto r = RunCli({"save", "check", "--data-dir", d});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("0 problems"), std::string::npos);
}

TEST_F(SaveVerb, AnUnreadableOrMissingRecordIsAFailureOfBothVerbs) {
  // The folder exists but Store has not been called yet, so this is the case of no record at all.
  // The cases after it store text that is cut off, then valid JSON that is an array instead of an
  // object.
  auto r = RunCli({"save", "show", "--data-dir", d});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no save record"), std::string::npos);
  Store("{\"m_pCharacterPersistList\":[");
  r = RunCli({"save", "show", "--data-dir", d});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("does not parse"), std::string::npos);
  r = RunCli({"save", "check", "--data-dir", d});
  EXPECT_EQ(r.code, 1);
  // check puts the parse failure in its report on standard output, whereas show writes it to the
  // error stream.
  EXPECT_NE(r.out.find("SaveDataHarlowin: does not parse"), std::string::npos);
  Store("[1,2]");
  r = RunCli({"save", "show", "--data-dir", d});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("is not a save record"), std::string::npos);
}

TEST_F(SaveVerb, AStoredValueNoReaderCanUseIsNamedForWhatItIs) {
  const std::pair<eng::Prefs::Value, const char*> cases[] = {
      {std::string(), "the text is empty"},
      {7, "the stored value is an int, not a text"},
      {0.5f, "the stored value is a float, not a text"},
  };
  for (const auto& [value, problem] : cases) {
    SCOPED_TRACE(problem);
    // SetValue replaces what the previous case left under the same key, so the entry changes from
    // text to int to float across the loop.
    eng::Prefs::Open(dir.path())->SetValue("SaveDataHarlowin", value);
    auto r = RunCli({"save", "show", "--data-dir", d});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, std::string("harlowin: SaveDataHarlowin is not a save record: ") + problem + "\n");
    r = RunCli({"save", "check", "--data-dir", d});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(std::string("SaveDataHarlowin: is not a save record: ") + problem + "\n"), std::string::npos)
        << r.out;
    // A single problem is counted in the singular, and the unusable value must not lead to further
    // entries in the report.
    EXPECT_NE(r.out.find("1 problem\n"), std::string::npos) << r.out;
  }
}

TEST_F(SaveVerb, CheckReportsAMapTheSceneTableDoesNotKnow) {
  std::string record = kGood;
  // Position size() - 1 is that of the closing brace, so the new member lands inside the object;
  // its leading comma separates it from the list before it.
  record.insert(record.size() - 1, R"(,"m_sSceneName":"Atlantis_99")");
  Store(record);
  const auto r = RunCli({"save", "check", "--data-dir", d});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("SaveDataHarlowin/m_sSceneName: 'Atlantis_99' is no map of the scene table"), std::string::npos)
      << r.out;
  // Starts again from kGood, as inserting into the changed record would leave two m_sSceneName
  // members.
  record = kGood;
  record.insert(record.size() - 1, R"(,"m_sSceneName":"MedievalVillage_16")");
  Store(record);
  EXPECT_EQ(RunCli({"save", "check", "--data-dir", d}).code, 0);
}

TEST(SaveVerbs, ADataFolderThatIsMissingOrAFileIsNamedAndFails) {
  testing_support::TempDir dir;
  const auto file = dir.Write("plain", "x");
  for (const auto& [folder, what] : {std::pair{dir.path() / "missing", "does not exist"}, std::pair{file, "is not a folder"}}) {
    for (const char* verb : {"show", "check"}) {
      const auto r = RunCli({"save", verb, "--data-dir", folder.string()});
      EXPECT_EQ(r.code, 1) << verb;
      EXPECT_EQ(r.err, "harlowin: the data folder " + folder.string() + " " + what + " (--data-dir)\n");
    }
  }
  // Neither verb may create the folder it was pointed at.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

}  // namespace

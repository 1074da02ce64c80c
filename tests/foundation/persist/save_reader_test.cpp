// The tolerant save reader: what it refuses, what it mends, and that nothing it lets through can
// make the game read out of a table.

#include "foundation/persist/save_reader.h"

#include <gtest/gtest.h>

#include "engine/serial/json_record.h"
#include "foundation/persist/persist_records.h"
#include "persist_fixture.h"

namespace {

using namespace hw;
using testing_support::PersistTest;

// The record is a member, so several reads in one test land in the same object. The loops below
// depend on a successful read replacing what the previous one left there.
class SaveReader : public PersistTest {
 protected:
  // A text of the player's record with the given members spliced into it, plus other members of
  // the root.
  static std::string WithPlayer(const std::string& playerMembers, const std::string& rootMembers = "") {
    // With both arguments empty this is a complete save holding the player alone, id 0 and type 6.
    // A comma is added only in front of members that are given, so callers pass them without a
    // leading one.
    return R"({"m_pCharacterPersistList":[{"m_iId":0,"m_eCharacterType":6)" +
           (playerMembers.empty() ? "" : "," + playerMembers) + "}]" + (rootMembers.empty() ? "" : "," + rootMembers) +
           "}";
  }
  SaveReadReport Read(const std::string& text) { return ReadSaveText(text, record); }
  // The pointer has to match in full. A problem at a member does not count as one at the entry
  // around it, which the test of the roster relies on.
  bool HasProblemAt(const SaveReadReport& r, const std::string& pointer) {
    for (const auto& p : r.problems)
      if (p.pointer == pointer) return true;
    return false;
  }
  PersistDataList record;
};

TEST_F(SaveReader, TextsThatAreNoSaveRecordAreRefusedAndLeaveTheRecordAlone) {
  // NotParsed is for texts the parser turns down. NotASaveRecord is for valid JSON of the wrong
  // kind: a root that is no object, or one without m_pCharacterPersistList as an array.
  struct Case {
    const char* text;
    SaveTextStatus status;
  } cases[] = {
      {"{", SaveTextStatus::NotParsed},
      {"not json", SaveTextStatus::NotParsed},
      {"", SaveTextStatus::NotParsed},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", SaveTextStatus::NotParsed},
      {"[1,2]", SaveTextStatus::NotASaveRecord},
      {"\"SaveDataHarlowin\"", SaveTextStatus::NotASaveRecord},
      {"{}", SaveTextStatus::NotASaveRecord},
      {R"({"m_pCharacterPersistList":{"m_iId":0}})", SaveTextStatus::NotASaveRecord},
  };
  for (const Case& c : cases) {
    // The marker is set anew for each case, so any write to the record by a refused read shows.
    record.m_iConsoleLevel = 42;
    const SaveReadReport r = Read(c.text);
    EXPECT_EQ(r.status, c.status) << c.text;
    EXPECT_FALSE(r.error.empty()) << c.text;
    EXPECT_EQ(record.m_iConsoleLevel, 42) << c.text;
  }
}

TEST_F(SaveReader, AShortTextThatWouldUnfoldIntoMillionsOfValuesIsRefused) {
  std::string text = R"({"m_pCharacterPersistList":[],"m_pTransmitScenePersistList":[)";
  // Ten values more than 2^20, at about two bytes each. Every value takes far more room once
  // parsed than it does in the text.
  for (int i = 0; i < (1 << 20) + 10; ++i) text += i ? ",0" : "0";
  text += "]}";
  const SaveReadReport r = Read(text);
  EXPECT_EQ(r.status, SaveTextStatus::NotParsed);
  // The message has to mention the values, so that the refusal comes from their number and not
  // from a slip in the text built above.
  EXPECT_NE(r.error.find("values"), std::string::npos);
}

TEST_F(SaveReader, SlotsAreCheckedAgainstTheItemTable) {
  const int ak47 = static_cast<int>(EItemType::AK47), medkit = static_cast<int>(EItemType::Medkit);
  const int sword = static_cast<int>(EItemType::Sword);  // declared, but without a record here
  // The expected slot after mending. A type without a record or a count below 1 empties the whole
  // slot, while wear is only pulled into the item's range: 301 becomes 300, -4 becomes 0, and
  // Medkit's 5 becomes 0. A count of 4294967296 is 2^32, past what 32 bits hold, and empties the
  // slot too.
  struct Case {
    std::string slot;
    EItemType type;
    int count, endure;
    bool equip;
  } cases[] = {
      {"{\"m_eItemType\":" + std::to_string(ak47) + ",\"m_iCount\":2,\"m_iEndure\":120,\"m_bEquip\":true}",
       EItemType::AK47, 2, 120, true},
      {"{\"m_eItemType\":" + std::to_string(sword) + ",\"m_iCount\":2,\"m_iEndure\":1,\"m_bEquip\":true}",
       EItemType::None, 0, 0, false},  // no item record
      {R"({"m_eItemType":99999,"m_iCount":2,"m_iEndure":1,"m_bEquip":false})", EItemType::None, 0, 0, false},
      {R"({"m_eItemType":-5,"m_iCount":2})", EItemType::None, 0, 0, false},
      {"{\"m_eItemType\":" + std::to_string(ak47) + ",\"m_iCount\":0,\"m_iEndure\":10}", EItemType::None, 0, 0, false},
      {"{\"m_eItemType\":" + std::to_string(ak47) + ",\"m_iCount\":-3,\"m_iEndure\":10}", EItemType::None, 0, 0, false},
      {"{\"m_eItemType\":" + std::to_string(ak47) + ",\"m_iCount\":1,\"m_iEndure\":301}", EItemType::AK47, 1, 300, false},
      {"{\"m_eItemType\":" + std::to_string(ak47) + ",\"m_iCount\":1,\"m_iEndure\":-4}", EItemType::AK47, 1, 0, false},
      {"{\"m_eItemType\":" + std::to_string(medkit) + ",\"m_iCount\":3,\"m_iEndure\":5}", EItemType::Medkit, 3, 0, false},
      {R"({"m_eItemType":0,"m_iCount":7,"m_iEndure":3,"m_bEquip":true})", EItemType::None, 0, 0, false},
      {"{\"m_eItemType\":" + std::to_string(ak47) + ",\"m_iCount\":\"five\",\"m_iEndure\":1}", EItemType::None, 0, 0,
       false},  // a count of the wrong type reads 0
      {"{\"m_eItemType\":" + std::to_string(ak47) + ",\"m_iCount\":4294967296}", EItemType::None, 0, 0, false},
      {"\"AK47\"", EItemType::None, 0, 0, false},
  };
  for (const Case& c : cases) {
    // The {} in front takes index 0, so the slot under test has to get index 1 from its place in
    // the array.
    const SaveReadReport r = Read(WithPlayer("", R"("m_pDepositoryPersistList":[{},)" + c.slot + "]"));
    ASSERT_TRUE(r.loaded()) << c.slot;
    // A bad slot is emptied but not removed; dropping it would shift the index of each slot after
    // it.
    ASSERT_EQ(record.m_pDepositoryPersistList.size(), 2u);
    const StackItem& s = record.m_pDepositoryPersistList[1];
    EXPECT_EQ(s.m_iIndex, 1) << c.slot;
    EXPECT_EQ(s.m_eItemType, c.type) << c.slot;
    EXPECT_EQ(s.m_iCount, c.count) << c.slot;
    EXPECT_EQ(s.m_iEndure, c.endure) << c.slot;
    EXPECT_EQ(s.m_bEquip, c.equip) << c.slot;
    EXPECT_EQ(s.m_pItemInitial, c.type == EItemType::None ? nullptr : FindItemInitial(c.type)) << c.slot;
    // The first case is the one that needs no mending, and this condition picks it out by its wear
    // of 120. A further case without problems would need the condition widened.
    if (c.type != EItemType::AK47 || c.endure != 120) {
      EXPECT_FALSE(r.problems.empty()) << c.slot;
    } else {
      EXPECT_TRUE(r.problems.empty()) << c.slot;
    }
  }
}

TEST_F(SaveReader, WithoutAnItemTableSlotsKeepTheirTypes) {
  // With the table empty there is nothing to check types against. Sword, emptied in the test above
  // for want of a record, then keeps its type and its wear.
  StaticInfo::Instance().m_pItemInitialData.clear();
  const int sword = static_cast<int>(EItemType::Sword);
  ASSERT_TRUE(Read(WithPlayer("", "\"m_pDepositoryPersistList\":[{\"m_eItemType\":" + std::to_string(sword) +
                                      ",\"m_iCount\":1,\"m_iEndure\":40}]"))
                  .loaded());
  EXPECT_EQ(record.m_pDepositoryPersistList[0].m_eItemType, EItemType::Sword);
  EXPECT_EQ(record.m_pDepositoryPersistList[0].m_iEndure, 40);
}

TEST_F(SaveReader, WrongTypesExtraMembersUnequalArraysAndRepeatedKeysAreToleratedAndReported) {
  const int bow = static_cast<int>(EItemType::Bow), bowRed = static_cast<int>(EItemType::Bow_Red);
  const int ak = static_cast<int>(EItemType::AK47), akRed = static_cast<int>(EItemType::AK47_Red);
  const std::string text = WithPlayer(R"("Hl":"lots","HlSP":300,"Rot":1.5,"Unknown":[1,2],"Hidden":1)",
                                      "\"m_pBlackSmithPersistDict\":{\"m_Keys\":[" + std::to_string(bow) + "," +
                                          std::to_string(bow) + "," + std::to_string(ak) + "],\"m_Values\":[" +
                                          std::to_string(bowRed) + "," + std::to_string(akRed) + "]}," +
                                          R"("m_iConsoleLevel":2.5,"m_sSceneName":7,"Extra":{"a":1})");
  const SaveReadReport r = Read(text);
  ASSERT_TRUE(r.loaded());
  const CharacterPersist& p = *record.m_pCharacterPersistList[0];
  // A value of the wrong type or out of range reads as zero and is not converted: 300 in HlSP is
  // neither cut to 255 nor wrapped to 44, 1.5 is not rounded to 1, and the number 1 is not taken
  // for true.
  EXPECT_EQ(p.Hl, 0.f);
  EXPECT_EQ(p.HlSP, 0);
  EXPECT_EQ(p.Rot, 0);
  EXPECT_FALSE(p.Hidden);
  EXPECT_EQ(record.m_iConsoleLevel, 0);
  EXPECT_EQ(record.m_sSceneName, "");
  ASSERT_EQ(record.m_pBlackSmithPersistDict.size(), 1u);  // repeated Bow kept once; AK47 had no value
  // The first of two equal keys wins. The second Bow was paired with AK47_Red, which is dropped
  // along with it.
  EXPECT_EQ(*record.m_pBlackSmithPersistDict.Find(EItemType::Bow), EItemType::Bow_Red);
  // Arrays of unequal length are reported at the dictionary itself, a repeated key at its own
  // position in m_Keys.
  for (const char* at : {"/m_pCharacterPersistList/0/Hl", "/m_pCharacterPersistList/0/HlSP",
                         "/m_pCharacterPersistList/0/Rot", "/m_pBlackSmithPersistDict",
                         "/m_pBlackSmithPersistDict/m_Keys/1", "/m_iConsoleLevel"})
    EXPECT_TRUE(HasProblemAt(r, at)) << at;
}

TEST_F(SaveReader, UnknownEnumerationsTeamsScenesAndTownsAreSkipped) {
  const std::string text = WithPlayer(
      R"("Tm":7,"FlLi":[1,0,99,4])",
      R"("m_pHeroPersistList":[6,0,55],"m_pFormulaPersistList":[1,0,99999,)" +
          std::to_string(static_cast<int>(EItemType::Sword)) +
          R"(],"m_eTown":9,"m_pCompleteQuestPersistList":[13,0,18,99],"m_pRunningQuestPersistList":[14],)"
          R"("m_pTransmitScenePersistList":[0,1,5,-1],)"
          R"("m_pTownPersistDict":{"m_Keys":[0,8],"m_Values":[{"Tm":-1,"m_fMight":5,"CharacterPersistList":[{"m_eCharacterType":0},{"m_iId":-4,"m_eCharacterType":2}]},{}]},)"
          R"("m_pCountryPersistDict":{"m_Keys":[1,3,-2],"m_Values":[{"m_iAtWarTeam":4},{},{}]},)"
          R"("m_pBuildPersistDict":{"m_Keys":[4,0,11,70000],"m_Values":[{"m_pDeployPersistList":[{"ItemType":1},{"ItemType":0},{"ItemType":1,"ProductType":)" +
          std::to_string(static_cast<int>(EItemType::Sword)) + R"(}]},{},{},{}]},)"
          R"("m_pQuestPersistDict":{"m_Keys":[0,12,18],"m_Values":[{},{"m_iCount":4},{}]})");
  const SaveReadReport r = Read(text);
  ASSERT_TRUE(r.loaded());
  const CharacterPersist& p = *record.m_pCharacterPersistList[0];
  // A single field with an unknown value falls back to None, while an unknown entry in a list is
  // left out and the rest keep their order: [1,0,99,4] becomes [1,4].
  EXPECT_EQ(p.Tm, ETeam::None);
  EXPECT_EQ(p.FlLi, (std::vector<ECharacterType>{static_cast<ECharacterType>(1), static_cast<ECharacterType>(4)}));
  EXPECT_EQ(record.m_pHeroPersistList, std::vector<ECharacterType>{static_cast<ECharacterType>(6)});
  EXPECT_EQ(record.m_pFormulaPersistList, std::vector<EItemType>{EItemType::Bow});  // Sword has no record
  EXPECT_EQ(record.m_eTown, ETown::None);
  EXPECT_EQ(record.m_pCompleteQuestPersistList, std::vector<EQuestType>{EQuestType::Win});
  EXPECT_EQ(record.m_pRunningQuestPersistList, std::vector<EQuestType>{EQuestType::GuideA});
  // Of the scenes 0, 1, 5 and -1, the last two are out of range and go.
  EXPECT_EQ(record.m_pTransmitScenePersistList, (std::vector<std::int32_t>{0, 1}));
  ASSERT_EQ(record.m_pTownPersistDict.size(), 1u);
  const TownPersist& town = **record.m_pTownPersistDict.Find(0);
  EXPECT_EQ(town.Tm, ETeam::None);
  // The text gives a might of 5, but it is not a stored member, so the town starts at 0.
  EXPECT_EQ(town.m_fMight, 0.f);
  ASSERT_EQ(town.CharacterPersistList.size(), 1u);  // the dead entry is dropped
  EXPECT_EQ(town.CharacterPersistList[0]->m_iId, -4);
  EXPECT_EQ(record.m_pCountryPersistDict.size(), 1u);  // End and -2 are no teams
  // The stored 4 has bit 2 set, which is TeamB's.
  EXPECT_EQ(record.m_pCountryPersistDict.Find(ETeam::TeamA)->IsAtWarWith(ETeam::TeamB), 1);
  ASSERT_EQ(record.m_pBuildPersistDict.size(), 1u);
  const auto& deploys = record.m_pBuildPersistDict.Find(4)->m_pDeployPersistList;
  // The entry with item type 0 is dropped, because nothing is built there. An unknown product
  // costs a build only its product, so the third entry stays as deploys[1].
  ASSERT_EQ(deploys.size(), 2u);
  EXPECT_EQ(deploys[1].ProductType, EItemType::None);
  ASSERT_EQ(record.m_pQuestPersistDict.size(), 1u);
  EXPECT_EQ(record.m_pQuestPersistDict.Find(EQuestType::HoldPositionB)->m_iCount, 4);
}

TEST_F(SaveReader, DeadAndUnknownRosterEntriesAreDroppedAndAMissingPlayerIsMadeAgain) {
  // Five entries: a dead one, two good ones with ids -2 and -5, the player with an unknown type,
  // and a string. The two good ones remain, and since the player was among those dropped, a new
  // one is made, giving three.
  const SaveReadReport r = Read(
      R"({"m_pCharacterPersistList":[{"m_iId":-1,"m_eCharacterType":0},{"m_iId":-2,"m_eCharacterType":3},)"
      R"({"m_iId":0,"m_eCharacterType":77},{"m_iId":-5,"m_eCharacterType":4},"junk"]})");
  ASSERT_TRUE(r.loaded());
  ASSERT_EQ(record.m_pCharacterPersistList.size(), 3u);
  // The new player goes to the front, wherever the broken one stood, and has the 15 backpack slots
  // of a new save.
  EXPECT_EQ(record.m_pCharacterPersistList[0]->m_iId, 0);
  EXPECT_EQ(record.m_pCharacterPersistList[0]->m_pBackPackDataList.size(), 15u);
  EXPECT_EQ(record.m_pCharacterPersistList[1]->m_iId, -2);
  EXPECT_EQ(record.m_pCharacterPersistList[2]->m_iId, -5);
  // Problems point to positions in the text, not in the mended list, where index 2 is now the
  // character with id -5.
  EXPECT_TRUE(HasProblemAt(r, "/m_pCharacterPersistList/2/m_eCharacterType"));
  EXPECT_FALSE(HasProblemAt(r, "/m_pCharacterPersistList/0"));  // a dead entry is no problem
}

}  // namespace

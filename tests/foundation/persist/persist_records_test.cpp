// The save record's stored form: member order and shapes, floats that need every digit, the
// records' small operations.

#include "foundation/persist/persist_records.h"

#include <bit>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "data/town_initial.h"
#include "engine/serial/json_record.h"
#include "foundation/persist/save_reader.h"
#include "persist_fixture.h"

namespace {

using namespace hw;
using testing_support::PersistTest;

class SaveRecord : public PersistTest {};

TEST_F(SaveRecord, ANewSaveIsWrittenExactlyInTheStoredOrderAndShapes) {
  PersistManager& m = Start();
  m.WriteToPlayerPrefs();
  const std::string text = Stored();
  // Parsing the stored text and walking its members gives the order they were written in. A moved
  // or renamed member then shows up as a short list of names, before the comparison of the full
  // text.
  eng::serial::Json json = eng::serial::Json::parse(text);
  std::vector<std::string> members;
  for (const auto& [key, value] : json.items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{
                         "m_pCharacterPersistList", "m_pDepositoryPersistList", "m_pLostItemPersistList",
                         "m_pBlackSmithPersistDict", "m_pHeroPersistList", "m_pFormulaPersistList", "m_sSceneName",
                         "m_eTown", "m_pCompleteQuestPersistList", "m_pRunningQuestPersistList",
                         "m_pTransmitScenePersistList", "m_pTownPersistDict", "m_pCountryPersistDict",
                         "m_pBuildPersistDict", "m_iConsoleLevel", "m_pQuestPersistDict", "m_vLostItemPos",
                         "m_iLostItemTownOrSceneName"}));
  // The whole record stays on one line, without pretty-printing.
  EXPECT_EQ(text.find('\n'), std::string::npos);

  // Empty slots are written out in full, not left out: 15 of them in the player's backpack and 30
  // in the depository. The comma goes in front of each slot but the first.
  std::string emptySlot = R"({"m_eItemType":0,"m_iCount":0,"m_iEndure":0,"m_bEquip":false})";
  std::string backpack, depository;
  for (int i = 0; i < 15; ++i) backpack += (i ? "," : "") + emptySlot;
  for (int i = 0; i < 30; ++i) depository += (i ? "," : "") + emptySlot;
  // Floats keep a fraction even when they are whole (140.0) and integers have none. That is why
  // Pos is written with 0 here, while m_vLostItemPos below has 0.0.
  const std::string player =
      R"({"m_iId":0,"Hl":140.0,"Sm":8.0,"Ma":200.0,"Pos":{"x":0,"y":0,"z":0},"Lv":0,"Ex":0,"HlSP":0,"SmSP":0,)"
      R"("MaSP":0,"SgSP":0,"AgSP":0,"ItSP":0,"GgSP":0,"FtSP":0,"TaSP":0,"Rot":0,"m_pBackPackDataList":[)" +
      backpack +
      R"(],"m_eCharacterType":6,"Tm":0,"FlLi":[],"HlRa":1.0,"Ci":0,"CL":0.0,"Hunger":1.0,"Thirst":1.0,"Hidden":false})";
  std::string formulas;
  for (EItemType f : PersistManager::KnownFormulas())
    formulas += (formulas.empty() ? "" : ",") + std::to_string(static_cast<int>(f));
  const std::string emptyDict = R"({"m_Keys":[],"m_Values":[]})";
  const std::string expected = R"({"m_pCharacterPersistList":[)" + player + R"(],"m_pDepositoryPersistList":[)" +
                               depository + R"(],"m_pLostItemPersistList":[],"m_pBlackSmithPersistDict":)" + emptyDict +
                               R"(,"m_pHeroPersistList":[6],"m_pFormulaPersistList":[)" + formulas +
                               R"(],"m_sSceneName":"","m_eTown":0,"m_pCompleteQuestPersistList":[],)"
                               R"("m_pRunningQuestPersistList":[],"m_pTransmitScenePersistList":[],"m_pTownPersistDict":)" +
                               emptyDict + R"(,"m_pCountryPersistDict":)" + emptyDict + R"(,"m_pBuildPersistDict":)" +
                               emptyDict + R"(,"m_iConsoleLevel":0,"m_pQuestPersistDict":)" + emptyDict +
                               R"(,"m_vLostItemPos":{"x":0.0,"y":0.0,"z":0.0},"m_iLostItemTownOrSceneName":0})";
  EXPECT_EQ(text, expected);
  // The expected text takes its formulas from KnownFormulas() and would follow any change to that
  // list. The fixed count does not, so a formula lost or added is noticed here.
  EXPECT_EQ(m.m_pFormulaPersistList.size(), 435u);
}

TEST_F(SaveRecord, DictionariesAreKeyAndValueArraysInInsertionOrder) {
  PersistDataList r;
  r.m_pBlackSmithPersistDict.Add(EItemType::Bow, EItemType::Bow_Blue);
  r.m_pBlackSmithPersistDict.Add(EItemType::AK47, EItemType::AK47_Red);
  r.m_pQuestPersistDict.Add(EQuestType::Win, QuestPersist{3, 0.5f});
  // Keys and values are written as the numbers of their enumerations, and position i of m_Keys
  // belongs to position i of m_Values: Bow is 1, AK47 is 11 and Win is 13.
  const eng::serial::Json j = eng::serial::ToJson(r);
  EXPECT_EQ(j["m_pBlackSmithPersistDict"].dump(),
            R"({"m_Keys":[1,11],"m_Values":[)" + std::to_string(static_cast<int>(EItemType::Bow_Blue)) + "," +
                std::to_string(static_cast<int>(EItemType::AK47_Red)) + "]}");
  EXPECT_EQ(j["m_pQuestPersistDict"].dump(), R"({"m_Keys":[13],"m_Values":[{"m_iCount":3,"m_fCount":0.5}]})");
}

// A record with every member set, floats among them that need all their digits.
PersistDataList FullRecord() {
  // The round-trip test fails on each problem the reader reports, so the values have to be ones it
  // takes unchanged. AK47 wear must lie in 0 to 300, for instance, Medkit wear must be 0, and a
  // slot with an item needs a count above 0.
  PersistDataList r;
  auto c = std::make_shared<CharacterPersist>();
  c->m_iId = -3;
  c->Hl = 0.1f;
  c->Sm = 1.f / 3.f;
  c->Ma = std::numeric_limits<float>::max();
  c->Pos = {-12, 7, 100000};
  c->Lv = 9;
  c->Ex = 12345;
  c->HlSP = 255;
  c->TaSP = 7;
  c->Rot = 359;
  c->m_pBackPackDataList = {StackItem(0, EItemType::AK47, 2, 120), StackItem(1)};
  c->m_pBackPackDataList[0].m_bEquip = true;
  c->m_eCharacterType = static_cast<ECharacterType>(8);
  c->Tm = ETeam::TeamB;
  c->FlLi = {static_cast<ECharacterType>(1), static_cast<ECharacterType>(4)};
  c->HlRa = 16777217.f;  // rounds to 16777216
  // The smallest float above zero. A reader or writer that flushes such values to zero loses it.
  c->CL = std::numeric_limits<float>::denorm_min();
  // Negative zero equals 0.f under ==, so a lost sign shows in the text or in the bit comparison
  // but not in a comparison of floats.
  c->Hunger = -0.f;
  c->Thirst = 3.14159274f;
  c->Hidden = true;
  r.m_pCharacterPersistList.push_back(NewPlayerRecord());
  r.m_pCharacterPersistList.push_back(c);
  r.m_pDepositoryPersistList = {StackItem(0, EItemType::Medkit, 5, 0), StackItem(1)};
  r.m_pLostItemPersistList = {StackItem(0, EItemType::Bow, 1, 99)};
  r.m_pBlackSmithPersistDict.Add(EItemType::Bow, EItemType::Bow_Red);
  r.m_pHeroPersistList = {static_cast<ECharacterType>(6), static_cast<ECharacterType>(9)};
  r.m_pFormulaPersistList = {EItemType::Bow_Green, EItemType::AK47_Yellow};
  r.m_sSceneName = "MedievalVillage_16";
  r.m_eTown = ETown::None;
  r.m_pCompleteQuestPersistList = {EQuestType::GuideA};
  r.m_pRunningQuestPersistList = {EQuestType::RunToTrap, EQuestType::Win};
  r.m_pTransmitScenePersistList = {0, 1};
  auto town = std::make_shared<TownPersist>();
  town->Tm = ETeam::TeamA;
  town->Pop = 250;
  town->HlRa = 0.7f;
  // The town gets its own copy of the character. The roster entry and the town entry hold equal
  // values but are separate objects.
  town->CharacterPersistList.push_back(std::make_shared<CharacterPersist>(*c));
  r.m_pTownPersistDict.Add(1, town);
  // Bit 2 stands for TeamB, so this record has TeamA at war with TeamB.
  r.m_pCountryPersistDict.Add(ETeam::TeamA, CountryPersist{0b100});
  BuildPersist build;
  DeployPersist d;
  d.Id = 77;
  d.ItemType = EItemType::Bow;
  d.ProductType = EItemType::Medkit;
  d.Pos = {1.1f, -2.2f, 1e-7f};
  d.Rot = {0.f, 89.99999f, 180.f};
  d.MakeTime = 12.345678f;
  d.QueueItemList = {StackItem(0, EItemType::Medkit, 3, 0)};
  build.m_pDeployPersistList.push_back(d);
  r.m_pBuildPersistDict.Add(4, build);
  r.m_iConsoleLevel = 3;
  // The closest float below 1. Six significant digits would turn it into 1.
  r.m_pQuestPersistDict.Add(EQuestType::HoldPositionA, QuestPersist{2, 0.999999940f});
  r.m_vLostItemPos = {123.456f, -0.000123f, 1e30f};
  r.m_iLostItemTownOrSceneName = 5;
  return r;
}

TEST_F(SaveRecord, AFullRecordReadsBackToTheSameTextAndTheSameFloatBits) {
  const PersistDataList original = FullRecord();
  const std::string text = eng::serial::ToText(original);
  // There are two ways to the text, straight from the record and through a Json value, and they
  // have to agree to the byte.
  EXPECT_EQ(text, eng::serial::Dump(eng::serial::ToJson(original)));
  PersistDataList back;
  const SaveReadReport report = ReadSaveText(text, back);
  ASSERT_TRUE(report.loaded()) << report.error;
  for (const auto& p : report.problems) ADD_FAILURE() << ProblemText(p);
  // Equal texts alone do not prove that the floats survived: a writer that drops digits would give
  // the same shortened text both times. The bit comparisons below cover that.
  EXPECT_EQ(eng::serial::ToText(back), text);
  const CharacterPersist& a = *original.m_pCharacterPersistList[1];
  const CharacterPersist& b = *back.m_pCharacterPersistList[1];
  // Entry 1 is the character with the awkward floats; entry 0 is the plain player record.
  // Comparing bit patterns also tells -0 from 0, which == would not.
  for (auto [x, y] : {std::pair{a.Hl, b.Hl}, {a.Sm, b.Sm}, {a.Ma, b.Ma}, {a.HlRa, b.HlRa}, {a.CL, b.CL},
                      {a.Hunger, b.Hunger}, {a.Thirst, b.Thirst}})
    EXPECT_EQ(std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(y)) << x;
  EXPECT_EQ(std::bit_cast<std::uint32_t>(back.m_pBuildPersistDict.Find(4)->m_pDeployPersistList[0].Pos.z),
            std::bit_cast<std::uint32_t>(1e-7f));
  // Neither the item's table record nor the slot's index is part of the stored text. The reader
  // looks the first up by type and takes the second from the slot's place in the array.
  EXPECT_EQ(b.m_pBackPackDataList[0].m_pItemInitial, FindItemInitial(EItemType::AK47));
  EXPECT_EQ(b.m_pBackPackDataList[1].m_iIndex, 1);
}

TEST_F(SaveRecord, AnEmptySlotIsWrittenWithNoCountWearOrEquipFlag) {
  StackItem slot(4, EItemType::AK47, 3, 50);
  slot.m_bEquip = true;
  // Setting the type to None has to clear the count of 3, the wear of 50 and the equip flag as
  // well; otherwise they would be saved with a slot that holds nothing.
  slot.SetItemType(EItemType::None);
  EXPECT_EQ(eng::serial::ToText(slot), R"({"m_eItemType":0,"m_iCount":0,"m_iEndure":0,"m_bEquip":false})");
}

TEST(CountryPersistTest, AtWarReadsTheTeamsBitModulo32) {
  CountryPersist c;
  // Bit 1 is TeamA's and bit 2 is TeamB's. Team 33 falls on bit 1 again, since 33 modulo 32 is 1.
  c.m_iAtWarTeam = 0b10;
  EXPECT_EQ(c.IsAtWarWith(ETeam::TeamA), 1);
  EXPECT_EQ(c.IsAtWarWith(ETeam::TeamB), 0);
  EXPECT_EQ(c.IsAtWarWith(static_cast<ETeam>(33)), 1);
  // Just bit 31, the sign bit, is set. The answer still has to be 1, where a plain signed shift
  // right by 31 would give -1.
  c.m_iAtWarTeam = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(c.IsAtWarWith(static_cast<ETeam>(31)), 1);
}

TEST_F(SaveRecord, ATownIsMadeFromItsInitialRecordAndItsMightIsNeverStored) {
  auto army = std::make_shared<ArmyInitial>();
  army->m_pCharacterTypeList = {static_cast<ECharacterType>(1), static_cast<ECharacterType>(2)};
  // The army has to be in the table before a town is built, because the constructor finds its
  // character types through m_eArmyType.
  StaticInfo::Instance().m_pArmyInitialData.Add(EArmyType::EnglandLevel0, army);
  std::vector<std::int32_t> asked;
  // The replacement picker notes how many types it is asked for and returns that many copies of
  // the first one, which makes the followers predictable.
  PersistServices::pickRandomTypes = [&](const std::vector<ECharacterType>& from, std::int32_t n) {
    asked.push_back(n);
    return std::vector<ECharacterType>(static_cast<std::size_t>(n), from.front());
  };
  TownInitial initial;
  initial.m_eArmyType = EArmyType::EnglandLevel0;
  initial.m_eTeam = ETeam::TeamB;
  initial.m_fHealthRate = 0.5f;
  initial.m_iPopulation = 99;
  // A population of 99 gives no followers and does not call the picker at all: the list of
  // requests below holds just the 3 of the second town. Both results fit one follower for each
  // full hundred, 350 / 100 being 3.
  TownPersist small(initial);
  EXPECT_TRUE(small.FlLi.empty());
  initial.m_iPopulation = 350;
  TownPersist town(initial);
  EXPECT_EQ(asked, std::vector<std::int32_t>{3});
  EXPECT_EQ(town.FlLi.size(), 3u);
  EXPECT_EQ(town.Tm, ETeam::TeamB);
  EXPECT_EQ(town.Pop, 350);
  EXPECT_EQ(town.HlRa, 0.5f);

  town.m_fMight = 42.f;
  town.CharacterPersistList.push_back(std::make_shared<CharacterPersist>());
  town.CharacterPersistList.back()->m_iId = -8;
  // The pointer returned is to the entry the town's list owns, not to a copy. An id that is not in
  // the list gives null.
  EXPECT_EQ(town.FindCharacterPersist(-8), town.CharacterPersistList.back().get());
  EXPECT_EQ(town.FindCharacterPersist(-9), nullptr);
  const std::string text = eng::serial::ToText(town);
  EXPECT_EQ(text.find("m_fMight"), std::string::npos);
  TownPersist back;
  back.m_fMight = 5.f;
  PersistDataList r;
  r.m_pCharacterPersistList.push_back(NewPlayerRecord());
  r.m_pTownPersistDict.Add(0, std::make_shared<TownPersist>(town));
  PersistDataList read;
  ASSERT_TRUE(ReadSaveText(eng::serial::ToText(r), read).loaded());
  EXPECT_EQ((*read.m_pTownPersistDict.Find(0))->m_fMight, 0.f);
}

TEST_F(SaveRecord, TheCharacterConstructorTakesHealthStaminaAndManaFromTheTypesRecord) {
  // The rate of 0.5 goes into HlRa and is not multiplied into the health, which stays at the
  // type's full 140.
  CharacterPersist c(-2, static_cast<ECharacterType>(3), {}, ETeam::TeamA, {}, 0.5f, 0, false, 0.25f, 0.75f);
  EXPECT_EQ(c.Hl, 140.f);
  EXPECT_EQ(c.Sm, 8.f);
  EXPECT_EQ(c.Ma, 200.f);
  EXPECT_EQ(c.HlRa, 0.5f);
  EXPECT_EQ(c.Hunger, 0.25f);
  EXPECT_EQ(c.Thirst, 0.75f);
  EXPECT_EQ(c.Pos, glm::ivec3(0));
  // A default-made character has a health rate of 1, not 0.
  EXPECT_EQ(CharacterPersist().HlRa, 1.f);
}

}  // namespace

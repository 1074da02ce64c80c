// The persist manager: a new save, loading, the unreadable-save road, the roster queries and the
// save collected from a running match.

#include "foundation/persist/persist_manager.h"

#include <gtest/gtest.h>

#include "data/town_initial.h"
#include "engine/serial/json_record.h"
#include "foundation/game_manager.h"
#include "foundation/persist/save_reader.h"
#include "log_capture.h"
#include "persist_fixture.h"
#include "save_fakes.h"

namespace {

using namespace hw;
using testing_support::FakeBuild;
using testing_support::FakeMatch;
using testing_support::FakeRole;
using testing_support::PersistTest;

// The fixture registers character records for 1 to 21, so Type(6) has one, with health 140 and 15
// backpack slots, while Type(0) has none.
ECharacterType Type(int v) { return static_cast<ECharacterType>(v); }

class PersistManagerTest : public PersistTest {
 protected:
  std::string BackupKey(int n) const {
    return std::string(PersistManager::kSaveKey) + PersistManager::kBackupSuffix + std::to_string(n);
  }
  // Appends straight to the manager's roster, so Start() must have run first. The record has an
  // empty backpack, and ids may repeat, which the roster tests use.
  std::shared_ptr<CharacterPersist> AddMate(std::int32_t id, bool hidden = false) {
    auto c = std::make_shared<CharacterPersist>(id, Type(2), std::vector<StackItem>{}, ETeam::None,
                                                std::vector<ECharacterType>{}, 1.f, 0, hidden, 1.f, 1.f);
    manager->m_pCharacterPersistList.push_back(c);
    return c;
  }
};

TEST_F(PersistManagerTest, TheFirstStartMakesANewSaveAndStoresIt) {
  PersistManager& m = Start();
  ASSERT_EQ(m.m_pCharacterPersistList.size(), 1u);
  const CharacterPersist& p = *m.m_pCharacterPersistList[0];
  EXPECT_EQ(p.m_iId, 0);
  EXPECT_EQ(p.m_eCharacterType, Type(6));
  EXPECT_EQ(p.Tm, ETeam::None);
  EXPECT_EQ(p.HlRa, 1.f);
  EXPECT_EQ(p.Hunger, 1.f);
  EXPECT_EQ(p.Thirst, 1.f);
  EXPECT_EQ(p.Hl, 140.f);
  EXPECT_TRUE(p.FlLi.empty());
  ASSERT_EQ(p.m_pBackPackDataList.size(), 15u);
  EXPECT_EQ(p.m_pBackPackDataList[14].m_iIndex, 14);
  ASSERT_EQ(m.m_pDepositoryPersistList.size(), 30u);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(m.m_pDepositoryPersistList[static_cast<std::size_t>(i)].m_iIndex, i);
    EXPECT_EQ(m.m_pDepositoryPersistList[static_cast<std::size_t>(i)].m_eItemType, EItemType::None);
  }
  EXPECT_EQ(m.m_pHeroPersistList, std::vector<ECharacterType>{Type(6)});
  EXPECT_EQ(m.m_pFormulaPersistList, PersistManager::KnownFormulas());
  // No save is called here: Init itself has stored the new record, and the text matches what the
  // manager holds.
  EXPECT_EQ(Stored(), eng::serial::ToText(m));
  EXPECT_TRUE(Pops().empty());
}

// An index is family * 5 + grade: 87 * 5 = 435 entries, so 434 is the last grade of family 86,
// counted from 0.
TEST_F(PersistManagerTest, TheFormulasAreEightySevenFamiliesInFiveGradesFamilyAfterFamily) {
  const auto& f = PersistManager::KnownFormulas();
  ASSERT_EQ(f.size(), 435u);
  EXPECT_EQ(f[0], EItemType::Bow_Green);
  EXPECT_EQ(f[4], EItemType::Bow_Yellow);
  EXPECT_EQ(f[5], EItemType::Sword_Green);
  EXPECT_EQ(f[434], EItemType::LightBag_Yellow);
  // Sorting a copy brings equal values together, so unique returns the end just when there is no
  // duplicate.
  std::vector<EItemType> sorted = f;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

TEST_F(PersistManagerTest, ALoadedFormulaListKeepsItsOrderAndGainsTheMissingOnesAtItsEnd) {
  const auto& known = PersistManager::KnownFormulas();
  // The list holds two known formulas and the ungraded Bow, which is not among the known ones but
  // is kept. The 433 missing ones follow in their known order, giving 3 + 433 = 436, with known[1]
  // as the first of them at index 3.
  const std::string partial = R"({"m_pCharacterPersistList":[{"m_iId":0,"m_eCharacterType":6}],"m_pFormulaPersistList":[)" +
                              std::to_string(static_cast<int>(known[7])) + "," + std::to_string(static_cast<int>(EItemType::Bow)) +
                              "," + std::to_string(static_cast<int>(known[0])) + "]}";
  prefs->SetString(PersistManager::kSaveKey, partial);
  PersistManager& m = Start();
  ASSERT_EQ(m.m_pFormulaPersistList.size(), 436u);
  EXPECT_EQ(m.m_pFormulaPersistList[0], known[7]);
  EXPECT_EQ(m.m_pFormulaPersistList[1], EItemType::Bow);
  EXPECT_EQ(m.m_pFormulaPersistList[2], known[0]);
  EXPECT_EQ(m.m_pFormulaPersistList[3], known[1]);
  EXPECT_EQ(m.m_pFormulaPersistList.back(), known.back());

  // A list that holds them all is unchanged.
  std::vector<EItemType> reversed(known.rbegin(), known.rend());
  m.m_pFormulaPersistList = reversed;
  m.WriteToPlayerPrefs();
  // Start() destroys the manager that m refers to, so m must not be used after this call.
  EXPECT_EQ(Start().m_pFormulaPersistList, reversed);
}

TEST_F(PersistManagerTest, ASavedRecordLoadsBackWithEveryListAndItsSlotsReDerived) {
  PersistManager& m = Start();
  // The index 99 is wrong on purpose for slot 3. After loading, the index follows the slot's place
  // in the list, and the item record is looked up again from the type.
  m.m_pDepositoryPersistList[3] = StackItem(99, EItemType::AK47, 2, 150);
  m.m_pCharacterPersistList[0]->m_pBackPackDataList[1] = StackItem(7, EItemType::Medkit, 4, 0);
  AddMate(-1);
  m.m_pCompleteQuestPersistList.push_back(EQuestType::Guide);
  m.m_sSceneName = "Toybox_17";
  m.SaveAll(true);
  // Copied before the next Start(), which destroys m. The equal texts below also show that the
  // wrong indices 99 and 7 were not stored.
  const std::string first = Stored();
  PersistManager& again = Start();
  EXPECT_EQ(eng::serial::ToText(again), first);
  EXPECT_EQ(again.m_pDepositoryPersistList[3].m_iIndex, 3);
  EXPECT_EQ(again.m_pDepositoryPersistList[3].m_pItemInitial, FindItemInitial(EItemType::AK47));
  EXPECT_EQ(again.m_pCharacterPersistList[0]->m_pBackPackDataList[1].m_iIndex, 1);
  EXPECT_EQ(again.m_pCharacterPersistList.size(), 2u);
}

TEST_F(PersistManagerTest, AnUnreadableSaveIsKeptAsideReplacedAndToldOnce) {
  const std::string corrupt = R"({"m_pCharacterPersistList":[{"m_iId":0,)";
  prefs->SetString(PersistManager::kSaveKey, corrupt);
  testing_support::LogCapture log;
  // The backup key is expected in the log, so logging must be on before Start() meets the
  // unreadable text.
  eng::Log::SetEnabled(true);
  PersistManager& m = Start();
  EXPECT_EQ(prefs->GetString(BackupKey(1)), corrupt);
  EXPECT_TRUE(log.Contains(BackupKey(1)));
  ASSERT_EQ(m.m_pCharacterPersistList.size(), 1u);
  EXPECT_EQ(m.m_pDepositoryPersistList.size(), 30u);
  // The new record is stored at once, so the next start reads it.
  PersistDataList stored;
  EXPECT_TRUE(ReadSaveText(Stored(), stored).loaded());
  EXPECT_TRUE(Pops().empty());  // the panels come up after this start-up step
  engine.Step();
  engine.Step();
  EXPECT_EQ(Pops(), std::vector<std::string>{std::string(TextTable::Text_SaveUnreadableNewSaveStarted())});

  ClearPops();
  Start();
  engine.StepFrames(2);
  EXPECT_TRUE(Pops().empty());
  EXPECT_EQ(prefs->GetString(BackupKey(1)), corrupt);
  EXPECT_FALSE(prefs->HasKey(BackupKey(2)));
}

TEST_F(PersistManagerTest, ABackupIsNeverOverwrittenAndTheSameTextIsNotKeptTwice) {
  prefs->SetString(BackupKey(1), "an older unreadable save");
  // This is well-formed JSON but an array instead of a record, and it counts as unreadable too.
  // Backup 1 is taken by another text, so this one goes to number 2.
  prefs->SetString(PersistManager::kSaveKey, "[\"not a save record\"]");
  Start();
  EXPECT_EQ(prefs->GetString(BackupKey(1)), "an older unreadable save");
  EXPECT_EQ(prefs->GetString(BackupKey(2)), "[\"not a save record\"]");
  // The game ended before the new record reached the disk: the same text comes back.
  prefs->SetString(PersistManager::kSaveKey, "[\"not a save record\"]");
  Start();
  EXPECT_FALSE(prefs->HasKey(BackupKey(3)));
}

TEST_F(PersistManagerTest, SavingInTheLobbyStoresAndAlwaysSaysSaved) {
  PersistManager& m = Start();
  GameManager::m_fPlayedTime = 12.5f;
  for (bool show : {true, false}) {
    ClearPops();
    // Emptying the store on each pass proves that this pass wrote the keys, and not the one before
    // or Start().
    prefs->DeleteAll();
    m.SaveAll(show);
    EXPECT_EQ(Pops(), std::vector<std::string>{std::string(TextTable::Text_Saved())});
    EXPECT_TRUE(prefs->HasKey(PersistManager::kSaveKey));
    EXPECT_EQ(prefs->GetFloat(PersistManager::kPlayedTimeKey), 12.5f);
  }
  // The played time is static and would carry over into later tests.
  GameManager::m_fPlayedTime = 0.f;
}

TEST_F(PersistManagerTest, MateIdsStayInTheMateBand) {
  // Mate ids run from -1 down to -19999. The next id is one below the lowest in that band, and
  // gaps are not filled: 0, -1, -3 gives -4, while -20005 is ignored. Once -19999 is taken there
  // is nothing below it, so the first free id counted down from -1 is used: 0, -1, -19999 gives
  // -2.
  struct Case {
    std::vector<std::int32_t> ids;
    std::int32_t expected;
  } cases[] = {
      {{0, -1, -3, -20005}, -4},
      {{0}, -1},
      {{}, -1},
      {{-20005, -30000}, -1},
      {{-20000}, -1},
      {{0, -19999}, -1},
      {{0, -1, -19999}, -2},
      {{5, 0, -2}, -3},
  };
  Start();
  for (const Case& c : cases) {
    manager->m_pCharacterPersistList.clear();
    for (std::int32_t id : c.ids) AddMate(id);
    EXPECT_EQ(manager->GeneratorMateId(), c.expected) << ::testing::PrintToString(c.ids);
  }
}

TEST_F(PersistManagerTest, RosterQueriesCountTheBandsAndHiddenMates) {
  PersistManager& m = Start();
  EXPECT_TRUE(m.PlayerNotHaveMate());
  auto first = AddMate(-1);
  AddMate(-2, true);
  AddMate(-25000);
  auto second = AddMate(-1);
  EXPECT_FALSE(m.PlayerNotHaveMate());
  // The player, both records with id -1 and the hidden -2 make 4; -25000 lies outside the mate
  // band. MateCount leaves out the player, and with false the hidden mate as well.
  EXPECT_EQ(m.GetMateAIAndPlayerCount(), 4);
  EXPECT_EQ(m.MateCount(false), 2);
  EXPECT_EQ(m.MateCount(true), 3);
  EXPECT_EQ(m.FindCharacterPersist(-1), first.get());
  m.RemoveCharacterPersist(-1);
  EXPECT_EQ(m.FindCharacterPersist(-1), first.get());  // the later one went
  EXPECT_EQ(m.m_pCharacterPersistList.size(), 4u);
  m.RemoveCharacterPersist(-77);
  EXPECT_EQ(m.m_pCharacterPersistList.size(), 4u);
}

TEST_F(PersistManagerTest, TheSelectedHeroIsTheFirstRecordsTypeAndIsSetOnlyOnARoster) {
  PersistManager& m = Start();
  EXPECT_EQ(m.SelectedHero(), Type(6));
  m.SetSelectedHero(Type(8));
  EXPECT_EQ(m.m_pCharacterPersistList[0]->m_eCharacterType, Type(8));
  EXPECT_EQ(m.SelectedHero(), Type(8));
  // Type 0 is replaced by type 6 when it is set, and also when it is read from the record. An
  // empty roster reads as type 6 too, but setting a hero on it adds no record.
  m.SetSelectedHero(Type(0));
  EXPECT_EQ(m.m_pCharacterPersistList[0]->m_eCharacterType, Type(6));
  m.m_pCharacterPersistList[0]->m_eCharacterType = Type(0);
  EXPECT_EQ(m.SelectedHero(), Type(6));
  m.m_pCharacterPersistList.clear();
  m.SetSelectedHero(Type(9));
  EXPECT_TRUE(m.m_pCharacterPersistList.empty());
  EXPECT_EQ(m.SelectedHero(), Type(6));
}

TEST_F(PersistManagerTest, TheCurrentTownNeedsAnInitialRecord) {
  Start();
  auto* gm = managers->AddComponent<GameManager>();
  gm->m_eTown = ETown::End;
  // Without an initial record the lookup answers null and leaves no entry behind. With one it
  // creates the town from it, and later calls return that same object.
  EXPECT_EQ(manager->FindCurrentTownPersist(), nullptr);
  EXPECT_TRUE(manager->m_pTownPersistDict.empty());
  auto initial = std::make_shared<TownInitial>();
  initial->m_iPopulation = 50;
  initial->m_eTeam = ETeam::TeamA;
  StaticInfo::Instance().m_pTownInitialData.Add(ETown::End, initial);
  const auto town = manager->FindCurrentTownPersist();
  ASSERT_NE(town, nullptr);
  EXPECT_EQ(town->Tm, ETeam::TeamA);
  EXPECT_EQ(manager->FindCurrentTownPersist(), town);
}

// ---- Saving in a match ------------------------------------------------------------------------

class MatchSave : public PersistManagerTest {
 protected:
  // Start() runs before the match is set, so the new save is made outside a match. The player's
  // role gets id 0 to pair with the one record that save contains.
  MatchSave() {
    gm = managers->AddComponent<GameManager>();
    Start();
    match = engine.CreateObject("Match")->AddComponent<FakeMatch>();
    PersistManager::SetRunningMatch(match);
    player = AddRole(0);
    player->localPlayer = true;
  }
  // Adds a live role but no saved record. Roles and records are paired by id, so a test that
  // expects a mate to be written also calls AddMate with the same id.
  FakeRole* AddRole(std::int32_t id) {
    auto* role = engine.CreateObject("Role")->AddComponent<FakeRole>();
    role->id = id;
    match->characters.emplace_back(role);
    match->usable.emplace_back(role);
    return role;
  }
  // The id must be on the roster, since the result of the lookup is dereferenced unchecked.
  CharacterPersist& Record(std::int32_t id) { return *manager->FindCharacterPersist(id); }

  GameManager* gm = nullptr;
  FakeMatch* match = nullptr;
  FakeRole* player = nullptr;
};

TEST_F(MatchSave, ARoleTurnedIntoADogRefusesTheSave) {
  AddMate(-1);
  AddRole(-1)->dog = true;
  // The step moves the game time on, so a clock restarted by the save would show a different end
  // time. The added mate is not in the stored text yet, so a save that went through would change
  // that as well.
  engine.Step();
  const float end = gm->m_pPointSaveClock.endTime();
  const std::string before = Stored();
  manager->m_iConsoleLevel = 9;
  manager->SaveAll(true);
  EXPECT_EQ(Pops(), std::vector<std::string>{std::string(TextTable::Text_PartyMemberIsDogCannotSave())});
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(gm->m_pPointSaveClock.endTime(), end);
}

TEST_F(MatchSave, WithoutAPlayerNothingIsSavedOrSaid) {
  match->hasPlayer = false;
  const std::string before = Stored();
  manager->m_iConsoleLevel = 9;
  manager->SaveAll(true);
  EXPECT_TRUE(Pops().empty());
  EXPECT_EQ(Stored(), before);
}

TEST_F(MatchSave, LiveRolesAreWrittenWithHealthFloorsRoundedPositionsAndWholeDegrees) {
  AddMate(-1);
  AddMate(-2)->Hl = -3.f;   // its role is gone
  AddMate(-3)->Hl = 25.f;   // no character with its id
  FakeRole* mate = AddRole(-1);
  FakeRole* gone = AddRole(-2);
  // The player's 0.02 is raised to 0.1, while the mate's 0.05 is written as it is. The record at
  // -3 whose role is gone ends at 0.1, and the record without a character keeps its 25.
  player->health = 0.02f;
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The mate's
  // 1e10 doesn't fit an int and is held at 2147483647.
  player->position = {2.5f, 3.5f, -2.5f};
  // Degrees are cut toward zero before they are wrapped: 359.99 gives 359, and -90.5 becomes -90
  // and then 270. Wrapping first would give 269.5 and so 269.
  player->yaw = 359.99f;
  mate->health = 0.05f;
  mate->position = {0.49f, -0.5f, 1e10f};
  mate->yaw = -90.5f;
  mate->stamina = 3.f;
  // The role's entry stays in the match's lists, so the save meets a character whose object no
  // longer exists.
  engine.DestroyImmediate(&gone->gameObject());
  gm->m_sSceneName = "Toybox_17";
  engine.StepFrames(3);
  const float before = gm->m_pPointSaveClock.endTime();
  manager->SaveAll(true);
  EXPECT_EQ(Pops(), std::vector<std::string>{std::string(TextTable::Text_GameProgressHasBeenSaved())});
  EXPECT_EQ(Record(0).Hl, 0.1f);
  EXPECT_EQ(Record(0).Pos, glm::ivec3(2, 4, -2));
  EXPECT_EQ(Record(0).Rot, 359);
  EXPECT_EQ(Record(-1).Hl, 0.05f);
  EXPECT_EQ(Record(-1).Sm, 3.f);
  EXPECT_EQ(Record(-1).Pos, glm::ivec3(0, 0, 2147483647));
  EXPECT_EQ(Record(-1).Rot, 270);
  EXPECT_EQ(Record(-2).Hl, 0.1f);
  EXPECT_EQ(Record(-3).Hl, 25.f);
  EXPECT_EQ(manager->m_sSceneName, "Toybox_17");
  EXPECT_NE(gm->m_pPointSaveClock.endTime(), before);
  // A completed save restarts both clocks from the current game time, 10 s for the point save and
  // 20 s for the autosave.
  EXPECT_EQ(gm->m_pPointSaveClock.endTime(), GameManager::m_fTime + 10.f);
  EXPECT_EQ(gm->m_pAutoSaveClock.endTime(), GameManager::m_fTime + 20.f);
  EXPECT_TRUE(prefs->HasKey(PersistManager::kSaveKey));
}

TEST_F(MatchSave, AnEquippedBagAddsItsSpaceAndTakingItOffShrinksTheSavedBackpack) {
  player->backpack.clear();
  for (int i = 0; i < 14; ++i) player->backpack.emplace_back(i);
  // The saved size is 10 slots plus the space of an equipped bag: 10 + 4 = 14 here, whatever the
  // 15 of the new save. With the bag taken off it is 10, and the Medkit in slot 12 is no longer
  // saved.
  player->backpack[0] = StackItem(0, EItemType::HeavyBag, 1, 0);
  player->backpack[0].m_bEquip = true;
  player->backpack[12] = StackItem(12, EItemType::Medkit, 2, 0);
  manager->SaveAll(false);
  ASSERT_EQ(Record(0).m_pBackPackDataList.size(), 14u);
  EXPECT_EQ(Record(0).m_pBackPackDataList[12].m_eItemType, EItemType::Medkit);
  EXPECT_TRUE(Record(0).m_pBackPackDataList[0].m_bEquip);
  EXPECT_EQ(Record(0).m_pBackPackDataList[12].m_pItemInitial, FindItemInitial(EItemType::Medkit));

  player->backpack[0].m_bEquip = false;
  manager->SaveAll(false);
  ASSERT_EQ(Record(0).m_pBackPackDataList.size(), 10u);
  EXPECT_FALSE(Record(0).m_pBackPackDataList[0].m_bEquip);
}

TEST_F(MatchSave, ALiveBackpackShorterThanTheRecordGivesWhatItHasAndClearsTheRest) {
  // The record starts full of AK47s, so a slot that was skipped instead of cleared would still
  // show one. The live backpack fills slots 0 and 1, and slots 2 to 9 must come out empty.
  for (auto& slot : Record(0).m_pBackPackDataList) slot = StackItem(slot.m_iIndex, EItemType::AK47, 1, 10);
  player->backpack = {StackItem(0, EItemType::Medkit, 3, 0), StackItem(1)};
  manager->SaveAll(false);
  const auto& saved = Record(0).m_pBackPackDataList;
  ASSERT_EQ(saved.size(), 10u);
  EXPECT_EQ(saved[0].m_eItemType, EItemType::Medkit);
  EXPECT_EQ(saved[0].m_iCount, 3);
  for (std::size_t i = 1; i < saved.size(); ++i) {
    EXPECT_EQ(saved[i].m_eItemType, EItemType::None) << i;
    EXPECT_EQ(saved[i].m_iCount, 0) << i;
  }
}

TEST_F(MatchSave, InBuildModeTheBuildingBlocksAreNotWrittenOverTheSelectedCharactersItems) {
  Record(0).m_pBackPackDataList[2] = StackItem(2, EItemType::AK47, 1, 50);
  player->backpack.assign(120, StackItem(0, EItemType::Bow, 1, 0));
  // The selected backpack is the player's own live list. In build mode its 120 entries leave the
  // record's 15 slots alone; at the Enter level the same list is written, and slot 2 turns from
  // AK47 to Bow.
  match->selectedBackPack = &player->backpack;
  gm->m_eBuildLevel = EBuildLevel::Build;
  gm->m_sSceneName = "BuildLevel_12";
  manager->SaveAll(false);
  EXPECT_EQ(Record(0).m_pBackPackDataList.size(), 15u);
  EXPECT_EQ(Record(0).m_pBackPackDataList[2].m_eItemType, EItemType::AK47);
  gm->m_eBuildLevel = EBuildLevel::Enter;
  manager->SaveAll(false);
  EXPECT_EQ(Record(0).m_pBackPackDataList[2].m_eItemType, EItemType::Bow);
}

TEST_F(MatchSave, BuiltObjectsReplaceTheMapsRecordAndAnEmptyListCountsOnceTheRecordIsPlaced) {
  gm->m_eBuildLevel = EBuildLevel::Build;
  gm->m_sSceneName = "MedievalVillage_16";
  auto* build = engine.CreateObject("Build")->AddComponent<FakeBuild>();
  build->id = 31;
  build->item = EItemType::Bow;
  build->product = EItemType::Medkit;
  build->makeTime = 2.5f;
  build->position = {1.5f, 0.f, -3.f};
  build->euler = {0.f, 90.f, 0.f};
  build->hasQueue = true;
  // The indices 5 here and 9 in the store are wrong on purpose: the saved lists number their items
  // by position, giving 0 and 1.
  build->queue = {StackItem(5, EItemType::Medkit, 2, 0)};
  build->store = {StackItem(0), StackItem(9, EItemType::AK47, 1, 20)};
  match->builds.emplace_back(build);
  manager->SaveAll(false);
  const BuildPersist* record = manager->m_pBuildPersistDict.Find(4);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->m_pDeployPersistList.size(), 1u);
  const DeployPersist& d = record->m_pDeployPersistList[0];
  EXPECT_EQ(d.Id, 31);
  EXPECT_EQ(d.ProductType, EItemType::Medkit);
  EXPECT_EQ(d.Rot, eng::Vector3(0.f, 90.f, 0.f));
  ASSERT_EQ(d.QueueItemList.size(), 1u);
  EXPECT_EQ(d.QueueItemList[0].m_iIndex, 0);
  ASSERT_EQ(d.StackItemList.size(), 2u);
  EXPECT_EQ(d.StackItemList[1].m_iIndex, 1);
  EXPECT_EQ(d.StackItemList[1].m_iEndure, 20);

  // An empty list may just mean that the saved objects have not been placed yet, and writing it
  // then would wipe them. Once buildRecordLoaded is set, empty means that they are really gone.
  match->builds.clear();
  manager->SaveAll(false);
  EXPECT_EQ(manager->m_pBuildPersistDict.Find(4)->m_pDeployPersistList.size(), 1u);  // not placed yet
  match->buildRecordLoaded = true;
  manager->SaveAll(false);
  EXPECT_TRUE(manager->m_pBuildPersistDict.Find(4)->m_pDeployPersistList.empty());

  // A scene name without a known map adds no entry, so the dictionary keeps the single record
  // filed under 4.
  gm->m_sSceneName = "NoSuchMap_99";
  manager->SaveAll(false);
  EXPECT_EQ(manager->m_pBuildPersistDict.size(), 1u);
}

TEST_F(MatchSave, QuestCountsAreKeptOnlyForQuestsThatPersistAndAreInitialised) {
  manager->m_pQuestPersistDict.Add(EQuestType::Win, QuestPersist{1, 1.f});
  // The two flags are whether the quest persists and whether it is initialised, and both must be
  // true. Win overwrites its old count of 1 with 5, RunToTrap is added, and the two guides fail
  // one flag each.
  match->quests = {{EQuestType::Win, 5, 2.5f, true, true},
                   {EQuestType::GuideA, 7, 0.f, true, false},
                   {EQuestType::GuideB, 8, 0.f, false, true},
                   {EQuestType::RunToTrap, 2, 0.75f, true, true}};
  manager->SaveAll(false);
  EXPECT_EQ(manager->m_pQuestPersistDict.size(), 2u);
  EXPECT_EQ(manager->m_pQuestPersistDict.Find(EQuestType::Win)->m_iCount, 5);
  EXPECT_EQ(manager->m_pQuestPersistDict.Find(EQuestType::RunToTrap)->m_fCount, 0.75f);
}

TEST_F(MatchSave, FindRoleAnswersOnlyRolesOfThePlayersTeam) {
  FakeRole* mate = AddRole(-4);
  FakeRole* villager = AddRole(-5);
  // The villager is in the match's lists like the mate, so this flag alone makes FindRole answer
  // null for it.
  villager->role = false;
  EXPECT_EQ(manager->FindRole(-4), mate);
  EXPECT_EQ(manager->FindRole(-5), nullptr);
  EXPECT_EQ(manager->FindRole(-6), nullptr);
  PersistManager::SetRunningMatch(nullptr);
  EXPECT_EQ(manager->FindRole(-4), nullptr);
}

TEST_F(MatchSave, ReservedAndDeadRecordsAreNotMatchedWithLiveRoles) {
  // -20001 lies below the mate band, so although a live role has the same id they are not paired:
  // the record keeps its 5 and does not take the role's 77.
  AddMate(-20001)->Hl = 5.f;
  AddRole(-20001)->health = 77.f;
  manager->RefreshSaveRoleList();
  EXPECT_EQ(manager->m_pCacheSaveRoleDict.size(), 1u);  // the player only
  manager->SaveAll(false);
  EXPECT_EQ(Record(-20001).Hl, 5.f);
}

}  // namespace

// The tavern, party and deploy-army lists on a small roster and town: prices by roster size, the
// party's rows, the sorts with their shared direction, and moves between the party and a town.
#include "ui/character_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "character_panels_fixture.h"
#include "characters/character.h"
#include "match/match.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"
#include "data/item_initial.h"

namespace {

using namespace hw;
using character_panels_testing::CharacterPanelsTest;
using eng::ui::DriveResult;
using T = ECharacterType;

// Opens the lists on a roster and a town the test builds itself. The checks mostly compare the ids
// in the panels' data lists, in order, which shows both who is listed and how they are sorted.
class CharacterListsTest : public CharacterPanelsTest {
 protected:
  PartnerPanel& OpenParty() {
    ui().ShowSurface(EUIType::PartnerPanel, {&persist().m_pCharacterPersistList});
    engine().Step();
    return *Shown<PartnerPanel>(EUIType::PartnerPanel);
  }
  // The argument decides the kind of list: a pointer to bare character types gives rows without
  // records, a pointer to a town's records gives rows with their own ids.
  DeployArmyPanel& OpenDeploy(const UIArgs& args) {
    ui().ShowSurface(EUIType::DeployArmyPanel, args);
    engine().Step();
    return *Shown<DeployArmyPanel>(EUIType::DeployArmyPanel);
  }
  // The town the game manager stands in, holding those stationed characters.
  TownPersist& Town(std::vector<std::pair<std::int32_t, T>> stationed) {
    auto town = std::make_shared<TownPersist>();
    for (const auto& [id, type] : stationed) {
      auto record = std::make_shared<CharacterPersist>();
      record->m_iId = id;
      record->m_eCharacterType = type;
      // Records keep the order given, so "Guard0" is the first one until a sort or a move changes
      // the list.
      town->CharacterPersistList.push_back(record);
    }
    // The dictionary shares ownership of the town, which keeps the returned reference valid after
    // the local pointer is gone.
    persist().m_pTownPersistDict.Add(static_cast<std::int32_t>(ETown::None), town);
    return *town;
  }
  static std::vector<std::int32_t> DeployIds(const DeployArmyPanel& deploy) {
    std::vector<std::int32_t> ids;
    for (const auto& row : deploy.m_pDeployArmyDataList) ids.push_back(row->m_iId);
    return ids;
  }
  static std::vector<std::int32_t> PartyIds(const PartnerPanel& party) {
    std::vector<std::int32_t> ids;
    for (const auto& row : party.m_pPartnerDataList) ids.push_back(row->m_iId);
    return ids;
  }
};

// Two prices exist side by side. The tavern multiplies, 100 times two records is 200, while
// GetPrice adds ten per record, 100 + 2 x 10 = 120, and 130 once a third record is in the roster.
TEST_F(CharacterListsTest, TheTavernAsksTheRecordPriceTimesTheRosterAndTheRecruitPriceAddsTenPerRecord) {
  Record(T::KnightTeamA).m_iPrice = 100;
  AddPartner(-1, T::SwordmanA);
  Menu("ShowTavernPanel");
  TavernPanel* tavern = Shown<TavernPanel>(EUIType::TavernPanel);
  ASSERT_NE(tavern, nullptr);
  EXPECT_EQ(tavern->m_pTitleNameText->text(), "Pet");
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::PartnerPanel)) << "the party opens beside it";
  const TavernRow* knight = Find(tavern->gameObject(), "KnightTeamA")->GetComponent<TavernRow>();
  EXPECT_EQ(knight->m_pPriceText->text(), "200");

  EXPECT_EQ(TavernPanel::GetPrice(&Record(T::KnightTeamA)), 120);
  persist().m_pCharacterPersistList.push_back(std::make_shared<CharacterPersist>());  // reserved ids count too
  persist().m_pCharacterPersistList.back()->m_iId = -20001;
  EXPECT_EQ(TavernPanel::GetPrice(&Record(T::KnightTeamA)), 130);
  // A type priced at 0 and a missing record both come back as kNoPrice, so a caller has one value
  // to test and never takes 0 for a free recruit.
  Record(T::NinjaA).m_iPrice = 0;
  EXPECT_EQ(TavernPanel::GetPrice(&Record(T::NinjaA)), TavernPanel::kNoPrice);
  EXPECT_EQ(TavernPanel::GetPrice(static_cast<const CharacterInitial*>(nullptr)), TavernPanel::kNoPrice);
}

// The roster holds four records here but the party lists three: the reserved id is left out and
// the others keep the roster's order.
TEST_F(CharacterListsTest, ThePartyListsRosterIdsPlayerFirstAndMarksHiddenPartners) {
  AddPartner(-1, T::SwordmanA, true);
  AddPartner(-20003, T::ArcherTeamA);  // a reserved id: no partner of the player's
  AddPartner(-2, T::NinjaA);
  PartnerPanel& party = OpenParty();
  EXPECT_EQ(party.m_pTitleNameText->text(), "Team");
  EXPECT_EQ(PartyIds(party), (std::vector<std::int32_t>{0, -1, -2}));
  EXPECT_EQ(party.IndexOffset(), 3);
  // The third argument of AddPartner made this one hidden. The next row was added without it and
  // has an empty mark.
  EXPECT_EQ(Find(party.gameObject(), "Partner1")->GetComponent<PartnerRow>()->m_pHiddenText->text(), "Not in play");
  EXPECT_EQ(Find(party.gameObject(), "Partner2")->GetComponent<PartnerRow>()->m_pHiddenText->text(), "");
  EXPECT_FALSE(Showing(party, CharacterContainer::kGradeSortButtonName)) << "the sort buttons hide at the first frame";

  ui().HideSurface(EUIType::PartnerPanel);
  // A number arrives where a list pointer is expected. The rows from the first opening must go as
  // well, or the panel would show a list it was not given.
  ui().ShowSurface(EUIType::PartnerPanel, {42});
  EXPECT_TRUE(party.m_pPartnerDataList.empty()) << "an argument of another kind lists nothing";
}

// The tavern brings the party with it and the deploy list is opened on top. Closing the party
// alone must then take the other two down.
TEST_F(CharacterListsTest, ClosingThePartyClosesTheTavernAndTheDeployList) {
  Menu("ShowTavernPanel");
  std::vector<T> types{T::SwordmanA};
  OpenDeploy({&types});
  PartnerPanel* party = Shown<PartnerPanel>(EUIType::PartnerPanel);
  ASSERT_NE(party, nullptr);
  ASSERT_EQ(Tap(*party, "OnClose"), DriveResult::Ok);
  // Allows time for the closing to finish before the three panels are checked.
  engine().StepFrames(30);
  for (const EUIType type : {EUIType::PartnerPanel, EUIType::TavernPanel, EUIType::DeployArmyPanel})
    EXPECT_FALSE(ui().UIBaseIsActive(type)) << EnumName(type);
}

// Each sort flips a direction that the lists share. Grades run from White through Green to Blue,
// and equal grades fall back to the type order, which is not flipped along with the grade.
TEST_F(CharacterListsTest, GradeSortsAlternateDirectionSharedByEveryListWithTiesByType) {
  Record(T::ArcherTeamA).m_eGrade = EGrade::Blue;
  Record(T::KnightTeamA).m_eGrade = EGrade::Green;
  Record(T::SwordmanA).m_eGrade = EGrade::Green;
  Record(T::NinjaA).m_eGrade = EGrade::White;
  std::vector<T> types{T::SwordmanA, T::NinjaA, T::KnightTeamA, T::ArcherTeamA};
  DeployArmyPanel& deploy = OpenDeploy({&types});
  EXPECT_EQ(deploy.m_pTitleNameText->text(), "City Guards");
  EXPECT_EQ(DeployIds(deploy), std::vector<std::int32_t>(4, kTypeOnlyId)) << "bare types stand for no record";

  deploy.OnGradeSort();
  // Knight and swordman tie on Green. The knight stands first here and again in the ascending
  // result below, so the tie-break is the same both ways.
  EXPECT_EQ(deploy.m_pCharacterTypeList, (std::vector<T>{T::ArcherTeamA, T::KnightTeamA, T::SwordmanA, T::NinjaA}));
  EXPECT_FLOAT_EQ(PopSeconds("Grade Descending Order Arrange"), CharacterContainer::kSortMessageSeconds);
  // The sort works on the type list; the row data has to be built again from it, which the new
  // first row shows.
  EXPECT_EQ(deploy.m_pDeployArmyDataList.front()->m_eCharacterType, T::ArcherTeamA) << "rows rebuilt";

  deploy.OnGradeSort();
  EXPECT_EQ(deploy.m_pCharacterTypeList, (std::vector<T>{T::NinjaA, T::KnightTeamA, T::SwordmanA, T::ArcherTeamA}));
  EXPECT_TRUE(Popped("Grade Ascending Order Arrange"));

  // The party sorts the player's followers, in the direction the deploy list left.
  persist().m_pCharacterPersistList.front()->FlLi = {T::NinjaA, T::ArcherTeamA};
  // This is the third sort overall. The deploy list left the direction ascending, so the party's
  // comes out descending.
  PartnerPanel& party = OpenParty();
  party.OnGradeSort();
  EXPECT_EQ(persist().m_pCharacterPersistList.front()->FlLi, (std::vector<T>{T::ArcherTeamA, T::NinjaA}));
  EXPECT_TRUE(Popped("Grade Descending Order Arrange"));
  EXPECT_EQ(PartyIds(party), (std::vector<std::int32_t>{0})) << "the party's rows keep the roster's order";
}

// The class comes from the item lists of a type's record: a bow in m_pItemKList gives 5, an AK47
// in m_pItemZList gives 4, and a katana there or no lists at all give 3. The sort then puts the
// higher class first.
TEST_F(CharacterListsTest, TroopClassesAndARandomSortThatKeepsTheDirection) {
  const auto troop = [&](T type) { return CharacterContainer::SpecialTroop(Record(type)); };
  Record(T::KnightTeamA).m_pItemKList = std::vector<EItemType>{EItemType::Bow};
  EXPECT_EQ(troop(T::KnightTeamA), 5);
  // Both lists are cleared or replaced for each type, so the class follows from what is set here
  // and not from the loaded data.
  Record(T::SwordmanA).m_pItemKList.reset();
  Record(T::SwordmanA).m_pItemZList.reset();
  EXPECT_EQ(troop(T::SwordmanA), 3);
  Record(T::ArcherTeamA).m_pItemKList.reset();
  Record(T::ArcherTeamA).m_pItemZList = std::vector<EItemType>{EItemType::AK47};
  EXPECT_EQ(troop(T::ArcherTeamA), 4);
  Record(T::NinjaA).m_pItemKList.reset();
  Record(T::NinjaA).m_pItemZList = std::vector<EItemType>{EItemType::Katana};
  EXPECT_EQ(troop(T::NinjaA), 3);

  std::vector<T> types{T::SwordmanA, T::NinjaA, T::KnightTeamA, T::ArcherTeamA};
  DeployArmyPanel& deploy = OpenDeploy({&types});
  deploy.OnTroopSort();
  // Classes 5 and 4 lead. Swordman and ninja share class 3 and stand in type order.
  EXPECT_EQ(deploy.m_pCharacterTypeList, (std::vector<T>{T::KnightTeamA, T::ArcherTeamA, T::SwordmanA, T::NinjaA}));
  EXPECT_TRUE(Popped("Troop Type Descending Order Arrange"));
  // Counted before the shuffle so that a message it might add would show up as a difference.
  const std::size_t pops = ui().m_pPopMessageQueue.size();
  deploy.OnRandomSort();
  EXPECT_EQ(CharacterContainer::m_iSortDirection, 1) << "a shuffle leaves the direction";
  EXPECT_EQ(ui().m_pPopMessageQueue.size(), pops) << "and shows no message";
  // The order after a shuffle cannot be predicted, so just the count is checked: no entry may be
  // lost or doubled.
  EXPECT_EQ(deploy.m_pCharacterTypeList.size(), 4u);
  deploy.OnNationalitySort();
  EXPECT_EQ(deploy.m_pCharacterTypeList, (std::vector<T>{T::KnightTeamA, T::SwordmanA, T::ArcherTeamA, T::NinjaA}))
      << "one nationality: the type order";
}

// Tapping a stationed guard moves the record from the town to the player's roster, and both open
// panels have to follow. Whether the guard joins in play or hidden is decided at that moment and
// written to the record.
TEST_F(CharacterListsTest, StationedRecordsGiveTheirIdsAndJoinThePartyByTheGlamourRule) {
  TownPersist& town = Town({{-50, T::SwordmanA}, {-51, T::ArcherTeamA}, {-52, T::SwordmanA}});
  // Set beforehand so that the second join can be seen to clear it; a flag that was false already
  // would prove nothing.
  town.CharacterPersistList[1]->Hidden = true;
  DeployArmyPanel& deploy = OpenDeploy({&town.CharacterPersistList});
  PartnerPanel& party = OpenParty();
  EXPECT_EQ(DeployIds(deploy), (std::vector<std::int32_t>{-50, -51, -52}));
  deploy.OnGradeSort();  // every grade ties: the type order, each record once
  // The two swordmen come before the archer, and between themselves -50 stays ahead of -52.
  EXPECT_EQ(DeployIds(deploy), (std::vector<std::int32_t>{-50, -52, -51}));

  // Without glamour for a visible mate the first joins hidden.
  TapNamed(deploy, "Guard0");
  ASSERT_EQ(persist().m_pCharacterPersistList.size(), 2u);
  EXPECT_EQ(persist().m_pCharacterPersistList.back()->m_iId, -50);
  EXPECT_TRUE(persist().m_pCharacterPersistList.back()->Hidden);
  EXPECT_EQ(town.CharacterPersistList.size(), 2u);
  EXPECT_EQ(PartyIds(party), (std::vector<std::int32_t>{0, -50}));
  EXPECT_EQ(DeployIds(deploy), (std::vector<std::int32_t>{-52, -51}));

  // A hidden one counts no visible mate: it joins in play.
  TapNamed(deploy, "Guard1");
  // The town now holds -52 and -51 in that order, which makes "Guard1" the archer. Its hidden flag
  // was true in the town and is false after the move.
  EXPECT_EQ(persist().m_pCharacterPersistList.back()->m_iId, -51);
  EXPECT_FALSE(persist().m_pCharacterPersistList.back()->Hidden);
  EXPECT_EQ(PartyIds(party), (std::vector<std::int32_t>{0, -50, -51}));
}

// With the deploy list open, a tap on a partner moves the row over instead of opening the detail
// box. Just the two displayed lists change; the roster keeps its two records.
TEST_F(CharacterListsTest, APartyRowMovesToTheOpenDeployListWithoutSavedChangesAndBareRowsDoNothing) {
  AddPartner(-1, T::NinjaA);
  Town({});
  std::vector<T> types{T::SwordmanA};
  DeployArmyPanel& deploy = OpenDeploy({&types});
  PartnerPanel& party = OpenParty();
  TapNamed(party, "Partner1");
  EXPECT_EQ(PartyIds(party), (std::vector<std::int32_t>{0}));
  // The moved row goes to the end and keeps its id, while the bare type before it still carries
  // the stand-alone id for rows without a record.
  EXPECT_EQ(DeployIds(deploy), (std::vector<std::int32_t>{kTypeOnlyId, -1}));
  EXPECT_EQ(persist().m_pCharacterPersistList.size(), 2u) << "the roster keeps the partner";
  EXPECT_FALSE(Box(party).IsShown());

  // A row made from a bare type has no record to hand over, so the tap must leave both the list
  // and the roster as they were.
  TapNamed(deploy, "Guard0");
  EXPECT_EQ(DeployIds(deploy), (std::vector<std::int32_t>{kTypeOnlyId, -1})) << "no record: nothing moves";
  EXPECT_EQ(persist().m_pCharacterPersistList.size(), 2u);
}

}  // namespace

namespace {

using namespace hw;

// The deploy list in a running match, where a joining guard is made beside the player.
class DeployArmyMatchTest : public sandbox_testing::SandboxFixture {
 protected:
  // Each manager is added just when it is missing. A save manager made here also needs its Init
  // call, while an existing one is left as it is.
  DeployArmyMatchTest() {
    eng::GameObject& managers = GameManager::Instance()->gameObject();
    if (!UIManager::Instance()) managers.AddComponent<UIManager>();
    if (!PersistManager::Instance()) managers.AddComponent<PersistManager>()->Init();
  }
  testing_support::LanguageScope english;
};

// In a match, joining also puts a character into the world. It must stand near the player, belong
// to team A and use the very record that left the town.
TEST_F(DeployArmyMatchTest, AGuardTheGlamourCoversIsMadeOnTeamAWithinTwoMetresOfThePlayer) {
  // Placed away from the origin on purpose: a guard made at (0, 0, 0) would be about 7.07 metres
  // off and fail the distance check.
  Character* player = sandbox->Spawn(ECharacterType::KnightTeamA, ETeam::TeamA, {5.f, 0.f, 5.f}, true);
  ASSERT_TRUE(player && player->m_pCurrentData);
  // Glamour leaves room for a visible mate, so the guard joins in play, unlike the first guard in
  // the lobby test.
  player->m_pCurrentData->m_iGlamour = 3;
  PersistManager& persist = *PersistManager::Instance();
  auto town = std::make_shared<TownPersist>();
  auto guard = std::make_shared<CharacterPersist>();
  guard->m_iId = -60;
  guard->m_eCharacterType = ECharacterType::SwordmanA;
  town->CharacterPersistList.push_back(guard);
  persist.m_pTownPersistDict.Add(static_cast<std::int32_t>(ETown::None), town);

  UIManager& ui = *UIManager::Instance();
  ui.ShowSurface(EUIType::DeployArmyPanel, {&town->CharacterPersistList});
  // The rows have to exist before one can be looked up among the panel's children.
  sandbox->engine().Step();
  auto* deploy = ui.GetActiveUIBase<DeployArmyPanel>(EUIType::DeployArmyPanel);
  ASSERT_NE(deploy, nullptr);
  auto* row = deploy->gameObject().GetComponentInChildren<DeployArmyRow>();
  ASSERT_NE(row, nullptr);
  // The row is clicked directly. The local shared pointers keep guard and town alive, so both can
  // still be examined after the move.
  row->OnClick();

  EXPECT_FALSE(guard->Hidden);
  EXPECT_TRUE(town->CharacterPersistList.empty());
  const Character* made = nullptr;
  if (auto* list = sandbox->match().CharacterListOf(ETeam::TeamA))
    for (const auto& h : *list)
      if (h && h->m_iId == -60) made = h.Get();
  ASSERT_NE(made, nullptr) << "made on team A";
  // Compares pointers: character and roster must share one record, or progress made in the match
  // would go to a copy.
  EXPECT_EQ(made->m_pCharacterPersist, guard);
  const eng::Vector3 offset = made->transform().position() - player->transform().position();
  // Distance is measured on the ground, leaving out height, with a little slack for rounding.
  EXPECT_LE(std::hypot(offset.x, offset.z), DeployArmyPanel::kSpawnRadius + 1e-4f);
}

}  // namespace

// The daily sign-in on a fixed device clock: the run scheduled at the first opening, today's
// grant and mark, reopening, skipped days, the doubling advert, each reward kind, an item for
// the chosen partner and a full backpack.
#include "ui/daily_sign_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "item_panels_fixture.h"
#include "language_scope.h"
#include "platform/ad_reward_manager.h"

namespace {

using namespace hw;
using eng::ui::DriveResult;
using item_panels_testing::ItemPanelsTest;

// Runs the daily sign-in against a clock the tests set, and reads the outcome from the
// preferences, coins, roster and backpacks. For each of seven days the preferences hold a date or
// the signed mark. Opening the panel looks for the day dated today; closing it grants that day's
// reward and, if the grant succeeds, replaces the date with the mark. Days count from 1 while
// cells count from 0. The clock and any prepared schedule must be set before the panel opens.
constexpr std::int64_t kDay = 864'000'000'000;
const eng::DateTime kToday{2027, 2, 27, 10, 30, 0};  // the run crosses the end of February

class DailySignTest : public ItemPanelsTest {
 protected:
  DailySignTest() { SetDay(0); }

  // The device clock `offset` days after kToday.
  void SetDay(int offset) {
    // The time of day stays 10:30. Offsets count from kToday, not from the last day set: SetDay(2)
    // gives 2027-03-01, because 2027 has no 29 February.
    engine().application().SetNow(eng::DateTime::FromTicks(kToday.Ticks() + offset * kDay));
  }
  static std::string Stored(int day) { return eng::Prefs::Current().GetString(DailySignPanel::DayKey(day)); }
  static std::string Date(int offset) {
    return DailySignPanel::DateText(eng::DateTime::FromTicks(kToday.Ticks() + offset * kDay));
  }
  // A run scheduled earlier so that today is `day`.
  static void ScheduleWithToday(int day) {
    // With day 2 as today, day 1 gets 2027-02-26, day 2 gets 2027-02-27 and day 7 gets 2027-03-04.
    // This must run before the first Open, which would otherwise schedule day 1 for today.
    for (int d = 1; d <= 7; ++d) eng::Prefs::Current().SetString(DailySignPanel::DayKey(d), Date(d - day));
  }
  DailySignPanel* Open() {
    ui().ShowSurface(EUIType::DailySignPanel);
    engine().Step();  // the first frame writes the captions
    // The panel is returned even when it found no day to sign and is hidden, so visibility has to
    // be asked of Shown().
    return ui().GetUIBase<DailySignPanel>(EUIType::DailySignPanel);
  }
  bool Shown() { return ui().UIBaseIsActive(EUIType::DailySignPanel); }
  void Confirm(DailySignPanel& panel) {
    ASSERT_EQ(Tap(panel, DailySignPanel::kConfirmButtonName), DriveResult::Ok);
    engine().StepFrames(10);
  }
  static bool Marked(DailySignPanel& panel, int day) {
    eng::GameObject* cell = Find(panel.gameObject(), "Cell" + std::to_string(day - 1));
    // A cell that is not found also counts as unmarked, so false alone does not prove that the
    // cell exists.
    return cell && cell->GetComponent<DailySignCell>()->m_pSelectedImageGo->activeSelf();
  }
  // A mate with a backpack of those slots, chosen in the partner panel.
  std::shared_ptr<CharacterPersist> ChooseMate(std::vector<StackItem> backpack) {
    auto mate = std::make_shared<CharacterPersist>();
    mate->m_iId = -1;
    mate->m_eCharacterType = ECharacterType::KnightTeamA;
    mate->m_pBackPackDataList = std::move(backpack);
    persist().m_pCharacterPersistList.push_back(mate);
    // The selection goes by id. The returned pointer shares the roster's record, so a test sees
    // the grant through it.
    ChoosePartnerPanel::m_iSelectedId = -1;
    return mate;
  }
  static std::int32_t Coins() { return PlayerProgress::Instance().GetCoin(); }
  static std::int32_t Medkits(const std::vector<StackItem>& slots) {
    // Adds up the stacks, so the result does not depend on how a grant was spread over slots.
    std::int32_t n = 0;
    for (const StackItem& s : slots)
      if (s.m_eItemType == EItemType::Medkit) n += s.m_iCount;
    return n;
  }
  testing_support::LanguageScope english;
};

TEST_F(DailySignTest, TheFirstOpeningSchedulesTheRunAndMarksDayOne) {
  DailySignPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->m_pRewardEntries.size(), 7u) << "the seven days of content/panels/daily_sign.json";
  const char* dates[] = {"2027-02-27", "2027-02-28", "2027-03-01", "2027-03-02",
                         "2027-03-03", "2027-03-04", "2027-03-05"};
  for (int d = 1; d <= 7; ++d) EXPECT_EQ(Stored(d), dates[d - 1]) << "day " << d;
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(Lobby::Instance()->m_pRootContainer->activeSelf()) << "the lobby hides behind the grid";
  EXPECT_TRUE(Marked(*panel, 1));
  for (int d = 2; d <= 7; ++d) EXPECT_FALSE(Marked(*panel, d)) << "day " << d;
  EXPECT_EQ(panel->m_pTitleNameText->text(), "Daily Rewards");
  EXPECT_EQ(panel->m_pDoubleDailySignText->text(), "2x");
  auto* first = Find(panel->gameObject(), "Cell0")->GetComponent<DailySignCell>();
  EXPECT_EQ(first->m_pNameText->text(), "100 Coin");
  EXPECT_EQ(first->m_pDayText->text(), "1");
}

TEST_F(DailySignTest, ConfirmGrantsTodayOnceAndTheSameDayHidesThePanel) {
  const std::int32_t coins = Coins();
  Confirm(*Open());
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_EQ(Stored(1), DailySignPanel::kSigned);
  EXPECT_EQ(Stored(2), Date(1));
  EXPECT_TRUE(Lobby::Instance()->m_pRootContainer->activeSelf());

  // Day 1 now holds the mark and days 2 to 7 hold later dates, so no entry matches today.
  DailySignPanel* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(Shown()) << "no day is today any more";
  // Closing is the path that grants, so it is called on the hidden panel to show that it gives
  // nothing without a matching day.
  again->OnClose();
  EXPECT_EQ(Coins(), coins + 100) << "closing without a day of today grants nothing";
  for (int d = 2; d <= 7; ++d) EXPECT_EQ(Stored(d), Date(d - 1)) << "the run is not scheduled again";
}

TEST_F(DailySignTest, ASkippedDayKeepsItsDateAndTheNextOpeningSignsItsOwnDay) {
  Confirm(*Open());
  SetDay(2);
  // Read after day 1's claim, so the difference below is day 3's 300 coins alone.
  const std::int32_t coins = Coins();
  DailySignPanel* panel = Open();
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(Marked(*panel, 3));
  EXPECT_FALSE(Marked(*panel, 2));
  EXPECT_TRUE(Find(panel->gameObject(), "Cell0")->GetComponent<DailySignCell>()->m_pSignedTextGo->activeSelf());
  Confirm(*panel);
  EXPECT_EQ(Coins(), coins + 300);
  EXPECT_EQ(Stored(2), Date(1)) << "the skipped day is lost";
  EXPECT_EQ(Stored(3), DailySignPanel::kSigned);
}

TEST_F(DailySignTest, TheDoublingAdvertGrantsTwiceAndTheMultiplierReturnsToOne) {
  AdRewardManager* ads = AdRewardManager::Instance();
  ASSERT_NE(ads, nullptr);
  // The panel has to be open first, since the advert's reward ends by closing it and the close
  // does the granting.
  ASSERT_NE(Open(), nullptr);
  const std::int32_t coins = Coins();
  ads->m_eRewardType = RewardType::DoubleDailySign;
  ads->GrantReward();  // what the watched advert does: multiplier 2, then the panel's close
  engine().StepFrames(10);
  EXPECT_EQ(Coins(), coins + 200);
  // Day 1's 100 coins times 2 gave the 200; without the return to 1, the next claim would be
  // doubled too.
  EXPECT_EQ(ads->m_iDoubleDailySign, 1);
  EXPECT_EQ(Stored(1), DailySignPanel::kSigned);
}

TEST_F(DailySignTest, AnItemGoesToTheChosenPartnerAndAFullBackpackLeavesTheDayOpen) {
  ScheduleWithToday(2);  // 3 Medkit
  auto mate = ChooseMate(item_panels_testing::EmptySlots(2));
  const std::int32_t playerMedkits = Medkits(persist().FindCharacterPersist(0)->m_pBackPackDataList);
  Confirm(*Open());
  EXPECT_EQ(mate->m_pBackPackDataList[0].m_eItemType, EItemType::Medkit);
  EXPECT_EQ(mate->m_pBackPackDataList[0].m_iCount, 3);
  EXPECT_EQ(Medkits(persist().FindCharacterPersist(0)->m_pBackPackDataList), playerMedkits) << "not the player's";
  EXPECT_EQ(Stored(2), DailySignPanel::kSigned);

  // Day 4's 60 rounds, two days later, do not fit a backpack already full.
  SetDay(2);
  // The single slot is taken by medkits, so a different item finds no place. The size and count
  // checked below show that the refused grant added nothing.
  mate->m_pBackPackDataList = item_panels_testing::Slots({{EItemType::Medkit, 3}});
  const std::vector<StackItem> full = mate->m_pBackPackDataList;
  // Chosen again before each later opening, so the test does not rely on the selection outlasting
  // a claim.
  ChoosePartnerPanel::m_iSelectedId = -1;
  DailySignPanel* panel = Open();
  ASSERT_TRUE(Shown());
  Confirm(*panel);
  EXPECT_EQ(LastPop(), "Insufficient space for backpack.");
  EXPECT_EQ(mate->m_pBackPackDataList.size(), full.size());
  EXPECT_EQ(mate->m_pBackPackDataList[0].m_iCount, 3);
  EXPECT_EQ(Stored(4), Date(2)) << "the day stays open for later that day";
  // The same day is tried again with one empty slot, which takes all 60 rounds.
  mate->m_pBackPackDataList = item_panels_testing::EmptySlots(1);
  ChoosePartnerPanel::m_iSelectedId = -1;
  Confirm(*Open());
  EXPECT_EQ(mate->m_pBackPackDataList[0].m_iCount, 60);
  EXPECT_EQ(Stored(4), DailySignPanel::kSigned);
}

TEST_F(DailySignTest, AnItemForAChosenCharacterWithoutABackpackGoesToThePlayers) {
  ScheduleWithToday(2);  // 3 Medkit
  std::vector<StackItem>& player = persist().FindCharacterPersist(0)->m_pBackPackDataList;
  // Emptied so that a count of 3 can come only from the grant. Assigning to the list keeps its
  // address, so the reference stays valid.
  player = item_panels_testing::EmptySlots(2);
  ChoosePartnerPanel::m_iSelectedId = -55;  // no such character
  Confirm(*Open());
  EXPECT_EQ(Medkits(player), 3);
  EXPECT_EQ(Stored(2), DailySignPanel::kSigned);
}

TEST_F(DailySignTest, ACharacterRewardJoinsTheRosterAndIsSaved) {
  ScheduleWithToday(6);  // a KnightTeamA
  // Asked before the claim, this is the id the new mate must get; asking does not use it up.
  const std::int32_t id = persist().GeneratorMateId();
  const std::size_t roster = persist().m_pCharacterPersistList.size();
  Confirm(*Open());
  ASSERT_EQ(persist().m_pCharacterPersistList.size(), roster + 1);
  const CharacterPersist& joined = *persist().m_pCharacterPersistList.back();
  EXPECT_EQ(joined.m_iId, id);
  EXPECT_EQ(joined.m_eCharacterType, ECharacterType::KnightTeamA);
  EXPECT_EQ(joined.Tm, ETeam::TeamA);
  EXPECT_TRUE(joined.m_pBackPackDataList.empty());
  // The fallback {} makes an absent save fail at the key check below instead of throwing in the
  // parser.
  const auto save = nlohmann::json::parse(eng::Prefs::Current().GetString(PersistManager::kSaveKey, "{}"));
  ASSERT_TRUE(save.contains("m_pCharacterPersistList"));
  EXPECT_EQ(save["m_pCharacterPersistList"].size(), roster + 1) << "the save is written with the day";
}

TEST(DailySignRewards, ABadRewardListIsRefusedWithItsReasonAndKeepsTheList) {
  // The two default entries are a marker: a refused text that had cleared or extended the list
  // would change its size.
  std::vector<RewardEntry> list(2);
  // In order: no object at the top, rewards not an array, an unknown kind, a missing count, a
  // negative count, an unknown item, a character of None, a zero icon scale, and text that is not
  // JSON.
  const char* bad[] = {
      "[]",
      R"({"rewards": 3})",
      R"({"rewards": [{"kind": "Gem", "count": 1}]})",
      R"({"rewards": [{"kind": "Coin"}]})",
      R"({"rewards": [{"kind": "Coin", "count": -5}]})",
      R"({"rewards": [{"kind": "Item", "item": "NoSuchThing", "count": 1}]})",
      R"({"rewards": [{"kind": "Character", "character": "None", "count": 1}]})",
      R"({"rewards": [{"kind": "Coin", "count": 1, "iconScale": 0}]})",
      "not json",
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(DailySignPanel::ParseRewards(text, list, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(list.size(), 2u) << text;
  }
}

}  // namespace

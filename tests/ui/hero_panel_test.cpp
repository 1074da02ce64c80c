// The hero shop and the blacksmith opened from the lobby's menu with the shipped offers: the rows'
// marks, buying with coins or through the advert, selecting, and the blacksmith's list before and
// after a level-up.
#include "ui/hero_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "character_panels_fixture.h"
#include "data/game_util_grades.h"
#include "data/item_initial.h"
#include "engine/prefs/prefs.h"
#include "foundation/persist/save_reader.h"
#include "platform/ad_reward_manager.h"
#include "ui/item_detail_panel.h"

namespace {

using namespace hw;
using character_panels_testing::CharacterPanelsTest;
using eng::ui::DriveResult;

// The fixture opens the shop as a player does, through the lobby's menu, and reads results in
// three places: the rows drawn in the panel, the live persist() data and the save text in prefs.
// Rows are reached by object name, which must be the name of their ECharacterType.
class HeroPanelTest : public CharacterPanelsTest {
 protected:
  // EXPECT is used instead of ASSERT because a fatal gtest assertion returns void, which a
  // function returning a reference cannot do.
  HeroPanel& Open() {
    Menu("ShowHeroPanel");
    HeroPanel* panel = Shown<HeroPanel>(EUIType::HeroPanel);
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // Each call looks the row up again, so asking after a tap or a reward reads whatever row then
  // stands in the panel.
  HeroRow& Row(HeroPanel& panel, const char* type) {
    eng::GameObject* row = Find(panel.gameObject(), type);
    EXPECT_NE(row, nullptr) << type;
    return *row->GetComponent<HeroRow>();
  }
  // This looks at the list in memory; whether the hero was also saved is a separate question,
  // answered by StoredHeroes().
  static bool Owns(ECharacterType type) {
    const auto& heroes = persist().m_pHeroPersistList;
    return std::find(heroes.begin(), heroes.end(), type) != heroes.end();
  }
  // The heroes the stored save record holds.
  std::vector<ECharacterType> StoredHeroes() {
    // Parsing into a fresh record keeps the live list out of the answer: a hero added in memory
    // but not yet saved is missing here.
    PersistDataList record;
    ReadSaveText(prefs->GetString(PersistManager::kSaveKey), record);
    return record.m_pHeroPersistList;
  }
};

// The three rows cover three ways an offer can read: owned and selected, for coins or an advert,
// and for an advert alone.
TEST_F(HeroPanelTest, TheShopListsTheOffersMarkingTheSelectedHeroAndHowTheOthersArePaid) {
  HeroPanel& panel = Open();
  EXPECT_EQ(panel.m_pTitleNameText->text(), "Heroes");
  EXPECT_FALSE(lobbyRootShown()) << "the lobby hides while the shop is open";

  HeroRow& eri = Row(panel, "EriSchooluniform");
  EXPECT_EQ(eri.m_pPriceText->text(), "Selected");
  EXPECT_FALSE(eri.m_pCoinGo->activeSelf()) << "an owned hero shows no coin";

  HeroRow& naoko = Row(panel, "Naoko");
  // The expected price comes from the hero's record, so a change of price in the offers does not
  // break the test.
  EXPECT_EQ(naoko.m_pPriceText->text(), std::to_string(Record(ECharacterType::Naoko).m_iPrice));
  EXPECT_TRUE(naoko.m_pCoinGo->activeSelf());
  EXPECT_EQ(naoko.m_pCoinTypeImage->m_eBaseType, RewardEntryKind::CoinOrAD);

  HeroRow& riko = Row(panel, "Riko");
  EXPECT_EQ(riko.m_pPriceText->text(), "") << "an advert offer shows no price";
  EXPECT_TRUE(riko.m_pCoinGo->activeSelf());
  EXPECT_EQ(riko.m_pCoinTypeImage->m_eBaseType, RewardEntryKind::AD);

  ASSERT_EQ(Tap(panel, HeroPanel::kCloseButtonName), DriveResult::Ok);
  // The tap itself need not remove the panel; it has 30 frames to go and bring the lobby back.
  engine().StepFrames(30);
  EXPECT_EQ(Shown<HeroPanel>(EUIType::HeroPanel), nullptr);
  EXPECT_TRUE(lobbyRootShown());
}

TEST_F(HeroPanelTest, BuyingWithEnoughCoinsOwnsAndStoresTheHeroAndTheBoxOffersItsSelection) {
  // The purchase needs Naoko's price to be at most 25, while the refusal test below needs it to be
  // above 5.
  SetCoins(25);
  const std::int32_t price = Record(ECharacterType::Naoko).m_iPrice;
  HeroPanel& panel = Open();
  TapNamed(panel, "Naoko");
  CharacterDetailSubPanel& box = Box(panel);
  ASSERT_TRUE(box.IsShown());
  EXPECT_EQ(box.m_pTotalPriceText->text(), std::to_string(price) + " coins Purchase");
  EXPECT_TRUE(box.m_pBuyOrSaleButtonGo->activeSelf());
  EXPECT_FALSE(box.m_pSelectHeroButtonGo->activeSelf());

  TapNamed(panel, CharacterDetailSubPanel::kBuyOrSaleButtonName);
  EXPECT_EQ(Coins(), 25 - price);
  EXPECT_TRUE(Owns(ECharacterType::Naoko));
  EXPECT_TRUE(Popped("Successful Purchase"));
  // The test never asks for a save, so finding the hero in the stored text shows that the purchase
  // wrote it.
  const std::vector<ECharacterType> stored = StoredHeroes();
  EXPECT_NE(std::find(stored.begin(), stored.end(), ECharacterType::Naoko), stored.end()) << "saved at once";
  // The open box changes in place after the purchase: the buy button gives way to the select
  // button without another tap on the row.
  EXPECT_FALSE(box.m_pBuyOrSaleButtonGo->activeSelf());
  EXPECT_TRUE(box.m_pSelectHeroButtonGo->activeSelf());
  EXPECT_EQ(box.m_pSelectHeroText->text(), "Select");
  EXPECT_EQ(Row(panel, "Naoko").m_pPriceText->text(), "") << "owned, not selected";
  EXPECT_FALSE(Row(panel, "Naoko").m_pCoinGo->activeSelf());
}

TEST_F(HeroPanelTest, TooFewCoinsRefuseACoinHeroButAdvertOffersGoToTheAdvert) {
  std::vector<ECharacterType> asked;
  // The recorder takes the place of the advert and grants nothing, so the list of owned heroes has
  // to stay empty throughout.
  CharacterDetailSubPanel::s_requestHeroAdvert = [&](ECharacterType t) { asked.push_back(t); };
  persist().m_pHeroPersistList.clear();  // the player's own type is on offer too, for coins
  // With 5 coins, the coin hero is refused with a message and Naoko falls back to the advert. Riko
  // goes to the advert even with 1000 coins, because that offer has no coin price.
  const struct {
    const char* row;
    std::int32_t coins;
    bool advert;
  } cases[] = {{"EriSchooluniform", 5, false}, {"Naoko", 5, true}, {"Riko", 1000, true}};
  HeroPanel& panel = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    SetCoins(c.coins);
    // Emptied for each case, so the count below is that of this row's tap alone.
    asked.clear();
    TapNamed(panel, c.row);
    TapNamed(panel, CharacterDetailSubPanel::kBuyOrSaleButtonName);
    EXPECT_EQ(Coins(), c.coins) << "nothing is paid";
    EXPECT_TRUE(persist().m_pHeroPersistList.empty()) << "nothing is owned before the advert's reward";
    EXPECT_EQ(asked.size(), c.advert ? 1u : 0u);
    // A failed EXPECT does not end the test, so the emptiness is checked again before the first
    // element is read.
    if (c.advert && !asked.empty()) {
      EXPECT_EQ(EnumName(asked[0]), c.row);
    }
    if (!c.advert) {
      EXPECT_TRUE(Popped("Not enough coins."));
    }
  }
}

TEST_F(HeroPanelTest, TheAdvertsRewardOwnsTheHeroStoresItAndRedrawsTheOpenShop) {
  HeroPanel& panel = Open();
  AdRewardManager& ads = *AdRewardManager::Instance();
  // The hero and the kind of reward are set before GrantReward(), since the call takes no
  // arguments and has to find them on the manager.
  ads.m_eRewardHero = ECharacterType::Riko;
  ads.m_eRewardType = RewardType::GetHero;
  ads.GrantReward();
  EXPECT_TRUE(Owns(ECharacterType::Riko));
  const std::vector<ECharacterType> stored = StoredHeroes();
  EXPECT_NE(std::find(stored.begin(), stored.end(), ECharacterType::Riko), stored.end());
  EXPECT_TRUE(Popped("Successful Purchase"));
  // The panel stayed open and nothing was tapped, so the row can only have changed through a
  // redraw started by the reward.
  EXPECT_FALSE(Row(panel, "Riko").m_pCoinGo->activeSelf()) << "the row reads owned";
}

TEST_F(HeroPanelTest, SelectingAnOwnedHeroThenUnselectingItFallsBackToTheDefaultType) {
  // Ownership is given before the shop opens, so the first drawing of the rows already counts
  // Naoko as owned.
  persist().m_pHeroPersistList.push_back(ECharacterType::Naoko);
  HeroPanel& panel = Open();
  CharacterDetailSubPanel& box = Box(panel);
  TapNamed(panel, "Naoko");
  ASSERT_EQ(box.m_pSelectHeroText->text(), "Select");
  TapNamed(panel, CharacterDetailSubPanel::kSelectHeroButtonName);
  EXPECT_EQ(persist().SelectedHero(), ECharacterType::Naoko);
  // Selecting has to reach the first character record as well as SelectedHero(); a change to one
  // without the other would fail here.
  EXPECT_EQ(persist().m_pCharacterPersistList.front()->m_eCharacterType, ECharacterType::Naoko);
  EXPECT_FALSE(box.IsShown());
  EXPECT_EQ(Row(panel, "Naoko").m_pPriceText->text(), "Selected");
  EXPECT_EQ(Row(panel, "EriSchooluniform").m_pPriceText->text(), "");

  // The same button now undoes the choice. The list of owned heroes is not what decides the
  // fallback: Naoko is still in it, yet the first record returns to EriSchooluniform.
  TapNamed(panel, "Naoko");
  ASSERT_TRUE(box.IsShown());
  EXPECT_EQ(box.m_pSelectHeroText->text(), "Unselect");
  TapNamed(panel, CharacterDetailSubPanel::kSelectHeroButtonName);
  EXPECT_EQ(persist().m_pCharacterPersistList.front()->m_eCharacterType, ECharacterType::EriSchooluniform);
  EXPECT_EQ(Row(panel, "EriSchooluniform").m_pPriceText->text(), "Selected");
}

TEST_F(HeroPanelTest, TheBlacksmithShowsEachWeaponAtTheGradeItReachedAndLevelsItUpAgain) {
  SetCoins(100000);
  Menu("ShowBlackSmith");
  BlackSmithPanel* smith = Shown<BlackSmithPanel>(EUIType::BlackSmithPanel);
  ASSERT_NE(smith, nullptr);
  EXPECT_EQ(smith->m_pTitleNameText->text(), "Shop");
  ASSERT_FALSE(smith->m_pItemTypeList.empty()) << "the offers file's weapons";
  const EItemType base = smith->m_pItemTypeList[0];
  EXPECT_EQ(smith->m_pItemTypeList, smith->m_pSourceItemTypeList);
  // The row keeps the base type's name after a level-up, so this one string finds it in both
  // rounds although the row's m_eItemType moves on.
  const std::string rowName(EnumName(base));

  EItemType shown = base;
  // Two rounds are needed to tell the base from the current grade: the first goes from the base to
  // the next grade, the second from that grade to the one after, and both must be recorded under
  // the base.
  for (int level = 1; level <= 2; ++level) {
    SCOPED_TRACE(level);
    TapNamed(*smith, rowName);
    ItemDetailSubPanel* box = smith->m_pItemDetailSubPanel.Get();
    ASSERT_TRUE(box && box->IsShown());
    TapNamed(*smith, ItemDetailSubPanel::kBuyOrSaleButtonName);
    // The expected grade is advanced by the game's own grade function, one step for each purchase.
    shown = GameUtil::NextQualityItemType(shown);
    const EItemType* reached = persist().m_pBlackSmithPersistDict.Find(base);
    ASSERT_NE(reached, nullptr) << "recorded under the base type";
    EXPECT_EQ(*reached, shown);
    EXPECT_EQ(smith->m_pItemTypeList[0], shown) << "the list shows the grade reached";
    EXPECT_EQ(smith->m_pSourceItemTypeList[0], base) << "the source keeps the base";
    const BlackSmithRow* row = Find(smith->gameObject(), rowName)->GetComponent<BlackSmithRow>();
    EXPECT_EQ(row->m_eItemType, shown);
  }
  // The second level-up overwrote the entry of the first; keying by the grade reached would have
  // left two.
  EXPECT_EQ(persist().m_pBlackSmithPersistDict.size(), 1u);
}

}  // namespace

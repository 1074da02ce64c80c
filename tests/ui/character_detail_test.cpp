// The character detail box of the tavern and the party: prices and buttons by owner and row,
// hiring, selling and disbanding with what each leaves in the roster and the coins.
#include "ui/character_detail.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character_panels_fixture.h"

namespace {

using namespace hw;
using character_panels_testing::CharacterPanelsTest;
using eng::ui::DriveResult;
using T = ECharacterType;

// Opens the tavern and the party lists through the UI and works the detail box by tapping rows and
// buttons by name. The roster and the coins are then compared with what the box promised.
class CharacterDetailTest : public CharacterPanelsTest {
 protected:
  // The lobby's tavern with the party beside it.
  void OpenTavern() {
    Menu("ShowTavernPanel");
    tavern = Shown<TavernPanel>(EUIType::TavernPanel);
    party = Shown<PartnerPanel>(EUIType::PartnerPanel);
    // The pointers are set even if this fails, and the failure leaves just this helper, so a test
    // would go on with a null panel.
    ASSERT_TRUE(tavern && party);
  }
  // The party alone, as the HUD opens it.
  void OpenParty() {
    ui().ShowSurface(EUIType::PartnerPanel, {&persist().m_pCharacterPersistList});
    // One frame passes before the panel is fetched and its rows are tapped.
    engine().Step();
    party = Shown<PartnerPanel>(EUIType::PartnerPanel);
    ASSERT_NE(party, nullptr);
  }
  // An unset handle counts as not shown, so the flag is read just on an object that exists.
  static bool Shows(const eng::Handle<eng::GameObject>& go) { return go && go->activeSelf(); }

  TavernPanel* tavern = nullptr;
  PartnerPanel* party = nullptr;
};

// The price is the type's price times the roster, player included: 150 for two records is 300, and
// after the hire three records make it 450.
TEST_F(CharacterDetailTest, HiringAsksThePriceTimesTheRosterAndTakesExactlyThat) {
  Record(T::KnightTeamA).m_iPrice = 150;
  Record(T::KnightTeamA).m_fHunger = 0.75f;
  AddPartner(-1, T::SwordmanA);
  OpenTavern();
  TapNamed(*tavern, "KnightTeamA");
  CharacterDetailSubPanel& box = Box(*tavern);
  ASSERT_TRUE(box.IsShown());
  EXPECT_EQ(box.m_iTotalPrice, 300);
  EXPECT_EQ(box.m_pTotalPriceText->text(), "300 coins Purchase");
  EXPECT_TRUE(Shows(box.m_pBuyCommonShortcutGo));
  EXPECT_FALSE(Shows(box.m_pSaleCommonShortcutGo));

  // One coin short: neither coins nor roster may change. The exact price below must be enough and
  // leave 0.
  SetCoins(299);
  TapNamed(*tavern, CharacterDetailSubPanel::kBuyOrSaleButtonName);
  EXPECT_EQ(Coins(), 299);
  EXPECT_EQ(persist().m_pCharacterPersistList.size(), 2u);

  SetCoins(300);
  TapNamed(*tavern, CharacterDetailSubPanel::kBuyOrSaleButtonName);
  EXPECT_EQ(Coins(), 0);
  ASSERT_EQ(persist().m_pCharacterPersistList.size(), 3u);
  const CharacterPersist& hired = *persist().m_pCharacterPersistList.back();
  // The roster held ids 0 and -1, so the next free one below is -2.
  EXPECT_EQ(hired.m_iId, -2) << "one below the smallest id";
  EXPECT_EQ(hired.m_eCharacterType, T::KnightTeamA);
  EXPECT_EQ(hired.Tm, ETeam::TeamA);
  // A new partner starts with the hunger of the type's record, here a value set by the test, and
  // with an empty backpack.
  EXPECT_FLOAT_EQ(hired.Hunger, 0.75f);
  EXPECT_TRUE(hired.m_pBackPackDataList.empty());
  EXPECT_EQ(party->m_pPartnerDataList.back()->m_iId, -2) << "the party lists the new partner";
  EXPECT_EQ(box.m_pTotalPriceText->text(), "450 coins Purchase") << "the next one costs a roster more";
}

// Selling needs the tavern open and a row that is not the player's. The sold record leaves the
// roster, the coins go up and the box closes, since its row no longer exists.
TEST_F(CharacterDetailTest, ThePartyBoxSellsAPartnerWhileTheTavernIsOpenButNeverThePlayer) {
  Record(T::NinjaA).m_iPrice = 155;
  AddPartner(-1, T::NinjaA);
  AddPartner(-2, T::SwordmanA);
  OpenTavern();
  CharacterDetailSubPanel& box = Box(*party);
  TapNamed(*party, "Partner0");
  EXPECT_FALSE(Shows(box.m_pBuyOrSaleButtonGo)) << "the player's row";

  TapNamed(*party, "Partner1");
  // Three tenths of 155 is 46.5, paid as 46. Unlike the hiring price it is not multiplied by the
  // roster, which has three records here. Ten coins then become 56.
  EXPECT_EQ(box.m_pTotalPriceText->text(), "46 coins for sale");
  EXPECT_TRUE(Shows(box.m_pSaleCommonShortcutGo));
  ASSERT_TRUE(Shows(box.m_pBuyOrSaleButtonGo));
  SetCoins(10);
  TapNamed(*party, CharacterDetailSubPanel::kBuyOrSaleButtonName);
  EXPECT_EQ(Coins(), 56);
  EXPECT_EQ(persist().FindCharacterPersist(-1), nullptr);
  ASSERT_EQ(party->m_pPartnerDataList.size(), 2u);
  EXPECT_EQ(party->m_pPartnerDataList.back()->m_iId, -2);
  EXPECT_FALSE(box.IsShown());

  // A direct call on the player's row changes nothing.
  TapNamed(*party, "Partner0");
  // Goes past the hidden button: the method must refuse the player's row on its own, or the
  // player's record could be sold.
  box.OnBuyOrSale();
  EXPECT_EQ(Coins(), 56);
  EXPECT_NE(persist().FindCharacterPersist(0), nullptr);
}

// With the party alone there is nothing to sell; the box can just disband, and that depends on the
// hero mark of the type and on the row not being the player's.
TEST_F(CharacterDetailTest, WithoutTheTavernOnlyAHeroPartnerMayBeDisbandedAndTheSameRowTwiceCloses) {
  AddPartner(-1, T::SwordmanA);
  OpenParty();
  CharacterDetailSubPanel& box = Box(*party);
  TapNamed(*party, "Partner1");
  EXPECT_FALSE(Shows(box.m_pBuyOrSaleButtonGo));
  EXPECT_FALSE(Shows(box.m_pDisbandButtonGo)) << "no hero";
  TapNamed(*party, "Partner1");
  EXPECT_FALSE(box.IsShown()) << "a second tap closes";

  // Changed while the box is closed. The next tap fills the box again from the record and so picks
  // the new mark up.
  Record(T::SwordmanA).m_eSpecialCharacter = ESpecialCharacter::Hero;
  Record(T::EriSchooluniform).m_eSpecialCharacter = ESpecialCharacter::Hero;
  TapNamed(*party, "Partner1");
  EXPECT_TRUE(box.IsShown());
  EXPECT_TRUE(Shows(box.m_pDisbandButtonGo));
  TapNamed(*party, "Partner0");
  EXPECT_TRUE(box.IsShown()) << "another row shows it";
  EXPECT_FALSE(Shows(box.m_pDisbandButtonGo)) << "the player is never disbanded";
}

// A follower's place is the row's number minus the rows left after the removal. With two partners
// row 1 gives 1 - 2 = -1, with one it gives 1 - 1 = 0, and just a place from 0 on may erase a
// follower.
TEST_F(CharacterDetailTest, DisbandingRemovesTheRecordAndAFollowerOnlyAtAPlaceFromZero) {
  Record(T::SwordmanA).m_eSpecialCharacter = ESpecialCharacter::Hero;
  AddPartner(-1, T::SwordmanA);
  AddPartner(-2, T::SwordmanA);
  // This refers to a list inside the first record, the player's. That record stays through both
  // removals, so the reference remains valid.
  std::vector<T>& followers = persist().m_pCharacterPersistList.front()->FlLi;
  followers = {T::NinjaA, T::ArcherTeamA};
  OpenParty();
  // Row 1 of three: one row left after it at place 1 - 2, before the followers.
  TapNamed(*party, "Partner1");
  TapNamed(*party, CharacterDetailSubPanel::kDisbandButtonName);
  EXPECT_EQ(persist().FindCharacterPersist(-1), nullptr);
  EXPECT_EQ(followers, (std::vector<T>{T::NinjaA, T::ArcherTeamA})) << "a place below zero names no follower";
  EXPECT_FALSE(Box(*party).IsShown());

  // The last row, at place 1 - 1: the first follower goes with it.
  TapNamed(*party, "Partner1");
  // The remaining partner was row 2 before and answers to "Partner1" now, because the rows are
  // numbered again after each removal.
  TapNamed(*party, CharacterDetailSubPanel::kDisbandButtonName);
  EXPECT_EQ(persist().FindCharacterPersist(-2), nullptr);
  EXPECT_EQ(followers, (std::vector<T>{T::ArcherTeamA}));
  EXPECT_EQ(party->m_pPartnerDataList.size(), 1u);
}

}  // namespace

// The partner choice on the lobby's save: openers with and without partners, a row's tap opening
// the pending panel with that character's backpack, the way back, and the dead partner.
#include "ui/choose_partner_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "combat/items/shop.h"
#include "foundation/persist/persist_records.h"
#include "item_panels_fixture.h"
#include "language_scope.h"
#include "ui/backpack_panel.h"

namespace {

using namespace hw;
using eng::ui::DriveResult;
using item_panels_testing::ItemPanelsTest;

// Drives the partner choice from opener to opened panel: an opener leaves its list with the
// chooser, a tapped row selects a character, and the pending panel then opens with that
// character's backpack. The chooser object survives being hidden, so the tests keep its pointer
// and read pending lists and back actions from it afterwards. The selection and the work table
// hook are static and outlive a test, so the fixture clears them. Roster place 0 is the player;
// the partner added here is place 1.
constexpr std::int32_t kPartnerId = -3;

class ChoosePartnerPanelTest : public ItemPanelsTest {
 protected:
  // The work table hook must be cleared because the test that sets it captures a local vector by
  // reference; a later call would write to a vector that no longer exists.
  ~ChoosePartnerPanelTest() override {
    ChoosePartnerPanel::ResetData();
    ChoosePartnerPanel::s_showWorkTablePanel = nullptr;
  }

  // A saved partner with a backpack of its own, after the player.
  CharacterPersist& AddPartner() {
    auto partner = std::make_shared<CharacterPersist>();
    partner->m_iId = kPartnerId;
    partner->m_eCharacterType = ECharacterType::SwordmanA;
    partner->m_pBackPackDataList = item_panels_testing::EmptySlots(6);
    // The roster shares ownership, so the returned reference stays valid after the local pointer
    // goes, for as long as the entry stays listed.
    persist().m_pCharacterPersistList.push_back(partner);
    return *partner;
  }
  static ChoosePartnerPanel* Chooser() { return ItemPanelsTest::Shown<ChoosePartnerPanel>(EUIType::ChoosePartnerPanel); }
  // Taps the row of that roster place, then a frame.
  void TapRow(int index) {
    ChoosePartnerPanel* chooser = Chooser();
    // A failed ASSERT returns from this helper only; the calling test goes on with its next line.
    ASSERT_NE(chooser, nullptr);
    eng::GameObject* row = Find(chooser->gameObject(), "Partner" + std::to_string(index));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(eng::ui::UIDriver(*row).Click(""), DriveResult::Ok);
    engine().Step();
  }
  // Gives the address of the list the backpack panel is bound to, or null while that panel is not
  // shown. Comparing addresses tells two characters apart even when their slots hold the same
  // items.
  static std::vector<StackItem>* ShownBackPack() {
    auto* pack = ItemPanelsTest::Shown<BackPackPanel>(EUIType::BackPackPanel);
    return pack ? pack->m_pStackItemList : nullptr;
  }
  testing_support::LanguageScope english;
};

TEST_F(ChoosePartnerPanelTest, WithoutPartnersTheDepositoryOpensWithThePlayersBackpackDirectly) {
  ASSERT_TRUE(persist().PlayerNotHaveMate());
  OpenDepository();
  EXPECT_EQ(Chooser(), nullptr);
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::DepositoryPanel));
  EXPECT_EQ(ShownBackPack(), &persist().m_pCharacterPersistList.front()->m_pBackPackDataList);
}

TEST_F(ChoosePartnerPanelTest, APartnerIsChosenForTheDepositoryAndClosingTheBackpackAsksAgain) {
  CharacterPersist& partner = AddPartner();
  OpenDepository();
  ChoosePartnerPanel* chooser = Chooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_FALSE(ui().UIBaseIsActive(EUIType::DepositoryPanel)) << "nothing opens before the choice";
  EXPECT_EQ(chooser->m_pTitleNameText->text(), "Which one？");
  EXPECT_EQ(chooser->m_pDepositoryPersistList, &Depository());

  // The row is picked by roster place, 1, but the stored selection is the character's id, -3.
  TapRow(1);
  EXPECT_EQ(ChoosePartnerPanel::m_iSelectedId, kPartnerId);
  EXPECT_EQ(Chooser(), nullptr) << "the choice hides";
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::DepositoryPanel));
  EXPECT_EQ(ShownBackPack(), &partner.m_pBackPackDataList);
  EXPECT_TRUE(chooser->m_pBackToDepositoryPanelActionParam.HasAction());

  auto* pack = ItemPanelsTest::Shown<BackPackPanel>(EUIType::BackPackPanel);
  ASSERT_NE(pack, nullptr);
  // Closing the backpack leads to the back action that the tap stored; the choice is looked for
  // after ten frames, not at once.
  pack->OnClose();
  engine().StepFrames(10);
  ASSERT_NE(Chooser(), nullptr) << "the back action reopens the choice";
  EXPECT_EQ(chooser->m_pDepositoryPersistList, &Depository()) << "kept for the next character";
  EXPECT_EQ(ChoosePartnerPanel::m_iSelectedId, 0);

  TapRow(0);
  EXPECT_EQ(ShownBackPack(), &persist().m_pCharacterPersistList.front()->m_pBackPackDataList);
}

// Leaves two kinds pending at once, the depository list from the first opener and the shop offers
// from the second. The tap must open the shop alone and store the shop's back action.
TEST_F(ChoosePartnerPanelTest, PendingShopEntriesWinOverAKeptDepositoryList) {
  AddPartner();
  OpenDepository();
  ChoosePartnerPanel* chooser = Chooser();
  ASSERT_NE(chooser, nullptr);
  ui().HideSurface(EUIType::ChoosePartnerPanel);
  const ShopItemDataList offers;
  // The last argument, true, keeps what is already pending; the later call with false clears it
  // before storing its own list.
  ShopPanel::ShowShopPanel(&offers, 7, true);
  ASSERT_EQ(Chooser(), chooser);
  EXPECT_EQ(chooser->m_pDepositoryPersistList, &Depository()) << "another kind keeps the depository list";
  EXPECT_EQ(chooser->m_pShopItemDataList, &offers);
  EXPECT_EQ(chooser->m_iId, 7);

  TapRow(1);
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::ShopPanel));
  EXPECT_FALSE(ui().UIBaseIsActive(EUIType::DepositoryPanel));
  EXPECT_TRUE(chooser->m_pBackToShopPanelActionParam.HasAction());
  EXPECT_FALSE(chooser->m_pBackToDepositoryPanelActionParam.HasAction());

  // An opener that does not keep the choice forgets everything pending.
  ui().CloseActiveUIBase(EUIType::ShopPanel);
  ui().HideSurface(EUIType::BackPackPanel);
  ShopPanel::ShowShopPanel(&offers, 7, false);
  EXPECT_EQ(chooser->m_pDepositoryPersistList, nullptr);
  EXPECT_FALSE(chooser->m_pBackToShopPanelActionParam.HasAction());
  EXPECT_EQ(chooser->m_pShopItemDataList, &offers) << "then the opener's own list";
}

TEST_F(ChoosePartnerPanelTest, WorkTableArgumentsAreKeptAndTheBackActionReopensWithThem) {
  AddPartner();
  std::vector<EItemType> types{EItemType::None};
  // The arguments are read by position: the type list, a slot left empty here, the contain flag
  // and the compositor flag. Flags left out read as true and false in that order, so {&types}
  // alone gives contain true and compositor false.
  const struct {
    UIArgs args;
    bool contain, compositor;
  } cases[] = {
      {{&types}, true, false},
      {{&types, std::any(), false}, false, false},
      {{&types, std::any(), true, true}, true, true},
  };
  for (const auto& c : cases) {
    ui().ShowSurface(EUIType::ChoosePartnerPanel, c.args);
    ChoosePartnerPanel* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->m_pWorkTableItemTypeList, &types);
    EXPECT_EQ(chooser->m_bContainPersist, c.contain);
    EXPECT_EQ(chooser->m_bForCompositor, c.compositor);
    ui().HideSurface(EUIType::ChoosePartnerPanel);
  }

  std::vector<std::tuple<std::vector<EItemType>*, bool, bool, bool>> reopened;
  ChoosePartnerPanel::s_showWorkTablePanel = [&](std::vector<EItemType>* t, eng::Component*, bool contain,
                                                 bool compositor, bool keep) {
    reopened.emplace_back(t, contain, compositor, keep);
  };
  ui().ShowSurface(EUIType::ChoosePartnerPanel, {&types, std::any(), true, true});
  TapRow(1);
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::WorkTablePanel));
  EXPECT_TRUE(ChoosePartnerPanel::RunBackAction());
  // A single entry shows that the tap opened the work table without this hook and that the back
  // action called it once.
  ASSERT_EQ(reopened.size(), 1u);
  EXPECT_EQ(reopened[0], std::make_tuple(&types, true, true, true));
}

TEST_F(ChoosePartnerPanelTest, ACharacterWithoutABackpackIsDeadAndNothingOpens) {
  AddPartner();
  OpenDepository();
  ChoosePartnerPanel* chooser = Chooser();
  ASSERT_NE(chooser, nullptr);
  // A row bound to a character the roster no longer holds.
  CharacterPersist gone;
  // The roster holds the player and the partner with id -3, so looking up -40 finds nobody.
  gone.m_iId = -40;
  gone.m_eCharacterType = ECharacterType::SwordmanA;
  auto* row = chooser->gameObject().GetComponentInChildren<ChoosePartnerRow>();
  ASSERT_NE(row, nullptr);
  row->SetInfo(0, &gone, chooser);
  row->OnClick();
  EXPECT_EQ(LastPop(), "the character is dead");
  EXPECT_EQ(Chooser(), chooser) << "the choice stays open";
  EXPECT_FALSE(ui().UIBaseIsActive(EUIType::DepositoryPanel));
  EXPECT_FALSE(chooser->m_pBackToDepositoryPanelActionParam.HasAction());
}

}  // namespace

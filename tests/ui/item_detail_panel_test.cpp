// The item detail box of the stack grids, driven by taps in the lobby: the buttons each situation
// shows, the sale price and count texts by slider value, the requirement colouring, the recipe's
// ingredient entries, and selling, destroying, taking and depositing with their messages.
#include "ui/item_detail_panel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/items/shop.h"
#include "data/game_util_grades.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/ui/ui_base.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "engine/ui/selectable.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_table.h"
#include "item_panels_fixture.h"
#include "language_scope.h"
#include "ui/backpack_panel.h"
#include "ui/choose_partner_panel.h"
#include "ui/shop_row.h"

namespace {

using namespace hw;
using eng::ui::DriveResult;
using item_panels_testing::EmptySlots;
using item_panels_testing::ItemPanelsTest;
using item_panels_testing::Slots;

// Adds to the shared panels fixture what is needed to read a detail box: which of its buttons
// show, which message has popped up, and a press on a button by name. The tests select a stack by
// tapping its cell, inspect the box, press, and then look at the stacks and the coins.
class ItemDetailTest : public ItemPanelsTest {
 protected:
  // Dereferences without a check, so the container must already have its detail box.
  static ItemDetailSubPanel& Box(StackItemContainer& c) { return *c.DetailBox(); }
  static bool On(const eng::Handle<eng::GameObject>& go) { return go->activeSelf(); }
  // The six trade buttons and equip / use as a word: M B S T K D, then E W.
  static std::string Buttons(const ItemDetailSubPanel& b) {
    std::string s;
    using Entry = std::pair<const eng::Handle<eng::GameObject>*, char>;
    // Letters are added in the order of this table and hidden buttons add nothing. Expected
    // strings must keep that order: deposit with equip reads DE, not ED.
    for (const Entry& e : std::initializer_list<Entry>{
             {&b.m_pMakeButtonGo, 'M'}, {&b.m_pBuyOrSaleButtonGo, 'B'}, {&b.m_pSellButtonGo, 'S'},
             {&b.m_pThrowButtonGo, 'T'}, {&b.m_pTakeButtonGo, 'K'}, {&b.m_pDepositButtonGo, 'D'},
             {&b.m_pEquipButtonGo, 'E'}, {&b.m_pSwitchButtonGo, 'W'}})
      if (On(*e.first)) s += e.second;
    return s;
  }
  // A message may still be waiting in the queue or may already be on screen, so both places are
  // searched for the exact text. Nothing is taken out, so a text popped earlier in the same test
  // can still match.
  static bool Popped(std::string_view text) {
    for (const auto& m : ui().m_pPopMessageQueue)
      if (m.m_sText == text) return true;
    // The handle gives null when there is no message text, which counts as not popped.
    const eng::ui::Text* shown = ui().m_pPopMessageText.Get();
    return shown && shown->text() == text;
  }
  // The backpack alone, without the depository.
  void OpenBackPack(std::vector<StackItem> backpack) {
    // The stacks are in place before the panel is shown, and a frame passes before the panel is
    // looked up.
    Backpack() = std::move(backpack);
    BackPackPanel::ShowBackPackPanel(false);
    engine().Step();
    pack = Shown<BackPackPanel>(EUIType::BackPackPanel);
    // A failed ASSERT leaves this helper but not the test that called it, so the test would carry
    // on with a null panel.
    ASSERT_NE(pack, nullptr);
  }
  // The search starts at the container's own box. Several boxes have buttons of the same names,
  // and this keeps a press from landing in the wrong one.
  DriveResult Press(StackItemContainer& c, const char* button) {
    return eng::ui::UIDriver(Box(c).gameObject()).Click(button);
  }
  // The expected captions and messages are in English, so the language is held for as long as the
  // fixture lives.
  testing_support::LanguageScope english;
};

TEST_F(ItemDetailTest, TheButtonsFollowTheOpenPanelsAndTheBoxesOwner) {
  Open(Slots({{EItemType::Sword, 1}}), Slots({{EItemType::MilitaryHelmet_Gray, 1}, {EItemType::AmmoArrow, 3}}));
  ASSERT_EQ(Tap(*depot, 0), DriveResult::Ok);
  EXPECT_TRUE(Box(*depot).IsShown());
  EXPECT_EQ(Buttons(Box(*depot)), "SK") << "a depository stack sells or is taken, never worn";
  // A second tap on a selected cell drops the selection, which leaves the next tap to start from a
  // clean state.
  ASSERT_EQ(Tap(*depot, 0), DriveResult::Ok);  // cleared

  ASSERT_EQ(Tap(*pack, 0), DriveResult::Ok);
  EXPECT_EQ(Buttons(Box(*pack)), "DE") << "a helmet in the backpack goes to the depository or is worn";
  EXPECT_EQ(Box(*pack).m_pEquipText->text(), "Equip");
  ASSERT_EQ(Tap(*pack, 0), DriveResult::Ok);
  ASSERT_EQ(Tap(*pack, 1), DriveResult::Ok);
  EXPECT_EQ(Buttons(Box(*pack)), "DW") << "without an equip type the box offers use";
  ASSERT_EQ(Press(*pack, ItemDetailSubPanel::kSwitchButtonName), DriveResult::Ok);
  // In the lobby, pressing use only brings up this message. The stack must still hold its 3 arrows
  // afterwards.
  EXPECT_TRUE(Popped("Use it after starting the game."));
  EXPECT_EQ(Backpack()[1].m_iCount, 3);
  ASSERT_EQ(Tap(*pack, 1), DriveResult::Ok);
}

TEST_F(ItemDetailTest, TheBackpackAloneDestroysAndAPartnersBackpackTakesOrReceives) {
  std::vector<StackItem> backpack = Slots({{EItemType::MilitaryHelmet_Gray, 1}});
  backpack[0].m_bEquip = true;
  OpenBackPack(std::move(backpack));
  ASSERT_EQ(Tap(*pack, 0), DriveResult::Ok);
  // With no depository open there is nowhere to deposit, so destroy is offered in its place, next
  // to equip.
  EXPECT_EQ(Buttons(Box(*pack)), "TE");
  EXPECT_EQ(Box(*pack).m_pEquipText->text(), "Unequip") << "a worn stack is captioned for taking off";
  ASSERT_EQ(Tap(*pack, 0), DriveResult::Ok);

  std::vector<StackItem> partner = Slots({{EItemType::Sword, 1}});
  PartnerBackPackPanel::ShowPartnerBackPackPanel(nullptr, &partner, true);
  engine().Step();
  auto* other = Shown<PartnerBackPackPanel>(EUIType::PartnerBackPackPanel);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(Tap(*other, 0), DriveResult::Ok);
  // A stack in the partner's backpack can be taken. This sword shows use where the helmet showed
  // equip.
  EXPECT_EQ(Buttons(Box(*other)), "KW");
  ASSERT_EQ(Tap(*other, 0), DriveResult::Ok);
  ASSERT_EQ(Tap(*pack, 0), DriveResult::Ok);
  // The same helmet in the same backpack now offers deposit instead of destroy, because the
  // partner's panel is open to receive it.
  EXPECT_EQ(Buttons(Box(*pack)), "DE");
}

TEST_F(ItemDetailTest, TheSalePriceTruncatesAndFollowsTheSlider) {
  Open(Slots({{EItemType::AmmoArrow, 10}}), EmptySlots(4));
  // A local copy of the record, so the price and the limit chosen here don't change the registry
  // that other tests read. Slot 0 has to point at it before the tap, which fills the box from the
  // record.
  ItemInitial priced = *FindItemInitial(EItemType::AmmoArrow);
  priced.m_iPrice = 7;
  priced.m_iStackLimit = 50;
  Depository()[0].m_pItemInitial = &priced;
  ASSERT_EQ(Tap(*depot, 0), DriveResult::Ok);
  ItemDetailSubPanel& box = Box(*depot);
  // The whole stack is preselected: 10 x 7 = 70 coins, of which 0.3 is 21.
  EXPECT_EQ(box.m_iTotalPrice, 21) << "10 x 7 x 0.3";
  EXPECT_EQ(box.m_pTotalPriceText->text(), "21 coins for sale");
  EXPECT_EQ(box.m_pBuyOrSaleCountText->text(), "10/10");
  EXPECT_TRUE(On(box.m_pSaleCommonShortcutGo));
  EXPECT_FALSE(On(box.m_pBuyCommonShortcutGo));
  box.m_pBuyCountSlider->SetValue(3.f);
  // Three units come to 3 x 7 x 0.3 = 6.3, and the fraction is dropped.
  EXPECT_EQ(box.m_iTotalPrice, 6) << "6.3 truncated";
  EXPECT_EQ(box.m_pBuyOrSaleCountText->text(), "3/10");
  box.OnAdd();
  EXPECT_EQ(box.m_pBuyOrSaleCountText->text(), "4/10");
  box.m_pBuyCountSlider->SetValue(10.f);
  // The slider already stands at its maximum of 10, so one more step must not take the count
  // beyond the stack.
  box.OnAdd();
  EXPECT_EQ(box.m_pBuyOrSaleCountText->text(), "10/10") << "the slider keeps the count in range";
  box.OnSubtract();
  // Nine units are left selected: 9 x 7 x 0.3 = 18.9, which truncates to 18 and would round to 19.
  EXPECT_EQ(box.m_iTotalPrice, 18);
  EXPECT_FALSE(On(box.m_pBuyOrSaleCountGo)) << "the count is chosen only while the shop is open";
}

TEST_F(ItemDetailTest, AnEnabledBoxIsListedWithTheManager) {
  Open(Slots({{EItemType::Sword, 1}}), EmptySlots(4));
  // Compares addresses, so a different box in the list doesn't count as this one.
  auto listed = [&](const ItemDetailSubPanel& b) {
    for (const auto& h : ui().m_pItemDetailSubPanelList)
      if (h.Get() == &b) return true;
    return false;
  };
  // The box already exists at this point but has not been enabled. Being listed follows being
  // shown: the first tap adds it and the second takes it out.
  EXPECT_FALSE(listed(Box(*depot)));
  ASSERT_EQ(Tap(*depot, 0), DriveResult::Ok);
  EXPECT_TRUE(listed(Box(*depot)));
  ASSERT_EQ(Tap(*depot, 0), DriveResult::Ok);
  EXPECT_FALSE(listed(Box(*depot)));
}

TEST_F(ItemDetailTest, SellingTheWholeStackPaysClearsAndSaves) {
  Open(Slots({{EItemType::AmmoArrow, 10}, {EItemType::Sword, 1}}), EmptySlots(4));
  ItemInitial priced = *FindItemInitial(EItemType::AmmoArrow);
  priced.m_iPrice = 7;
  Depository()[0].m_pItemInitial = &priced;
  // A known starting sum: 100 plus the 21 coins of the sale gives the 121 expected below.
  PlayerProgress::Instance().SetCoin(100);
  ASSERT_EQ(Tap(*depot, 0), DriveResult::Ok);
  ASSERT_EQ(Press(*depot, ItemDetailSubPanel::kSellButtonName), DriveResult::Ok);
  EXPECT_EQ(PlayerProgress::Instance().GetCoin(), 121) << "10 x 7 x 0.3 coins";
  EXPECT_EQ(Depository()[0].m_eItemType, EItemType::None);
  EXPECT_EQ(Depository()[0].m_iCount, 0);
  // The emptied slot stays where it is, so the sword in the next slot must not move up.
  EXPECT_EQ(Depository()[1].m_eItemType, EItemType::Sword);
  // The selection is a static pointer to a stack. It has to be dropped once the stack is gone, or
  // the next action would work on an empty slot.
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr);
  EXPECT_FALSE(Box(*depot).IsShown());
  EXPECT_TRUE(Popped("Successful sale"));
}

TEST_F(ItemDetailTest, DestroyingRemovesTheUnitsAndAWornBagWithSuppliesIsRefused) {
  const ItemInitial* bag = FindItemInitial(EItemType::HeavyBag);
  // A bag without extra space would leave the backpack the same size with or without it, and there
  // would be nothing to refuse.
  ASSERT_TRUE(bag && bag->m_iSpace > 0);
  // Four slots plus those the worn bag adds. The last slot exists thanks to the bag, and the 2
  // arrows put there below are the supplies that block its removal.
  std::vector<StackItem> backpack = EmptySlots(4 + bag->m_iSpace);
  backpack[0].SetItemType(EItemType::HeavyBag);
  backpack[0].m_iCount = 1;
  backpack[0].m_bEquip = true;
  // These arrows lie in one of the first four slots, so destroying them later doesn't depend on
  // the bag.
  backpack[1].SetItemType(EItemType::AmmoArrow);
  backpack[1].m_iCount = 3;
  backpack.back().SetItemType(EItemType::AmmoArrow);
  backpack.back().m_iCount = 2;
  OpenBackPack(std::move(backpack));
  const PlayerProgress& progress = PlayerProgress::Instance();
  const std::int32_t coins = progress.GetCoin();

  ASSERT_EQ(Tap(*pack, 0), DriveResult::Ok);
  ASSERT_EQ(Press(*pack, ItemDetailSubPanel::kThrowButtonName), DriveResult::Ok);
  EXPECT_TRUE(Popped(TextTable::Text_SuppliesInBackpackGrid()));
  EXPECT_EQ(Backpack()[0].m_eItemType, EItemType::HeavyBag) << "nothing changes";
  EXPECT_TRUE(Backpack()[0].m_bEquip);
  // Besides the message, the panel records the cells that stand in the way.
  EXPECT_FALSE(pack->m_pWarnningCellList.empty());

  ASSERT_EQ(Tap(*pack, 0), DriveResult::Ok);  // cleared
  ASSERT_EQ(Tap(*pack, 1), DriveResult::Ok);
  // The refused bag was still selected, hence the extra tap above. An arrow stack in the backpack
  // alone offers destroy and use.
  ASSERT_EQ(Buttons(Box(*pack)), "TW");
  ASSERT_EQ(Press(*pack, ItemDetailSubPanel::kThrowButtonName), DriveResult::Ok);
  EXPECT_EQ(Backpack()[1].m_eItemType, EItemType::None) << "the whole stack is destroyed";
  EXPECT_EQ(progress.GetCoin(), coins) << "destroying pays nothing";
  EXPECT_FALSE(Box(*pack).IsShown());
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr);
}

TEST_F(ItemDetailTest, TakeAndDepositMoveEveryUnitAndKeepWhatFindsNoRoom) {
  // Taken from the item data, so the counts below follow a changed stack limit.
  const std::int32_t limit = StackItem::StackLimitOf(FindItemInitial(EItemType::AmmoArrow));
  // The depository's stack of 5 must be a legal one, and limit - 2 must stay above zero.
  ASSERT_GE(limit, 5);
  // The backpack's only arrow stack has room for 2; no slot is empty.
  Open(Slots({{EItemType::AmmoArrow, 5}, {EItemType::None, 0}}),
       Slots({{EItemType::AmmoArrow, limit - 2}, {EItemType::Sword, 1}}));
  ASSERT_EQ(Tap(*depot, 0), DriveResult::Ok);
  ASSERT_EQ(Press(*depot, ItemDetailSubPanel::kTakeButtonName), DriveResult::Ok);
  EXPECT_TRUE(Popped("Not enough space."));
  // Two units fit on top of limit - 2. The other 3 of the 5 stay in the depository, and the
  // selection and the box are closed even though the move was only partial.
  EXPECT_EQ(Backpack()[0].m_iCount, limit);
  EXPECT_EQ(Depository()[0].m_iCount, 3) << "the units placed moved, the rest stayed";
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr);
  EXPECT_FALSE(Box(*depot).IsShown());

  // The sword goes to the depository's empty slot whole.
  ASSERT_EQ(Tap(*pack, 1), DriveResult::Ok);
  ASSERT_EQ(Press(*pack, ItemDetailSubPanel::kDepositButtonName), DriveResult::Ok);
  EXPECT_EQ(Backpack()[1].m_eItemType, EItemType::None);
  EXPECT_EQ(Depository()[1].m_eItemType, EItemType::Sword);
  EXPECT_FALSE(Box(*pack).IsShown());

  // Now the depository is full: depositing arrows keeps them all in the backpack.
  ASSERT_EQ(Tap(*pack, 0), DriveResult::Ok);
  ASSERT_EQ(Press(*pack, ItemDetailSubPanel::kDepositButtonName), DriveResult::Ok);
  // The depository holds 3 arrows and the backpack a full stack. Topping up moves limit - 3 units
  // and leaves 3 behind, so with a limit of 50, 47 would move. Adding up both sides gives limit +
  // 3 before and after.
  int total = 0;
  for (const StackItem& s : Depository())
    if (s.m_eItemType == EItemType::AmmoArrow) total += s.m_iCount;
  for (const StackItem& s : Backpack())
    if (s.m_eItemType == EItemType::AmmoArrow) total += s.m_iCount;
  EXPECT_EQ(total, limit + 3) << "no unit lost or duplicated";
  EXPECT_EQ(Depository()[0].m_iCount, limit) << "the depository's stack was topped up";
  EXPECT_EQ(Backpack()[0].m_iCount, 3);
}

TEST_F(ItemDetailTest, EquipTogglesTheStackAndItsCaption) {
  Open(EmptySlots(2), Slots({{EItemType::MilitaryHelmet_Gray, 1}}));
  ASSERT_EQ(Tap(*pack, 0), DriveResult::Ok);
  ASSERT_EQ(Press(*pack, ItemDetailSubPanel::kEquipButtonName), DriveResult::Ok);
  EXPECT_TRUE(Backpack()[0].m_bEquip);
  // Read from a box that is already closed: the caption is updated along with the stack, although
  // equipping also hides the box and drops the selection.
  EXPECT_EQ(Box(*pack).m_pEquipText->text(), "Unequip");
  EXPECT_FALSE(Box(*pack).IsShown());
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr);
}

// Opens a shop with a single arrow offer next to the backpack. The shop has a detail box of its
// own, separate from the backpack's, and the tests use both. Prices and the stack limit come from
// the item data, so the expectations follow it.
class ShopDetailTest : public ItemDetailTest {
 protected:
  // The shop of one arrow offer with that stock beside the backpack.
  void OpenShop(std::int32_t stock, std::vector<StackItem> backpack) {
    // The backpack is filled first because opening the shop brings up the backpack panel as well;
    // no separate call shows it.
    Backpack() = std::move(backpack);
    offers.push_back(std::make_shared<ShopItemData>(EItemType::AmmoArrow, 1.f, stock, false));
    ShopPanel::ShowShopPanel(&offers, 4242, false);
    engine().Step();
    shop = Shown<ShopPanel>(EUIType::ShopPanel);
    pack = Shown<BackPackPanel>(EUIType::BackPackPanel);
    ASSERT_TRUE(shop && pack);
    ASSERT_EQ(shop->m_pShopItemDataList.size(), 1u);
    // A shared copy of the entry keeps the stock count readable even after the shop has dropped
    // the entry from its list.
    entry = shop->m_pShopItemDataList[0];
    box = ShopRow::DetailBoxOf(*shop);
    ASSERT_NE(box, nullptr);
  }
  DriveResult TapRow(int index) {
    eng::GameObject* row = Find(shop->gameObject(), "ShopRow" + std::to_string(index));
    // Reports NotFound when the row doesn't exist, so a sold out offer can't crash the test.
    return row ? eng::ui::UIDriver(*row).Click("") : DriveResult::NotFound;
  }
  // Presses the button in the shop's box; the backpack's box has one with the same name.
  DriveResult Buy() { return eng::ui::UIDriver(box->gameObject()).Click(ItemDetailSubPanel::kBuyOrSaleButtonName); }
  // Sums over all slots, because the units of a purchase may be spread over more than one stack.
  static std::int32_t Arrows() {
    std::int32_t n = 0;
    for (const StackItem& s : Backpack())
      if (s.m_eItemType == EItemType::AmmoArrow) n += s.m_iCount;
    return n;
  }
  // The panel is given the address of this list, so it is a member and not a local of OpenShop.
  ShopItemDataList offers;
  ShopPanel* shop = nullptr;
  std::shared_ptr<ShopItemData> entry;
  ItemDetailSubPanel* box = nullptr;
  const std::int32_t price = FindItemInitial(EItemType::AmmoArrow)->m_iPrice;
  const std::int32_t limit = StackItem::StackLimitOf(FindItemInitial(EItemType::AmmoArrow));
};

TEST_F(ShopDetailTest, BuyingCountsUnitsButStockByPurchaseAndSellsOut) {
  // The slider is set to 5 below, which must lie within one stack.
  ASSERT_GE(limit, 5);
  OpenShop(2, EmptySlots(6));
  PlayerProgress::Instance().SetCoin(100000);
  ASSERT_EQ(TapRow(0), DriveResult::Ok);
  ASSERT_TRUE(box->IsShown());
  EXPECT_EQ(Buttons(*box), "B");
  EXPECT_TRUE(On(box->m_pBuyCommonShortcutGo));
  box->m_pBuyCountSlider->SetValue(5.f);
  EXPECT_EQ(box->m_pTotalPriceText->text(), std::to_string(5 * price) + " coins Purchase");
  // The upper end is the item's stack limit, not the stock of 2.
  EXPECT_EQ(box->m_pBuyOrSaleCountText->text(), "5/" + std::to_string(limit));
  ASSERT_EQ(Buy(), DriveResult::Ok);
  EXPECT_EQ(PlayerProgress::Instance().GetCoin(), 100000 - 5 * price);
  // Five arrows were bought but the stock goes from 2 to 1. Units count for the coins and the
  // backpack, purchases for the stock.
  EXPECT_EQ(entry->m_iCurrentCount, 1) << "a purchase takes one from the stock, whatever its count";
  EXPECT_EQ(Arrows(), 5);
  EXPECT_TRUE(Popped("Successful Purchase"));

  // The same row twice toggles the box.
  ASSERT_EQ(TapRow(0), DriveResult::Ok);
  // The box had stayed open after the purchase, since stock was left. This tap therefore closes it
  // and the next one opens it again.
  EXPECT_FALSE(box->IsShown());
  ASSERT_EQ(TapRow(0), DriveResult::Ok);
  EXPECT_TRUE(box->IsShown());

  box->m_pBuyCountSlider->SetValue(1.f);
  ASSERT_EQ(Buy(), DriveResult::Ok);
  EXPECT_EQ(Arrows(), 6);
  // The second purchase brings the stock to 0, so the entry leaves the list and the box closes
  // with it.
  EXPECT_TRUE(shop->m_pShopItemDataList.empty()) << "the last unit of stock removes the entry";
  EXPECT_FALSE(box->IsShown());
  EXPECT_TRUE(Popped("Sell out."));
}

TEST_F(ShopDetailTest, AFullBackpackOrTooFewCoinsBuysNothing) {
  // No empty slot, and one arrow already in its stack, so there is room for exactly limit - 1
  // more.
  std::vector<StackItem> full = Slots({{EItemType::Sword, 1}, {EItemType::AmmoArrow, 1}});
  OpenShop(3, std::move(full));
  PlayerProgress::Instance().SetCoin(100000);
  ASSERT_EQ(TapRow(0), DriveResult::Ok);
  box->m_pBuyCountSlider->SetValue(static_cast<float>(limit));
  // Ok only says that the button was pressed. The refusal shows in the message and in the
  // unchanged coins, stock and arrows.
  ASSERT_EQ(Buy(), DriveResult::Ok);
  EXPECT_TRUE(Popped("Insufficient space for backpack."));
  EXPECT_EQ(PlayerProgress::Instance().GetCoin(), 100000) << "nothing is paid for units that do not fit";
  EXPECT_EQ(entry->m_iCurrentCount, 3);
  EXPECT_EQ(Arrows(), 1);

  // One unit fewer fits exactly, so space is no longer the obstacle and the coins alone decide.
  box->m_pBuyCountSlider->SetValue(static_cast<float>(limit - 1));
  // One coin short of the price. The total is read after the slider was moved, so it belongs to
  // the new count.
  PlayerProgress::Instance().SetCoin(box->m_iTotalPrice - 1);
  ASSERT_EQ(Buy(), DriveResult::Ok);
  EXPECT_TRUE(Popped("Not enough coins."));
  EXPECT_EQ(Arrows(), 1);
  EXPECT_EQ(entry->m_iCurrentCount, 3);
}

TEST_F(ShopDetailTest, WithTheShopOpenABackpackStackSellsTheSlidersCount) {
  OpenShop(2, Slots({{EItemType::AmmoArrow, 10}}));
  PlayerProgress::Instance().SetCoin(0);
  ASSERT_EQ(Tap(*pack, 0), DriveResult::Ok);
  ItemDetailSubPanel& b = Box(*pack);
  // The shop's buy button doubles as the sell button when the selected stack is in the backpack.
  EXPECT_EQ(Buttons(b), "B") << "no equip or use beside the shop";
  EXPECT_TRUE(On(b.m_pBuyOrSaleCountGo));
  b.m_pBuyCountSlider->SetValue(3.f);
  // Noted before the press, because the sale closes the box. The coins start at 0, so afterwards
  // they must equal this amount, and 10 - 3 = 7 arrows remain.
  const std::int32_t earned = b.m_iTotalPrice;
  ASSERT_EQ(Press(*pack, ItemDetailSubPanel::kBuyOrSaleButtonName), DriveResult::Ok);
  EXPECT_EQ(PlayerProgress::Instance().GetCoin(), earned);
  EXPECT_EQ(Backpack()[0].m_iCount, 7);
  EXPECT_TRUE(Popped("Successful sale"));
  EXPECT_FALSE(b.IsShown());
  EXPECT_EQ(StackItemContainer::m_pSelectedStackItem, nullptr);
}

TEST_F(ItemDetailTest, ALevelUpCostsThePriceOnceAndAdvancesTheBlacksmithsOffer) {
  Open(EmptySlots(2), EmptySlots(2));
  // A bare panel is enough to act as the owner of the box, so no real blacksmith panel is opened.
  UIBase* smith = engine().CreateObject("Smith")->AddComponent<UIBase>();
  ItemDetailSubPanel& box = ItemDetailSubPanel::Create(depot->gameObject(), "SmithBox", {0.f, 900.f});
  box.m_pBuyCountSlider->SetMaxValue(10.f);
  box.m_pBuyCountSlider->SetValue(4.f);  // a slider left at 4 must not multiply the price
  BlackSmithDict& dict = persist().m_pBlackSmithPersistDict;
  // The dictionary belongs to the persisted data. Emptying it makes the size checks below count
  // this test's entries alone.
  dict.clear();
  // The key is the item family and the value is the quality now on offer. A level up replaces the
  // value and keeps the key.
  dict.Add(EItemType::MilitaryHelmet, EItemType::MilitaryHelmet_Green);
  const ItemInitial* green = FindItemInitial(EItemType::MilitaryHelmet_Green);
  const ItemInitial* blue = FindItemInitial(EItemType::Sword_Blue);
  ASSERT_TRUE(green && blue);
  // Exactly enough for both level ups: the first must leave the blue item's price and the second
  // must leave 0. A price charged for more than one unit would break both sums.
  PlayerProgress::Instance().SetCoin(green->m_iPrice + blue->m_iPrice);

  box.SetBlackSmithInfo(0, smith, green);
  EXPECT_TRUE(box.IsShown());
  EXPECT_EQ(box.m_iTotalPrice, green->m_iPrice);
  box.OnBuyOrSale();
  EXPECT_EQ(PlayerProgress::Instance().GetCoin(), blue->m_iPrice);
  ASSERT_EQ(dict.size(), 1u) << "the family's entry is updated in place";
  EXPECT_EQ(*dict.Find(EItemType::MilitaryHelmet), GameUtil::NextQualityItemType(EItemType::MilitaryHelmet_Green));
  EXPECT_FALSE(box.IsShown());
  EXPECT_TRUE(Popped("Level up successfully"));

  // The blue sword is not the value of any entry, so there is no family to advance. The new entry
  // uses the sword itself as its key.
  box.SetBlackSmithInfo(1, smith, blue);
  box.OnBuyOrSale();
  EXPECT_EQ(PlayerProgress::Instance().GetCoin(), 0);
  ASSERT_EQ(dict.size(), 2u) << "an item not on offer gets an entry of its own";
  EXPECT_EQ(*dict.Find(EItemType::Sword_Blue), GameUtil::NextQualityItemType(EItemType::Sword_Blue));

  box.SetBlackSmithInfo(2, smith, green);
  box.OnBuyOrSale();
  // No coins are left by now, so the attempt must be refused and must leave the dictionary as it
  // was.
  EXPECT_TRUE(Popped("Not enough coins."));
  EXPECT_EQ(dict.size(), 2u);
}

TEST_F(ItemDetailTest, TheDescriptionMarksTheChosenCharactersUnmetNeedsAndARecipeListsItsMaterials) {
  Open(EmptySlots(2), EmptySlots(2));
  // The needs are compared with the attributes of the chosen character, so that character must
  // have a record.
  ASSERT_NE(persist().FindCharacterPersist(ChoosePartnerPanel::m_iSelectedId), nullptr);
  UIBase* table = engine().CreateObject("Table")->AddComponent<UIBase>();
  ItemDetailSubPanel& box = ItemDetailSubPanel::Create(depot->gameObject(), "RecipeBox", {0.f, 900.f});
  ItemInitial record = *FindItemInitial(EItemType::Sword_Blue);
  // Five numbers between carets, one per attribute, in the order stamina, mana, intellect,
  // glamour, fortune.
  record.m_sDescription = "A^1^b^2^c^3^d^4^e^5^";
  record.m_iStaminaSP = 100000;  // out of reach
  // These needs are far below any real attribute and count as met, so stamina alone should turn
  // red.
  record.m_iManaSP = record.m_iIntellectSP = record.m_iGlamourSP = record.m_iFortuneSP = -100000;
  record.m_pFormulaItemTypeList = std::vector<StackItem>{StackItem(EItemType::Sword, 2), StackItem(EItemType::AmmoArrow, 1)};
  box.SetRecipeInfo(0, table, &record);
  EXPECT_TRUE(box.IsShown());
  // Two swords and one arrow make three units with a cell apiece, and the text below likewise
  // names the sword twice.
  EXPECT_EQ(box.m_pIngredientList.size(), 3u);
  const std::string sword = FindItemInitial(EItemType::Sword)->m_sName;
  const std::string arrow = FindItemInitial(EItemType::AmmoArrow)->m_sName;
  EXPECT_EQ(box.m_pDescriptionText->text(), "A<color=#FF0000>1</color>b2c3d4e5\n\nRaw material :" + sword + "、" + sword +
                                                "、" + arrow + ".");
  EXPECT_FALSE(On(box.m_pBuyOrSaleCountGo));
  // The same index, owner and record as before, which works as a toggle.
  box.SetRecipeInfo(0, table, &record);
  EXPECT_FALSE(box.IsShown()) << "the same recipe again closes the box";
}

TEST(ItemDetailText, RequirementsAreRedPerUnmetAttributeAndOtherTextsStayAsTheyAre) {
  const std::string text = "Needs ^8^ stamina ^2^ mana ^3^ wit ^4^ charm ^5^ luck";
  // The flags stand in the same order as the marked numbers in the text: the first flag colours
  // the first number. Met needs lose their carets and stay plain.
  const struct {
    bool unmet[5];
    const char* expected;
  } cases[] = {
      {{false, false, false, false, false}, "Needs 8 stamina 2 mana 3 wit 4 charm 5 luck"},
      {{true, false, false, false, false}, "Needs <color=#FF0000>8</color> stamina 2 mana 3 wit 4 charm 5 luck"},
      {{false, true, false, true, true},
       "Needs 8 stamina <color=#FF0000>2</color> mana 3 wit <color=#FF0000>4</color> charm "
       "<color=#FF0000>5</color> luck"},
  };
  for (const auto& c : cases) EXPECT_EQ(ItemDetailSubPanel::RequirementText(text, c.unmet), c.expected);
  // All needs are unmet, so any colouring that slipped through would show in the odd texts.
  const bool all[5] = {true, true, true, true, true};
  // Too few marks, a mark that isn't a number, and no text at all. These must come back unchanged,
  // carets included, not partly coloured.
  for (const std::string odd : {"Short ^1^ text", "Needs ^x^ a ^2^ b ^3^ c ^4^ d ^5^ e", ""})
    EXPECT_EQ(ItemDetailSubPanel::RequirementText(odd, all), odd);
}

TEST(ItemDetailText, FewIngredientUnitsGetACellEachManyOneCellPerLine) {
  // Four units in total, so they are spread out: sword, sword, arrow, arrow, with a count of 1 in
  // each cell.
  const std::vector<StackItem> few = {StackItem(EItemType::Sword, 2), StackItem(EItemType::AmmoArrow, 2)};
  const std::vector<StackItem> cells = ItemDetailSubPanel::IngredientEntries(few);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[1].m_eItemType, EItemType::Sword);
  EXPECT_EQ(cells[2].m_eItemType, EItemType::AmmoArrow);
  for (const StackItem& c : cells) EXPECT_EQ(c.m_iCount, 1);
  // Six units are too many to spread, so the two recipe lines keep one cell each with their count
  // of 3.
  const std::vector<StackItem> many = {StackItem(EItemType::Sword, 3), StackItem(EItemType::AmmoArrow, 3)};
  const std::vector<StackItem> lines = ItemDetailSubPanel::IngredientEntries(many);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].m_iCount, 3);
  EXPECT_EQ(lines[1].m_iCount, 3);
}

}  // namespace

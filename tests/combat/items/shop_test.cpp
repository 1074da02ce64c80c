// The shop's stock with a set device clock and a fresh store: its text and reload, unlimited
// entries, the refresh window, the roll, randomised counts, price factors and bad saved texts.
#include <gtest/gtest.h>

#include <string>

#include "combat/items/shop.h"
#include "data/enums/item_types.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "foundation/ui/ui_manager.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace {

using hw::EItemType;
using hw::ShopItemData;
using hw::ShopItemDataList;
namespace stock = hw::ShopStock;

// The shop's number, from which the keys of its saved stock and refresh time are made.
constexpr std::int32_t kShop = 12;

class ShopTest : public sandbox_testing::SandboxFixture {
 protected:
  ShopTest() {
    ui = sandbox->engine().CreateObject("Ui")->AddComponent<hw::UIManager>();
    SetClock(0.f);
    // The towns already seen are remembered statically; without this, an earlier test could make
    // EnsurePriceFactor do nothing.
    hw::ShopPriceFactors::ResetSeen();
  }
  // Sets the clock to the given seconds after kStart. A tick is 100 ns, so one second is 1e7
  // ticks.
  void SetClock(float seconds) {
    // The device clock counts whole seconds.
    sandbox->engine().application().SetNow(eng::DateTime::FromTicks(kStart + static_cast<std::int64_t>(seconds * 1e7)));
  }
  // Opens the shop, closing it first when it is open.
  hw::ShopPanel* Open(const ShopItemDataList& offers) {
    // An open panel is closed first, so that showing it loads or rolls the stock again.
    if (auto* open = ui->GetUIBase<hw::ShopPanel>(hw::EUIType::ShopPanel)) open->DisablePanel();
    // The panel is given the address of the offers, so a test keeps its list alive while the shop
    // is open.
    ui->ShowSurface(hw::EUIType::ShopPanel, {&offers, kShop});
    return ui->GetUIBase<hw::ShopPanel>(hw::EUIType::ShopPanel);
  }
  std::string Saved() const { return eng::Prefs::Current().GetString(stock::DataKey(kShop)); }
  // One entry as the store holds it, type and count with a bar between; entries are joined by
  // underscores.
  static std::string Entry(EItemType type, int count) {
    return std::to_string(static_cast<int>(type)) + "|" + std::to_string(count);
  }

  static constexpr std::int64_t kStart = 638000000000000000;
  hw::UIManager* ui = nullptr;
};

TEST_F(ShopTest, AStockIsSavedAsItsTextAndLoadsBackWithUnlimitedEntries) {
  ShopItemDataList offers;
  // A rate of 1 and a fixed count make the roll predictable: this offer is always taken, with 5
  // pieces.
  ShopItemData::AddTo(offers, EItemType::AK47, 1.f, 5, false);
  ShopItemData::AddTo(offers, EItemType::Bow, 1.f, ShopItemData::kUnlimited, false);
  hw::ShopPanel* shop = Open(offers);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->m_pShopItemDataList.size(), 2u);
  EXPECT_EQ(Saved(), Entry(EItemType::AK47, 5) + "_" + Entry(EItemType::Bow, ShopItemData::kUnlimited));
  // Opening a shop for the first time saves the time of its refresh along with its stock.
  EXPECT_FALSE(eng::Prefs::Current().GetString(stock::RefreshKey(kShop)).empty());

  // A purchase, saved as the detail box saves it.
  shop->m_pShopItemDataList[0]->m_iCurrentCount = 2;
  shop->SaveData();
  // The panel works on copies; were the entries shared, the next roll would start from 2 instead
  // of 5.
  EXPECT_EQ(offers[0]->m_iCurrentCount, 5) << "the merchant's own offers stay as the table built them";

  // At 139 s the saved stock still holds and at 141 s it does not, so the window ends between the
  // two.
  SetClock(139.f);
  shop = Open(offers);
  ASSERT_EQ(shop->m_pShopItemDataList.size(), 2u);
  EXPECT_EQ(shop->m_pShopItemDataList[0]->m_eItemType, EItemType::AK47);
  EXPECT_EQ(shop->m_pShopItemDataList[0]->m_iCurrentCount, 2) << "within the window: the saved stock";
  EXPECT_EQ(shop->m_pShopItemDataList[0]->m_fRate, 1.f);
  EXPECT_TRUE(shop->m_pShopItemDataList[1]->IsUnlimited());

  SetClock(141.f);
  shop = Open(offers);
  ASSERT_EQ(shop->m_pShopItemDataList.size(), 2u);
  // The roll starts from the merchant's offers again, so the purchase is forgotten.
  EXPECT_EQ(shop->m_pShopItemDataList[0]->m_iCurrentCount, 5) << "past the window: rolled anew";
}

TEST_F(ShopTest, AnEmptySavedTextIsAnEmptyStock) {
  ShopItemDataList offers;
  ShopItemData::AddTo(offers, EItemType::AK47, 1.f, 5, false);
  hw::ShopPanel* shop = Open(offers);
  ASSERT_EQ(shop->m_pShopItemDataList.size(), 1u);
  // A shop sold out completely saves an empty text.
  shop->m_pShopItemDataList.clear();
  shop->SaveData();
  EXPECT_EQ(Saved(), "");
  // Another merchant's list shown meanwhile must not come back as this shop's stock.
  shop->m_pShopItemDataList = offers;
  shop = Open(offers);
  // The clock has not moved, so the window is still open. An empty text must be read as a stock
  // with nothing in it, not as a missing one that calls for a roll or leaves the old list
  // standing.
  EXPECT_TRUE(shop->m_pShopItemDataList.empty());
}

TEST_F(ShopTest, ARefreshTimeThatIsNoTickCountIsDue) {
  ShopItemDataList offers;
  ShopItemData::AddTo(offers, EItemType::AK47, 1.f, 3, false);
  // The refresh time cannot be read as a number, while the saved stock beside it is sound.
  eng::Prefs::Current().SetString(stock::RefreshKey(kShop), "tomorrow");
  eng::Prefs::Current().SetString(stock::DataKey(kShop), Entry(EItemType::Bow, 1));
  hw::ShopPanel* shop = Open(offers);
  ASSERT_EQ(shop->m_pShopItemDataList.size(), 1u);
  // The offered type and not the saved bow: the stock was rolled again.
  EXPECT_EQ(shop->m_pShopItemDataList[0]->m_eItemType, EItemType::AK47);
}

TEST_F(ShopTest, TheRollKeepsRateOneDropsRateZeroAndNeverStocksAnEmptyOffer) {
  ShopItemDataList offers;
  // Only rates of 1 and 0 are used, as their outcome does not depend on chance.
  for (int i = 0; i < 20; ++i) ShopItemData::AddTo(offers, EItemType::AK47, 1.f, 4, false);
  for (int i = 0; i < 20; ++i) ShopItemData::AddTo(offers, EItemType::Bow, 0.f, 4, false);
  // These two would pass by their rate, so only their count of zero keeps them out, fixed or
  // randomised.
  ShopItemData::AddTo(offers, EItemType::Bow, 1.f, 0, false);
  ShopItemData::AddTo(offers, EItemType::Bow, 1.f, 0, true);
  const ShopItemDataList rolled = stock::Roll(offers);
  ASSERT_EQ(rolled.size(), 20u);
  for (const auto& entry : rolled) {
    EXPECT_EQ(entry->m_eItemType, EItemType::AK47);
    // Compares pointers, not contents: a sale must not reach back into the merchant's list.
    for (const auto& offer : offers) EXPECT_NE(entry, offer) << "a copy, never the record's own entry";
  }
}

TEST_F(ShopTest, RandomisedCountsStayBelowTheMaximum) {
  ShopItemDataList offers;
  // A randomised count with a maximum of 10 is drawn from 1 to 9; the maximum itself does not come
  // up.
  for (int i = 0; i < 50; ++i) ShopItemData::AddTo(offers, EItemType::AK47, 1.f, 10, true);
  // With a maximum of 1 there is nothing below it to draw, so the count stays 1 and not 0.
  ShopItemData::AddTo(offers, EItemType::AK47, 1.f, 1, true);
  // The unlimited mark is no quantity, so it must come through the randomising untouched.
  ShopItemData::AddTo(offers, EItemType::AK47, 1.f, ShopItemData::kUnlimited, true);
  bool varied = false;
  for (int i = 0; i < 50; ++i) {
    EXPECT_GE(offers[i]->m_iCurrentCount, 1);
    EXPECT_LE(offers[i]->m_iCurrentCount, 9);
    varied = varied || offers[i]->m_iCurrentCount != offers[0]->m_iCurrentCount;
  }
  // Fifty equal draws are as good as impossible, so this shows that the counts are really drawn.
  EXPECT_TRUE(varied);
  EXPECT_EQ(offers[50]->m_iCurrentCount, 1);
  EXPECT_TRUE(offers[51]->IsUnlimited());
  EXPECT_EQ(ShopItemData().m_iMaxCount, ShopItemData::kUnlimited);
  EXPECT_TRUE(ShopItemData().IsUnlimited());
  const ShopItemDataList rolled = stock::Roll(offers);
  ASSERT_EQ(rolled.size(), offers.size());
  // A roll that reset the count to the maximum would give 10 here.
  for (std::size_t i = 0; i < 50; ++i) EXPECT_LE(rolled[i]->m_iCurrentCount, 9) << "a refresh draws again";
}

TEST_F(ShopTest, AMalformedTextLoadsOnlyItsSoundEntries) {
  const std::string good = Entry(EItemType::AK47, 3), unlimited = Entry(EItemType::Bow, ShopItemData::kUnlimited);
  // Around the two sound entries stand texts without a bar or a type, counts of zero, below zero
  // and of a letter, types that are not accepted (99999 and 0), one bar too many, and empty pieces
  // from the closing underscores.
  const std::string text = "abc_12_|4_" + good + "_7|0_7|-5_7|x_99999|2_0|2_" + unlimited + "_7|2|1__";
  const ShopItemDataList parsed = stock::Parse(text);
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0]->m_eItemType, EItemType::AK47);
  EXPECT_EQ(parsed[0]->m_iCurrentCount, 3);
  // The text holds a single count, so a loaded entry takes it as its maximum as well.
  EXPECT_EQ(parsed[0]->m_iMaxCount, 3);
  EXPECT_TRUE(parsed[1]->IsUnlimited());
  EXPECT_TRUE(stock::Parse("").empty());
  // Writing the result out again gives just the sound entries, in their old order.
  EXPECT_EQ(stock::Text(parsed), good + "_" + unlimited);
}

TEST_F(ShopTest, APriceFactorIsWrittenOncePerTown) {
  eng::Prefs& prefs = eng::Prefs::Current();
  hw::ShopPriceFactors::EnsurePriceFactor(3);
  ASSERT_TRUE(prefs.HasKey("P3"));
  const float factor = prefs.GetFloat("P3");
  // The factor is drawn by chance, so only its range can be checked.
  EXPECT_GE(factor, 0.4f);
  EXPECT_LE(factor, 1.6f);
  hw::ShopPriceFactors::EnsurePriceFactor(3);
  EXPECT_EQ(prefs.GetFloat("P3"), factor);
  // With the key gone, a further call would write it again if it looked only at the store.
  prefs.DeleteKey("P3");
  hw::ShopPriceFactors::EnsurePriceFactor(3);
  EXPECT_FALSE(prefs.HasKey("P3")) << "seen in this run";
  // Being seen counts per town: another number still gets its factor.
  hw::ShopPriceFactors::EnsurePriceFactor(4);
  EXPECT_TRUE(prefs.HasKey("P4"));
}

}  // namespace

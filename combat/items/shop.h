#pragma once
// A merchant's stock: the offers of its character record, rolled into a stock that is kept for
// 140 s of wall-clock time, remembered in the preference store across restarts under the shop's
// id (the merchant's character type), and rolled anew at the first opening after its time.
// Buying belongs to the item detail box, which takes units from an entry and asks the shop to
// save; the rows that show the entries are the presentation's.
//
// Keys: "ShopRefreshTime<id>" (the next refresh as a tick count), "ShopData<id>" (the stock text:
// "type|count" entries joined by "_") and "P<town>" (a price factor, written once per town).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/item_types.h"
#include "engine/core/handle.h"
#include "foundation/ui/scroll_view_ui_base.h"

namespace eng {
class Random;
}
namespace eng::ui {
class Text;
}

namespace hw {

class Character;

// One offer, or one entry of a stock.
class ShopItemData {
 public:
  static constexpr std::int32_t kUnlimited = -9999;

  ShopItemData() = default;
  // An offer of up to `maxCount` units (kUnlimited: no limit) whose stock starts full, or, when
  // `randomize` asks and the offer is limited, at a random count from 1 to maxCount - 1 (1 when
  // maxCount is 1).
  ShopItemData(EItemType itemType, float rate, std::int32_t maxCount, bool randomize);
  // Makes such an offer at the end of the list and answers it.
  static ShopItemData& AddTo(std::vector<std::shared_ptr<ShopItemData>>& list, EItemType itemType, float rate,
                             std::int32_t maxCount, bool randomize);

  bool IsUnlimited() const { return m_iCurrentCount == kUnlimited; }

  EItemType m_eItemType = EItemType::None;
  std::int32_t m_iMaxCount = kUnlimited;
  std::int32_t m_iCurrentCount = kUnlimited;
  float m_fRate = 0.f;  // 0..1: how likely the offer is in stock after a refresh
  bool m_bRandomize = false;  // a refresh draws the starting count
};

using ShopItemDataList = std::vector<std::shared_ptr<ShopItemData>>;

// The generator of the shops' starting counts and price factors, seeded once from the device's
// clock at its first use.
eng::Random& ShopRandom();

class ShopPriceFactors {
 public:
  static constexpr float kMin = 0.4f, kMax = 1.6f;
  // Stores a factor for the town under "P<town>" unless the store has one or the town was
  // seen already in this run.
  static void EnsurePriceFactor(std::int32_t town);
  static std::string Key(std::int32_t town);
  // Forgets the towns seen (a new run).
  static void ResetSeen();
};

// The stock's rules, apart from the panel.
namespace ShopStock {
inline constexpr float kRefreshSeconds = 140.f;
std::string RefreshKey(std::int32_t shopId);
std::string DataKey(std::int32_t shopId);
// A fresh stock: copies of the offers with their starting counts (offers that would start empty
// are left out), each kept when its rate is not below the mean of two draws, drawn from the last
// to the first. The offers themselves are not touched.
ShopItemDataList Roll(const ShopItemDataList& offers);
// "type|count", the later entries prefixed by "_"; empty for an empty stock.
std::string Text(const ShopItemDataList& stock);
// The stock a saved text stands for: each well-formed entry of a declared item type whose count
// is at least 1 or unlimited, at rate 1 with that count as its maximum; anything else is skipped.
ShopItemDataList Parse(std::string_view text);
}  // namespace ShopStock

// What the shop shows beside its stock: the rows (the item detail box's) and the partner
// chooser's reset. Unbound: no rows, nothing reset.
struct ShopPanelHooks {
  std::function<eng::ui::ScrollCell*(eng::Transform& parent)> createRow;
  std::function<void(eng::ui::ScrollCell& row, std::int32_t index, class ShopPanel& panel)> fillRow;
  std::function<void()> resetPartnerChooser;
};

class ShopPanel : public ScrollViewUIBase {
 public:
  static constexpr const char* kCloseButtonName = "OnClose";

  // Opens the shop of the offers for the player's own backpack, or, with party members, the
  // partner chooser, which opens it for the member picked. Unless `keepChooser`, the chooser
  // forgets its last pick first.
  static void ShowShopPanel(const ShopItemDataList* offers, std::int32_t shopId, bool keepChooser);
  // The same with the merchant's record offers and its type as the shop id.
  static void ShowShopPanel(const Character& merchant, bool keepChooser);

  // args: [offers (const ShopItemDataList*), shop id (int)]. The town's price factor, then the
  // stock rolled when its time is up, or loaded from the store; the lobby hides.
  void InitArgs(const UIArgs& args) override;
  // Coins, the list at its place, the title.
  void RefreshUI() override;
  // The base close; the lobby shows again.
  void DisablePanel() override;
  // Writes the stock's text under the shop's key.
  void SaveData();

  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;
  void OnCreate() override;
  static void Reflect(eng::FieldTable& t);

  static inline ShopPanelHooks s_hooks;

  ShopItemDataList m_pShopItemDataList;
  eng::Handle<eng::GameObject> m_pItemDetailSubPanel;
  eng::Handle<eng::ui::Text> m_pTitleNameText;
  eng::Handle<eng::ui::Text> m_pCoinText;
  std::int32_t m_iShopId = 0;
  std::string m_sSaveData;

 private:
  void Build();
};

}  // namespace hw

#pragma once
// Two lobby lists of the same shape. The hero shop lists the heroes on offer for coins or a
// rewarded advert, marks those the player owns and the one selected; buying and selecting happen
// in its character detail box. The blacksmith lists the weapons it levels up, each shown as the
// grade the player has reached; the level-up happens in its item detail box. Both hide the
// lobby's root while open.

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/items/reward_entry.h"
#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "engine/core/handle.h"
#include "foundation/ui/scroll_view_ui_base.h"
#include "ui/grade_rows.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

class BlackSmithPanel;
class CharacterDetailSubPanel;
class HeroPanel;
class ItemDetailSubPanel;

// One hero on offer: its type, the coin price and how it is paid (Coin, AD or CoinOrAD).
class HeroData {
 public:
  ECharacterType m_eCharacterType{};
  std::int32_t m_iPrice = 0;
  RewardEntryKind m_eKind = RewardEntryKind::None;
};

using HeroDataList = std::vector<std::shared_ptr<HeroData>>;

class HeroRow : public IndexGradeActiveCharacterRowView {
 public:
  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<eng::ui::Text> m_pPriceText;
  eng::Handle<eng::GameObject> m_pCoinGo;
  eng::Handle<CoinTypeImage> m_pCoinTypeImage;
  std::shared_ptr<HeroData> m_pHeroData;
  eng::Handle<HeroPanel> m_pHeroPanel;
  bool m_bActiveCoinGo = true;

  // The coin object follows the value when it differs from the cache.
  void SetActiveCoinGo(bool value);
  void SetInfo(std::int32_t index, std::shared_ptr<HeroData> data, HeroPanel* panel);
  // Binds the panel's detail box to this row's hero.
  void OnClick();

  static void Reflect(eng::FieldTable& t);
};

class HeroPanel : public ScrollViewUIBase {
 public:
  static constexpr const char* kCloseButtonName = "OnClose";

  // The lobby's list, bound by each opening (an argument of another kind binds none).
  HeroDataList* m_pHeroDataList = nullptr;
  eng::Handle<CharacterDetailSubPanel> m_pCharacterDetailSubPanel;
  eng::Handle<eng::ui::Text> m_pCoinText;
  eng::Handle<eng::ui::Text> m_pTitleNameText;

  // args[0]: the hero offers. The offers take their owned grades, the lobby root hides.
  void InitArgs(const UIArgs& args) override;
  void RefreshUI() override;
  // Each offer's type becomes the highest grade of it the player owns.
  void ResolveOwnedGrades();
  // After a hero was bought or granted: the message, this list, its box and the lobby.
  void BuyHeroCallBack();
  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;
  // Hides the panel; the lobby root shows again.
  void DisablePanel() override;

  void OnCreate() override;
  void OnStart() override;
  static void Reflect(eng::FieldTable& t);
};

class BlackSmithRow : public IndexGradeActiveItemRowView {
 public:
  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<eng::ui::Text> m_pPriceText;
  EItemType m_eItemType = EItemType::None;
  eng::Handle<BlackSmithPanel> m_pBlackSmithPanel;

  void SetInfo(std::int32_t index, EItemType type, BlackSmithPanel* panel);
  // Binds the panel's item box to this row's weapon.
  void OnClick();

  static void Reflect(eng::FieldTable& t);
};

class BlackSmithPanel : public ScrollViewUIBase {
 public:
  static constexpr const char* kCloseButtonName = "OnClose";

  // The weapons offered, as base types: each opening may hand a new source (args[0]).
  std::vector<EItemType> m_pSourceItemTypeList;
  // What the list shows: the source with every base type the player levelled up replaced by
  // its current type, rebuilt at each refresh.
  std::vector<EItemType> m_pItemTypeList;
  eng::Handle<ItemDetailSubPanel> m_pItemDetailSubPanel;
  eng::Handle<eng::ui::Text> m_pCoinText;
  eng::Handle<eng::ui::Text> m_pTitleNameText;

  // args[0], when a list of item types: the source. The lobby root hides.
  void InitArgs(const UIArgs& args) override;
  void RefreshUI() override;
  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;
  void DisablePanel() override;

  void OnCreate() override;
  void OnStart() override;
  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw

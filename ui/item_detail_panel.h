#pragma once
// The detail box beside a grid or list: the tapped item's grade, name, icon and description (with
// the attribute requirements the character does not meet in red), a count slider with the price
// of that count, and the buttons of what may be done with the item where the player stands now.
//
// Every list panel owns one box and binds it in one of four ways: a shop entry, a stack of a
// container, a recipe of the work table or an item of the blacksmith. A binding field is written
// only by its own binding and never cleared, so a box keeps the mode of the panel that owns it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/stack_item.h"
#include "engine/core/handle.h"
#include "ui/grade_rows.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Slider;
class Text;
}  // namespace eng::ui

namespace hw {

class ItemInitial;
class ShopItemData;
class ShopPanel;
class StackItemContainer;
class UIBase;

class ItemDetailSubPanel : public IndexGradeItemCellView {
 public:
  static constexpr double kSaleRate = 0.3;
  // Recipes needing more units than this show one cell per line, else one cell per unit.
  static constexpr std::int32_t kUnitCellsUpTo = 5;
  static constexpr const char* kBuyOrSaleButtonName = "OnBuyOrSale";
  static constexpr const char* kThrowButtonName = "OnThrow";
  static constexpr const char* kEquipButtonName = "OnEquip";
  static constexpr const char* kDepositButtonName = "OnDeposit";
  static constexpr const char* kTakeButtonName = "OnTake";
  static constexpr const char* kSwitchButtonName = "OnSwitch";
  static constexpr const char* kSellButtonName = "OnSell";
  static constexpr const char* kMakeButtonName = "OnMake";
  static constexpr const char* kAddButtonName = "OnAdd";
  static constexpr const char* kSubtractButtonName = "OnSubtract";

  // The lobby's coin and list display; unbound outside the lobby's process.
  static inline std::function<void()> s_refreshLobby;

  eng::Handle<ShopPanel> m_pShopPanel;
  eng::Handle<StackItemContainer> m_pStackItemContainer;
  eng::Handle<UIBase> m_pBlackSmithPanel;
  eng::Handle<UIBase> m_pWorkTablePanel;
  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<eng::ui::Text> m_pDescriptionText;
  StackItem* m_pStackItem = nullptr;  // not owned: a slot of the container's list
  std::shared_ptr<ShopItemData> m_pShopItemData;
  eng::Handle<eng::ui::Slider> m_pBuyCountSlider;
  eng::Handle<eng::ui::Text> m_pTotalPriceText;
  eng::Handle<eng::ui::Text> m_pBuyOrSaleCountText;
  std::int32_t m_iTotalPrice = 0;
  eng::Handle<eng::GameObject> m_pBuyCommonShortcutGo;
  eng::Handle<eng::GameObject> m_pSaleCommonShortcutGo;
  eng::Handle<eng::GameObject> m_pBuyOrSaleCountGo;
  eng::Handle<eng::GameObject> m_pBuyOrSaleButtonGo;
  eng::Handle<eng::GameObject> m_pThrowButtonGo;
  eng::Handle<eng::GameObject> m_pEquipButtonGo;
  eng::Handle<eng::GameObject> m_pDepositButtonGo;
  eng::Handle<eng::GameObject> m_pTakeButtonGo;
  eng::Handle<eng::GameObject> m_pSwitchButtonGo;
  eng::Handle<eng::GameObject> m_pSellButtonGo;
  eng::Handle<eng::GameObject> m_pMakeButtonGo;
  eng::Handle<eng::GameObject> m_pWorkTableCellGroupGo;
  eng::Handle<eng::ui::Text> m_pEquipText;
  eng::Handle<eng::ui::Text> m_pMakeText;
  eng::Handle<eng::ui::Text> m_pThrowText;
  eng::Handle<eng::ui::Text> m_pDepositText;
  eng::Handle<eng::ui::Text> m_pSellText;
  eng::Handle<eng::ui::Text> m_pTakeText;
  eng::Handle<eng::ui::Text> m_pSwitchText;
  // A recipe's ingredients as its cells show them: one entry per line, or one of count 1 per unit.
  std::vector<StackItem> m_pIngredientList;

  // Builds the box's widgets in code under `parent` (hidden) and answers the box.
  static ItemDetailSubPanel& Create(eng::GameObject& parent, const char* name, eng::Vector2 position);

  // --- Bindings ---
  // A shop entry; a repeated index toggles the box.
  void SetInfo(std::int32_t index, ShopPanel* shop, const ItemInitial* record, std::shared_ptr<ShopItemData> entry);
  // A stack of a container (the tapped cell shows and hides the box).
  void SetInfo(std::int32_t index, StackItemContainer* container, StackItem* stack);
  // A recipe of the work table; a repeated index toggles the box.
  void SetRecipeInfo(std::int32_t index, UIBase* workTable, const ItemInitial* record);
  // An item the blacksmith levels up; a repeated index toggles the box.
  void SetBlackSmithInfo(std::int32_t index, UIBase* blackSmith, const ItemInitial* record);

  // Record, grade, name, description and icon, the buttons the situation allows, the price.
  void RefreshDetail(std::int32_t index, const ItemInitial* record);
  // The slider's value-changed handler: price, count text and the buy or sale mark.
  void OnCountChanged(float value);
  // The description, with the requirements the character does not meet in red.
  void BuildRequirementText();
  void OnAdd();
  void OnSubtract();
  std::vector<StackItem>* GetStackItemList() const;

  // --- Actions ---
  // Buys the shop entry, sells the stack while the shop is open, or levels the blacksmith's
  // item up.
  void OnBuyOrSale();
  void OnSell();
  void OnThrow();
  void OnTake();
  void OnDeposit();
  void OnEquip();
  // Uses the item in hand (button A), or switches the character's hand to the stack's slot.
  void OnSwitch();
  // Picks a compositor's product, or makes the bound recipe through the work-table panel.
  void OnMake();

  // The description a requirement text stands for: parts 1, 3, 5, 7 and 9 in red where `unmet`
  // says so, the separators dropped; a text with fewer than ten parts, or without integers at
  // those places, as it is.
  static std::string RequirementText(const std::string& description, const bool (&unmet)[5]);
  // The entries a recipe's ingredient cells show (see m_pIngredientList).
  static std::vector<StackItem> IngredientEntries(const std::vector<StackItem>& recipe);

  bool IsShown() const;
  void Hide();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::FieldTable& t);

 private:
  void ShowOrToggle(std::int32_t index);
  void SetButtons(bool make, bool buyOrSale, bool sell, bool destroy, bool take, bool deposit);
  void RefreshEquipAndUse();
  bool IsBoxOf(int uiType) const;
  // Refuses a worn bag whose added slots hold items (warning cells and message), else removes
  // those slots when the stack is worn. False when refused.
  bool ReleaseBag(std::vector<StackItem>& slots, StackItem& stack);
  // The bound stack as its container's list holds it at the bound index.
  StackItem* BoundSlot() const;
  void AfterStackRemoved();
  std::int32_t SliderCount() const;
  void BuyFromShop();
  void SellSelected();
  void LevelUp();
};

}  // namespace hw

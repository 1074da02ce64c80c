#pragma once
// With partners, the depository, the work table and the shop first ask for whom the player acts:
// this list shows the player and every saved partner; a tap remembers that character (every
// backpack look-up reads the choice) and opens the requested panel with that character's
// backpack. It also records the way back, so closing the backpack returns here for the next one.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/enums/item_types.h"
#include "engine/core/handle.h"
#include "foundation/action/action_param.h"
#include "foundation/ui/scroll_view_ui_base.h"
#include "ui/grade_rows.h"

namespace eng {
class Component;
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

class CharacterPersist;
class ChoosePartnerPanel;
class ShopItemData;
class StackItem;

using ShopEntries = std::vector<std::shared_ptr<ShopItemData>>;

class ChoosePartnerRow : public IndexGradeActiveCharacterRowView {
 public:
  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<ChoosePartnerPanel> m_pChoosePartnerPanel;
  CharacterPersist* m_pCharacterPersist = nullptr;  // not owned: an entry of the saved roster

  void SetInfo(std::int32_t index, CharacterPersist* persist, ChoosePartnerPanel* panel);
  // Acts for the row's character: the pending panel with that character's backpack.
  void OnClick();

  static void Reflect(eng::FieldTable& t);
};

class ChoosePartnerPanel : public ScrollViewUIBase {
 public:
  static constexpr std::int32_t kNoShopId = -9999;
  static constexpr const char* kCloseButtonName = "OnClose";

  // The work-table opener the back action reopens: item types, building, learned recipes too,
  // compositor mode, keep the choice. Bound by the work-table panel; unbound, the back action
  // does nothing.
  static inline std::function<void(std::vector<EItemType>*, eng::Component*, bool, bool, bool)> s_showWorkTablePanel;

  // Which panel a row opens: at most one is meant to be set.
  std::vector<StackItem>* m_pDepositoryPersistList = nullptr;
  const ShopEntries* m_pShopItemDataList = nullptr;
  std::vector<EItemType>* m_pWorkTableItemTypeList = nullptr;
  eng::Handle<eng::Component> m_pBuild;
  bool m_bContainPersist = true;
  bool m_bForCompositor = false;
  eng::Handle<eng::ui::Text> m_pCoinText;
  // Roster id of the character the player acts for; 0, the player, at start.
  static inline std::int32_t m_iSelectedId = 0;
  ActionParam2<std::vector<StackItem>*, bool> m_pBackToDepositoryPanelActionParam;
  ActionParam3<const ShopEntries*, std::int32_t, bool> m_pBackToShopPanelActionParam;
  ActionParam5<std::vector<EItemType>*, eng::Component*, bool, bool, bool> m_pBackToWorkTablePanelActionParam;
  std::int32_t m_iId = kNoShopId;
  eng::Handle<eng::ui::Text> m_pTitleNameText;

  // args[0] sets the pending list of its kind (stack items: depository; shop entries: shop; item
  // types: work table); args[1] a building, else a boxed int (the shop id); args[2] learned
  // recipes too, args[3] compositor mode. Rows for the saved characters; the HUD, the lobby root
  // and the minimap hide.
  void InitArgs(const UIArgs& args) override;
  void RefreshUI() override;
  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;
  // Hides the panel; the HUD, the lobby root and the minimap show again.
  void DisablePanel() override;

  // Forgets the pending lists and clears the back actions. Every opener of the item panels calls
  // it first unless told to keep the choice.
  static void ResetData();
  // Runs the first back action that is set (depository, shop, work table); false with none.
  static bool RunBackAction();
  // The panel the UI manager keeps, once it was first made.
  static ChoosePartnerPanel* Instance() { return s_pInstance.Get(); }
  // Binds the slot lists' and the shop's look-ups of the choice to this panel.
  static void BindHooks();

  void OnCreate() override;
  void OnDestroy() override;

  static void Reflect(eng::FieldTable& t);

 private:
  static inline eng::Handle<ChoosePartnerPanel> s_pInstance;
};

}  // namespace hw

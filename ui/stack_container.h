#pragma once
// The grids of stack items (backpacks, depository, chests, treasure boxes, make queues): four
// cells per row; a tap selects a slot and shows its detail box, a second tap swaps the two slots
// (also across two open containers, with the bag and equip rules such a move must respect), and
// "Auto Sort" merges and orders the list.
//
// One slot is selected in the whole game at a time: the selection is shared by every open
// container, so a backpack slot can be swapped with a depository slot.

#include <cstdint>
#include <vector>

#include "data/enums/item_classes.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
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

class ItemDetailSubPanel;
class StackItem;
class StackItemCell;

class StackItemContainer : public ScrollViewUIBase {
 public:
  static constexpr int kCellsPerRow = 4;
  static constexpr int kKeptInFront = 10;  // backpack slots Auto Sort leaves in place
  // Object names of the widgets made in code (the runner taps them).
  static constexpr const char* kArrangementButtonName = "OnArrangement";
  static constexpr const char* kSwapButtonName = "OnSwap";
  static constexpr const char* kCloseButtonName = "OnClose";
  static constexpr const char* kItemDetailName = "ItemDetailSubPanel";

  std::vector<StackItem>* m_pStackItemList = nullptr;  // not owned
  // The object of the slot's detail box: shown with the selected slot, hidden otherwise.
  eng::Handle<eng::GameObject> m_pItemDetailSubPanel;
  eng::Handle<eng::ui::Text> m_pCoinText;
  static inline StackItem* m_pSelectedStackItem = nullptr;
  eng::Handle<eng::ui::Text> m_pArrangementText;
  // The slot and cell index the detail box is bound to; none while it is hidden.
  StackItem* m_pDetailStackItem = nullptr;
  std::int32_t m_iDetailIndex = -1;

  // Clears the selection, captions the sort button, hides the detail box, binds args[0] (a slot
  // list, else none) four to a row, hides the HUD, the lobby root and the minimap, refreshes.
  void InitArgs(const UIArgs& args) override;
  // The player's coins, then the grid at its current scroll position.
  void RefreshUI() override;
  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;
  // Hides the panel; then the partner chooser's first back action, or, with none, the HUD, the
  // lobby root and the minimap again.
  void DisablePanel() override;

  // "Auto Sort": merges stacks of a type up to the stack limit in list order, orders the list
  // (stable, by CompareForArrangement), renumbers the slots and refreshes.
  void OnArrangement();
  // Whether slot a goes before slot b: in a backpack the first ten positions stay in front in
  // their order; then by trunk mask, root mask and type, empty slots last.
  static bool CompareForArrangement(const StackItem& a, const StackItem& b, bool backpack);
  // The swap button: asks for a selection first, else asks for the grid to swap with.
  void OnSwap();

  // The detail box shown and bound to the slot, or hidden.
  void ShowItemDetail(std::int32_t index, StackItem& stack);
  void HideItemDetail();
  // The box on the detail object; none when the object carries none.
  ItemDetailSubPanel* DetailBox() const;

  // A backpack panel or its partner form (equip markers show, slots keep their equipped flag).
  virtual bool IsBackPackPanel() const { return false; }
  // A make queue, whose cells take no taps.
  virtual bool IsMakeQueue() const { return false; }

  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);

 protected:
  // Builds the grid, the coin text, the sort, swap and close buttons and the detail object in
  // code, centred at `centre`. Panels call it from their OnCreate when their object brings no list.
  void BuildContainer(eng::Vector2 centre, eng::Vector2 size);
  // A new cell under the row; TreasureBoxCell's panel gives its own kind.
  virtual StackItemCell* AddCellComponent(eng::GameObject& cellObject);
};

class StackItemRow : public IndexActiveRowView {
 public:
  std::vector<eng::Handle<StackItemCell>> m_pStackItemCellArray;

  // Cell i shows the slot at first + i, or no slot past the list's end.
  void SetInfo(std::int32_t first, std::vector<StackItem>* list, StackItemContainer* container);

  static void Reflect(eng::FieldTable& t);
};

class StackItemCell : public IndexGradeStackItemCellView {
 public:
  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<eng::ui::Text> m_pCountText;
  eng::Handle<StackItemContainer> m_pStackItemContainer;
  eng::Handle<eng::GameObject> m_pContainer;
  eng::Handle<eng::GameObject> m_pBackGroundGo;
  eng::Handle<eng::GameObject> m_pSelectedImageGo;
  eng::Handle<eng::GameObject> m_pCountTextGo;
  eng::Handle<eng::ui::Text> m_pEquipTypeText;
  bool m_bHasEquipTypeText = false;
  eng::Handle<eng::ui::Text> m_pEndureText;
  eng::Handle<eng::ui::Image> m_pWarnningImage;
  eng::Handle<eng::GameObject> m_pWarnningImageGo;
  bool m_bActiveSelectedImageGo = false;
  bool m_bActiveContainerGo = false;
  bool m_bActiveBackGroundGo = false;
  bool m_bActiveCountTextGo = false;
  bool m_bActiveEquipTypeTextGo = false;
  bool m_bActiveEndureTextGo = false;
  std::int32_t m_iStringCountText = -1;
  std::int32_t m_iStringEndureText = -1;
  EEquipType m_eEquipType = EEquipType::None;

  // Select, swap and move (see the container).
  virtual void OnClick();
  virtual void SetInfo(std::int32_t index, StackItem* stack, StackItemContainer* container);
  // The creation step: caches the current active states and the warning image's object.
  virtual void InitCell();

  // The selection marker shows exactly when the bound slot is the selected one.
  void RefreshSelectedMark();

  void SetStringCountText(std::int32_t count);
  void SetActiveCountTextGo(bool value);
  void SetActiveContainerGo(bool value);
  void SetActiveBackGroundGo(bool value);
  void SetActiveSelectedImageGo(bool value);
  void SetActiveEquipTypeTextGo(bool value);
  void SetEquipType(EEquipType type);
  void SetStringEndureText(std::int32_t endure);
  void SetActiveEndureTextGo(bool value);

  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw

#pragma once
// What the player finds: the short-lived loot grid that buildings and props show after the
// player collects their output, the same grid as a panel that stays until closed, and the
// treasure-box panel, a stack grid of a box's or a searchable prop's contents whose cells pick
// one stack into the backpack. While the box is open its search index advances slot by slot at
// a pace set by each item's grade and price.

#include <cstdint>
#include <functional>
#include <vector>

#include "combat/items/reward_entry.h"
#include "engine/core/handle.h"
#include "foundation/clock.h"
#include "foundation/ui/scroll_view_ui_base.h"
#include "ui/grade_rows.h"
#include "ui/stack_container.h"

namespace eng {
class Component;
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class RectTransform;
class Text;
}  // namespace eng::ui

namespace hw {

class Prop;
class TreasureBox;

class LootCell;
class LootRow;

// A grid of reward entries, seven to a row (shared by the loot message and the loot panel).
class LootGridBase : public ScrollViewUIBase {
 public:
  static constexpr int kCellsPerRow = 7;

  const std::vector<RewardEntry>* m_pStackUnitBaseList = nullptr;  // not owned; none is empty
  eng::Handle<eng::ui::Text> m_pTitleNameText;

  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;

  static void Reflect(eng::FieldTable& t);

 protected:
  // Binds args[0] (a reward list, else none) seven to a row under the title.
  void BindEntries(const UIArgs& args, std::string_view title);
  void BuildGrid(eng::Vector2 centre);
  // The pieces of the code-made grid: a row under the list, its cell i, and a cell's widgets
  // (the count text only when asked); answers the cell's content object.
  static eng::GameObject& BuildRowObject(eng::Transform& parent);
  static eng::GameObject& BuildCellObject(eng::GameObject& row, int i);
  static eng::GameObject& BuildCellWidgets(LootCell& cell, bool withCount);
};

class LootMessage : public LootGridBase {
 public:
  static constexpr float kSeconds = 3.f;
  static constexpr float kBottomY = -280.f;
  static constexpr float kTopY = -80.f;

  Clock m_pClock{kSeconds};
  eng::Handle<eng::ui::RectTransform> m_pScrollViewRectTransform;

  // args[0] the entries, args[1] an ELootMessagePosition (Bottom low, anything else high); the
  // grid at its scroll position, the clock restarted, the panel in front of its siblings.
  void InitArgs(const UIArgs& args) override;
  // Hides itself once its 3 s of game time have passed.
  void OnUpdate() override;
  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);
};

class LootPanel : public LootGridBase {
 public:
  static constexpr const char* kCloseButtonName = "OnClose";

  std::function<void()> m_pCallBackAction;  // run once the panel is hidden; may be none

  // args[0] the entries, titled "Combat results", keeping the scroll position.
  void InitArgs(const UIArgs& args) override;
  void DisablePanel() override;
  void OnCreate() override;
};

class LootCell : public IndexGradeCellView {
 public:
  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<eng::ui::Text> m_pCountText;
  eng::Handle<eng::ui::Image> m_pIconImage;
  eng::Handle<eng::ui::RectTransform> m_pIconTransform;
  const RewardEntry* m_pRewardEntry = nullptr;
  eng::Handle<eng::GameObject> m_pContainer;
  eng::Handle<eng::GameObject> m_pBackGroundGo;
  eng::Handle<eng::GameObject> m_pSelectedImageGo;
  bool m_bActiveSelectedImageGo = false;
  bool m_bActiveContainerGo = false;
  bool m_bActiveBackGroundGo = false;

  // Coin, item and character entries; a scale other than 1 sizes the icon and stays.
  void SetInfo(std::int32_t index, const RewardEntry* entry);
  // The creation step: caches the content's and background's active states.
  void InitCell();

  void SetActiveContainerGo(bool value);
  void SetActiveBackGroundGo(bool value);
  void SetActiveSelectedImageGo(bool value);

  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);
};

class LootRow : public IndexActiveRowView {
 public:
  std::vector<eng::Handle<LootCell>> m_pLootCellArray;

  // Cell i shows the entry at first + i, or none past the list's end.
  void SetInfo(std::int32_t first, const std::vector<RewardEntry>* list);

  static void Reflect(eng::FieldTable& t);
};

class TreasureBoxPanel : public StackItemContainer {
 public:
  static constexpr const char* kPickAllButtonName = "OnAddAllToSpaceSlot";
  static constexpr const char* kPickOnOffButtonName = "OnPickOnOrOff";
  static constexpr float kEmptySlotSeconds = 0.1f;
  static constexpr float kSecondsPerGrade = 0.35f;
  static constexpr float kLastSlotSeconds = 0.3f;
  static constexpr float kPriceBaseSeconds = 0.5f;
  static constexpr float kPriceSeconds = 2.f;

  static inline bool m_bShow = false;
  eng::Handle<eng::GameObject> m_pPickOnGo, m_pPickOffGo;
  eng::Handle<eng::GameObject> m_pScrollViewGo;
  eng::Handle<eng::GameObject> m_pAddAllToSpaceSlotButtonGo;
  eng::Handle<eng::ui::RectTransform> m_pScrollViewRectTransform;
  eng::Handle<eng::ui::Image> m_pTreasureBoxPanelImage;
  eng::Handle<Prop> m_pProp;
  eng::Handle<TreasureBox> m_pTreasureBox;
  Clock m_pSearchClock{1.f};
  eng::Handle<eng::ui::Text> m_pAddAllToSpaceSlotText;

  // Forgets the list; the grid's lower-left offset by whether "Pick up all" shows.
  void InitArgs(const UIArgs& args) override;
  // Shows the slots of a box or a prop, from the top; the list already shown is left alone.
  void ReloadData(std::vector<StackItem>& slots, TreasureBox& box);
  void ReloadData(std::vector<StackItem>& slots, Prop& prop);
  void RefreshUI() override;
  // The collapse toggle.
  void OnPickOnOrOff();
  // "Pick up all": the player picks up everything that fits.
  void OnAddAllToSpaceSlot();
  // The seconds the search spends on a slot of the list.
  static float SearchSeconds(const std::vector<StackItem>& slots, std::size_t index, bool lostItem);

  void OnCreate() override;
  void OnStart() override;
  // The search step.
  void OnUpdate() override;

  static void Reflect(eng::FieldTable& t);

 protected:
  StackItemCell* AddCellComponent(eng::GameObject& cellObject) override;

 private:
  void Show(std::vector<StackItem>& slots);
};

class TreasureBoxCell : public StackItemCell {
 public:
  eng::Handle<eng::GameObject> m_pSearchBGImageGo;
  eng::Handle<eng::GameObject> m_pSearchImageGo;
  eng::Handle<TreasureBoxPanel> m_pTreasureBoxPanel;
  bool m_bActiveSearchBGImageGo = false;

  // Picks the stack into the player's backpack, unless the search cover hides it.
  void OnClick() override;
  void SetInfo(std::int32_t index, StackItem* stack, StackItemContainer* container) override;
  // The stack cell's creation step, with the search cover and its image hidden.
  void InitCell() override;
  // The cover, with the grade image and the name the other way.
  void SetActiveSearchBGImageGo(bool value);

  static void Reflect(eng::FieldTable& t);
};

// Binds the role's treasure-box panel hooks to the treasure-box panel.
void BindTreasureBoxHooks();

}  // namespace hw

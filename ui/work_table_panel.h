#pragma once
// The crafting screen: the recipes a work table offers (with the player's learned ones where the
// table allows them), makeable ones first, each row with its product, its ingredients and whether
// the chosen character's backpack holds them. Making checks the materials, consumes them, rolls
// the recipe's failure rate and puts the product into that backpack. A building's timed make
// queue shows in a grid of its own inside the panel.

#include <cstdint>
#include <functional>
#include <vector>

#include "data/enums/item_classes.h"
#include "data/enums/item_types.h"
#include "engine/core/handle.h"
#include "engine/ui/color.h"
#include "foundation/ui/scroll_view_ui_base.h"
#include "ui/grade_rows.h"
#include "ui/stack_container.h"

namespace eng {
class Component;
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

class Build;
class ItemDetailSubPanel;
class ItemInitial;
class Role;
class StackItem;
class WorkTablePanel;
struct DialoguePanels;

struct WorkTableItemEntry {
  EItemType m_eItemType = EItemType::None;  // the product
  bool m_bCanMake = false;                  // the chosen backpack holds the materials now
};

// One ingredient icon of a recipe.
class WorkTableCell : public eng::Component {
 public:
  bool m_bActiveGO = true;
  eng::Handle<eng::ui::Text> m_pCountText;
  eng::Handle<eng::ui::Image> m_pIconImage;
  const ItemInitial* m_pItemInitial = nullptr;
  EItemType m_eIconItemType = EItemType::None;
  eng::Handle<eng::ui::Image> m_pIconBGImage;
  eng::Handle<eng::ui::Image> m_pGradeImage;
  bool m_bActiveIconImageGO = true;
  std::int32_t m_iCount = 1;  // the count text starts empty, as for a count of 1
  EGrade m_eGrade = EGrade::None;
  EGrade m_eSmallIconGrade = EGrade::None;
  eng::ui::Color m_vWhiteIconBGColor{0.f, 0.f, 0.f, 69.f / 255.f};

  // Each writes only on change. A count of 1 shows no number.
  void SetCount(std::int32_t count);
  void SetActiveGO(bool value);
  void SetActiveIconImageGO(bool value);
  void SetIconImageInfo();
  // Frame and icon background, as a grade row.
  void SetGrade(EGrade grade);
  // The icon background alone: Gray and White their backgrounds, Green to Yellow the frame
  // colour; other values change nothing.
  void SetSmallIconGrade(EGrade grade);

  static void Reflect(eng::FieldTable& t);
};

// Fills the cells with a recipe: more than five units in all, one cell per line with its count;
// else one cell per unit. Cells past the entries, and all of them without a recipe, hide.
void ShowIngredientCells(const std::vector<eng::Handle<WorkTableCell>>& cells, const ItemInitial* record);

class WorkTableRow : public IndexGradeActiveItemRowView {
 public:
  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<WorkTablePanel> m_pWorkTablePanel;
  EItemType m_eItemType = EItemType::None;
  std::vector<eng::Handle<WorkTableCell>> m_pWorkTableCellList;
  eng::Handle<eng::ui::Text> m_pWorkText;
  eng::ui::Color m_vLackColor{133.f / 255.f, 133.f / 255.f, 133.f / 255.f, 1.f};
  eng::ui::Color m_vCanMakeColor{6.f / 255.f, 229.f / 255.f, 25.f / 255.f, 133.f / 255.f};

  void SetInfo(std::int32_t index, EItemType itemType, WorkTablePanel* panel);
  // "Can make" or "Materials required", by the panel's check of the recipe.
  void RefreshMakeState();
  // The panel's detail box bound to the recipe.
  void OnClick();

  static void Reflect(eng::FieldTable& t);
};

// A make-queue cell: the seconds left of the unit being made.
class MakeStackItemCell : public StackItemCell {
 public:
  eng::Handle<eng::ui::Text> m_pMakeTimeText;
  bool m_bActiveMakeTimeText = false;

  void SetActiveMakeTimeText(bool value);
  void OnUpdate() override;

  static void Reflect(eng::FieldTable& t);
};

// The building's make queue inside the work-table panel: its cells take no taps, and while it is
// shown the buildings know which queue the player watches.
class WorkTableQueueStackContainer : public StackItemContainer {
 public:
  void InitArgs(const UIArgs& args) override;
  bool IsMakeQueue() const override { return true; }
  void OnEnable() override;
  void OnDisable() override;
  void OnCreate() override;

 protected:
  StackItemCell* AddCellComponent(eng::GameObject& cellObject) override;
};

class WorkTablePanel : public ScrollViewUIBase {
 public:
  static constexpr const char* kCloseButtonName = "OnClose";
  static constexpr const char* kItemDetailName = "ItemDetailSubPanel";
  static constexpr const char* kMakeButtonName = "OnMake";
  static constexpr const char* kQueueName = "WorkTableQueueItemContainer";
  static constexpr int kCellsPerRow = 8;  // ingredient cells a row and the detail box hold
  static constexpr float kLackSeconds = 2.f;

  std::vector<WorkTableItemEntry> m_pWorkTableItemTypeList;
  eng::Handle<eng::GameObject> m_pItemDetailSubPanel;
  eng::Handle<eng::ui::Text> m_pCoinText;
  const std::vector<EItemType>* m_pItemTypeList = nullptr;  // not owned
  eng::Handle<Build> m_pBuild;
  eng::Handle<WorkTableQueueStackContainer> m_pWorkTableQueueItemContainer;
  bool m_bContainPersist = true;
  bool m_bForCompositor = false;
  eng::Handle<eng::ui::Text> m_pTitleNameText;
  eng::Handle<eng::ui::Text> m_pQueueTitleText;
  std::vector<StackItem>* m_pNeedList = nullptr;  // the shared need list, set at creation
  // The ingredient cells in the detail box's cell group, filled with the tapped recipe.
  std::vector<eng::Handle<WorkTableCell>> m_pDetailCellList;

  // Without partners panel 22 with the arguments and the chosen backpack; with partners the
  // partner choice first. The choice is reset unless kept.
  static void ShowWorkTablePanel(const std::vector<EItemType>* itemTypes, Build* build, bool containPersist,
                                 bool forCompositor, bool keepChoice);
  // The work-table recipes of the character's record (none without a character).
  static void ShowWorkTablePanel(Role* character, bool keepChoice);

  // args[0] the offered types, args[1] a building, args[2] learned recipes too, args[3] compositor
  // mode; wrong kinds give developer messages.
  void InitArgs(const UIArgs& args) override;
  void RefreshUI() override;
  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;
  // Hides the panel; the lobby root shows again.
  void DisablePanel() override;

  // The entries: offered types, learned recipes, the building's extra lists; makeable first.
  void BuildRecipeList();
  // Check mode answers whether the chosen backpack holds the recipe; make mode makes it or
  // shows what is lacking.
  void OnMake(bool checkOnly, const ItemInitial* record, bool& canMake);

  // The detail box a row's tap binds to its recipe, and its hiding.
  ItemDetailSubPanel* DetailBox() const;
  void HideRecipeDetail();

  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);

 private:
  bool HoldsRecipe(const std::vector<StackItem>& backpack, const ItemInitial& record);
  void Make(std::vector<StackItem>& backpack, const ItemInitial& record);
  // "Lack : ..." at once, and the detail box hides.
  void ShowLack(const std::vector<StackItem>& need);
};

// The partner choice's work-table back action and the dialogue's work-table commands.
void BindWorkTableHooks(DialoguePanels* panels);

}  // namespace hw

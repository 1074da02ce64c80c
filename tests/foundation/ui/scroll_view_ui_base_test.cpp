/*
 * Drives a list panel that lays out a collection as a grid, with several entries in each list row.
 * SetData gives the panel its collection and the entries per row, the panel answers the list's
 * questions about row count and row views, and the list reuses views made from a prototype cell.
 * The prototype also supplies the row height and, through its parent's layout group, the padding
 * and spacing.
 */
#include "foundation/ui/scroll_view_ui_base.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "engine/ui/ui_build.h"
#include "panel_fixture.h"

namespace {

using panel_testing::PanelTest;

// The index of the row's first entry; -1 until the panel has filled the view.
class GridRow : public eng::ui::ScrollCell {
 public:
  int first = -1;
};

// A grid of entries, three to a row, made in code.
class GridPanel : public hw::ScrollViewUIBase {
 public:
  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int row, int) override {
    // The cast holds because the prototype is a GridRow in these tests. Row 2 with three entries
    // per row starts at entry 6.
    auto* view = static_cast<GridRow*>(list.GetCellView(*m_pPrototypeCell));
    view->first = row * m_iNumberOfCellsPerRow;
    return view;
  }
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override {
    // Counts the prototype as well as the views the list asks for, so a test can see how many were
    // really built.
    ++made;
    eng::GameObject& o = eng::ui::CreateUIObject(parent.gameObject(), "Row", eng::Vector2(0.f), {400.f, 100.f});
    o.AddComponent<eng::ui::LayoutElement>()->SetMinHeight(100.f);
    return o.AddComponent<GridRow>();
  }
  void OnCreate() override {
    // The list must exist before the base creation runs, since that puts the prototype under it. A
    // list set beforehand is kept.
    if (!m_pListView) m_pListView = &eng::ui::CreateScrollList(gameObject(), "List", eng::Vector2(0.f), {400.f, 300.f});
    ScrollViewUIBase::OnCreate();
  }
  int made = 0;
};

TEST_F(PanelTest, RowsAreTheEntriesPerRowRoundedUpAndNoneWithoutACollection) {
  eng::GameObject& o = eng::ui::CreateUIObject(Root(), "Grid");
  GridPanel* panel = o.AddComponent<GridPanel>();
  eng::ui::ScrollList& list = *panel->m_pListView;
  EXPECT_EQ(panel->GetNumberOfCells(list), 0);
  // Seven entries at three per row need three rows, the last holding one entry. Zero per row
  // counts as one, which gives seven rows and avoids a division by zero.
  std::vector<int> entries(7);
  const struct {
    int perRow, rows;
  } cases[] = {{3, 3}, {1, 7}, {7, 1}, {8, 1}, {0, 7}};
  for (const auto& c : cases) {
    panel->SetData(&entries, c.perRow);
    EXPECT_EQ(panel->GetNumberOfCells(list), c.rows) << c.perRow << " per row";
  }
  // The type is spelled out because it cannot be deduced from nullptr.
  panel->SetData<std::vector<int>>(nullptr, 3);
  EXPECT_EQ(panel->GetNumberOfCells(list), 0);
}

TEST_F(PanelTest, AListPanelShowsItsGridThroughTheRecyclingList) {
  eng::GameObject& o = eng::ui::CreateUIObject(Root(), "Grid");
  GridPanel* panel = o.AddComponent<GridPanel>();
  eng::ui::ScrollCell& proto = *panel->m_pPrototypeCell;
  EXPECT_EQ(proto.transform().parent(), &panel->m_pListView->transform());
  EXPECT_FALSE(proto.gameObject().activeSelf());

  std::vector<int> entries(7);
  panel->SetData(&entries, 3);
  EXPECT_FLOAT_EQ(panel->m_fCellViewSize, 100.f) << "from the prototype's minimum height";
  EXPECT_EQ(panel->Collection<std::vector<int>>(), &entries);
  eng::ui::ScrollList& list = *panel->m_pListView;
  list.ReloadData();
  EXPECT_EQ(list.numberOfCells(), 3);
  std::vector<int> firsts;
  for (eng::ui::ScrollCell* c : list.activeCells()) firsts.push_back(static_cast<GridRow*>(c)->first);
  EXPECT_EQ(firsts, (std::vector<int>{0, 3, 6}));
  // The list is 300 high and a row 100, so three rows are in sight; with the prototype that makes
  // four.
  EXPECT_EQ(panel->made, 4) << "the prototype and one view per row in sight";
}

TEST_F(PanelTest, ThePrototypesLayoutSpacingGoesToTheList) {
  eng::GameObject& o = eng::ui::CreateUIObject(Root(), "Grid");
  eng::ui::ScrollList& list = eng::ui::CreateScrollList(o, "List");
  eng::GameObject& holder = eng::ui::CreateUIObject(o, "Holder");
  auto* group = holder.AddComponent<eng::ui::LayoutGroup>();
  group->SetPadding({1.f, 2.f, 3.f, 4.f});
  group->SetSpacing(6.f);
  GridRow* proto = eng::ui::CreateUIObject(holder, "Row").AddComponent<GridRow>();
  o.SetActive(false);  // as a template would give it: fields first, then creation
  GridPanel* panel = o.AddComponent<GridPanel>();
  panel->m_pListView = &list;
  panel->m_pPrototypeCell = proto;
  o.SetActive(true);
  EXPECT_EQ(list.padding(), (eng::ui::Padding{1.f, 2.f, 3.f, 4.f}));
  EXPECT_FLOAT_EQ(list.spacing(), 6.f);
  EXPECT_EQ(proto->transform().parent(), &list.transform());
  // A prototype was supplied, so the panel must not build its own.
  EXPECT_EQ(panel->made, 0);
}

}  // namespace

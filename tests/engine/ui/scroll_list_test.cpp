/*
 * Checks a scrolling list that keeps views just for the rows in its window and reuses them as rows
 * leave and enter. The list asks a data source for the row count, the row length and a view; the
 * source calls back into the list, which returns a recycled view or has the factory make one, and
 * the source then fills it. Counters on the views, the source and the factory show how often each
 * step ran. Setting the source loads nothing by itself, so tests call ReloadData before they look
 * at rows.
 */
#include "engine/ui/scroll_list.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace {

using namespace eng::ui;
using eng::Vector2;
using ui_testing::UITest;

// A grid row: shows the entries first .. first + perRow - 1.
class GridRow : public ScrollCell {
 public:
  // Stays -1 until a data source fills the view.
  int first = -1;
  int filled = 0;  // times a data source filled this view
};

// Counts the times its object was switched off and on again.
class Switches : public eng::Component {
 public:
  int offs = 0;
  int ons = 0;
  void OnDisable() override { ++offs; }
  void OnEnable() override { ++ons; }
};

// A collection of entries shown `perRow` to a row, as list panels bind them.
class Grid : public eng::Component, public ScrollListDataSource {
 public:
  int entries = 7;
  int perRow = 3;
  GridRow* prototype = nullptr;
  std::vector<int> asked;  // rows the list asked views for, in order

  // Rounds up so that a partly filled last row counts: (7 + 3 - 1) / 3 is 3. The first branch also
  // keeps a zero perRow out of the division.
  int GetNumberOfCells(ScrollList&) override { return perRow <= 1 ? entries : (entries + perRow - 1) / perRow; }
  float GetCellViewSize(ScrollList&, int) override { return 100.f; }
  ScrollCell* GetCellView(ScrollList& list, int row, int) override {
    // Recorded before a view is requested, so a row counts as asked for even if no view can be
    // had.
    asked.push_back(row);
    // The cast relies on the factory in SetUp, which makes nothing but GridRow.
    auto* view = static_cast<GridRow*>(list.GetCellView(*prototype));
    // Null when the list has neither a recycled view nor a factory to make one.
    if (!view) return nullptr;
    view->first = row * perRow;
    ++view->filled;
    return view;
  }
};

class ScrollListTest : public UITest {
 protected:
  ScrollList& list = CreateScrollList(canvas, "List", Vector2(0.f), Vector2(400.f, 200.f));  // two rows tall
  // A component on the canvas, so the engine owns it and this pointer must not be deleted here.
  Grid* grid = canvas.AddComponent<Grid>();
  int made = 0;

  void SetUp() override {
    eng::GameObject& proto = CreateUIObject(canvas, "RowPrototype");
    grid->prototype = proto.AddComponent<GridRow>();
    // The prototype only serves as a pattern handed to the list, so it is switched off to keep it
    // from showing up as a row.
    proto.SetActive(false);
    list.SetCellFactory([this](const ScrollCell&, eng::Transform& parent) -> ScrollCell* {
      eng::GameObject& o = CreateUIObject(parent.gameObject(), "Row" + std::to_string(made++));
      // Gives the row a graphic that a raycast can hit; the test that taps a row depends on it.
      o.AddComponent<Image>();
      return o.AddComponent<GridRow>();
    });
    list.SetDataSource(grid);
  }

  std::vector<int> ShownFirsts() const {
    std::vector<int> out;
    for (ScrollCell* c : list.activeCells()) out.push_back(static_cast<GridRow*>(c)->first);
    return out;
  }
};

TEST_F(ScrollListTest, SevenEntriesAtThreePerRowMakeThreeRowsOfWhichTheViewportShowsTwo) {
  list.ReloadData();
  EXPECT_EQ(list.numberOfCells(), 3);
  EXPECT_EQ(list.startDataIndex(), 0);
  // The end index is one past the last row in view, so 0 to 2 means rows 0 and 1.
  EXPECT_EQ(list.endDataIndex(), 2);
  EXPECT_EQ(ShownFirsts(), (std::vector<int>{0, 3}));
  EXPECT_EQ(made, 2) << "views are made only for rows in view";
  // Three rows of 100 less the viewport of 200: the distance that can be scrolled, not the length
  // of the content.
  EXPECT_FLOAT_EQ(list.scrollSize(), 100.f);
}

TEST_F(ScrollListTest, RowCountsFollowTheEntriesPerRow) {
  const struct {
    int entries, perRow, rows;
  } cases[] = {{7, 3, 3}, {7, 1, 7}, {6, 3, 2}, {0, 3, 0}, {1, 4, 1}};
  for (const auto& c : cases) {
    grid->entries = c.entries;
    grid->perRow = c.perRow;
    list.ReloadData();
    EXPECT_EQ(list.numberOfCells(), c.rows) << c.entries << " at " << c.perRow;
  }
}

TEST_F(ScrollListTest, ScrollingRecyclesTheRowThatLeavesForTheRowThatComesIn) {
  list.ReloadData();
  ScrollCell* top = list.GetActiveCell(0);
  ScrollCell* second = list.GetActiveCell(1);
  // Forgets the rows asked for by the reload, so that what follows is due to scrolling alone.
  grid->asked.clear();

  // The far end is an offset of 100, which puts rows 1 and 2 in view.
  list.SetNormalizedScrollPosition(1.f);
  EXPECT_EQ(list.startDataIndex(), 1);
  EXPECT_EQ(list.endDataIndex(), 3);
  EXPECT_EQ(list.GetActiveCell(2), top) << "the view of row 0 now shows row 2";
  EXPECT_EQ(list.GetActiveCell(1), second) << "a row that stays keeps its view";
  EXPECT_EQ(grid->asked, std::vector<int>{2}) << "only the incoming row is asked for";
  EXPECT_EQ(made, 2);
  EXPECT_EQ(ShownFirsts(), (std::vector<int>{3, 6}));
  EXPECT_EQ(static_cast<GridRow*>(second)->filled, 1);
}

TEST_F(ScrollListTest, RecycledViewsWaitInactiveAndAViewIsNeverShownTwice) {
  // With a window of one row a single view is enough, so the jump to row 2 has to reuse the view
  // that showed row 0.
  list.SetVisibleCellCount(1);
  list.ReloadData();
  ScrollCell* first = list.GetActiveCell(0);
  list.JumpToDataIndex(2);
  EXPECT_EQ(list.startDataIndex(), 2);
  EXPECT_EQ(list.endDataIndex(), 3);
  EXPECT_EQ(list.GetActiveCell(2), first);
  EXPECT_TRUE(first->gameObject().activeSelf());
  // The view went straight from one row to the other, so none is left waiting.
  EXPECT_EQ(list.recycledCount(), 0);
  list.SetVisibleCellCount(2);
  list.JumpToDataIndex(0);
  EXPECT_EQ(list.activeCells().size(), 2u);
  EXPECT_NE(list.GetActiveCell(0), list.GetActiveCell(1));
}

TEST_F(ScrollListTest, AReloadRebindsTheViewsItShowsAgainWithoutSwitchingThemAndSwitchesOffTheRest) {
  list.ReloadData();
  ScrollCell* top = list.GetActiveCell(0);
  ScrollCell* second = list.GetActiveCell(1);
  auto* topSwitches = top->gameObject().AddComponent<Switches>();
  auto* secondSwitches = second->gameObject().AddComponent<Switches>();
  // Adding the component to an active object may already have counted as switching on, so the test
  // compares with this baseline and not with zero.
  const int onsBefore = topSwitches->ons;

  list.ReloadData();
  EXPECT_EQ(ShownFirsts(), (std::vector<int>{0, 3}));
  EXPECT_EQ(static_cast<GridRow*>(top)->filled + static_cast<GridRow*>(second)->filled, 4) << "both filled again";
  EXPECT_EQ(made, 2);
  EXPECT_EQ(topSwitches->offs + secondSwitches->offs, 0);
  EXPECT_EQ(topSwitches->ons, onsBefore);
  EXPECT_EQ(list.recycledCount(), 0);

  // (2 + 3 - 1) / 3 is 1, so one of the two views is left over.
  grid->entries = 2;  // one row now
  list.ReloadData();
  ASSERT_EQ(list.activeCells().size(), 1u);
  // Which of the two views the list keeps is left open, so the test finds the other one and below
  // adds up the counts of both.
  ScrollCell* left = list.activeCells()[0] == top ? second : top;
  EXPECT_FALSE(left->gameObject().activeSelf()) << "the view no row takes waits switched off";
  EXPECT_EQ(list.recycledCount(), 1);
  EXPECT_EQ(topSwitches->offs + secondSwitches->offs, 1);
  EXPECT_EQ(list.activeCells()[0]->dataIndex(), 0);
  // A waiting view must not go on claiming a row, so its index returns to -1.
  EXPECT_EQ(left->dataIndex(), -1);

  grid->entries = 7;
  list.ReloadData();
  EXPECT_EQ(ShownFirsts(), (std::vector<int>{0, 3}));
  EXPECT_TRUE(left->gameObject().activeSelf()) << "taken from the pool again";
  EXPECT_EQ(made, 2);
}

TEST_F(ScrollListTest, TheVisibleRowCountSetsTheWindowWhateverTheViewportLength) {
  const struct {
    // Five is cut to the three rows that exist, and zero gives an empty window instead of falling
    // back to the viewport's length.
    int visible, start, end;
  } cases[] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {5, 0, 3}, {0, 0, 0}};
  for (const auto& c : cases) {
    list.SetVisibleCellCount(c.visible);
    list.ReloadData();
    EXPECT_EQ(list.startDataIndex(), c.start) << c.visible;
    EXPECT_EQ(list.endDataIndex(), c.end) << c.visible;
  }
}

TEST_F(ScrollListTest, ReloadingKeepsTheNormalizedScrollPositionWhenAsked) {
  list.ReloadData();
  list.SetNormalizedScrollPosition(1.f);
  grid->entries = 13;  // five rows now
  // The position is read before the reload starts. Five rows of 100 in a viewport of 200 leave 300
  // to scroll, so 1 now means an offset of 300 and rows 3 and 4.
  list.ReloadData(list.normalizedScrollPosition());
  EXPECT_FLOAT_EQ(list.normalizedScrollPosition(), 1.f);
  EXPECT_EQ(list.startDataIndex(), 3);
  EXPECT_EQ(list.endDataIndex(), 5);
  list.ReloadData();
  EXPECT_EQ(list.startDataIndex(), 0) << "a plain reload starts at the top";
}

TEST_F(ScrollListTest, RowsSitOneBelowAnotherInsideThePadding) {
  // Left, right and top insets: the row's width is 400 - 10 - 10 = 380, and the first row starts
  // 20 below the top.
  list.SetPadding({10.f, 10.f, 20.f, 0.f});
  list.SetSpacing(5.f);
  list.ReloadData();
  const Rect view = list.rectTransform().worldRect();
  const Rect row0 = list.GetActiveCell(0)->rectTransform().worldRect();
  const Rect row1 = list.GetActiveCell(1)->rectTransform().worldRect();
  EXPECT_FLOAT_EQ(row0.max.y, view.max.y - 20.f);
  EXPECT_FLOAT_EQ(row1.max.y, row0.min.y - 5.f);
  EXPECT_FLOAT_EQ(row0.min.x, view.min.x + 10.f);
  EXPECT_FLOAT_EQ(row0.width(), 380.f);
}

TEST_F(ScrollListTest, DraggingTheListScrollsItAndATapOnARowStillReachesTheRow) {
  list.ReloadData();
  ScrollCell* row0 = list.GetActiveCell(0);
  Button* b = row0->gameObject().AddComponent<Button>();
  int clicks = 0, ups = 0;
  b->onClick.AddListener([&] { ++clicks; });
  b->onUp.AddListener([&] { ++ups; });
  const Vector2 onRow0 = row0->rectTransform().worldRect().center();
  Tap(onRow0);
  EXPECT_EQ(clicks, 1);

  Down(onRow0);
  // An offset of 60 shows the stretch from 60 to 260, which touches rows 0, 1 and 2, hence an end
  // index of 3 below.
  MoveTo(onRow0 + Vector2(0.f, 60.f));  // finger up: the list moves on toward its end
  Up(onRow0 + Vector2(0.f, 60.f));
  EXPECT_EQ(clicks, 1) << "a drag is no click";
  // One release comes from the earlier tap. The other is sent when the list takes over the press,
  // so the button is not left pressed.
  EXPECT_EQ(ups, 2) << "the press the drag took over was released";
  EXPECT_FLOAT_EQ(list.scrollPosition(), 60.f);
  EXPECT_EQ(list.endDataIndex(), 3);
}

TEST_F(ScrollListTest, WithoutAFactoryAListCannotCopyItsPrototypeAndSaysSo) {
  std::vector<std::string> logged;
  // The sink is shared by the whole program and refers to a local vector, so it is reset before
  // the assertions: a failing ASSERT returns at once and would leave it behind.
  eng::Log::SetSink([&](eng::LogLevel, std::string_view m) { logged.emplace_back(m); });
  list.SetCellFactory({});
  list.ReloadData();
  eng::Log::SetSink({});
  EXPECT_TRUE(list.activeCells().empty());
  EXPECT_EQ(list.endDataIndex(), 2) << "the rows are there, without views";
  // Both rows in view fail to get a view, but the message comes a single time.
  ASSERT_EQ(logged.size(), 1u) << "said once";
  EXPECT_NE(logged[0].find("no cell factory"), std::string::npos);
}

TEST_F(ScrollListTest, ADestroyedDataSourceLeavesAnEmptyList) {
  list.ReloadData();
  // Destroys the component and not the canvas it sits on. The list has to drop its pointer by
  // itself, since the reload below would otherwise call into a destroyed object.
  engine.DestroyImmediate(grid);
  EXPECT_EQ(list.dataSource(), nullptr);
  list.ReloadData();
  EXPECT_EQ(list.numberOfCells(), 0);
  EXPECT_TRUE(list.activeCells().empty());
}

}  // namespace

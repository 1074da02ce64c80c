/*
 * Arranges three cells in a row or a column and compares their world rectangles with positions
 * worked out by hand. Setters on the group only take effect in a layout pass, so tests run one,
 * directly or by stepping a frame, before reading positions.
 */
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

namespace {

using namespace eng::ui;
using eng::Vector2;
using ui_testing::UITest;

class LayoutGroupTest : public UITest {
 protected:
  eng::GameObject& row = CreateUIObject(canvas, "Row", Vector2(0.f), Vector2(400.f, 100.f));  // x 760..1160
  LayoutGroup* group = row.AddComponent<LayoutGroup>();
  std::vector<RectTransform*> cells;

  void SetUp() override {
    for (int i = 0; i < 3; ++i)
      cells.push_back(
          CreateUIObject(row, "Cell" + std::to_string(i), Vector2(0.f), Vector2(80.f, 60.f)).GetComponent<RectTransform>());
    group->SetDirection(LayoutGroup::Direction::Horizontal);
    // The first value insets the left edge and the third the top.
    group->SetPadding({10.f, 0.f, 5.f, 0.f});
    group->SetSpacing(20.f);
  }
};

TEST_F(LayoutGroupTest, ChildrenFollowOneAnotherInsideThePaddingWithTheSpacing) {
  events.UpdateLayout();
  // The row's top is at 590, so the cell starts at 590 - 5 = 585 and 760 + 10 = 770. The next ones
  // start at 850 + 20 = 870 and 950 + 20 = 970.
  EXPECT_EQ(cells[0]->worldRect(), (Rect{{770.f, 525.f}, {850.f, 585.f}}));
  EXPECT_EQ(cells[1]->worldRect().min.x, 870.f);
  EXPECT_EQ(cells[2]->worldRect().min.x, 970.f);
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoPlaceAndPreferredSizesWin) {
  // The third cell moves up into the place at 870 that the second one held.
  cells[1]->gameObject().SetActive(false);
  cells[2]->gameObject().AddComponent<LayoutElement>()->SetPreferredWidth(30.f);
  engine.Step();  // layout is brought up to date at the end of every frame
  EXPECT_EQ(cells[2]->worldRect().min.x, 870.f);
  EXPECT_FLOAT_EQ(cells[2]->size().x, 30.f);
}

TEST_F(LayoutGroupTest, AVerticalGroupCentredAcrossStacksFromTheTop) {
  group->SetDirection(LayoutGroup::Direction::Vertical);
  group->SetPadding({});
  group->SetSpacing(0.f);
  group->SetChildAlignment({0.5f, 1.f});
  row.GetComponent<RectTransform>()->SetSizeDelta({400.f, 300.f});  // y 390..690
  events.UpdateLayout();
  // Centred across means 960 plus or minus 40. Three cells of 60 stacked down from 690 put the
  // bottom of the last at 510.
  EXPECT_EQ(cells[0]->worldRect(), (Rect{{920.f, 630.f}, {1000.f, 690.f}}));
  EXPECT_EQ(cells[2]->worldRect().min.y, 510.f);
}

TEST_F(LayoutGroupTest, ArrangingAnUnchangedLayoutAgainWritesNothing) {
  events.UpdateLayout();
  const auto before = cells[0]->revision();
  events.UpdateLayout();
  EXPECT_EQ(cells[0]->revision(), before);
}

}  // namespace

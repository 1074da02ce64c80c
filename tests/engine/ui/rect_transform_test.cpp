/*
 * Checks how anchors, pivot, position, size and scale combine into a rectangle on a 1920 by 1080
 * screen with y pointing up, and how points convert back. World rectangles are cached, so several
 * tests read one, change an ancestor, the parent or the screen size, and read again to see that
 * the stale value is gone.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using namespace eng::ui;
using eng::Vector2;
using ui_testing::UITest;

struct LayoutCase {
  const char* what;
  // Anchors and pivot are fractions, of the parent and of the rectangle itself; position and size
  // are in screen units. The rows are filled by position, so the order of these fields matters.
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // on a 1920 x 1080 screen
};

TEST_F(UITest, AnchorsPivotPositionAndSizePlaceARectangleInItsParent) {
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10.f, -20.f}, {100.f, 50.f},
       {{920.f, 495.f}, {1020.f, 545.f}}},
      {"top left corner, pivot at its top left", {0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {20.f, -30.f}, {200.f, 100.f},
       {{20.f, 950.f}, {220.f, 1050.f}}},
      {"stretched with margins", {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {-40.f, -20.f},
       {{20.f, 10.f}, {1900.f, 1070.f}}},
      {"bottom strip", {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 5.f}, {0.f, 80.f},
       {{0.f, 5.f}, {1920.f, 85.f}}},
  };
  for (const LayoutCase& c : cases) {
    RectTransform& r = *CreateUIObject(canvas, c.what).GetComponent<RectTransform>();
    // For the top left case the anchor is (0, 1080), which puts the pivot at (20, 1050), and the
    // rectangle extends right and down from there. When stretched, the size is added to the span
    // between the anchors: 1920 - 40 = 1880 wide.
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetAnchoredPosition(c.position);
    r.SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(r.worldRect(), c.expected) << c.what;
  }
}

TEST_F(UITest, ScaleActsAboutThePivotAndReachesTheChildren) {
  eng::GameObject& panel = CreateUIObject(canvas, "Panel", Vector2(0.f), Vector2(400.f, 200.f));
  eng::GameObject& child = CreateUIObject(panel, "Child", Vector2(100.f, 0.f), Vector2(50.f));
  RectTransform& p = *panel.GetComponent<RectTransform>();
  RectTransform& c = *child.GetComponent<RectTransform>();
  EXPECT_EQ(c.worldRect(), (Rect{{1035.f, 515.f}, {1085.f, 565.f}}));
  p.SetLocalScale({0.5f, 0.5f, 1.f});
  EXPECT_EQ(p.worldRect(), (Rect{{860.f, 490.f}, {1060.f, 590.f}}));
  // The scale shrinks the child's offset as well as its size: the centre is at 960 + 100 * 0.5 =
  // 1010, with 12.5 to either side.
  EXPECT_EQ(c.worldRect(), (Rect{{997.5f, 527.5f}, {1022.5f, 552.5f}})) << "the cached child follows its parent";
  // This write bypasses RectTransform, and the cached rectangles must still notice it.
  panel.transform().SetLocalScale({1.f, 1.f, 1.f});  // through the transform itself
  EXPECT_EQ(c.worldRect().min, Vector2(1035.f, 515.f));
}

TEST_F(UITest, ARectangleFollowsANewParentAndANewScreenSize) {
  eng::GameObject& left = CreateUIObject(canvas, "Left", Vector2(-500.f, 0.f), Vector2(100.f));
  eng::GameObject& item = CreateUIObject(canvas, "Item", Vector2(0.f), Vector2(10.f));
  RectTransform& r = *item.GetComponent<RectTransform>();
  EXPECT_EQ(r.position(), Vector2(960.f, 540.f));
  // With false the item keeps its anchored position of zero instead of its place on screen, so it
  // jumps to the centre of its new parent.
  item.transform().SetParent(&left.transform(), false);
  EXPECT_EQ(r.position(), Vector2(460.f, 540.f));
  // The centre moves to (640, 360), and the parent's offset of -500 gives 140.
  events.SetScreenSize({1280.f, 720.f});
  EXPECT_EQ(r.position(), Vector2(140.f, 360.f));
}

TEST_F(UITest, LocalAndScreenPointsConvertBothWays) {
  eng::GameObject& panel = CreateUIObject(canvas, "Panel", Vector2(100.f, 100.f), Vector2(400.f));
  RectTransform& p = *panel.GetComponent<RectTransform>();
  p.SetLocalScale({2.f, 2.f, 1.f});
  // The panel's pivot is at (1060, 640), so the differences of 40 and 60 are halved by the scale
  // of 2.
  const auto local = p.ScreenToLocalPoint({1100.f, 700.f});
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(*local, Vector2(20.f, 30.f));
  EXPECT_EQ(p.LocalToScreenPoint(*local), Vector2(1100.f, 700.f));
  // A scale of zero has no inverse, so the conversion returns an empty optional.
  p.SetLocalScale({0.f, 0.f, 1.f});
  EXPECT_FALSE(p.ScreenToLocalPoint({0.f, 0.f}).has_value());
}

TEST_F(UITest, TheLocalPositionIsThePivotInTheParentAndWritingItMovesTheAnchoredPosition) {
  eng::GameObject& item = CreateUIObject(canvas, "FlowText", Vector2(0.f), Vector2(50.f));
  RectTransform& r = *item.GetComponent<RectTransform>();
  r.SetAnchors({0.f, 0.f}, {0.f, 0.f});
  // Measured from the parent's pivot at (960, 540), this is (990, 580) on screen. The anchor is
  // the corner at the origin, so the anchored position has the same numbers.
  r.SetLocalPosition({30.f, 40.f});
  EXPECT_EQ(r.localPosition(), Vector2(30.f, 40.f));
  EXPECT_EQ(r.anchoredPosition(), Vector2(990.f, 580.f)) << "from the bottom left anchor";
  EXPECT_EQ(r.position(), Vector2(990.f, 580.f));
  r.SetSizeWithCurrentAnchors(Axis::Horizontal, 300.f);
  EXPECT_FLOAT_EQ(r.size().x, 300.f);
}

TEST_F(UITest, AnUnchangedLayoutValueKeepsTheRevision) {
  RectTransform& r = *CreateUIObject(canvas, "Item").GetComponent<RectTransform>();
  const auto before = r.revision();
  r.SetAnchoredPosition(r.anchoredPosition());
  r.SetSizeDelta(r.sizeDelta());
  r.SetLocalScale(r.localScale());
  r.SetAnchoredPosition3D({0.f, 0.f, 0.f});
  EXPECT_EQ(r.revision(), before);
  // Only z differs from the write before, and the flat rectangle stays the same.
  r.SetAnchoredPosition3D({0.f, 0.f, 5.f});
  EXPECT_NE(r.revision(), before) << "the depth is part of the state";
}

}  // namespace

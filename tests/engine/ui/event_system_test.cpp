/*
 * Sends taps, presses, moves and releases at screen points and checks which widget reacts, mostly
 * by counting clicks. Two buttons share one spot, so a click on the lower one shows that the upper
 * one let the pointer through. The tests change what decides ranking or blocking, such as sibling
 * order, canvas order, groups, masks or the raycast target flag, and tap again. Counts add up
 * within a test, so later expectations include earlier taps.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "ui_fixture.h"

namespace {

using namespace eng::ui;
using eng::Vector2;
using ui_testing::Counter;
using ui_testing::kCentre;
using ui_testing::UITest;

class PointerRouting : public UITest {
 protected:
  // Two buttons on the same spot; the later sibling draws on top.
  Button& below = CreateButton(canvas, "Below");
  // Creation order matters here: being made second is what makes this the later sibling.
  Button& above = CreateButton(canvas, "Above");
  Counter belowClicks, aboveClicks;

  void SetUp() override {
    below.onClick.AddListener(belowClicks());
    above.onClick.AddListener(aboveClicks());
  }
};

TEST_F(PointerRouting, ATapReachesTheTopmostWidgetOnly) {
  Tap(kCentre);
  EXPECT_EQ(aboveClicks.calls, 1);
  EXPECT_EQ(belowClicks.calls, 0);

  // As first sibling it is drawn before the other button and so ends up beneath it; its own count
  // stays at the 1 from the first tap.
  above.rectTransform().SetAsFirstSibling();
  Tap(kCentre);
  EXPECT_EQ(belowClicks.calls, 1) << "sibling order decides";
  EXPECT_EQ(aboveClicks.calls, 1);
}

TEST_F(PointerRouting, ALabelInsideAButtonPassesItsHitToTheButton) {
  // The label child is the topmost graphic; the press bubbles up to the button.
  ASSERT_NE(above.gameObject().transform().Find("Text"), nullptr);
  EXPECT_EQ(events.RaycastTop(kCentre).object->name(), "Text");
  Tap(kCentre);
  EXPECT_EQ(aboveClicks.calls, 1);
}

TEST_F(PointerRouting, WhatLiesOnTopStopsThePointerUnlessItIsNoTarget) {
  // One way of altering the upper button, with the clicks the lower one should then receive from a
  // single tap. The lambdas capture nothing, which is what lets them convert to plain function
  // pointers.
  struct Case {
    const char* what;
    void (*cover)(Button& top);
    int expectedBelowClicks;
  };
  const Case cases[] = {
      {"non-interactable button on top", [](Button& top) { top.SetInteractable(false); }, 0},
      {"disabled button component on top", [](Button& top) { top.SetEnabled(false); }, 0},
      {"graphics on top are not raycast targets",
       [](Button& top) {
         // Both graphics have to be switched off: a hit on the label alone would still bubble up
         // to the upper button.
         top.gameObject().GetComponent<Image>()->SetRaycastTarget(false);
         top.gameObject().transform().Find("Text")->gameObject().GetComponent<Text>()->SetRaycastTarget(false);
       },
       1},
      {"inactive button on top", [](Button& top) { top.gameObject().SetActive(false); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This pair is created after the fixture's buttons and so lies over them, with the second of
    // the two on top.
    Button& b = CreateButton(canvas, "Under");
    Button& t = CreateButton(canvas, "Over");
    Counter under, over;
    b.onClick.AddListener(under());
    t.onClick.AddListener(over());
    c.cover(t);
    Tap(kCentre);
    EXPECT_EQ(under.calls, c.expectedBelowClicks);
    EXPECT_EQ(over.calls, 0);
    // The counters live for one pass of the loop, so the buttons that report to them go in the
    // same pass.
    engine.DestroyImmediate(&b.gameObject());
    engine.DestroyImmediate(&t.gameObject());
  }
}

TEST_F(PointerRouting, APanelBackgroundCoversTheButtonsBehindIt) {
  // The image has no click handler, yet as a raycast target it is the topmost hit, and the tap
  // ends there instead of looking further down.
  CreateImage(canvas, "Panel", Vector2(0.f), Vector2(800.f, 600.f));
  Tap(kCentre);
  EXPECT_EQ(aboveClicks.calls + belowClicks.calls, 0);
  EXPECT_TRUE(events.IsPointerOverUI(kCentre));
}

TEST_F(PointerRouting, TheCanvasSortingOrderRanksCanvasesAboveSiblingOrder) {
  eng::GameObject& top = CreateCanvas(engine, "Top", 5);
  Counter overlay;
  CreateButton(top, "Overlay").onClick.AddListener(overlay());
  // Created before the first canvas is raised: order, not creation, decides.
  canvas.GetComponent<Canvas>()->SetSortingOrder(10);
  // Order 10 beats 5 here. After the drop to 0 below, 5 wins and the same tap goes to the overlay.
  Tap(kCentre);
  EXPECT_EQ(aboveClicks.calls, 1);
  EXPECT_EQ(overlay.calls, 0);
  canvas.GetComponent<Canvas>()->SetSortingOrder(0);
  Tap(kCentre);
  EXPECT_EQ(overlay.calls, 1);
}

TEST_F(PointerRouting, ANestedCanvasThatOverridesSortingRanksItsSubtreeByItsOwnOrder) {
  eng::GameObject& popup = CreateUIObject(canvas, "Popup");
  popup.transform().SetSiblingIndex(0);  // drawn first, under both buttons
  Counter popupClicks;
  CreateButton(popup, "Ok").onClick.AddListener(popupClicks());
  Canvas* nested = popup.AddComponent<Canvas>();
  Tap(kCentre);
  EXPECT_EQ(popupClicks.calls, 0) << "without its own sorting it draws with its parent";
  // The order only counts once overriding is on. Together the two calls lift the popup over the
  // buttons, although its sibling index is still 0.
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(1);
  Tap(kCentre);
  EXPECT_EQ(popupClicks.calls, 1);
  EXPECT_FALSE(nested->isRootCanvas());
}

TEST_F(PointerRouting, CanvasGroupsRuleTheirWholeSubtree) {
  // Created after the two buttons, so its subtree is drawn over them and would normally take the
  // tap.
  eng::GameObject& group = CreateUIObject(canvas, "Group", Vector2(0.f), Vector2(400.f));
  Counter inner;
  CreateButton(group, "Inner").onClick.AddListener(inner());
  CanvasGroup* g = group.AddComponent<CanvasGroup>();

  g->SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(inner.calls, 0);
  EXPECT_EQ(aboveClicks.calls + belowClicks.calls, 0) << "a non-interactable group still blocks";

  // Switched back on so that the blocking flag is the only difference from the default state.
  g->SetInteractable(true);
  g->SetBlocksRaycasts(false);
  Tap(kCentre);
  EXPECT_EQ(inner.calls, 0);
  EXPECT_EQ(aboveClicks.calls, 1) << "a group that lets raycasts through passes the tap below";

  // The outer group still lets raycasts through. Ignoring it leaves the button under its own group
  // alone, which blocks and is interactable by default, so the tap lands on it again.
  CanvasGroup* own = group.transform().Find("Inner")->gameObject().AddComponent<CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  Tap(kCentre);
  EXPECT_EQ(inner.calls, 1) << "a group that ignores its parents takes its own rule";
}

TEST_F(PointerRouting, ARectangleMaskCutsOffWhatLiesOutsideIt) {
  eng::GameObject& viewport = CreateUIObject(canvas, "Viewport", Vector2(0.f), Vector2(100.f));
  viewport.AddComponent<RectMask>();
  Counter wide;
  CreateButton(viewport, "Wide", Vector2(0.f), Vector2(600.f, 100.f)).onClick.AddListener(wide());
  // The mask reaches 50 units from the centre and the button 300, so a point 200 to the right is
  // inside the button but cut off by the mask.
  Tap(kCentre + Vector2(200.f, 0.f));
  EXPECT_EQ(wide.calls, 0);
  EXPECT_EQ(aboveClicks.calls, 0) << "outside the mask, the tap misses everything under the mask";
  Tap(kCentre);
  EXPECT_EQ(wide.calls, 1);
}

TEST_F(PointerRouting, AReleaseAwayFromTheButtonIsNoClickButStillARelease) {
  Counter ups;
  above.onUp.AddListener(ups());
  Down(kCentre);
  EXPECT_TRUE(above.isPressed());
  MoveTo(kCentre + Vector2(500.f, 0.f));
  // The release goes to the widget that took the press, wherever the pointer is by then, while a
  // click also needs the pointer to be over that widget.
  Up(kCentre + Vector2(500.f, 0.f));
  EXPECT_EQ(aboveClicks.calls, 0);
  EXPECT_EQ(ups.calls, 1);
  EXPECT_FALSE(above.isPressed());
}

TEST_F(PointerRouting, OnlyThePrimaryButtonClicks) {
  // Dispatched directly so that the event can name the secondary button.
  events.Dispatch({eng::kMousePointerId, eng::PointerButton::Secondary, eng::PointerAction::Down, kCentre});
  events.Dispatch({eng::kMousePointerId, eng::PointerButton::Secondary, eng::PointerAction::Up, kCentre});
  EXPECT_EQ(aboveClicks.calls, 0);
}

TEST_F(PointerRouting, TouchesInjectedIntoTheInputAreRoutedAtTheStartOfTheNextFrame) {
  eng::Input::Current().TouchDown(0, kCentre);
  eng::Input::Current().TouchUp(0, kCentre);
  EXPECT_EQ(aboveClicks.calls, 0);
  // Press and release were both queued before this frame; one step delivers them in order, and
  // together they still make a click.
  engine.Step();
  EXPECT_EQ(aboveClicks.calls, 1);
}

TEST_F(PointerRouting, PointerOverUIIsTrueOnlyOverARaycastTarget) {
  EXPECT_TRUE(events.IsPointerOverUI(kCentre));
  EXPECT_FALSE(events.IsPointerOverUI({10.f, 10.f}));
  eng::Input::Current().MouseMove(kCentre);
  // The overload without a point answers for the mouse position, which has to be routed by a frame
  // first.
  engine.Step();
  EXPECT_TRUE(events.IsPointerOverUI());
  std::vector<RaycastHit> hits;
  events.RaycastAll(kCentre, hits);
  // An ASSERT, because hits[0] is read next. Hits come topmost first, so that entry is a label and
  // the name to check is its parent's.
  ASSERT_EQ(hits.size(), 4u) << "two buttons with a label each";
  EXPECT_EQ(hits[0].object->transform().parent()->gameObject().name(), "Above");
}

TEST_F(PointerRouting, ADestroyedPressTargetGetsNothingMore) {
  Counter ups;
  above.onUp.AddListener(ups());
  Down(kCentre);
  // The target goes away between press and release, so the release finds no pressed widget, and
  // the button now exposed never had a press of its own.
  engine.DestroyImmediate(&above.gameObject());
  Up(kCentre);
  EXPECT_EQ(aboveClicks.calls, 0);
  EXPECT_EQ(belowClicks.calls, 0) << "a release does not become a click of what lies beneath";
}

}  // namespace

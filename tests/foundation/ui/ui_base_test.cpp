/*
 * Checks the panel base class: its shown flag, its opening and closing animations, and its
 * behaviour once the manager is gone. The flag, not the object's real state, decides whether a
 * write does anything.
 */
#include "foundation/ui/ui_base.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_tween.h"
#include "log_capture.h"
#include "panel_fixture.h"

namespace {

using panel_testing::PanelTest;

TEST_F(PanelTest, WritingTheShownFlagItAlreadyHoldsLeavesTheObjectAlone) {
  ui->ShowSurface(hw::EUIType::GuidePanel);
  hw::UIBase* panel = ui->GetUIBase<hw::UIBase>(hw::EUIType::GuidePanel);
  panel->gameObject().SetActive(false);  // from outside
  panel->SetActiveGO(true);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  ui->ShowSurface(hw::EUIType::GuidePanel);
  EXPECT_FALSE(panel->gameObject().activeSelf()) << "the manager takes it as shown";
  // Writing false first makes the flag differ, so the following true reaches the object again.
  panel->SetActiveGO(false);
  panel->SetActiveGO(true);
  EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST_F(PanelTest, APanelOpensAndClosesWithItsAnimationsAndTheCloseHidesIt) {
  ui->ShowSurface(hw::EUIType::GuidePanel);
  hw::UIBase* panel = ui->GetUIBase<hw::UIBase>(hw::EUIType::GuidePanel);
  EXPECT_EQ(panel->Anim()->currentClip(), "Enable");
  Step();  // longer than the opening
  EXPECT_FALSE(panel->Anim()->isPlaying()) << "the opening ends by itself";
  panel->OnClose();
  // Ends the closing at once instead of stepping frames; that end is what hides the panel.
  panel->Anim()->Finish();
  EXPECT_FALSE(ui->UIBaseIsActive(hw::EUIType::GuidePanel));
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(PanelTest, DisablingAPanelWithoutAManagerLogsAndChangesNothing) {
  eng::GameObject* o = engine.CreateObject("Loose");
  hw::UIBase* panel = o->AddComponent<hw::UIBase>();
  // This destroys the manager component too, so neither ui nor Root() may be used from here on.
  engine.DestroyImmediate(&ui->gameObject());
  testing_support::LogCapture log;
  panel->DisablePanel();
  EXPECT_TRUE(log.Contains("UISceneManager.Instance = null"));
  EXPECT_TRUE(panel->ActiveGO());
  EXPECT_TRUE(o->activeSelf());
}

}  // namespace

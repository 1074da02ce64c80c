/*
 * Asks questions through the UI manager, clicks the dialog's buttons by path and checks which
 * buttons show, which action ran and whether the dialog is still up. An empty no action selects
 * the one-button form, and an empty yes action makes that button close the dialog itself. Closing
 * is animated, so tests step quarter-second frames before they expect it gone.
 */
#include "foundation/ui/dialog.h"

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_driver.h"
#include "panel_fixture.h"

namespace {

using hw::Dialog;
using panel_testing::PanelTest;

// Driver() follows m_pDialog anew on each call, so a test must call ShowDialog before it reads or
// clicks anything.
class DialogTest : public PanelTest {
 protected:
  eng::ui::UIDriver Driver() { return eng::ui::UIDriver(ui->m_pDialog->gameObject()); }
  // No answer from the driver counts as not shown, so a false result does not prove that the
  // button exists.
  bool Shown(const char* path) { return Driver().IsActive(path).value_or(false); }
  int yes = 0, no = 0;
};

TEST_F(DialogTest, WithANoActionItAsksYesOrNoAndDoesNotCloseItself) {
  ui->ShowDialog("Sure?", [this] { ++yes; }, [this] { ++no; });
  EXPECT_TRUE(ui->DialogIsActive());
  EXPECT_EQ(Driver().TextOf("Content"), "Sure?");
  EXPECT_TRUE(Shown(Dialog::kYesButtonPath));
  EXPECT_TRUE(Shown(Dialog::kNoButtonPath));
  EXPECT_FALSE(Shown(Dialog::kConfirmButtonPath));
  EXPECT_EQ(Driver().Click(Dialog::kYesButtonPath), eng::ui::DriveResult::Ok);
  EXPECT_EQ(Driver().Click(Dialog::kNoButtonPath), eng::ui::DriveResult::Ok);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 1);
  // Four frames make one second, twice what the other tests allow for a close, so a close begun by
  // either click would have ended by now.
  Step(4);
  EXPECT_TRUE(ui->DialogIsActive());
}

TEST_F(DialogTest, WithoutANoActionOnlyTheConfirmButtonShowsAndRunsTheYesAction) {
  ui->ShowDialog("Saved", [this] { ++yes; }, nullptr);
  EXPECT_FALSE(Shown(Dialog::kYesButtonPath));
  EXPECT_FALSE(Shown(Dialog::kNoButtonPath));
  EXPECT_TRUE(Shown(Dialog::kConfirmButtonPath));
  Driver().Click(Dialog::kConfirmButtonPath);
  EXPECT_EQ(yes, 1);
}

TEST_F(DialogTest, WithoutAYesActionItsButtonClosesTheDialog) {
  const struct {
    bool withNo;
    const char* button;
  } cases[] = {{false, Dialog::kConfirmButtonPath}, {true, Dialog::kYesButtonPath}};
  for (const auto& c : cases) {
    // The explicit std::function gives both branches a common type; a bare lambda and nullptr have
    // none.
    ui->ShowDialog("Note", nullptr, c.withNo ? std::function<void()>([this] { ++no; }) : nullptr);
    Step();
    EXPECT_EQ(Driver().Click(c.button), eng::ui::DriveResult::Ok) << c.button;
    Step(2);  // the close animation
    EXPECT_FALSE(ui->DialogIsActive()) << c.button;
  }
  EXPECT_EQ(no, 0);
}

TEST_F(DialogTest, TheLabelsAreTheCurrentLanguagesYesNoAndConfirm) {
  hw::TextTable::SetCurrentLanguage(static_cast<int>(hw::Language::French));
  ui->ShowDialog("?", [] {}, [] {});
  Step();
  EXPECT_EQ(Driver().TextOf(Dialog::kYesButtonPath), hw::TextTable::Text_Yes());
  EXPECT_EQ(Driver().TextOf(Dialog::kNoButtonPath), hw::TextTable::Text_No());
  EXPECT_EQ(Driver().TextOf(Dialog::kConfirmButtonPath), hw::TextTable::Text_ConfirmDialog());
  // Without this, the label checks above would also pass if the table still served English.
  EXPECT_NE(hw::TextTable::Text_Yes(), "Yes");
}

TEST_F(DialogTest, HidingClosesWithTheAnimationAndIsHarmlessBeforeAnyDialog) {
  ui->HideDialog();
  EXPECT_FALSE(ui->DialogIsActive());
  ui->ShowDialog("Bye", [] {}, [] {});
  ui->HideDialog();
  EXPECT_TRUE(ui->DialogIsActive()) << "until the animation ends";
  Step(2);
  EXPECT_FALSE(ui->DialogIsActive());
  ui->ShowDialog("Again", [] {}, nullptr);
  EXPECT_TRUE(ui->DialogIsActive());
  EXPECT_EQ(Driver().TextOf("Content"), "Again");
}

TEST_F(DialogTest, AnActionMayAskASecondQuestionInTheSameDialog) {
  ui->ShowDialog(
      "Delete?",
      [this] {
        ui->ShowDialog("Really?", [this] { ++yes; }, [] {});
      },
      [] {});
  Driver().Click(Dialog::kYesButtonPath);
  EXPECT_EQ(Driver().TextOf("Content"), "Really?");
  // The click that opened the second question must not also run that question's action.
  EXPECT_EQ(yes, 0);
  Driver().Click(Dialog::kYesButtonPath);
  EXPECT_EQ(yes, 1);
}

}  // namespace

/*
 * Builds a small panel of widgets and operates it through UIDriver, which finds each one by its
 * path below a root object and reports success or the reason for failure. The actions reach the
 * real widgets, so the tests check both the returned result and what the widgets or their
 * listeners saw. Reading functions and a JSON tree give the widgets' state back.
 */
#include "engine/ui/ui_driver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/joystick.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace {

using namespace eng::ui;
using eng::Vector2;
using ui_testing::Counter;
using ui_testing::UITest;

// A small panel as a template would make it.
class DriverTest : public UITest {
 protected:
  // Members are built in declaration order: the panel has to exist before its children and before
  // the driver that takes it as root.
  eng::GameObject& panel = CreateUIObject(canvas, "PrivacyPolicyPanel", Vector2(0.f), Vector2(800.f, 600.f));
  Button& yes = CreateButton(panel, "YesButton", Vector2(-200.f, -250.f), Vector2(160.f, 60.f), "Accept");
  Button& no = CreateButton(panel, "NoButton", Vector2(200.f, -250.f), Vector2(160.f, 60.f), "Decline");
  Text& content = CreateText(panel, "Content", "Please read", Vector2(0.f, 100.f), Vector2(700.f, 300.f));
  UIDriver ui{panel};
  Counter accepted;

  void SetUp() override { yes.onClick.AddListener(accepted()); }
};

TEST_F(DriverTest, AClickFindsTheButtonByItsPathAndTapsIt) {
  EXPECT_EQ(ui.Click("YesButton"), DriveResult::Ok);
  EXPECT_EQ(ui.Click("YesButton/Text"), DriveResult::Ok) << "a tap on the label is a tap on its button";
  EXPECT_EQ(accepted.calls, 2);
  EXPECT_EQ(ui.Click("MaybeButton"), DriveResult::NotFound);
  EXPECT_EQ(ui.Click("Content"), DriveResult::WrongKind);
}

TEST_F(DriverTest, AButtonAPersonCannotReachIsNotClickedAndTheResultSaysWhy) {
  yes.SetInteractable(false);
  EXPECT_EQ(ui.Click("YesButton"), DriveResult::NotInteractable);
  // Each interactable flag is set back before the next obstacle, so that one result has one cause.
  yes.SetInteractable(true);

  panel.AddComponent<CanvasGroup>()->SetInteractable(false);
  EXPECT_EQ(ui.Click("YesButton"), DriveResult::NotInteractable);
  panel.GetComponent<CanvasGroup>()->SetInteractable(true);

  // A later sibling of the panel lies above it and takes the touch meant for the button.
  CreateImage(canvas, "Curtain", Vector2(0.f), Vector2(1920.f, 1080.f));
  EXPECT_EQ(ui.Click("YesButton"), DriveResult::Covered);
  EXPECT_EQ(accepted.calls, 0);

  panel.SetActive(false);
  // The curtain still covers the button here, so being inactive outranks being covered.
  EXPECT_EQ(ui.Click("YesButton"), DriveResult::Inactive);
}

TEST_F(DriverTest, APartlyCoveredButtonIsTappedWhereItShows) {
  // The badge is 40 by 40 on a button of 160 by 60, so strips 60 wide at the sides and 10 high
  // above and below still take touches.
  CreateImage(panel, "Badge", Vector2(-200.f, -250.f), Vector2(40.f));  // over the button's centre
  Vector2 at{0.f};
  EXPECT_EQ(ui.Reach("YesButton", &at), DriveResult::Ok);
  EXPECT_NE(at, yes.rectTransform().worldRect().center());
  EXPECT_EQ(ui.Click("YesButton"), DriveResult::Ok);
  EXPECT_EQ(accepted.calls, 1);
}

TEST_F(DriverTest, APressStaysDownUntilItsRelease) {
  Counter held;
  yes.onHeld.AddListener(held());
  ASSERT_EQ(ui.Press("YesButton"), DriveResult::Ok);
  engine.StepFrames(3);
  EXPECT_EQ(ui.Release("YesButton"), DriveResult::Ok);
  // The release reaches the button by the end of this frame: it brings the click and no fourth
  // hold.
  engine.Step();
  EXPECT_EQ(held.calls, 3);
  EXPECT_EQ(accepted.calls, 1);
  EXPECT_EQ(ui.Release("YesButton"), DriveResult::Refused) << "no finger is on it any more";
}

TEST_F(DriverTest, TogglesSlidersDropdownsAndFieldsAreSetAsAPersonWould) {
  ToggleGroup* group = panel.AddComponent<ToggleGroup>();
  Toggle& flag = CreateToggle(panel, "Flag", Vector2(-100.f, 0.f), Vector2(40.f), group);
  CreateToggle(panel, "KillAll", Vector2(0.f, 0.f), Vector2(40.f), group);
  Slider& quality = CreateSlider(panel, "Quality", Vector2(0.f, -50.f), Vector2(200.f, 20.f), 0.f, 5.f, true);
  Dropdown& mode = CreateDropdown(panel, "Mode", Vector2(0.f, -100.f), Vector2(160.f, 30.f), {"Flag", "Kill All"});
  InputField& count = CreateInputField(panel, "Count", Vector2(0.f, -150.f));
  content.SetRaycastTarget(false);  // the content text lies over the toggles
  std::vector<std::string> seen;
  mode.onValueChanged.AddListener([&](int v) { seen.push_back("mode " + std::to_string(v)); });
  count.onEndEdit.AddListener([&](const std::string& s) { seen.push_back("count " + s); });

  EXPECT_EQ(ui.SetToggle("Flag", true), DriveResult::Ok);
  EXPECT_EQ(ui.SetToggle("KillAll", true), DriveResult::Ok);
  EXPECT_FALSE(flag.isOn());
  EXPECT_EQ(ui.SetToggle("KillAll", false), DriveResult::Refused) << "its group keeps one on";
  EXPECT_EQ(ui.SetSlider("Quality", 2.6f), DriveResult::Ok);
  EXPECT_FLOAT_EQ(quality.value(), 3.f);
  EXPECT_EQ(ui.SelectOption("Mode", "Kill All"), DriveResult::Ok);
  // An unlisted option leaves the selection alone: the text still reads Kill All and the log has
  // one mode entry, index 1.
  EXPECT_EQ(ui.SelectOption("Mode", "Escape"), DriveResult::Refused);
  EXPECT_EQ(ui.TextOf("Mode"), "Kill All");
  EXPECT_EQ(ui.Type("Count", "12"), DriveResult::Ok);
  EXPECT_EQ(seen, (std::vector<std::string>{"mode 1", "count 12"}));
  EXPECT_EQ(ui.SetSlider("Content", 1.f), DriveResult::WrongKind);
}

TEST_F(DriverTest, TheJoystickIsDraggedByDirectionAndStaysHeldUntilReleased) {
  Joystick& stick = CreateJoystick(canvas, "Joystick", Vector2(-700.f, -300.f), Vector2(200.f));
  // Rooted at the canvas, since the joystick lies outside the panel; the button's path therefore
  // starts with the panel's name.
  UIDriver hud{canvas};
  EXPECT_EQ(hud.DragJoystick("Joystick", {0.f, 1.f}), DriveResult::Ok);
  EXPECT_FLOAT_EQ(stick.Vertical(), 1.f);
  // The stick is still held from the first drag, so this moves it over from up to right.
  EXPECT_EQ(hud.DragJoystick("Joystick", {2.f, 0.f}), DriveResult::Ok);
  EXPECT_FLOAT_EQ(stick.Horizontal(), 1.f) << "clamped to the ring";
  EXPECT_EQ(hud.Press("PrivacyPolicyPanel/YesButton"), DriveResult::Ok) << "a second finger meanwhile";
  EXPECT_EQ(hud.ReleaseJoystick("Joystick"), DriveResult::Ok);
  EXPECT_EQ(stick.Direction(), Vector2(0.f));
  // Each press has its own finger: lifting the joystick's leaves the button down.
  EXPECT_TRUE(yes.isPressed());
}

TEST_F(DriverTest, ReadingGivesWhatAPersonSees) {
  Image& icon = CreateImage(panel, "Icon", Vector2(0.f, 250.f), Vector2(64.f), Sprite::Create("Horse"));
  icon.SetFillAmount(0.25f);
  icon.SetColor({0.f, 1.f, 0.f, 0.25f});
  EXPECT_EQ(ui.TextOf("Content"), "Please read");
  EXPECT_EQ(ui.TextOf("NoButton"), "Decline") << "a button reads as its label";
  EXPECT_EQ(ui.SpriteOf("Icon"), "Horse");
  // 0.25 has an exact float form, so plain equality works for the fill and the colour.
  EXPECT_EQ(ui.FillOf("Icon"), 0.25f);
  EXPECT_EQ(ui.ColorOf("Icon"), (Color{0.f, 1.f, 0.f, 0.25f}));
  EXPECT_EQ(ui.IsActive("Icon"), true);
  icon.gameObject().SetActive(false);
  EXPECT_EQ(ui.IsActive("Icon"), false);
  EXPECT_FALSE(ui.TextOf("Missing").has_value());
  EXPECT_FALSE(ui.SpriteOf("Content").has_value());
}

TEST_F(DriverTest, TheTreeDescriptionShowsEveryWidgetsState) {
  const nlohmann::json tree = DescribeTree(panel);
  EXPECT_EQ(tree["name"], "PrivacyPolicyPanel");
  // The tree is const, where indexing past the end is undefined, so the size is asserted before
  // the children are read.
  ASSERT_EQ(tree["children"].size(), 3u);
  EXPECT_EQ(tree["children"][0]["name"], "YesButton");
  EXPECT_EQ(tree["children"][0]["button"]["interactable"], true);
  EXPECT_EQ(tree["children"][0]["children"][0]["text"]["text"], "Accept");
  EXPECT_EQ(tree["children"][2]["text"]["text"], "Please read");
  // Position, then size: the panel's centre is at 960, 540, less half of 800 by 600.
  EXPECT_EQ(tree["rect"], nlohmann::json::array({560.f, 240.f, 800.f, 600.f}));
}

}  // namespace

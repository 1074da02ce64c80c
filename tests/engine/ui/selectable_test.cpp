/*
 * Drives buttons, grouped toggles and a slider with simulated touches and direct setter calls,
 * then compares the callbacks they fire with an expected list. Each fixture builds its widgets on
 * the UITest canvas as members and subscribes recording listeners in SetUp. The order of the
 * logged entries is checked along with their content.
 */
#include "engine/ui/selectable.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "ui_fixture.h"

namespace {

using namespace eng::ui;
using eng::Vector2;
using ui_testing::Counter;
using ui_testing::kCentre;
using ui_testing::UITest;

class ButtonTest : public UITest {
 protected:
  Button& button = CreateButton(canvas, "Fire");
  std::vector<std::string> calls;

  // Down, held and up are logged with the engine's frame count, which shows whether a callback ran
  // inside a stepped frame or between two of them.
  void SetUp() override {
    button.onDown.AddListener([this] { calls.push_back("down@" + std::to_string(engine.time().frameCount)); });
    button.onHeld.AddListener([this] { calls.push_back("held@" + std::to_string(engine.time().frameCount)); });
    button.onUp.AddListener([this] { calls.push_back("up@" + std::to_string(engine.time().frameCount)); });
    button.onClick.AddListener([this] { calls.push_back("click"); });
  }
};

// Touches put into Input wait for the next frame, so the press arrives in frame 1, where the first
// hold follows it at once. The release is handled in frame 4, which adds no further hold, and the
// click comes after the up.
TEST_F(ButtonTest, AHeldButtonCallsHoldInEveryFrameUpdateUntilItsRelease) {
  eng::Input::Current().TouchDown(0, kCentre);
  engine.StepFrames(3);
  eng::Input::Current().TouchUp(0, kCentre);
  engine.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"down@1", "held@1", "held@2", "held@3", "up@4", "click"}));
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresPresses) {
  button.SetInteractable(false);
  Tap(kCentre);
  engine.Step();
  EXPECT_TRUE(calls.empty());
}

// The fixture's Down acts at once, before any frame, hence down@0. Hiding after frame 1 sends the
// up straight away, still with count 1, and without a click; the finger's own release later adds
// nothing.
TEST_F(ButtonTest, HidingAHeldButtonReleasesIt) {
  Down(kCentre);
  engine.Step();
  button.gameObject().SetActive(false);
  EXPECT_FALSE(button.isPressed());
  Up(kCentre);
  engine.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"down@0", "held@1", "up@1"}));
}

TEST_F(ButtonTest, ASecondFingerOnAHeldButtonNeitherPressesNorReleasesItButItsTapClicks) {
  Down(kCentre, 0);
  Down(kCentre, 1);
  Up(kCentre, 1);
  EXPECT_TRUE(button.isPressed());
  Up(kCentre, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"down@0", "click", "up@0", "click"}));
}

class ToggleGroupTest : public UITest {
 protected:
  ToggleGroup* group = canvas.AddComponent<ToggleGroup>();
  Toggle& a = CreateToggle(canvas, "A", Vector2(-100.f, 0.f), Vector2(40.f), group);
  Toggle& b = CreateToggle(canvas, "B", Vector2(0.f), Vector2(40.f), group);
  Toggle& c = CreateToggle(canvas, "C", Vector2(100.f, 0.f), Vector2(40.f), group);
  std::vector<std::string> changes;

  void SetUp() override {
    for (Toggle* t : {&a, &b, &c})
      t->onValueChanged.AddListener([this, t](bool on) { changes.push_back(t->gameObject().name() + (on ? "+" : "-")); });
  }
  std::string OnNames() const {
    std::string s;
    for (Toggle* t : group->ActiveToggles()) s += t->gameObject().name();
    return s;
  }
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
  a.SetIsOn(true);
  Tap(kCentre);  // B
  EXPECT_EQ(OnNames(), "B");
  EXPECT_EQ(changes, (std::vector<std::string>{"A+", "A-", "B+"}));
  c.SetIsOnWithoutNotify(true);
  EXPECT_EQ(OnNames(), "C");
  EXPECT_EQ(changes.size(), 3u) << "without notify, no member tells";
}

TEST_F(ToggleGroupTest, TheLastToggleOnStaysOnUnlessTheGroupAllowsSwitchingOff) {
  b.SetIsOn(true);
  Tap(kCentre);
  b.SetIsOn(false);
  EXPECT_TRUE(b.isOn());
  group->SetAllowSwitchOff(true);
  Tap(kCentre);
  EXPECT_FALSE(b.isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleGroupTest, AllTogglesCanBeTurnedOffByTheGroupItself) {
  a.SetIsOn(true);
  // The group's own call skips the rule of the last toggle: switching off was not allowed here,
  // yet none stays on.
  group->SetAllTogglesOff(false);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleGroupTest, AToggleThatIsOnWhenItJoinsTurnsTheOthersOff) {
  a.SetIsOn(true);
  Toggle& d = CreateToggle(canvas, "D", Vector2(200.f, 0.f));
  // D goes on while it has no group, so A stays on until SetGroup has to settle which one wins:
  // the newcomer.
  d.SetIsOnWithoutNotify(true);
  d.SetGroup(group);
  EXPECT_EQ(OnNames(), "D");
  engine.DestroyImmediate(&d.gameObject());
  EXPECT_EQ(group->toggles().size(), 3u);
}

class SliderTest : public UITest {
 protected:
  Slider& slider = CreateSlider(canvas, "Count", Vector2(0.f), Vector2(200.f, 20.f), 0.f, 10.f, true);
  std::vector<float> changes;
  void SetUp() override {
    slider.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
};

TEST_F(SliderTest, WholeNumberValuesAreRoundedAndClampedIntoTheRange) {
  // 2.5 becoming 3 shows that halves go up and not to the even neighbour; 3.5 alone would fit both
  // rules.
  const struct {
    float set, expected;
  } cases[] = {{3.4f, 3.f}, {3.5f, 4.f}, {-2.f, 0.f}, {12.f, 10.f}, {9.999f, 10.f}, {2.5f, 3.f}};
  for (const auto& c : cases) {
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set;
  }
}

TEST_F(SliderTest, ValueChangedFiresOnlyWhenTheStoredValueChanges) {
  slider.SetValue(3.f);
  slider.SetValue(3.2f);  // rounds to 3 again
  slider.SetValueWithoutNotify(5.f);
  slider.SetValue(5.f);
  EXPECT_EQ(changes, std::vector<float>{3.f});
}

TEST_F(SliderTest, ANarrowerRangeMovesTheValueInsideAndTellsSo) {
  slider.SetValue(8.f);
  slider.SetMaxValue(5.f);
  EXPECT_FLOAT_EQ(slider.value(), 5.f);
  slider.SetMinValue(6.f);  // now 6..5: the range is taken between its two ends
  EXPECT_FLOAT_EQ(slider.value(), 5.f);
  slider.SetWholeNumbers(false);
  slider.SetMinValue(0.f);
  slider.SetMaxValue(1.f);
  slider.SetValue(0.25f);
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  // The crossed range 5..6 already holds 5 and the wider 0..5 does too, so neither adds an entry;
  // lowering the maximum to 1 does.
  EXPECT_EQ(changes, (std::vector<float>{8.f, 5.f, 1.f, 0.25f}));
}

TEST_F(SliderTest, APressAlongTheSliderSetsTheValueAtThatPlace) {
  // The slider is 200 wide around the centre, so +50 is 150 of 200, or 0.75 of the range 0..10.
  Down(kCentre + Vector2(50.f, 0.f));  // three quarters along
  EXPECT_FLOAT_EQ(slider.value(), 8.f);  // 7.5 rounded
  // This is past the left end at -100; the drag goes on outside the slider and the value clamps to
  // 0.
  MoveTo(kCentre + Vector2(-200.f, 0.f));
  EXPECT_FLOAT_EQ(slider.value(), 0.f);
  Up(kCentre + Vector2(-200.f, 0.f));
  slider.SetInteractable(false);
  Tap(kCentre + Vector2(90.f, 0.f));
  EXPECT_FLOAT_EQ(slider.value(), 0.f);
}

}  // namespace

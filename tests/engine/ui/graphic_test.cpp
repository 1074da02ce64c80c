/*
 * Checks that a widget's revision moves when its state changes and stays put when the same value
 * is written again, so that it can be used to tell whether anything is new. A table pairs a
 * function that makes a widget with one that writes to it, and a single loop runs the same
 * comparison over the rows. A separate test covers the limits on an image's fill amount and how it
 * reads its sprite.
 */
#include "engine/ui/graphic.h"

#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/joystick.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

namespace {

using namespace eng::ui;
using eng::Vector2;
using ui_testing::UITest;

// Each write is made twice: the first changes the widget's state, the second repeats it.
struct RevisionCase {
  const char* what;
  // Creates the widget on the given canvas object and returns it as the common base type.
  std::function<UIComponent&(eng::GameObject&)> make;
  // Casts the base back with an unchecked static_cast, so it must be paired with a make that
  // returns that very type. The value written must also differ from the one make leaves, or the
  // first comparison fails.
  std::function<void(UIComponent&)> write;
};

using Revisions = UITest;

TEST_F(Revisions, AWidgetsRevisionChangesOnlyWhenItsStateChanges) {
  // Static so that the capture-free lambda below can name it; an ordinary local would need a
  // capture.
  static const SpriteRef kHorse = Sprite::Create("Horse");
  const RevisionCase cases[] = {
      {"text", [](eng::GameObject& c) -> UIComponent& { return CreateText(c, "T", "a"); },
       [](UIComponent& w) { static_cast<Text&>(w).SetText("b"); }},
      {"font size", [](eng::GameObject& c) -> UIComponent& { return CreateText(c, "T", "a"); },
       [](UIComponent& w) { static_cast<Text&>(w).SetFontSize(30); }},
      {"colour", [](eng::GameObject& c) -> UIComponent& { return CreateImage(c, "I"); },
       [](UIComponent& w) { static_cast<Image&>(w).SetColor({0.f, 1.f, 0.f, 0.25f}); }},
      {"sprite", [](eng::GameObject& c) -> UIComponent& { return CreateImage(c, "I"); },
       [](UIComponent& w) { static_cast<Image&>(w).SetSprite(kHorse); }},
      {"fill", [](eng::GameObject& c) -> UIComponent& { return CreateImage(c, "I"); },
       [](UIComponent& w) { static_cast<Image&>(w).SetFillAmount(0.4f); }},
      {"interactable", [](eng::GameObject& c) -> UIComponent& { return CreateButton(c, "B"); },
       [](UIComponent& w) { static_cast<Button&>(w).SetInteractable(false); }},
      {"toggle", [](eng::GameObject& c) -> UIComponent& { return CreateToggle(c, "G"); },
       [](UIComponent& w) { static_cast<Toggle&>(w).SetIsOn(true); }},
      {"slider", [](eng::GameObject& c) -> UIComponent& { return CreateSlider(c, "S"); },
       [](UIComponent& w) { static_cast<Slider&>(w).SetValue(0.5f); }},
      {"dropdown", [](eng::GameObject& c) -> UIComponent& { return CreateDropdown(c, "D", {}, {160.f, 30.f}, {"a", "b"}); },
       [](UIComponent& w) { static_cast<Dropdown&>(w).SetValue(1); }},
      {"input", [](eng::GameObject& c) -> UIComponent& { return CreateInputField(c, "F"); },
       [](UIComponent& w) { static_cast<InputField&>(w).SetText("x"); }},
      {"canvas group", [](eng::GameObject& c) -> UIComponent& { return *c.AddComponent<CanvasGroup>(); },
       [](UIComponent& w) { static_cast<CanvasGroup&>(w).SetAlpha(0.5f); }},
      {"joystick", [](eng::GameObject& c) -> UIComponent& { return CreateJoystick(c, "J"); },
       [](UIComponent& w) { static_cast<Joystick&>(w).SetSnapX(true); }},
  };
  for (const RevisionCase& c : cases) {
    UIComponent& w = c.make(canvas);
    // Read after make, so that writes made during construction do not count as the change.
    const auto fresh = w.revision();
    c.write(w);
    const auto changed = w.revision();
    c.write(w);
    // Revisions are compared for equality only; by how much they move is left open.
    EXPECT_NE(changed, fresh) << c.what << ": a new value is a change";
    EXPECT_EQ(w.revision(), changed) << c.what << ": the same value again is none";
  }
}

TEST_F(UITest, FillAmountsStayBetweenZeroAndOneAndSpritesAreReadByName) {
  Image& i = CreateImage(canvas, "Grade");
  i.SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(i.fillAmount(), 1.f);
  i.SetFillAmount(-3.f);
  EXPECT_FLOAT_EQ(i.fillAmount(), 0.f);
  // NaN compares false with every number, so a plain pair of range checks could let it through; it
  // has to end up as 0.
  i.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(i.fillAmount(), 0.f);
  EXPECT_EQ(i.spriteName(), "");
  i.SetSprite(Sprite::Create("Coin", {64.f, 32.f}));
  EXPECT_EQ(i.spriteName(), "Coin");
  // Takes the size from the sprite, 64 by 32, in place of the one the image was created with.
  i.SetNativeSize();
  EXPECT_EQ(i.rectTransform().size(), Vector2(64.f, 32.f));
}

}  // namespace

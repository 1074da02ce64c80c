#pragma once
// Widgets a person presses: buttons, toggles and their groups, sliders.
//
// Every widget tests its own interactability when a pointer event reaches it: its flag, its
// being enabled and active, and the canvas groups above it. A widget that is not interactable
// still stops the pointer (the event system never passes an event to what lies beneath).
// Only the primary pointer button presses, clicks and drags widgets.

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_component.h"

namespace eng::ui {

class Selectable : public UIComponent {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Whether a person can use it now: the flag, enabled and active, and every canvas group
  // above allows interaction.
  bool IsInteractable() const;

 private:
  bool interactable_ = true;
};

// A button. A tap clicks it; HUD buttons also use press, hold and release:
//   onDown    when a press lands on it
//   onHeld    once in every frame update while it is held, from the update of the frame of
//             the press until the release
//   onUp      when the press that pressed it ends (also when the button is disabled or
//             deactivated while held, so every press is paired with a release)
//   onClick   when a press that began on it is released on it
class Button : public Selectable {
 public:
  Event<> onClick;
  Event<> onDown;
  Event<> onHeld;
  Event<> onUp;

  bool isPressed() const { return pressed_; }

  std::uint32_t pointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerClick(PointerEvent& e) override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void EndPress();
  bool pressed_ = false;
  int pressPointer_ = 0;
};

class ToggleGroup;

// An on/off switch. A click flips it; in a group, turning one on turns the others off.
class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Fires onValueChanged when the value changes. In a group that does not allow switching off,
  // the last toggle that is on cannot be turned off (the request is refused).
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  ToggleGroup* group() const { return group_.Get(); }
  // Joins the group (leaving any other); a toggle that is on turns the group's others off.
  void SetGroup(ToggleGroup* group);

  std::uint32_t pointerEvents() const override { return kPointerClick; }
  void OnPointerClick(PointerEvent& e) override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  bool isOn_ = false;
  Handle<ToggleGroup> group_;
};

class ToggleGroup final : public UIComponent {
 public:
  // Whether a click may turn off the one toggle that is on (default false).
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value);
  // The members, in joining order.
  std::vector<Toggle*> toggles() const;
  std::vector<Toggle*> ActiveToggles() const;  // those that are on
  bool AnyTogglesOn() const;
  // Turns every member off, switch-off rule or not.
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Join(Toggle& t);
  void Leave(Toggle& t);
  void TurnOffOthers(const Toggle& on, bool notify);
  bool allowSwitchOff_ = false;
  bool clearing_ = false;
  std::vector<Handle<Toggle>> members_;
};

// A value in a range, set by code or by a press and drag along the slider.
class Slider : public Selectable {
 public:
  enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Changing the range or whole numbers keeps the value inside (firing onValueChanged when
  // that moves it).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);

  float value() const { return value_; }
  // Clamped to the range and, with whole numbers, rounded (halves away from zero); fires
  // onValueChanged only when the stored value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;  // 0 at the minimum, 1 at the maximum
  void SetNormalizedValue(float v);

  std::uint32_t pointerEvents() const override { return kPointerDown | kPointerDrag; }
  bool usesDragThreshold() const override { return false; }
  void OnPointerDown(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;

 private:
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(const PointerEvent& e);
  float min_ = 0.f;
  float max_ = 1.f;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0.f;
};

}  // namespace eng::ui

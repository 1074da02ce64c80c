#pragma once
// Touch areas: the fixed on-screen joystick and the touch pad.

#include <functional>

#include "engine/core/math.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_component.h"

namespace eng::ui {

// A joystick fixed in place. A press on it and every drag set the input from the pointer's
// offset from the rectangle's centre over the radius (half the smaller side times the handle
// range), clamped to length 1; a release zeroes it.
class Joystick : public UIComponent {
 public:
  enum class AxisOptions : std::uint8_t { Both, Horizontal, Vertical };

  // The input, each axis -1..1, with the axis restriction applied; an axis with its snap
  // option on reads as -1, 0 or +1 (see Snap).
  float Horizontal() const;
  float Vertical() const;
  Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  // The input without snapping.
  Vector2 input() const { return input_; }
  bool isPressed() const { return pressed_; }

  AxisOptions axisOptions() const { return axisOptions_; }
  void SetAxisOptions(AxisOptions o);
  bool snapX() const { return snapX_; }
  bool snapY() const { return snapY_; }
  void SetSnapX(bool v);
  void SetSnapY(bool v);
  // Inputs shorter than this (0..1) read as zero.
  float deadZone() const { return deadZone_; }
  void SetDeadZone(float v);
  // The handle's reach as a part of the rectangle's half size.
  float handleRange() const { return handleRange_; }
  void SetHandleRange(float v);
  float radius() const;  // in canvas units

  // Snapping of one axis value `v` (0 horizontal, 1 vertical): 0 stays 0; restricted to one
  // axis, the sign; otherwise by the angle a between the input and straight up: the horizontal
  // value is 0 for a < 22.5 or a > 157.5 degrees and the vertical value 0 for 67.5 < a < 112.5,
  // any other value becomes its sign.
  float Snap(float v, int axis) const;

  std::uint32_t pointerEvents() const override { return kPointerDown | kPointerUp | kPointerDrag; }
  bool usesDragThreshold() const override { return false; }
  void OnPointerDown(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnDisable() override;

  // Asked first on every press and drag (drag true); when it answers true the joystick takes no
  // input from that event and stays at rest. The game's layout editor moves the control instead.
  static inline std::function<bool(Joystick& stick, const PointerEvent& e, bool drag)> s_pointerFilter;

 protected:
  // Sets the input from a screen point.
  void SetInputFromPointer(Vector2 screen);
  void ResetInput();

 private:
  Vector2 input_{0.f};
  bool pressed_ = false;
  AxisOptions axisOptions_ = AxisOptions::Both;
  bool snapX_ = false;
  bool snapY_ = false;
  float deadZone_ = 0.f;
  float handleRange_ = 1.f;
};

// A screen area that reports presses, drags (with their delta in screen pixels) and releases.
class TouchPad : public UIComponent {
 public:
  Event<> onDown;
  Event<Vector2> onDrag;  // the drag's delta
  Event<> onUp;

  bool isPressed() const { return pressed_; }
  // The delta of the latest drag event; zero after a release.
  Vector2 lastDelta() const { return lastDelta_; }

  std::uint32_t pointerEvents() const override { return kPointerDown | kPointerUp | kPointerDrag; }
  bool usesDragThreshold() const override { return false; }
  void OnPointerDown(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnDisable() override;

 private:
  void EndPress();
  bool pressed_ = false;
  int pointer_ = 0;
  Vector2 lastDelta_{0.f};
};

}  // namespace eng::ui

/*
 * Turns pointer events into a stick vector and into press, drag and release events for a touch
 * pad. Joystick presses and drags both go through SetInputFromPointer, and Horizontal and Vertical
 * apply snapping only when read, so the stored input stays unsnapped. Releases and disabling put
 * either control back at rest.
 */
#include "engine/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

void Joystick::SetAxisOptions(AxisOptions o) {
  if (ChangeField(axisOptions_, o)) MarkChanged();
}
void Joystick::SetSnapX(bool v) {
  if (ChangeField(snapX_, v)) MarkChanged();
}
void Joystick::SetSnapY(bool v) {
  if (ChangeField(snapY_, v)) MarkChanged();
}
void Joystick::SetDeadZone(float v) {
  if (!std::isnan(v) && ChangeField(deadZone_, std::clamp(v, 0.f, 1.f))) MarkChanged();
}
void Joystick::SetHandleRange(float v) {
  if (!std::isnan(v) && ChangeField(handleRange_, std::max(0.f, v))) MarkChanged();
}

// A 200 x 160 rectangle with handle range 0.5 gives 160 * 0.5 * 0.5 = 40. Without a rectangle the
// radius is 0, which makes SetInputFromPointer leave the input alone.
float Joystick::radius() const {
  const RectTransform* r = gameObject().GetComponent<RectTransform>();
  if (!r) return 0.f;
  const Vector2 size = r->size();
  return std::min(size.x, size.y) * 0.5f * handleRange_;
}

float Joystick::Snap(float v, int axis) const {
  if (v == 0.f) return 0.f;
  const float sign = v > 0.f ? 1.f : -1.f;
  if (axisOptions_ != AxisOptions::Both) return sign;
  // Input (0.3, 0.9) lies about 18 degrees from straight up, so horizontal snaps to 0 and vertical
  // to 1. The clamp keeps rounding in the dot product from leaving the domain of acos.
  const float a = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(input_), Vector2(0.f, 1.f)), -1.f, 1.f)));
  if (axis == 0) return (a < 22.5f || a > 157.5f) ? 0.f : sign;
  return (a > 67.5f && a < 112.5f) ? 0.f : sign;
}

float Joystick::Horizontal() const { return snapX_ ? Snap(input_.x, 0) : input_.x; }
float Joystick::Vertical() const { return snapY_ ? Snap(input_.y, 1) : input_.y; }

void Joystick::SetInputFromPointer(Vector2 screen) {
  const RectTransform& r = rectTransform();
  const auto local = r.ScreenToLocalPoint(screen);
  const float reach = radius();
  if (!local || reach <= 0.f) return;
  Vector2 v = (*local - r.rect().center()) / reach;
  const float length = glm::length(v);
  // The dead zone tests the full offset, before the axis restriction. An offset of (3, 4) shrinks
  // to (0.6, 0.8), so a horizontal stick then reads 0.6, not 1.
  if (length < deadZone_) v = Vector2(0.f);
  else if (length > 1.f) v /= length;
  if (axisOptions_ == AxisOptions::Horizontal) v.y = 0.f;
  if (axisOptions_ == AxisOptions::Vertical) v.x = 0.f;
  if (ChangeField(input_, v)) MarkChanged();
}

void Joystick::ResetInput() {
  // Both fields are reset before the test, since a short-circuiting || could skip the second.
  const bool a = ChangeField(input_, Vector2(0.f));
  const bool b = ChangeField(pressed_, false);
  if (a || b) MarkChanged();
}

void Joystick::OnPointerDown(PointerEvent& e) {
  if (e.button != PointerButton::Primary) return;
  if (s_pointerFilter && s_pointerFilter(*this, e, false)) {
    ResetInput();
    return;
  }
  if (ChangeField(pressed_, true)) MarkChanged();
  SetInputFromPointer(e.position);
}

void Joystick::OnDrag(PointerEvent& e) {
  if (e.button != PointerButton::Primary) return;
  if (s_pointerFilter && s_pointerFilter(*this, e, true)) {
    ResetInput();
    return;
  }
  // Once the filter or a disable has reset the stick, later drags of the same press do nothing
  // until a new press arrives.
  if (!pressed_) return;
  SetInputFromPointer(e.position);
}

void Joystick::OnPointerUp(PointerEvent& e) {
  if (e.button != PointerButton::Primary) return;
  ResetInput();
}

void Joystick::OnDisable() { ResetInput(); }

void TouchPad::OnPointerDown(PointerEvent& e) {
  // The first pointer owns the pad until its press ends; presses by others are ignored, and OnDrag
  // and OnPointerUp compare the pointer id.
  if (e.button != PointerButton::Primary || pressed_) return;
  pressed_ = true;
  pointer_ = e.pointerId;
  MarkChanged();
  onDown.Invoke();
}

void TouchPad::OnDrag(PointerEvent& e) {
  if (!pressed_ || e.pointerId != pointer_) return;
  if (ChangeField(lastDelta_, e.delta)) MarkChanged();
  onDrag.Invoke(e.delta);
}

void TouchPad::OnPointerUp(PointerEvent& e) {
  if (e.pointerId == pointer_) EndPress();
}

void TouchPad::OnDisable() { EndPress(); }

void TouchPad::EndPress() {
  // Release and disable both end here, and this test makes onUp fire once per press. The state is
  // cleared first, so handlers see the pad at rest.
  if (!pressed_) return;
  pressed_ = false;
  lastDelta_ = Vector2(0.f);
  MarkChanged();
  onUp.Invoke();
}

}  // namespace eng::ui

/*
 * Turns primary-button pointer events into button presses, toggle switches and slider values, and
 * reports them through events. Toggle and Slider each send changes through one Set, which ignores
 * an unchanged value and stores the new one before notifying, so listeners read the new state. A
 * ToggleGroup calls back into Toggle::Set to switch its members off, with clearing_ raised to
 * suspend its rule that one stays on. Listeners run in the middle of these steps and may destroy
 * or disable objects, so some steps check again afterwards.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

void Selectable::SetInteractable(bool value) {
  if (ChangeField(interactable_, value)) MarkChanged();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// --- Button

void Button::OnPointerDown(PointerEvent& e) {
  if (e.button != PointerButton::Primary || pressed_ || !IsInteractable()) return;
  onDown.Invoke();
  // The onDown listener may have destroyed or disabled this button; a press recorded then would
  // miss the OnDisable that ends it.
  if (!IsAlive() || !IsInteractable()) return;
  pressed_ = true;
  pressPointer_ = e.pointerId;
  MarkChanged();
}

// Asks for the pointer that began the press but not for IsInteractable, so a button made
// non-interactable while held still gets its onUp.
void Button::OnPointerUp(PointerEvent& e) {
  if (e.button != PointerButton::Primary || !pressed_ || e.pointerId != pressPointer_) return;
  EndPress();
}

void Button::EndPress() {
  // Cleared before onUp runs, so a listener that disables the button does not make OnDisable end
  // the press a second time.
  pressed_ = false;
  MarkChanged();
  onUp.Invoke();
}

void Button::OnPointerClick(PointerEvent& e) {
  if (e.button != PointerButton::Primary || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnUpdate() {
  if (pressed_) onHeld.Invoke();
}

void Button::OnDisable() {
  if (pressed_) EndPress();
}

// --- Toggle

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
  if (value == isOn_) return;
  ToggleGroup* g = group_.Get();
  if (!value && g && !g->allowSwitchOff_ && !g->clearing_) return;  // the group keeps one on
  isOn_ = value;
  MarkChanged();
  // The others go off first, so their listeners run before this toggle's own, and one of them may
  // destroy it; hence IsAlive below.
  if (value && g) g->TurnOffOthers(*this, notify);
  if (notify && IsAlive()) onValueChanged.Invoke(value);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.Get() == group) return;
  if (ToggleGroup* old = group_.Get()) old->Leave(*this);
  group_ = group;
  if (group) {
    group->Join(*this);
    // A toggle that joins while on wins over the member that was on.
    if (isOn_) group->TurnOffOthers(*this, true);
  }
  MarkChanged();
}

void Toggle::OnPointerClick(PointerEvent& e) {
  if (e.button != PointerButton::Primary || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Leave(*this);
}

void ToggleGroup::SetAllowSwitchOff(bool value) {
  if (ChangeField(allowSwitchOff_, value)) MarkChanged();
}

void ToggleGroup::Join(Toggle& t) { members_.emplace_back(&t); }
void ToggleGroup::Leave(Toggle& t) {
  // Handles of destroyed toggles are dropped along the way.
  std::erase_if(members_, [&](const Handle<Toggle>& h) { return !h || h.Get() == &t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const Handle<Toggle>& h : members_)
    if (Toggle* t = h.Get()) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::TurnOffOthers(const Toggle& on, bool notify) {
  // Lets members go off although the group forbids it. Set(false) does not call back here, so
  // there is no recursion.
  clearing_ = true;
  for (Toggle* t : toggles())  // a snapshot: listeners may change the group
    if (t != &on && t->IsAlive()) t->Set(false, notify);
  clearing_ = false;
  MarkChanged();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  clearing_ = true;
  for (Toggle* t : toggles())
    if (t->IsAlive()) t->Set(false, notify);
  clearing_ = false;
}

// --- Slider

void Slider::SetMinValue(float v) {
  if (std::isnan(v) || !ChangeField(min_, v)) return;
  MarkChanged();
  // Fits the value into the new range: with value 5 and maximum 10, a minimum of 8 moves it to 8
  // and notifies once; a value that still fits stays silent.
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  if (std::isnan(v) || !ChangeField(max_, v)) return;
  MarkChanged();
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
  if (!ChangeField(wholeNumbers_, v)) return;
  MarkChanged();
  Set(value_, true);
}
void Slider::SetDirection(Direction d) {
  if (ChangeField(direction_, d)) MarkChanged();
}

float Slider::Constrain(float v) const {
  // The minimum may be above the maximum, which std::clamp does not allow, so the ends are sorted
  // first.
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) {
    v = std::round(v);
    // Rounding can leave the range: in 0 to 2.5, 2.5 rounds to 3 and comes back to 2. In 0.2 to
    // 0.8, 0.8 rounds to 1, falls to 0 and ends at 1.
    if (v > hi) v = std::floor(hi);
    if (v < lo) v = std::ceil(lo);  // a range holding no whole number gives the one above it
  }
  return v;
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  v = Constrain(v);
  if (v == value_) return;
  value_ = v;
  MarkChanged();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (max_ == min_) return 0.f;
  // Works for a reversed range too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float v) {
  if (std::isnan(v)) return;
  Set(min_ + (max_ - min_) * std::clamp(v, 0.f, 1.f), true);
}

void Slider::SetFromPointer(const PointerEvent& e) {
  if (e.button != PointerButton::Primary || !IsInteractable()) return;
  const RectTransform& r = rectTransform();
  const auto local = r.ScreenToLocalPoint(e.position);
  if (!local) return;
  const Rect area = r.rect();
  const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  const int i = horizontal ? 0 : 1;
  const float length = area.size()[i];
  if (length <= 0.f) return;
  // Point and rectangle share the pivot as origin, so the pivot cancels out. On a width of 200
  // with a centred pivot, local x 50 gives (50 + 100) / 200 = 0.75, or 0.25 from right to left.
  // The clamp holds the end value when the pointer is dragged outside.
  float t = std::clamp(((*local)[i] - area.min[i]) / length, 0.f, 1.f);
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1.f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEvent& e) { SetFromPointer(e); }
void Slider::OnDrag(PointerEvent& e) { SetFromPointer(e); }

}  // namespace eng::ui

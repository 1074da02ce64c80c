#pragma once
// Base of every component of the UI kit: the revision stamp, the rectangle of its object, and
// the pointer handlers through which the event system reaches widgets.

#include <cstdint>
#include <utility>

#include "engine/core/component.h"

namespace eng::ui {

class RectTransform;
class EventSystem;
struct PointerEvent;

// Which pointer events a component takes; the event system routes an event to the nearest
// component, from the hit object up through its parents, that takes it.
enum PointerEventBits : std::uint32_t {
  kPointerDown = 1u << 0,
  kPointerUp = 1u << 1,
  kPointerClick = 1u << 2,
  kPointerDrag = 1u << 3,  // begin drag, drag and end drag
};

class UIComponent : public Component {
 public:
  // Changes exactly when the component's state changes: writing the value it already holds
  // leaves it as it is, so a test can tell a write on change from a write every frame.
  std::uint32_t revision() const { return revision_; }

  // The rectangle of this object, added when the object has none yet.
  RectTransform& rectTransform();
  EventSystem& eventSystem() const;

  // Pointer handling. Handlers run when the event system routes an event here.
  virtual std::uint32_t pointerEvents() const { return 0; }
  // False lets a drag start at the first movement instead of after the drag threshold.
  virtual bool usesDragThreshold() const { return true; }
  virtual void OnPointerDown(PointerEvent&) {}
  // Also sent, with `canceled` set, when a drag taken by another component ends the press.
  virtual void OnPointerUp(PointerEvent&) {}
  virtual void OnPointerClick(PointerEvent&) {}
  virtual void OnBeginDrag(PointerEvent&) {}
  virtual void OnDrag(PointerEvent&) {}
  virtual void OnEndDrag(PointerEvent&) {}

  // What the raycast walk needs to know of a component without asking its class.
  enum Role : std::uint8_t {
    kRoleNone = 0,
    kRoleGraphic = 1u << 0,
    kRoleCanvas = 1u << 1,
    kRoleCanvasGroup = 1u << 2,
    kRoleRectMask = 1u << 3,
    kRoleRect = 1u << 4,
    kRoleLayoutGroup = 1u << 5,
  };
  std::uint8_t role() const { return role_; }

 protected:
  explicit UIComponent(std::uint8_t role = kRoleNone) : role_(role) {}
  void MarkChanged() { ++revision_; }

 private:
  std::uint32_t revision_ = 0;
  std::uint8_t role_;
};

// Sets `field` to `value` when they differ; true when it changed.
template <class T, class U>
bool ChangeField(T& field, U&& value) {
  if (field == value) return false;
  field = std::forward<U>(value);
  return true;
}

}  // namespace eng::ui

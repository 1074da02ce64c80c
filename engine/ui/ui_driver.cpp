/*
 * Turns a path into a widget, checks that a finger could reach it, and then sends pointer events
 * or reads state. Most actions go through Locate and ReachWidget, which yield the screen point to
 * touch, then take an id from FreePointer and hand events to Send. Fingers that stay down are kept
 * in held_, which Press, DragJoystick and DragHeld fill and Release empties. Event handlers run
 * inside these calls and may destroy the widget, so several actions check that it is still alive
 * before reading it again. DescribeTree works without a driver and dumps a tree as JSON.
 */
#include "engine/ui/ui_driver.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"

namespace eng::ui {
namespace {

// Used as a mask where sharing one bit is enough, so it finds a toggle, which takes clicks alone,
// as well as a button, which takes all three.
constexpr std::uint32_t kPressEvents = kPointerDown | kPointerUp | kPointerClick;
constexpr int kFirstDriverPointer = 20;  // above the fingers tests inject by hand

// The object serves only to find the engine's event system. Who receives the event depends on the
// position, so callers must have checked the point first.
void Send(GameObject& anyObject, int pointerId, PointerAction action, Vector2 at) {
  EventSystem::Of(anyObject.engine()).Dispatch({pointerId, PointerButton::Primary, action, at});
}

// A widget that takes any press event is tested with all three bits. For a toggle, something
// nearer the hit that takes just the down event therefore counts as covering it. Widgets without
// press events are tested for drags.
std::uint32_t ReachMask(const UIComponent& widget) {
  return (widget.pointerEvents() & kPressEvents) ? kPressEvents : kPointerDrag;
}

}  // namespace

// There is no default case, so compilers that check enum switches can report a missing result. The
// final return serves values outside the enum.
std::string_view DriveResultName(DriveResult result) {
  switch (result) {
    case DriveResult::Ok: return "ok";
    case DriveResult::NotFound: return "not found";
    case DriveResult::WrongKind: return "wrong kind of widget";
    case DriveResult::Inactive: return "inactive";
    case DriveResult::NotInteractable: return "not interactable";
    case DriveResult::Covered: return "covered";
    case DriveResult::Refused: return "refused";
  }
  return "?";
}

// The root is held through a handle, so Find can tell when it has been destroyed and returns null.
// root() makes no such check and needs the object to be alive.
UIDriver::UIDriver(GameObject& root) : root_(&root) {}

GameObject& UIDriver::root() const { return *root_; }

GameObject* UIDriver::Find(std::string_view path) const {
  GameObject* r = root_.Get();
  if (!r) return nullptr;
  if (path.empty()) return r;
  Transform* t = r->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

// The checks run from the plainest reason to the subtlest, and the first that fails is the one
// reported. The point is written only on success.
DriveResult UIDriver::ReachWidget(GameObject& object, UIComponent& widget, Vector2& point) const {
  if (!object.activeInHierarchy() || !widget.isActiveAndEnabled()) return DriveResult::Inactive;
  if (const auto* s = dynamic_cast<const Selectable*>(&widget); s && !s->IsInteractable())
    return DriveResult::NotInteractable;
  EventSystem& events = EventSystem::Of(object.engine());
  // Layout is brought up to date first, so that the rectangle read next and the raycasts agree
  // with pending changes.
  events.UpdateLayout();
  const Rect r = widget.rectTransform().worldRect();
  const std::uint32_t mask = ReachMask(widget);
  // The spots are fractions of the rectangle. With its minimum at (100, 50) and a size of (200,
  // 40), the centre is (200, 70) and the next try is (150, 60). A widget whose centre is covered
  // can still be reached at one of the other four.
  static constexpr Vector2 kSpots[] = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
  for (const Vector2& spot : kSpots) {
    const Vector2 p = r.min + r.size() * spot;
    // The hit object may be a child, such as a button's label. What counts is that the search
    // upward from it ends at this very widget.
    if (FindPointerReceiver(events.RaycastTop(p).object, mask) == &widget) {
      point = p;
      return DriveResult::Ok;
    }
  }
  return DriveResult::Covered;
}

// The widget may sit on a parent of the object at the path, and out.object still names the object
// itself. Without reach, out.point keeps its default of (0, 0).
DriveResult UIDriver::Locate(std::string_view path, std::uint32_t events, bool reach, Target& out) const {
  out.object = Find(path);
  if (!out.object) return DriveResult::NotFound;
  out.widget = FindPointerReceiver(out.object, events);
  if (!out.widget) return out.object->activeInHierarchy() ? DriveResult::WrongKind : DriveResult::Inactive;
  return reach ? ReachWidget(*out.object, *out.widget, out.point) : DriveResult::Ok;
}

DriveResult UIDriver::Reach(std::string_view path, Vector2* point) const {
  Target t;
  const DriveResult r = Locate(path, kPressEvents | kPointerDrag, true, t);
  // Written on failure too, where it is (0, 0), so callers should look at the result before using
  // the point.
  if (point) *point = t.point;
  return r;
}

// Returns -1 when this driver has no finger on the widget. Driver ids start at 20, so a test for
// zero or more is enough.
int UIDriver::HeldPointer(const UIComponent& widget) const {
  for (const Held& h : held_)
    if (h.widget.Get() == &widget) return h.pointerId;
  return -1;
}

// Forgets fingers whose widget is gone, then takes the lowest id that is neither in held_ nor down
// in the event system. Both tests count: if the widget under finger 20 was destroyed while 20 is
// still down, the entry goes but the id is passed over and 21 is used. The id is not reserved
// until the caller records it or sends a down event.
int UIDriver::FreePointer() {
  std::erase_if(held_, [](const Held& h) { return !h.widget; });
  const EventSystem& events = EventSystem::Of(root_->engine());
  for (int id = kFirstDriverPointer;; ++id) {
    const bool mine = std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.pointerId == id; });
    if (!mine && !events.IsPointerDown(id)) return id;
  }
}

// Down and up go to the same point with no frame between them, so the click handlers have run by
// the time this returns. The finger is not entered in held_.
DriveResult UIDriver::Click(std::string_view path) {
  Target t;
  if (const DriveResult r = Locate(path, kPressEvents, true, t); r != DriveResult::Ok) return r;
  const int id = FreePointer();
  Send(*t.object, id, PointerAction::Down, t.point);
  Send(*t.object, id, PointerAction::Up, t.point);
  return DriveResult::Ok;
}

DriveResult UIDriver::Press(std::string_view path) {
  Target t;
  if (const DriveResult r = Locate(path, kPressEvents, false, t); r != DriveResult::Ok) return r;
  // Tested before reachability, so pressing a widget that is already held succeeds without a
  // second down event, even if it has since been covered.
  if (HeldPointer(*t.widget) >= 0) return DriveResult::Ok;
  if (const DriveResult r = ReachWidget(*t.object, *t.widget, t.point); r != DriveResult::Ok) return r;
  const int id = FreePointer();
  // Recorded before the event is sent, so held_ already knows the finger while the down handlers
  // run.
  held_.push_back({t.widget, id, t.point});
  Send(*t.object, id, PointerAction::Down, t.point);
  return DriveResult::Ok;
}

// Does not ask whether the widget can be reached, so a finger can be lifted from one that was
// covered or disabled while held.
DriveResult UIDriver::Release(std::string_view path) {
  Target t;
  if (const DriveResult r = Locate(path, kPressEvents | kPointerDrag, false, t); r != DriveResult::Ok) return r;
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    if (it->widget.Get() != t.widget) continue;
    // The entry is copied and erased before sending, since handlers may use this driver and change
    // held_ under the iterator. The finger lifts where it last was, not at the widget's centre.
    const Held h = *it;
    held_.erase(it);
    Send(*t.object, h.pointerId, PointerAction::Up, h.at);
    return DriveResult::Ok;
  }
  return DriveResult::Refused;  // no finger of this driver is on it
}

// A toggle already in the wanted state gives Ok without a tap or a reachability check.
DriveResult UIDriver::SetToggle(std::string_view path, bool on) {
  Toggle* t = Get<Toggle>(path);
  if (!t) return Find(path) ? DriveResult::WrongKind : DriveResult::NotFound;
  if (t->isOn() == on) return DriveResult::Ok;
  if (const DriveResult r = Click(path); r != DriveResult::Ok) return r;
  // Click reports only that the tap was sent, so the state is read back. The last toggle on in a
  // group that forbids switching off stays on, which gives Refused, as does a toggle destroyed by
  // its own handler.
  return t->IsAlive() && t->isOn() == on ? DriveResult::Ok : DriveResult::Refused;
}

DriveResult UIDriver::SetSlider(std::string_view path, float value) {
  Slider* s = nullptr;
  Vector2 p{0.f};
  if (const DriveResult r = LocateKind(path, s, p); r != DriveResult::Ok) return r;
  // The value is set directly instead of by dragging; the point found above only proves the slider
  // can be reached. SetValue clamps, so asking for 2 on a range of 0 to 1 stores 1 and still
  // returns Ok.
  s->SetValue(value);
  return DriveResult::Ok;
}

DriveResult UIDriver::SelectOption(std::string_view path, int index) {
  Dropdown* d = Get<Dropdown>(path);
  if (!d) return Find(path) ? DriveResult::WrongKind : DriveResult::NotFound;
  if (!d->isExpanded())
    if (const DriveResult r = Click(path); r != DriveResult::Ok) return r;
  if (!d->IsAlive()) return DriveResult::Refused;
  if (!d->Choose(index)) {
    // Closes the list again, so a refused choice does not leave it open over other widgets.
    d->Hide();
    return DriveResult::Refused;
  }
  return DriveResult::Ok;
}

DriveResult UIDriver::SelectOption(std::string_view path, std::string_view text) {
  Dropdown* d = Get<Dropdown>(path);
  if (!d) return Find(path) ? DriveResult::WrongKind : DriveResult::NotFound;
  const auto& options = d->options();
  const auto it = std::find_if(options.begin(), options.end(), [&](const DropdownOption& o) { return o.text == text; });
  // An unknown text is refused before any tap, so the dropdown stays closed. The match is exact:
  // with options Easy and Hard, "Hard" becomes index 1.
  if (it == options.end()) return DriveResult::Refused;
  return SelectOption(path, static_cast<int>(it - options.begin()));
}

DriveResult UIDriver::Type(std::string_view path, std::string text) {
  InputField* f = Get<InputField>(path);
  if (!f) return Find(path) ? DriveResult::WrongKind : DriveResult::NotFound;
  if (!f->isFocused())
    if (const DriveResult r = Click(path); r != DriveResult::Ok) return r;
  // The tap may have destroyed the field or failed to focus it, and text is entered only into a
  // focused field.
  if (!f->IsAlive() || !f->isFocused()) return DriveResult::Refused;
  f->SetText(std::move(text));
  // Handlers of the text change may destroy the field, so it is checked once more before the edit
  // is ended.
  if (f->IsAlive()) f->DeactivateInputField();
  return DriveResult::Ok;
}

DriveResult UIDriver::DragJoystick(std::string_view path, Vector2 direction) {
  GameObject* o = Find(path);
  if (!o) return DriveResult::NotFound;
  Joystick* j = o->GetComponent<Joystick>();
  if (!j) return DriveResult::WrongKind;
  const RectTransform& r = j->rectTransform();
  // Worked out in the joystick's local space and then converted to the screen, so the offset
  // follows the object's transform. With a radius of 100, direction (0, 0.5) lies 50 local units
  // from the centre.
  const Vector2 target = r.LocalToScreenPoint(r.rect().center() + direction * j->radius());
  for (Held& h : held_)
    if (h.widget.Get() == j) {
      // The target is absolute: repeating a direction sends the same point again instead of
      // pushing further. A finger already down is moved without a new reachability check.
      h.at = target;
      Send(*o, h.pointerId, PointerAction::Move, target);
      return DriveResult::Ok;
    }
  Vector2 p{0.f};
  if (const DriveResult res = ReachWidget(*o, *j, p); res != DriveResult::Ok) return res;
  const int id = FreePointer();
  held_.push_back({j, id, target});
  Send(*o, id, PointerAction::Down, p);
  Send(*o, id, PointerAction::Move, target);
  return DriveResult::Ok;
}

DriveResult UIDriver::Drag(std::string_view path, Vector2 delta, int steps) {
  Target t;
  if (const DriveResult r = Locate(path, kPointerDrag, true, t); r != DriveResult::Ok) return r;
  // At least one move is needed, and zero steps would leave none to carry the finger to its end
  // point.
  steps = std::max(1, steps);
  const int id = FreePointer();
  Send(*t.object, id, PointerAction::Down, t.point);
  // Each position is computed from the start, so rounding does not build up. A delta of (90, 0) in
  // 3 steps moves to 30, 60 and 90, and the finger then lifts at 90.
  for (int i = 1; i <= steps; ++i)
    Send(*t.object, id, PointerAction::Move, t.point + delta * (static_cast<float>(i) / static_cast<float>(steps)));
  Send(*t.object, id, PointerAction::Up, t.point + delta);
  return DriveResult::Ok;
}

DriveResult UIDriver::DragHeld(std::string_view path, Vector2 delta) {
  Target t;
  // Reachability is checked on every call, even while the finger is down, so a widget that gets
  // covered midway stops the drag with a reason.
  if (const DriveResult r = Locate(path, kPointerDrag, true, t); r != DriveResult::Ok) return r;
  for (Held& h : held_)
    if (h.widget.Get() == t.widget) {
      // Deltas add up from the finger's last position: two calls with (10, 0) leave it 20 pixels
      // from where it first touched.
      h.at = h.at + delta;
      Send(*t.object, h.pointerId, PointerAction::Move, h.at);
      return DriveResult::Ok;
    }
  const int id = FreePointer();
  held_.push_back({t.widget, id, t.point + delta});
  Send(*t.object, id, PointerAction::Down, t.point);
  Send(*t.object, id, PointerAction::Move, t.point + delta);
  return DriveResult::Ok;
}

// For a button this finds the text of its child label. An empty string means a text that is empty,
// while no value means there is no text at all.
std::optional<std::string> UIDriver::TextOf(std::string_view path) const {
  GameObject* o = Find(path);
  if (!o) return std::nullopt;
  const Text* t = o->GetComponent<Text>();
  if (!t) t = o->GetComponentInChildren<Text>(true);
  if (!t) return std::nullopt;
  return t->text();
}

std::optional<std::string> UIDriver::SpriteOf(std::string_view path) const {
  const Image* i = Get<Image>(path);
  if (!i) return std::nullopt;
  return i->spriteName();
}

std::optional<float> UIDriver::FillOf(std::string_view path) const {
  const Image* i = Get<Image>(path);
  if (!i) return std::nullopt;
  return i->fillAmount();
}

// Looks for the Graphic base, so it is not tied to images as SpriteOf and FillOf are.
std::optional<Color> UIDriver::ColorOf(std::string_view path) const {
  const Graphic* g = Get<Graphic>(path);
  if (!g) return std::nullopt;
  return g->color();
}

std::optional<bool> UIDriver::IsActive(std::string_view path) const {
  const GameObject* o = Find(path);
  if (!o) return std::nullopt;
  return o->activeInHierarchy();
}

namespace {

nlohmann::json ColorJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

// Adds one entry per kind of component, so a second component of the same kind on an object would
// overwrite the first. Kinds not listed leave no trace, and disabled components are still
// described.
void DescribeWidgets(const GameObject& o, nlohmann::json& out) {
  for (const auto& c : o.components()) {
    if (!c->IsAlive()) continue;
    const Component* p = c.get();
    if (const auto* r = dynamic_cast<const RectTransform*>(p)) {
      const Rect w = r->worldRect();
      // Stored as x, y, width, height: a rectangle from (10, 20) to (110, 50) gives 10, 20, 100,
      // 30.
      out["rect"] = {w.min.x, w.min.y, w.width(), w.height()};
    } else if (const auto* t = dynamic_cast<const Text*>(p)) {
      out["text"] = {{"text", t->text()}, {"fontSize", t->fontSize()}, {"color", ColorJson(t->color())}};
    } else if (const auto* i = dynamic_cast<const Image*>(p)) {
      out["image"] = {{"sprite", i->spriteName()}, {"fill", i->fillAmount()}, {"color", ColorJson(i->color())}};
    } else if (const auto* b = dynamic_cast<const Button*>(p)) {
      out["button"] = {{"interactable", b->IsInteractable()}, {"pressed", b->isPressed()}};
    } else if (const auto* tg = dynamic_cast<const Toggle*>(p)) {
      out["toggle"] = {{"on", tg->isOn()}, {"interactable", tg->IsInteractable()}};
    } else if (const auto* s = dynamic_cast<const Slider*>(p)) {
      out["slider"] = {{"value", s->value()}, {"min", s->minValue()}, {"max", s->maxValue()},
                       {"interactable", s->IsInteractable()}};
    } else if (const auto* d = dynamic_cast<const Dropdown*>(p)) {
      // Created as an array up front, so a dropdown without options yields an empty list instead
      // of null.
      nlohmann::json options = nlohmann::json::array();
      for (const DropdownOption& opt : d->options()) options.push_back(opt.text);
      out["dropdown"] = {{"value", d->value()}, {"caption", d->captionText()}, {"options", options}};
    } else if (const auto* f = dynamic_cast<const InputField*>(p)) {
      out["input"] = {{"text", f->text()}, {"interactable", f->IsInteractable()}};
    } else if (const auto* j = dynamic_cast<const Joystick*>(p)) {
      out["joystick"] = {j->Horizontal(), j->Vertical()};
    } else if (const auto* l = dynamic_cast<const ScrollList*>(p)) {
      out["list"] = {{"rows", l->numberOfCells()}, {"shown", {l->startDataIndex(), l->endDataIndex()}},
                     {"position", l->scrollPosition()}};
    } else if (const auto* g = dynamic_cast<const CanvasGroup*>(p)) {
      out["group"] = {{"alpha", g->alpha()}, {"interactable", g->interactable()}, {"blocksRaycasts", g->blocksRaycasts()}};
    }
  }
}

}  // namespace

// Recurses through all children, inactive ones included. "active" is the object's own flag, so it
// can be true under an inactive parent, where IsActive would say false. An object without children
// gets no "children" key.
nlohmann::json DescribeTree(const GameObject& root) {
  nlohmann::json out = {{"name", root.name()}, {"active", root.activeSelf()}};
  DescribeWidgets(root, out);
  if (root.transform().childCount() > 0) {
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* child : root.transform().children()) children.push_back(DescribeTree(child->gameObject()));
    out["children"] = std::move(children);
  }
  return out;
}

}  // namespace eng::ui

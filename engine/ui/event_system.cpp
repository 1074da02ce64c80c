/*
 * Turns pointer input into widget callbacks and keeps the lists of canvases, layout groups and
 * scroll lists. At frame start each input event is dispatched after a layout update: a press
 * raycasts for its receivers and records a state keyed by pointer and button, moves and releases
 * then work from that state. Raycasts walk the trees of root canvases, numbering objects in draw
 * order, and rank hits by sorting order and then by that number. Since callbacks can change the
 * tree or the pointer list, states are looked up again and widgets are held by handle.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"

namespace eng::ui {
namespace {

// A widget listening for any one of these takes the whole press, so one that wants only clicks
// still keeps the press from reaching its ancestors.
constexpr std::uint32_t kPressEvents = kPointerDown | kPointerUp | kPointerClick;

// One walk of a root canvas's tree for the raycast targets under a point.
class RaycastWalk {
 public:
  // The draw index belongs to the caller, so one count can run on through several canvases.
  RaycastWalk(Vector2 point, std::vector<RaycastHit>& out, int& drawIndex)
      : point_(point), out_(out), drawIndex_(drawIndex) {}

  void Visit(GameObject& object, int sortingOrder, const RectTransform* rect, bool blocks, bool isRoot) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* own = object.GetComponent<RectTransform>();
    const RectTransform::Parts parts = own ? own->parts() : RectTransform::Classify(object);
    // An object without a rectangle of its own is tested against its nearest ancestor's.
    if (own) rect = own;
    // The root is excluded because its order was passed in by the caller. The parameter is this
    // call's own copy, so an override reaches the subtree but not the siblings.
    if (parts.canvas && !isRoot && parts.canvas->isActiveAndEnabled() && parts.canvas->overrideSorting())
      sortingOrder = parts.canvas->sortingOrder();
    // Top-down form of the group rule: under a non-blocking parent, a blocking group still yields
    // false, unless it ignores its parents, when its own setting alone counts.
    if (const CanvasGroup* g = parts.group; g && g->isActiveAndEnabled())
      blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
    // Nothing of a masked subtree lies outside the mask's rectangle.
    if (parts.mask && parts.mask->isActiveAndEnabled() && (!rect || !rect->worldRect().Contains(point_))) return;
    // Numbered before the children, so a parent gets a lower number than its descendants, and an
    // earlier sibling's subtree lower ones than a later sibling's.
    const int draw = drawIndex_++;
    const Graphic* g = parts.graphic;
    // A miss here does not end the walk: children may reach outside their parent's rectangle, and
    // only a mask cuts them off.
    if (g && blocks && g->isActiveAndEnabled() && g->raycastTarget() && rect && rect->worldRect().Contains(point_))
      out_.push_back({const_cast<Graphic*>(g), &object, sortingOrder, draw});
    for (Transform* child : object.transform().children())
      Visit(child->gameObject(), sortingOrder, rect, blocks, false);
  }

 private:
  Vector2 point_;
  std::vector<RaycastHit>& out_;
  int& drawIndex_;
};

// Sorting order decides first: order 1 with draw index 3 lies above order 0 with draw index 9.
bool Above(const RaycastHit& a, const RaycastHit& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  return a.drawIndex > b.drawIndex;
}

template <class T>
void Unlist(std::vector<Handle<T>>& list, T& item) {
  // Entries are emptied, not erased, so a widget that unregisters while a list is being walked by
  // index does not shift the others. Compact removes the empty ones later.
  for (Handle<T>& h : list)
    if (h.Get() == &item) h.Reset();
}

template <class T>
void Compact(std::vector<Handle<T>>& list) {
  std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

}  // namespace

UIComponent* FindPointerReceiver(GameObject* object, std::uint32_t events) {
  // The object itself comes first, then its parents; on one object the first matching component
  // wins. A null object gives null.
  for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject().components()) {
      if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
      auto* u = dynamic_cast<UIComponent*>(c.get());
      if (u && (u->pointerEvents() & events)) return u;
    }
  return nullptr;
}

EventSystem::EventSystem(Engine& engine) : input_(engine.System<Input>()) {}

void EventSystem::SetScreenSize(Vector2 size) {
  if (size == screenSize_) return;
  screenSize_ = size;
  ++screenStamp_;
}

void EventSystem::Register(Canvas& canvas) {
  // Drops an earlier entry first, so registering twice leaves one live entry, now at the end.
  Unlist(canvases_, canvas);
  canvases_.emplace_back(&canvas);
}
void EventSystem::Unregister(Canvas& canvas) { Unlist(canvases_, canvas); }
void EventSystem::Register(LayoutGroup& group) {
  Unlist(layoutGroups_, group);
  layoutGroups_.emplace_back(&group);
}
void EventSystem::Unregister(LayoutGroup& group) { Unlist(layoutGroups_, group); }
void EventSystem::Register(ScrollList& list) {
  Unlist(scrollLists_, list);
  scrollLists_.emplace_back(&list);
}
void EventSystem::Unregister(ScrollList& list) { Unlist(scrollLists_, list); }

void EventSystem::RaycastCanvas(const Canvas& root, Vector2 screen, std::vector<RaycastHit>& out) {
  int drawIndex = 0;
  const RectTransform::ReadPass pass;
  RaycastWalk(screen, out, drawIndex).Visit(root.gameObject(), root.sortingOrder(), nullptr, true, true);
  // Sorts everything in `out`, including what was there before, so the caller passes it empty.
  std::stable_sort(out.begin(), out.end(), Above);
}

void EventSystem::Collect(Vector2 screen, std::vector<RaycastHit>& out) {
  out.clear();
  const RectTransform::ReadPass pass;
  int drawIndex = 0;
  // By index: the list is never changed by a walk, and copying it would allocate per query.
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    const Canvas* canvas = canvases_[i].Get();
    // Nested canvases are skipped because the walk of their root already covers them; visiting
    // them again would double their hits.
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    // The count runs on from canvas to canvas, so at equal sorting order the one registered later
    // is on top.
    RaycastWalk(screen, out, drawIndex).Visit(canvas->gameObject(), canvas->sortingOrder(), nullptr, true, true);
  }
}

void EventSystem::RaycastAll(Vector2 screen, std::vector<RaycastHit>& out) {
  Collect(screen, out);
  std::stable_sort(out.begin(), out.end(), Above);
}

RaycastHit EventSystem::RaycastTop(Vector2 screen) {
  // Reuses one buffer and scans for the best hit, which spares a sort. Layout is not updated here,
  // so callers that need fresh rectangles call UpdateLayout first.
  Collect(screen, hits_);
  RaycastHit top;
  for (const RaycastHit& h : hits_)
    if (!top.graphic || Above(h, top)) top = h;
  return top;
}

bool EventSystem::IsPointerOverUI(Vector2 screen) { return RaycastTop(screen).graphic != nullptr; }
bool EventSystem::IsPointerOverUI() { return IsPointerOverUI(input_.mousePosition()); }

UIComponent* EventSystem::PressReceiverAt(Vector2 screen) {
  UpdateLayout();
  return FindPointerReceiver(RaycastTop(screen).object, kPressEvents);
}

bool EventSystem::IsPointerDown(int pointerId) const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [&](const PointerState& s) { return s.pointerId == pointerId; });
}

// The result points into pointers_ and is invalid once a state is added or removed.
EventSystem::PointerState* EventSystem::FindState(int pointerId, PointerButton button) {
  for (PointerState& s : pointers_)
    if (s.pointerId == pointerId && s.button == button) return &s;
  return nullptr;
}

void EventSystem::Dispatch(const PointerInput& e) {
  UpdateLayout();
  switch (e.action) {
    case PointerAction::Down:
      if (FindState(e.pointerId, e.button)) {
        Move(*FindState(e.pointerId, e.button), e.position);  // a second press of a held pointer
        return;
      }
      Press(e);
      break;
    case PointerAction::Move: {
      PointerButton buttons[3];
      int n = 0;
      // The held buttons are gathered first because Move runs handlers that may change pointers_.
      // One move then drives each of those buttons.
      for (const PointerState& s : pointers_)
        if (s.pointerId == e.pointerId && n < 3) buttons[n++] = s.button;
      for (int i = 0; i < n; ++i)
        if (PointerState* s = FindState(e.pointerId, buttons[i])) Move(*s, e.position);
      break;
    }
    case PointerAction::Up: Release(e, false); break;
    case PointerAction::Cancel: Release(e, true); break;
  }
}

void EventSystem::Press(const PointerInput& e) {
  GameObject* hit = RaycastTop(e.position).object;
  // The two receivers can differ, such as a button inside a draggable list; Move settles which one
  // keeps the pointer.
  UIComponent* press = FindPointerReceiver(hit, kPressEvents);
  UIComponent* drag = FindPointerReceiver(hit, kPointerDrag);
  PointerState s;
  s.pointerId = e.pointerId;
  s.button = e.button;
  s.press = press;
  s.drag = drag;
  s.pressPosition = e.position;
  s.lastPosition = e.position;
  // Stored even when nothing was hit, so the pointer counts as down, and stored before the
  // callback, so a handler already sees it.
  pointers_.push_back(s);
  if (press && (press->pointerEvents() & kPointerDown)) {
    PointerEvent ev{e.pointerId, e.button, e.position, Vector2(0.f), e.position, false, false};
    press->OnPointerDown(ev);
  }
}

// Handlers may route further events or destroy widgets: the state is found again by its key
// after every call, and widgets are reached through their handles only.
void EventSystem::Move(PointerState& state, Vector2 position) {
  const int id = state.pointerId;
  const PointerButton button = state.button;
  const Vector2 delta = position - state.lastPosition;
  const Vector2 pressPosition = state.pressPosition;
  // Updated even while the threshold is not reached, so the first OnDrag carries only the latest
  // step, not the whole way from the press.
  state.lastPosition = position;
  PointerEvent ev{id, button, position, delta, pressPosition, state.dragging, false};

  UIComponent* drag = state.drag.Get();
  if (drag && !state.dragging) {
    // Measured from the press, not the last move: with a threshold of 10, a press at (0, 0) starts
    // dragging at (6, 8).
    const bool begin = !drag->usesDragThreshold() || glm::length(position - pressPosition) >= dragThreshold_;
    if (!begin) return;
    state.dragging = true;
    ev.dragging = true;
    UIComponent* press = state.press.Get();
    // When one widget takes both, its press stays, and Release can still send it up and click with
    // `dragging` set.
    if (press && press != drag) {
      // The drag takes the pointer: the press ends without a click.
      state.press.Reset();
      if (press->pointerEvents() & kPointerUp) {
        PointerEvent up = ev;
        up.canceled = true;
        press->OnPointerUp(up);
      }
    }
    // OnPointerUp may have removed the state, so `state` is not used from here on.
    if (UIComponent* d = FindState(id, button) ? FindState(id, button)->drag.Get() : nullptr) d->OnBeginDrag(ev);
  }
  PointerState* s = FindState(id, button);
  if (!s || !s->dragging) return;
  if (UIComponent* d = s->drag.Get()) d->OnDrag(ev);
}

void EventSystem::Release(const PointerInput& e, bool canceled) {
  PointerState* s = FindState(e.pointerId, e.button);
  if (!s) return;
  if (!canceled && e.position != s->lastPosition) {
    // Plays the last stretch as a move first, which may itself start a drag and so cancel the
    // click.
    Move(*s, e.position);
    s = FindState(e.pointerId, e.button);
    if (!s) return;
  }
  const Handle<UIComponent> pressHandle = s->press;
  const Handle<UIComponent> dragHandle = s->drag;
  const bool dragging = s->dragging;
  PointerEvent ev{e.pointerId, e.button, e.position, Vector2(0.f), s->pressPosition, dragging, canceled};
  // Removed before any callback, so a handler that releases the same button again finds nothing.
  // The handles copied above carry on from here.
  pointers_.erase(pointers_.begin() + (s - pointers_.data()));

  if (UIComponent* press = pressHandle.Get()) {
    if (press->pointerEvents() & kPointerUp) press->OnPointerUp(ev);
    // OnPointerUp may have destroyed the widget.
    press = pressHandle.Get();
    // A click needs the release to land on the same receiver as the press; sliding off a button
    // before letting go gives only the up.
    if (press && !canceled && (press->pointerEvents() & kPointerClick) &&
        FindPointerReceiver(RaycastTop(e.position).object, kPressEvents) == press)
      press->OnPointerClick(ev);
  }
  // Sent for a canceled pointer too, so a drag that began is also told of its end.
  if (dragging)
    if (UIComponent* drag = dragHandle.Get()) drag->OnEndDrag(ev);
}

void EventSystem::UpdateLayout() {
  Compact(layoutGroups_);
  Compact(scrollLists_);
  Compact(canvases_);
  // Size and entry are read afresh each turn, so a group registered during Arrange is still
  // reached in this pass.
  for (std::size_t i = 0; i < layoutGroups_.size(); ++i)
    if (LayoutGroup* g = layoutGroups_[i].Get()) g->Arrange();
  for (std::size_t i = 0; i < scrollLists_.size(); ++i)
    if (ScrollList* l = scrollLists_[i].Get()) l->RefreshWindow();
}

void EventSystem::OnFrameStart() {
  // A copy: handlers may inject more input, which belongs to the next frame.
  const std::vector<PointerInput> events = input_.pointerEvents();
  for (const PointerInput& e : events) Dispatch(e);
}

// Applies what changed during the frame, after the updates made between its input events.
void EventSystem::OnFrameEnd() { UpdateLayout(); }

}  // namespace eng::ui

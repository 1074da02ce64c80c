/*
 * Computes where rectangles lie on the screen from anchors, offsets, pivots and scales. Setters
 * only record edits; Resolve works out size, origin and scale on demand, parent first, and caches
 * them. Each new result takes a fresh stamp, and a child compares its parent's stamp with the one
 * it last used, so changes travel down the tree without visiting the children. The size, position
 * and point conversions here all read from Resolve.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace eng::ui {
namespace {

// Stamps start at 1, so the parent stamp 0 that Resolve uses for a rectangle with neither parent
// nor canvas matches no real one.
std::uint64_t g_nextStamp = 1;  // main thread only, like every scene object
std::uint64_t g_pass = 1;       // the read pass running, when g_inPass
bool g_inPass = false;

Vector2 Scale2(const Vector3& s) { return {s.x, s.y}; }

}  // namespace

// A RectTransform returns itself, with no lookup. Other components may add a rectangle to their
// object by this call.
RectTransform& UIComponent::rectTransform() {
  if (auto* self = dynamic_cast<RectTransform*>(this)) return *self;
  return RectTransform::Of(gameObject());
}

EventSystem& UIComponent::eventSystem() const { return EventSystem::Of(gameObject().engine()); }

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* r = object.GetComponent<RectTransform>()) return *r;
  return *object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (ChangeField(anchorMin_, v)) Edited();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (ChangeField(anchorMax_, v)) Edited();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Both fields are written before the test, so one call reports a single edit and || cannot skip
  // the second write.
  const bool a = ChangeField(anchorMin_, min);
  const bool b = ChangeField(anchorMax_, max);
  if (a || b) Edited();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (ChangeField(anchoredPosition_, v)) Edited();
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  const bool a = ChangeField(anchoredPosition_, Vector2(v.x, v.y));
  const bool b = ChangeField(depth_, v.z);
  if (a || b) Edited();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (ChangeField(sizeDelta_, v)) Edited();
}
void RectTransform::SetPivot(Vector2 v) {
  if (ChangeField(pivot_, v)) Edited();
}
void RectTransform::Stretch() {
  const bool a = ChangeField(anchorMin_, Vector2(0.f));
  const bool b = ChangeField(anchorMax_, Vector2(1.f));
  const bool c = ChangeField(sizeDelta_, Vector2(0.f));
  const bool d = ChangeField(anchoredPosition_, Vector2(0.f));
  if (a || b || c || d) Edited();
}
void RectTransform::SetDrivenByCanvas(bool driven) {
  if (ChangeField(drivenByCanvas_, driven)) Edited();
}

Vector3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::SetLocalScale(Vector3 s) {
  if (transform().localScale() == s) return;
  transform().SetLocalScale(s);
  MarkChanged();
}
int RectTransform::siblingIndex() const { return transform().GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(int index) {
  if (!transform().parent()) return;
  index = std::clamp(index, 0, transform().parent()->childCount() - 1);
  if (transform().GetSiblingIndex() == index) return;
  transform().SetSiblingIndex(index);
  MarkChanged();
}
void RectTransform::SetAsLastSibling() {
  if (const Transform* p = transform().parent()) SetSiblingIndex(p->childCount() - 1);
}

// The remembered rectangle serves while the direct parent is the same and the handle still
// resolves. Otherwise the search climbs past plain transforms to the nearest ancestor with a
// rectangle.
RectTransform* RectTransform::parentRect() const {
  const Transform* direct = transform().parent();
  if (direct && direct == parentSeen_)
    if (RectTransform* r = parentRectSeen_.Get()) return r;
  parentSeen_ = nullptr;
  parentRectSeen_.Reset();
  for (const Transform* t = direct; t; t = t->parent())
    if (RectTransform* r = t->gameObject().GetComponent<RectTransform>()) {
      // Only a rectangle on the direct parent is kept: one could be added in between otherwise.
      if (t == direct) {
        parentSeen_ = direct;
        parentRectSeen_ = r;
      }
      return r;
    }
  return nullptr;
}

void RectTransform::TellParentLayout() const {
  const Transform* p = transform().parent();
  if (!p) return;
  // Whole rows of cells switch on and off together: the parent's rectangle knows its parts
  // without asking every component's class.
  if (const RectTransform* rect = parentRect(); rect && &rect->transform() == p) {
    if (LayoutGroup* g = rect->parts().layout) g->SetDirty();
    return;
  }
  if (LayoutGroup* g = p->gameObject().GetComponent<LayoutGroup>()) g->SetDirty();
}

void RectTransform::OnEnable() { TellParentLayout(); }
void RectTransform::OnDisable() { TellParentLayout(); }

// The static casts rely on each class passing its own role to the UIComponent constructor; a wrong
// role would cast to the wrong type. With several graphics or layout groups the first one counts,
// while for canvases, canvas groups and masks the last one does.
RectTransform::Parts RectTransform::Classify(const GameObject& object) {
  Parts parts;
  for (const auto& c : object.components()) {
    if (!c->IsAlive()) continue;
    auto* u = dynamic_cast<UIComponent*>(c.get());
    if (!u) continue;
    switch (u->role()) {
      case kRoleGraphic:
        if (!parts.graphic) parts.graphic = static_cast<Graphic*>(u);
        break;
      case kRoleCanvas: parts.canvas = static_cast<Canvas*>(u); break;
      case kRoleCanvasGroup: parts.group = static_cast<CanvasGroup*>(u); break;
      case kRoleRectMask: parts.mask = static_cast<RectMask*>(u); break;
      case kRoleLayoutGroup:
        if (!parts.layout) parts.layout = static_cast<LayoutGroup*>(u);
        break;
      default: break;
    }
  }
  return parts;
}

const RectTransform::Parts& RectTransform::parts() const {
  // Components leave an object's list when destroyed, so equal ids mean the same live set.
  const auto& components = gameObject().components();
  // Ids are compared in order, so a reordered list is classified again too. That matters because
  // Classify picks among duplicates by position.
  bool same = components.size() == partIds_.size();
  for (std::size_t i = 0; same && i < components.size(); ++i) same = components[i]->handleId() == partIds_[i];
  if (same) return parts_;
  partIds_.clear();
  for (const auto& c : components) partIds_.push_back(c->handleId());
  parts_ = Classify(gameObject());
  return parts_;
}

// While a pass runs, Resolve checks each rectangle once and then returns the cached result without
// looking at its parent, scale or revision. Rectangles should therefore not be changed during a
// pass. Raising the number at both ends makes marks from an earlier pass worthless.
RectTransform::ReadPass::ReadPass() {
  ++g_pass;
  g_inPass = true;
}
RectTransform::ReadPass::~ReadPass() {
  ++g_pass;
  g_inPass = false;
}

// Returns the cached result if parent, parent stamp, own revision and own scale are all as before.
// The parent is resolved first, so a change at the top reaches this rectangle through a new stamp.
const RectTransform::Resolved& RectTransform::Resolve() const {
  if (g_inPass && cached_ && checkedInPass_ == g_pass) return resolved_;
  if (g_inPass) checkedInPass_ = g_pass;
  const RectTransform* parent = parentRect();
  const Resolved* p = parent ? &parent->Resolve() : nullptr;
  std::uint64_t parentStamp = 0;
  Vector2 screen{0.f};
  // A parent rectangle takes precedence: the screen's size and stamp are used only by a
  // canvas-driven rectangle with none above it.
  if (p) parentStamp = p->stamp;
  else if (drivenByCanvas_) {
    if (!events_) events_ = &EventSystem::Of(gameObject().engine());
    parentStamp = events_->screenStamp();
    screen = events_->screenSize();
  }
  const Vector2 scale = Scale2(transform().localScale());
  if (cached_ && cachedParent_ == parent && cachedParentStamp_ == parentStamp &&
      cachedRevision_ == layoutRevision_ && cachedScale_ == scale)
    return resolved_;

  Resolved r;
  if (!p && drivenByCanvas_) {
    // A root canvas is the screen: no anchors, offsets or scale of its own.
    r.size = screen;
    // On a 1920 x 1080 screen with pivot (0.5, 0.5) the origin is (960, 540).
    r.origin = screen * pivot_;
    r.scale = Vector2(1.f);
  } else {
    // In the parent's space, whose origin is the parent's pivot.
    const Vector2 ps = p ? p->size : Vector2(0.f);
    const Vector2 pmin = parent ? -parent->pivot_ * ps : Vector2(0.f);
    const Vector2 boxMin = pmin + anchorMin_ * ps;
    const Vector2 boxSize = (anchorMax_ - anchorMin_) * ps;
    // In a parent 400 wide with pivot 0.5, anchors 0 to 1 give a box from -200 to 200. A size
    // delta of -20 makes the width 380, and with pivot 0.5 the anchor point is x = 0.
    r.size = boxSize + sizeDelta_;
    r.anchorPoint = boxMin + boxSize * pivot_;
    const Vector2 local = r.anchorPoint + anchoredPosition_;
    const Vector2 po = p ? p->origin : Vector2(0.f);
    const Vector2 pscale = p ? p->scale : Vector2(1.f);
    // The parent's scale moves this origin; the rectangle's own scale affects only its extent and
    // its children.
    r.origin = po + pscale * local;
    r.scale = pscale * scale;
  }
  // The stamp is new even if the numbers came out equal, so children recompute at their next
  // check.
  r.stamp = g_nextStamp++;
  resolved_ = r;
  cached_ = true;
  cachedParent_ = parent;
  cachedParentStamp_ = parentStamp;
  cachedRevision_ = layoutRevision_;
  cachedScale_ = scale;
  return resolved_;
}

// The pivot is the origin here: a 100 x 40 rectangle with pivot (0, 1) spans (0, -40) to (100, 0).
Rect RectTransform::rect() const {
  const Vector2 size = Resolve().size;
  return {-pivot_ * size, (Vector2(1.f) - pivot_) * size};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* parent = parentRect();
  const Vector2 ps = parent ? parent->size() : Vector2(0.f);
  const int i = axis == Axis::Horizontal ? 0 : 1;
  Vector2 d = sizeDelta_;
  // The size delta is what the anchor box lacks: for a width of 300 with anchors 0 to 1 in a
  // parent 400 wide, it is -100.
  d[i] = size - (anchorMax_[i] - anchorMin_[i]) * ps[i];
  SetSizeDelta(d);
}

Vector2 RectTransform::localPosition() const {
  const Resolved& r = Resolve();
  return r.anchorPoint + anchoredPosition_;
}

// Inverts localPosition. The anchor point does not depend on the anchored position, so the
// subtraction gives the exact offset to store.
void RectTransform::SetLocalPosition(Vector2 p) { SetAnchoredPosition(p - Resolve().anchorPoint); }

void RectTransform::SetPosition(Vector2 screen) {
  const RectTransform* parent = parentRect();
  // With no parent, local and screen space coincide. A canvas-driven root stays put, as Resolve
  // ignores its offsets, and under a parent with a zero scale the call does nothing.
  if (!parent) {
    if (!drivenByCanvas_) SetLocalPosition(screen);
    return;
  }
  if (const auto local = parent->ScreenToLocalPoint(screen)) SetLocalPosition(*local);
}

Rect RectTransform::worldRect() const {
  const Resolved& r = Resolve();
  const Vector2 a = r.origin + r.scale * (-pivot_ * r.size);
  const Vector2 b = r.origin + r.scale * ((Vector2(1.f) - pivot_) * r.size);
  // A negative scale swaps the corners, so they are sorted again to keep min below max.
  return {glm::min(a, b), glm::max(a, b)};
}

std::optional<Vector2> RectTransform::ScreenToLocalPoint(Vector2 screen) const {
  const Resolved& r = Resolve();
  // A zero scale squeezes all local points onto one screen coordinate, so there is no inverse, and
  // dividing would give infinities or NaN.
  if (r.scale.x == 0.f || r.scale.y == 0.f) return std::nullopt;
  return (screen - r.origin) / r.scale;
}

Vector2 RectTransform::LocalToScreenPoint(Vector2 local) const {
  const Resolved& r = Resolve();
  return r.origin + r.scale * local;
}

}  // namespace eng::ui

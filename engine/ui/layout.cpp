/*
 * Measures the children of a layout group and places them in a row or column. Setters only mark
 * the group dirty; Arrange does the work later, when the event system calls it or a caller asks.
 * Arrange decides whether anything changed, and Place makes two passes over the children, one to
 * sum their sizes and one to position them.
 */
#include "engine/ui/layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

void LayoutElement::SetMinWidth(float v) {
  if (ChangeField(minWidth_, v)) Changed();
}
void LayoutElement::SetMinHeight(float v) {
  if (ChangeField(minHeight_, v)) Changed();
}
void LayoutElement::SetPreferredWidth(float v) {
  if (ChangeField(preferredWidth_, v)) Changed();
}
void LayoutElement::SetPreferredHeight(float v) {
  if (ChangeField(preferredHeight_, v)) Changed();
}
void LayoutElement::SetIgnoreLayout(bool v) {
  if (ChangeField(ignoreLayout_, v)) Changed();
}

// Reports the change to the parent's layout group, through the object's rectangle when it has one.
// Without one, the group is looked up on the direct parent.
void LayoutElement::Changed() {
  MarkChanged();
  RectTransform* rect = rect_.Get();
  if (!rect) {
    rect = gameObject().GetComponent<RectTransform>();
    rect_ = rect;
  }
  if (rect) {
    rect->TellParentLayout();
    return;
  }
  if (const Transform* p = transform().parent())
    if (LayoutGroup* g = p->gameObject().GetComponent<LayoutGroup>()) g->SetDirty();
}
// Switching the element on or off matters to the group because TakesPart honours ignoreLayout only
// while the element is active and enabled.
void LayoutElement::OnEnable() { Changed(); }
void LayoutElement::OnDisable() { Changed(); }

void LayoutGroup::SetDirection(Direction d) {
  if (ChangeField(direction_, d)) Changed();
}
void LayoutGroup::SetPadding(const Padding& p) {
  if (ChangeField(padding_, p)) Changed();
}
void LayoutGroup::SetSpacing(float s) {
  if (ChangeField(spacing_, s)) Changed();
}
void LayoutGroup::SetChildAlignment(Vector2 a) {
  if (ChangeField(childAlignment_, a)) Changed();
}

void LayoutGroup::OnEnable() {
  dirty_ = true;
  eventSystem().Register(*this);
}
void LayoutGroup::OnDisable() { eventSystem().Unregister(*this); }

// With no preferred width, a minimum of 80 and a current width of 50, the result is 80. Zero
// counts as a request; only negative values fall through. A child without a rectangle gets one
// here.
Vector2 LayoutSizeOf(GameObject& child) {
  Vector2 size = RectTransform::Of(child).size();
  if (const LayoutElement* e = child.GetComponent<LayoutElement>()) {
    if (e->preferredWidth() >= 0.f) size.x = e->preferredWidth();
    else if (e->minWidth() >= 0.f) size.x = e->minWidth();
    if (e->preferredHeight() >= 0.f) size.y = e->preferredHeight();
    else if (e->minHeight() >= 0.f) size.y = e->minHeight();
  }
  return size;
}

namespace {
bool TakesPart(GameObject& child) {
  if (!child.activeSelf()) return false;
  const LayoutElement* e = child.GetComponent<LayoutElement>();
  return !(e && e->isActiveAndEnabled() && e->ignoreLayout());
}
}  // namespace

void LayoutGroup::Arrange() {
  if (!isActiveAndEnabled()) return;
  const RectTransform& self = rectTransform();
  const Rect area = self.rect();  // own space, pivot at the origin
  const auto& children = transform().children();
  // The child list is compared in order, so adding, removing or reordering children triggers a new
  // placement even if nobody called SetDirty.
  if (!dirty_ && area.size() == arrangedSize_ && children == arrangedChildren_) return;
  dirty_ = false;
  arrangedSize_ = area.size();
  arrangedChildren_ = children;
  // Place writes the children's rectangles; while this flag is set, SetDirty ignores reports of
  // those writes, which would otherwise make the group dirty again after each run.
  arranging_ = true;
  Place(area);
  arranging_ = false;
}

void LayoutGroup::Place(const Rect& area) {
  const int main = direction_ == Direction::Horizontal ? 0 : 1;
  const int cross = 1 - main;

  float run = 0.f;
  int count = 0;
  for (Transform* t : transform().children()) {
    if (!TakesPart(t->gameObject())) continue;
    run += LayoutSizeOf(t->gameObject())[main];
    ++count;
  }
  if (count == 0) return;
  // Spacing lies only between children: three children with spacing 10 add 20.
  run += spacing_ * static_cast<float>(count - 1);

  // Inner box in own space: x grows right, y grows up; the run goes right or down.
  const Vector2 innerMin{area.min.x + padding_.left, area.min.y + padding_.bottom};
  const Vector2 innerMax{area.max.x - padding_.right, area.max.y - padding_.top};
  const Vector2 inner = innerMax - innerMin;
  // A column 100 long in an inner height of 300 starts at the top for alignment 1, 100 below it
  // for 0.5 and 200 below it for 0. The factor is turned round because y grows up while the column
  // runs down.
  float cursor = main == 0 ? innerMin.x + (inner.x - run) * childAlignment_.x
                           : innerMax.y - (inner.y - run) * (1.f - childAlignment_.y);
  for (Transform* t : transform().children()) {
    GameObject& child = t->gameObject();
    if (!TakesPart(child)) continue;
    // The size must be read before the anchors below change, because a stretched child's current
    // size depends on them.
    const Vector2 size = LayoutSizeOf(child);
    // The child's top left corner in own space.
    Vector2 corner;
    if (main == 0) {
      corner.x = cursor;
      cursor += size.x + spacing_;
    } else {
      corner.y = cursor;
      cursor -= size.y + spacing_;
    }
    if (cross == 0) corner.x = innerMin.x + (inner.x - size.x) * childAlignment_.x;
    else corner.y = innerMax.y - (inner.y - size.y) * (1.f - childAlignment_.y);

    // Anchor at own top left: the anchored position is the corner's offset from it.
    RectTransform& r = RectTransform::Of(child);
    // With both anchors on one point the anchor box is empty, so the size delta is the size
    // itself. For an area from x = -100, a corner at -90 becomes anchored x 10.
    r.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    r.SetPivot({0.f, 1.f});
    r.SetSizeDelta(size);
    r.SetAnchoredPosition({corner.x - area.min.x, corner.y - area.max.y});
  }
}

}  // namespace eng::ui

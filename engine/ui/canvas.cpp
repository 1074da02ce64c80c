/*
 * Setters and tree queries behind canvases and canvas groups. An enabled canvas is listed with the
 * event system, which also walks the tree for its raycasts. Group settings are combined on demand:
 * the static queries climb from an object through its parents and merge the enabled groups they
 * meet, so reparenting a widget needs no bookkeeping here.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

void Canvas::SetSortingOrder(int order) {
  if (ChangeField(sortingOrder_, order)) MarkChanged();
}
void Canvas::SetOverrideSorting(bool value) {
  if (ChangeField(overrideSorting_, value)) MarkChanged();
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
  return true;
}

void Canvas::OnEnable() {
  rectTransform().SetDrivenByCanvas(true);
  eventSystem().Register(*this);
}

void Canvas::OnDisable() {
  // Looked up and tested, so a canvas whose object has no rectangle still unregisters.
  if (RectTransform* r = gameObject().GetComponent<RectTransform>()) r->SetDrivenByCanvas(false);
  eventSystem().Unregister(*this);
}

void Canvas::Raycast(Vector2 screen, std::vector<RaycastHit>& out) const {
  out.clear();
  const Canvas* root = this;
  // The climb doesn't stop at the first match: with enabled canvases A over B over this one, the
  // root is A.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  EventSystem& events = EventSystem::Of(gameObject().engine());
  // Hits are tested against rectangles, so pending layout has to be applied before the walk.
  events.UpdateLayout();
  events.RaycastCanvas(*root, screen, out);
  if (root != this)
    std::erase_if(out, [&](const RaycastHit& h) { return !h.object->transform().IsChildOf(transform()); });
}

void CanvasGroup::SetAlpha(float alpha) {
  // std::clamp lets NaN through, and one NaN would spoil the whole product in EffectiveAlpha.
  if (std::isnan(alpha)) return;
  if (ChangeField(alpha_, std::clamp(alpha, 0.f, 1.f))) MarkChanged();
}
void CanvasGroup::SetInteractable(bool value) {
  if (ChangeField(interactable_, value)) MarkChanged();
}
void CanvasGroup::SetBlocksRaycasts(bool value) {
  if (ChangeField(blocksRaycasts_, value)) MarkChanged();
}
void CanvasGroup::SetIgnoreParentGroups(bool value) {
  if (ChangeField(ignoreParentGroups_, value)) MarkChanged();
}

namespace {
// Visits the enabled groups from `object` up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().components()) {
      auto* g = c->IsAlive() && c->isActiveAndEnabled() ? dynamic_cast<const CanvasGroup*>(c.get()) : nullptr;
      if (!g) continue;
      visit(*g);
      // Ends the climb only after this object's other groups have been visited too.
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
  return allowed;
}
bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts(); });
  return allowed;
}
float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1.f;
  // Nested groups multiply: 0.5 under 0.4 gives 0.2; with no group the result stays 1.
  ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
  return alpha;
}

}  // namespace eng::ui

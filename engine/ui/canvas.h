#pragma once
// Canvases, canvas groups and rectangle masks: what decides which widgets a pointer can reach.
//
// A root canvas (one with no canvas above it) covers the screen; its sorting order ranks it
// among the other root canvases, higher on top. A canvas below another draws with its parent
// unless it overrides the sorting, in which case its subtree ranks by its own order. Within one
// rank, later siblings draw over earlier ones and children over their parent.

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/ui_component.h"

namespace eng::ui {

struct RaycastHit;

class Canvas final : public UIComponent {
 public:
  Canvas() : UIComponent(kRoleCanvas) {}

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value);
  // No enabled canvas above it.
  bool isRootCanvas() const;
  // The hits of a screen point within this canvas's own tree, topmost first (for a nested
  // canvas, the hits of its root canvas's tree that lie in its subtree).
  void Raycast(Vector2 screen, std::vector<RaycastHit>& out) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

// Alpha, interactability and raycast blocking for a whole subtree.
class CanvasGroup final : public UIComponent {
 public:
  CanvasGroup() : UIComponent(kRoleCanvasGroup) {}

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to 0..1
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // False lets pointers pass through every graphic of the subtree.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value);
  // Groups above this one stop counting for its subtree.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value);

  // What the enabled groups on `object` and above it allow.
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);
  static float EffectiveAlpha(const GameObject& object);

 private:
  float alpha_ = 1.f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

// Pointers reach the subtree only inside this object's rectangle (a scroll list's viewport).
class RectMask final : public UIComponent {
 public:
  RectMask() : UIComponent(kRoleRectMask) {}
};

}  // namespace eng::ui

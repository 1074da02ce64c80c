#pragma once
// The rectangle layout of a UI object, in its parent's rectangle.
//
// The anchors (0..1 of the parent's size) give the reference box of this rectangle in the
// parent; the size delta adds to the box's size, the anchored position moves the pivot from the
// box's pivot point. With both anchors equal (the default, the centre) the size delta is the
// size and the anchored position the offset of the pivot from that anchor point.
// Local scale and sibling order are the object's transform's; rotation plays no part in layout.
//
// Screen space is in pixels with the origin at the bottom left and y up; a root canvas covers
// the screen. World rectangles are cached and recomputed only after something they depend on
// changed (own values, the object's scale, the parent's world rectangle, the screen size).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/ui_component.h"

namespace eng::ui {

class Graphic;
class Canvas;
class CanvasGroup;
class RectMask;
class LayoutGroup;

struct Rect {
  Vector2 min{0.f};
  Vector2 max{0.f};
  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  // Min edges inside, max edges outside, so neighbours never share a point.
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Axis : std::uint8_t { Horizontal, Vertical };

class RectTransform final : public UIComponent {
 public:
  // While one lives, nothing may change layout: each rectangle is checked against what it
  // depends on once, not once per read (raycasts read thousands).
  class ReadPass {
   public:
    ReadPass();
    ~ReadPass();
    ReadPass(const ReadPass&) = delete;
    ReadPass& operator=(const ReadPass&) = delete;
  };

  RectTransform() : UIComponent(kRoleRect) {}

  // The rectangle of `object`, added when it has none.
  static RectTransform& Of(GameObject& object);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  // The anchored position with the depth as z (depth plays no part in layout).
  Vector3 anchoredPosition3D() const { return {anchoredPosition_, depth_}; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 pivot() const { return pivot_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetAnchoredPosition(Vector2 v);
  void SetAnchoredPosition3D(Vector3 v);
  void SetSizeDelta(Vector2 v);
  void SetPivot(Vector2 v);
  // Anchors at 0 and 1 with no offsets: fills the parent.
  void Stretch();

  // The object's transform's local scale (x and y act in layout).
  Vector3 localScale() const;
  void SetLocalScale(Vector3 s);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // This rectangle in its own space, the pivot at the origin.
  Rect rect() const;
  Vector2 size() const { return Resolve().size; }
  // Makes the size along `axis` equal to `size`, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // The pivot in the parent's space (relative to the parent's pivot), and its inverse.
  Vector2 localPosition() const;
  void SetLocalPosition(Vector2 p);

  // On screen.
  Rect worldRect() const;
  Vector2 position() const { return Resolve().origin; }  // the pivot
  void SetPosition(Vector2 screen);
  Vector2 worldScale() const { return Resolve().scale; }
  // A screen point in this rectangle's own space (pivot at the origin); none when the
  // rectangle is scaled to nothing.
  std::optional<Vector2> ScreenToLocalPoint(Vector2 screen) const;
  Vector2 LocalToScreenPoint(Vector2 local) const;

  // The nearest ancestor's rectangle; none for a root.
  RectTransform* parentRect() const;
  // Set by a canvas on its own object: a root canvas's rectangle is the screen.
  void SetDrivenByCanvas(bool driven);

  // The kit's components on this object that decide raycasts (an object has at most one
  // graphic), found again only when the object's components changed.
  struct Parts {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    LayoutGroup* layout = nullptr;
  };
  const Parts& parts() const;
  // The same for any object (one without a rectangle, found afresh).
  static Parts Classify(const GameObject& object);

  void OnEnable() override;
  void OnDisable() override;

  // A layout group on the parent arranges this rectangle: it must look again.
  void TellParentLayout() const;

 private:
  struct Resolved {
    Vector2 origin{0.f};  // the pivot on screen
    Vector2 scale{1.f};   // screen pixels per local unit
    Vector2 size{0.f};
    Vector2 anchorPoint{0.f};  // the anchors' pivot point in the parent's space
    std::uint64_t stamp = 0;
  };
  const Resolved& Resolve() const;
  void Edited() {
    MarkChanged();
    ++layoutRevision_;
    TellParentLayout();
  }
  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 anchoredPosition_{0.f};
  Vector2 sizeDelta_{100.f};
  Vector2 pivot_{0.5f};
  float depth_ = 0.f;
  bool drivenByCanvas_ = false;
  std::uint32_t layoutRevision_ = 0;

  // The cache and what it was computed from.
  mutable Resolved resolved_;
  mutable bool cached_ = false;
  mutable const RectTransform* cachedParent_ = nullptr;
  mutable std::uint64_t cachedParentStamp_ = 0;
  mutable std::uint32_t cachedRevision_ = 0;
  mutable Vector2 cachedScale_{1.f};
  mutable std::uint64_t checkedInPass_ = 0;
  mutable EventSystem* events_ = nullptr;  // for a root canvas: the screen's owner

  // The parent rectangle as last found, kept while it sits on the same direct parent.
  mutable const Transform* parentSeen_ = nullptr;
  mutable Handle<RectTransform> parentRectSeen_;

  mutable std::vector<HandleId> partIds_;
  mutable Parts parts_;
};

}  // namespace eng::ui

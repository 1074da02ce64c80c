#pragma once
// Automatic layout: a layout group places its active children in a row or a column; a layout
// element tells the group (and a scroll list's data source) the size a child wants.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/ui_component.h"

namespace eng::ui {

struct Rect;

struct Padding {
  float left = 0.f;
  float right = 0.f;
  float top = 0.f;
  float bottom = 0.f;
  friend bool operator==(const Padding&, const Padding&) = default;
};

class RectTransform;

// Sizes a child asks for; a negative value asks nothing (the child's own size serves).
class LayoutElement final : public UIComponent {
 public:
  float minWidth() const { return minWidth_; }
  float minHeight() const { return minHeight_; }
  float preferredWidth() const { return preferredWidth_; }
  float preferredHeight() const { return preferredHeight_; }
  void SetMinWidth(float v);
  void SetMinHeight(float v);
  void SetPreferredWidth(float v);
  void SetPreferredHeight(float v);
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool v);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();
  // The object's rectangle, found once: whole rows of cells switch on and off together.
  mutable Handle<RectTransform> rect_;
  float minWidth_ = -1.f;
  float minHeight_ = -1.f;
  float preferredWidth_ = -1.f;
  float preferredHeight_ = -1.f;
  bool ignoreLayout_ = false;
};

// Places the active children one after another from the top left inside the padding, with
// `spacing` between them, in sibling order. A child's size along each axis is its layout
// element's preferred size, else its minimum size, else its current size; the group sets each
// child's anchors and pivot to the top left and its size and position. Children with a layout
// element that ignores layout are left alone.
class LayoutGroup final : public UIComponent {
 public:
  LayoutGroup() : UIComponent(kRoleLayoutGroup) {}
  enum class Direction : std::uint8_t { Horizontal, Vertical };

  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  const Padding& padding() const { return padding_; }
  void SetPadding(const Padding& p);
  float spacing() const { return spacing_; }
  void SetSpacing(float s);
  // Where the row sits in the free space, per axis: 0 left / bottom, 1 right / top.
  Vector2 childAlignment() const { return childAlignment_; }
  void SetChildAlignment(Vector2 a);

  // Places the children now (the event system runs it before routing and at frame end). It
  // does the work only after something it depends on changed: its own settings or size, its
  // children or their order, a child's rectangle, activation or layout element.
  void Arrange();
  // Something a child depends on changed (the kit's components report it).
  void SetDirty() {
    if (!arranging_) dirty_ = true;
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed() {
    MarkChanged();
    dirty_ = true;
  }
  void Place(const Rect& area);
  Direction direction_ = Direction::Vertical;
  Padding padding_;
  float spacing_ = 0.f;
  Vector2 childAlignment_{0.f, 1.f};
  bool dirty_ = true;
  bool arranging_ = false;
  Vector2 arrangedSize_{-1.f};
  std::vector<Transform*> arrangedChildren_;
};

// The size along each axis a child asks a layout (see LayoutGroup).
Vector2 LayoutSizeOf(GameObject& child);

}  // namespace eng::ui

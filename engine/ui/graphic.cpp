/*
 * Stores what graphics show and marks a component changed only when ChangeField reports that a
 * setter altered the value.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace eng::ui {

SpriteRef Sprite::Create(std::string name, Vector2 size) {
  return std::make_shared<const Sprite>(std::move(name), size);
}

void Graphic::SetColor(const Color& color) {
  if (ChangeField(color_, color)) MarkChanged();
}
void Graphic::SetRaycastTarget(bool value) {
  if (ChangeField(raycastTarget_, value)) MarkChanged();
}

void Text::SetText(std::string text) {
  if (ChangeField(text_, std::move(text))) MarkChanged();
}
void Text::SetFontSize(int size) {
  if (ChangeField(fontSize_, size)) MarkChanged();
}

const std::string& Image::spriteName() const {
  static const std::string kNone;
  return sprite_ ? sprite_->name() : kNone;
}
void Image::SetSprite(SpriteRef sprite) {
  if (ChangeField(sprite_, std::move(sprite))) MarkChanged();
}
void Image::SetFillAmount(float amount) {
  // NaN compares false with both bounds, so clamp would let it through, and the stored amount
  // would leave the 0 to 1 range.
  if (std::isnan(amount)) return;
  if (ChangeField(fillAmount_, std::clamp(amount, 0.f, 1.f))) MarkChanged();
}
void Image::SetNativeSize() {
  if (!sprite_ || sprite_->size() == Vector2(0.f)) return;
  RectTransform& r = rectTransform();
  // The size goes through the current anchors, so a stretched rectangle ends at the sprite's size
  // too, not at that size plus its anchor box.
  r.SetSizeWithCurrentAnchors(Axis::Horizontal, sprite_->size().x);
  r.SetSizeWithCurrentAnchors(Axis::Vertical, sprite_->size().y);
}

}  // namespace eng::ui

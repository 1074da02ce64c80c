#pragma once
// Graphics: what a pointer can hit, and what a person reads on the screen.

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/color.h"
#include "engine/ui/ui_component.h"

namespace eng::ui {

// A picture by name. Shared and immutable: an image holds the sprite it shows.
class Sprite {
 public:
  static std::shared_ptr<const Sprite> Create(std::string name, Vector2 size = Vector2(0.f));
  const std::string& name() const { return name_; }
  Vector2 size() const { return size_; }  // in pixels; 0 when not known

  Sprite(std::string name, Vector2 size) : name_(std::move(name)), size_(size) {}

 private:
  std::string name_;
  Vector2 size_;
};
using SpriteRef = std::shared_ptr<const Sprite>;

class Graphic : public UIComponent {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color);
  // Whether pointers stop at this graphic (and reach the widget it belongs to).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value);

 protected:
  Graphic() : UIComponent(kRoleGraphic) {}

 private:
  Color color_{};
  bool raycastTarget_ = true;
};

class Text final : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);

 private:
  std::string text_;
  int fontSize_ = 14;
};

class Image final : public Graphic {
 public:
  const SpriteRef& sprite() const { return sprite_; }
  // The sprite's name; empty without a sprite.
  const std::string& spriteName() const;
  void SetSprite(SpriteRef sprite);
  // How much of the picture shows, 0 to 1 (clamped).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Makes the rectangle the sprite's size (nothing without a sprite of known size).
  void SetNativeSize();

 private:
  SpriteRef sprite_;
  float fillAmount_ = 1.f;
};

}  // namespace eng::ui

namespace eng {
class Texture;
}

namespace eng::ui {

// Shows a whole texture (a camera's render target) as it is.
class RawImage final : public Graphic {
 public:
  const std::shared_ptr<const Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }

 private:
  std::shared_ptr<const Texture> texture_;
};

}  // namespace eng::ui

#pragma once
// A picture something can show: headless, only its size in pixels.

#include <cstdint>

namespace eng {

class Texture {
 public:
  Texture(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}
  virtual ~Texture() = default;
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }

 private:
  std::int32_t width_, height_;
};

}  // namespace eng

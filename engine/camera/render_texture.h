#pragma once
// A texture a camera draws into. Nothing is drawn headless: it counts the frames it was given.

#include <cstdint>

#include "engine/core/texture.h"

namespace eng {

class RenderTexture final : public Texture {
 public:
  using Texture::Texture;
  std::int64_t framesDrawn() const { return framesDrawn_; }
  void MarkDrawn() { ++framesDrawn_; }

 private:
  std::int64_t framesDrawn_ = 0;
};

}  // namespace eng

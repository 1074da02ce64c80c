#pragma once
// An RGBA colour of the UI, each channel 0 to 1.

namespace eng::ui {

struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace colors {
inline constexpr Color white{1.f, 1.f, 1.f, 1.f};
inline constexpr Color black{0.f, 0.f, 0.f, 1.f};
inline constexpr Color clear{0.f, 0.f, 0.f, 0.f};
inline constexpr Color red{1.f, 0.f, 0.f, 1.f};
inline constexpr Color green{0.f, 1.f, 0.f, 1.f};
inline constexpr Color blue{0.f, 0.f, 1.f, 1.f};
}  // namespace colors

}  // namespace eng::ui

#pragma once
// The layout of the HUD's on-screen controls that the player can edit: the fixed joystick and
// the buttons A to R and AA to AH, 27 controls, always in this order. Each is stored under three
// float keys: "CI<name>X" and "CI<name>Y" (its anchored position, canvas units) and "CI<name>S"
// (its uniform scale).
//
// The HUD hands its controls to the settings as a LayoutControls array in this order, its own
// rectangle transform for each control it has and null for each it lacks (the joystick and the
// buttons A, C, D, E, F and H are always there). The array is read during the call only.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace eng::ui {
class RectTransform;
}

namespace hw {

inline constexpr std::size_t kLayoutControlCount = 27;

// Control names in table order: the part of the keys between "CI" and the axis letter.
inline constexpr std::array<std::string_view, kLayoutControlCount> kLayoutControlNames = {
    "FixedJoystick", "ButtonA", "ButtonB", "ButtonC", "ButtonD", "ButtonE", "ButtonF", "ButtonG", "ButtonH",
    "ButtonI", "ButtonJ", "ButtonK", "ButtonL", "ButtonM", "ButtonN", "ButtonO", "ButtonP", "ButtonQ",
    "ButtonR", "ButtonAA", "ButtonAB", "ButtonAC", "ButtonAD", "ButtonAE", "ButtonAF", "ButtonAG", "ButtonAH"};

using LayoutControls = std::array<eng::ui::RectTransform*, kLayoutControlCount>;

enum class LayoutKey { X, Y, S };
// "CIButtonAX", "CIFixedJoystickS", ...
std::string LayoutKeyName(std::size_t control, LayoutKey key);

// A stored scale is kept within these, so that no control shrinks to nothing, turns inside out
// or grows past the screen; a value that is not a number reads as 1.
inline constexpr float kMinLayoutScale = 0.25f;
inline constexpr float kMaxLayoutScale = 4.f;
float ClampLayoutScale(float scale);

// Positions with a squared length below this count as (0, 0): nothing saved for the control
// (the engine's approximate vector equality, 1e-5 squared).
inline constexpr float kUnsavedPositionSqrLength = 9.99999944e-11f;

}  // namespace hw

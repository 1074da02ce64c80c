#pragma once
// The device's input as the game reads it: keys, named axes, touches and the mouse.
//
// Headless, nothing reads a device: tests and the runner inject what a person would do, and
// the injected events take effect at the start of the next frame, in the order given. Within a
// frame the state is fixed, so every reader of the frame sees the same thing:
//
//   eng::Input& in = eng::Input::Current();
//   in.PressKey(eng::KeyCode::Escape);   // the Android back key
//   engine.Step();                       // GetKeyDown and GetKey true in this frame
//   engine.Step();                       // GetKey true (held), GetKeyDown false
//   in.ReleaseKey(eng::KeyCode::Escape);
//   engine.Step();                       // GetKeyUp true, GetKey false
//
// Pointer events (touches and mouse buttons) are also kept as this frame's ordered list, which
// the UI event system routes to widgets; a tap whose press and release arrive in one frame is
// still a press followed by a release.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace eng {

enum class KeyCode : std::uint8_t {
  None,
  Escape,  // also the Android back key
  Return,
  Space,
  Tab,
  Backspace,
  Delete,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// The key's name as written here ("Escape", "A", "Alpha1"); "None" for values out of range.
std::string_view KeyCodeName(KeyCode key);
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

enum class PointerButton : std::uint8_t { Primary, Secondary, Middle };
enum class PointerAction : std::uint8_t { Down, Move, Up, Cancel };
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// The pointer id of the mouse; touches use their finger id (0 and up).
inline constexpr int kMousePointerId = -1;

// One pointer event of this frame, in screen pixels (origin at the bottom left, y up).
struct PointerInput {
  int pointerId = 0;
  PointerButton button = PointerButton::Primary;
  PointerAction action = PointerAction::Down;
  Vector2 position{0.f};
};

struct Touch {
  int fingerId = 0;
  Vector2 position{0.f};
  Vector2 deltaPosition{0.f};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input final : public EngineSystem {
 public:
  explicit Input(Engine& engine);
  // The running engine's input (made on first use).
  static Input& Current();

  // --- Injection: takes effect at the start of the next frame, in call order.
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // A press and a release in the same frame: down and up both read true for one frame.
  void TapKey(KeyCode key);
  // A named axis ("Horizontal", "Mouse X") keeps its value until set again.
  void SetAxis(std::string_view name, float value);
  void TouchDown(int fingerId, Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId, Vector2 position);
  void TouchCancel(int fingerId);
  void MouseMove(Vector2 position);
  void MouseDown(PointerButton button, Vector2 position);
  void MouseUp(PointerButton button, Vector2 position);
  // Lets go of every key, touch and button and zeroes the axes (as when the device loses
  // focus); releases are reported in the next frame.
  void ReleaseAll();

  // --- Reading, for the current frame.
  bool GetKey(KeyCode key) const;      // held
  bool GetKeyDown(KeyCode key) const;  // went down this frame
  bool GetKeyUp(KeyCode key) const;    // went up this frame
  bool anyKey() const;
  bool anyKeyDown() const;
  float GetAxis(std::string_view name) const;  // 0 for an axis never set

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  bool GetMouseButton(PointerButton button) const;
  bool GetMouseButtonDown(PointerButton button) const;
  bool GetMouseButtonUp(PointerButton button) const;
  // Where the last pointer event of any pointer happened (on a touch device, the last touch).
  Vector2 mousePosition() const { return pointerPosition_; }

  // This frame's pointer events in order; the UI event system's input.
  const std::vector<PointerInput>& pointerEvents() const { return frameEvents_; }

  void OnFrameStart() override;

 private:
  enum class Kind : std::uint8_t { KeyDown, KeyUp, Axis, Pointer };
  struct Pending {
    Kind kind;
    KeyCode key = KeyCode::None;
    float value = 0.f;
    std::string axis;
    PointerInput pointer;
  };
  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);
  static constexpr std::size_t kButtonCount = 3;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void ApplyPointer(const PointerInput& e);
  Touch* FindTouch(int fingerId);

  std::vector<Pending> pending_;
  std::vector<PointerInput> frameEvents_;
  bool held_[kKeyCount] = {};
  bool down_[kKeyCount] = {};
  bool up_[kKeyCount] = {};
  bool mouseHeld_[kButtonCount] = {};
  bool mouseDown_[kButtonCount] = {};
  bool mouseUp_[kButtonCount] = {};
  std::unordered_map<std::string, float, NameHash, std::equal_to<>> axes_;
  std::vector<Touch> touches_;
  Vector2 pointerPosition_{0.f};
};

inline Input& GetInput() { return Input::Current(); }

}  // namespace eng

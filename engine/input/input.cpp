#include "engine/input/input.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kKeyNames = {
    "None",       "Escape",      "Return",      "Space",       "Tab",        "Backspace",   "Delete",
    "UpArrow",    "DownArrow",   "LeftArrow",   "RightArrow",  "LeftShift",  "RightShift",  "LeftControl",
    "RightControl", "LeftAlt",   "RightAlt",    "A",           "B",          "C",           "D",
    "E",          "F",           "G",           "H",           "I",          "J",           "K",
    "L",          "M",           "N",           "O",           "P",          "Q",           "R",
    "S",          "T",           "U",           "V",           "W",          "X",           "Y",
    "Z",          "Alpha0",      "Alpha1",      "Alpha2",      "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",      "Alpha9",      "F1",         "F2",          "F3",
    "F4",         "F5",          "F6",          "F7",          "F8",         "F9",          "F10",
    "F11",        "F12"};

std::size_t KeyIndex(KeyCode key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kKeyNames.size() ? i : 0;
}

std::size_t ButtonIndex(PointerButton b) { return std::min<std::size_t>(static_cast<std::size_t>(b), 2); }

}  // namespace

std::string_view KeyCodeName(KeyCode key) { return kKeyNames[KeyIndex(key)]; }

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

Input::Input(Engine& /*engine*/) {}

Input& Input::Current() { return Engine::Current().System<Input>(); }

void Input::PressKey(KeyCode key) { pending_.push_back({Kind::KeyDown, key, 0.f, {}, {}}); }
void Input::ReleaseKey(KeyCode key) { pending_.push_back({Kind::KeyUp, key, 0.f, {}, {}}); }
void Input::TapKey(KeyCode key) {
  PressKey(key);
  ReleaseKey(key);
}
void Input::SetAxis(std::string_view name, float value) {
  pending_.push_back({Kind::Axis, KeyCode::None, value, std::string(name), {}});
}

void Input::TouchDown(int fingerId, Vector2 position) {
  pending_.push_back({Kind::Pointer, {}, 0.f, {}, {fingerId, PointerButton::Primary, PointerAction::Down, position}});
}
void Input::TouchMove(int fingerId, Vector2 position) {
  pending_.push_back({Kind::Pointer, {}, 0.f, {}, {fingerId, PointerButton::Primary, PointerAction::Move, position}});
}
void Input::TouchUp(int fingerId, Vector2 position) {
  pending_.push_back({Kind::Pointer, {}, 0.f, {}, {fingerId, PointerButton::Primary, PointerAction::Up, position}});
}
void Input::TouchCancel(int fingerId) {
  Vector2 at = pointerPosition_;
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) at = t.position;
  pending_.push_back({Kind::Pointer, {}, 0.f, {}, {fingerId, PointerButton::Primary, PointerAction::Cancel, at}});
}
void Input::MouseMove(Vector2 position) {
  pending_.push_back(
      {Kind::Pointer, {}, 0.f, {}, {kMousePointerId, PointerButton::Primary, PointerAction::Move, position}});
}
void Input::MouseDown(PointerButton button, Vector2 position) {
  pending_.push_back({Kind::Pointer, {}, 0.f, {}, {kMousePointerId, button, PointerAction::Down, position}});
}
void Input::MouseUp(PointerButton button, Vector2 position) {
  pending_.push_back({Kind::Pointer, {}, 0.f, {}, {kMousePointerId, button, PointerAction::Up, position}});
}

void Input::ReleaseAll() {
  for (std::size_t k = 1; k < kKeyCount; ++k)
    if (held_[k]) ReleaseKey(static_cast<KeyCode>(k));
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) TouchCancel(t.fingerId);
  for (std::size_t b = 0; b < kButtonCount; ++b)
    if (mouseHeld_[b]) MouseUp(static_cast<PointerButton>(b), pointerPosition_);
  for (const auto& [name, value] : axes_)
    if (value != 0.f) SetAxis(name, 0.f);
}

bool Input::GetKey(KeyCode key) const { return held_[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) const { return down_[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) const { return up_[KeyIndex(key)]; }
bool Input::anyKey() const { return std::any_of(std::begin(held_) + 1, std::end(held_), [](bool b) { return b; }); }
bool Input::anyKeyDown() const {
  return std::any_of(std::begin(down_) + 1, std::end(down_), [](bool b) { return b; });
}

float Input::GetAxis(std::string_view name) const {
  const auto it = axes_.find(name);
  return it == axes_.end() ? 0.f : it->second;
}

bool Input::GetMouseButton(PointerButton b) const { return mouseHeld_[ButtonIndex(b)]; }
bool Input::GetMouseButtonDown(PointerButton b) const { return mouseDown_[ButtonIndex(b)]; }
bool Input::GetMouseButtonUp(PointerButton b) const { return mouseUp_[ButtonIndex(b)]; }

Touch* Input::FindTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::ApplyPointer(const PointerInput& e) {
  pointerPosition_ = e.position;
  if (e.pointerId == kMousePointerId) {
    const std::size_t b = ButtonIndex(e.button);
    if (e.action == PointerAction::Down) {
      if (mouseHeld_[b]) return;  // already down: a repeated press is not a new one
      mouseHeld_[b] = true;
      mouseDown_[b] = true;
    } else if (e.action == PointerAction::Up || e.action == PointerAction::Cancel) {
      if (!mouseHeld_[b]) return;
      mouseHeld_[b] = false;
      mouseUp_[b] = true;
    }
    frameEvents_.push_back(e);
    return;
  }
  Touch* t = FindTouch(e.pointerId);
  switch (e.action) {
    case PointerAction::Down:
      if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
        Log::Warning("input: finger ", e.pointerId, " pressed again while down; taken as a move");
        PointerInput move = e;
        move.action = PointerAction::Move;
        ApplyPointer(move);
        return;
      }
      if (t) *t = {e.pointerId, e.position, {0.f, 0.f}, TouchPhase::Began};
      else touches_.push_back({e.pointerId, e.position, {0.f, 0.f}, TouchPhase::Began});
      break;
    case PointerAction::Move:
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;  // not down
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      break;
    case PointerAction::Up:
    case PointerAction::Cancel:
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = e.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      break;
  }
  frameEvents_.push_back(e);
}

void Input::OnFrameStart() {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
  std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
  frameEvents_.clear();
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0.f, 0.f};
  }

  std::vector<Pending> batch;
  batch.swap(pending_);
  for (const Pending& p : batch) {
    switch (p.kind) {
      case Kind::KeyDown: {
        const std::size_t k = KeyIndex(p.key);
        if (k == 0 || held_[k]) break;  // a key already held does not go down again
        held_[k] = true;
        down_[k] = true;
        break;
      }
      case Kind::KeyUp: {
        const std::size_t k = KeyIndex(p.key);
        if (k == 0 || !held_[k]) break;
        held_[k] = false;
        up_[k] = true;
        break;
      }
      case Kind::Axis: axes_[p.axis] = p.value; break;
      case Kind::Pointer: ApplyPointer(p.pointer); break;
    }
  }
}

}  // namespace eng

#pragma once
// Drives a panel as a person's finger would, and reads what a person would see. For tests and
// the runner.
//
//   eng::ui::UIDriver ui(*panelObject);
//   ui.Click("Buttons/Accept");                 // a tap, through the pointer routing
//   ui.Press("Hud/Fire"); engine.Step(); ui.Release("Hud/Fire");
//   ui.DragJoystick("Hud/Joystick", {0.f, 1.f});  // full up, held until ReleaseJoystick
//   ui.SetSlider("Settings/Quality", 2.f);
//   ui.SelectOption("Setup/Mode", "Kill All");
//   ui.Type("Setup/TeamA", "12");
//   ui.TextOf("Title")  // "Backpack"
//
// Paths are names separated by '/' under the root (the empty path is the root). Every action
// first checks that a person could reach the widget: it is active, interactable, and a press at
// some point of its rectangle (the centre first) is routed to it; otherwise nothing is sent and
// the result says why. Taps go through the event system at once (EventSystem::Dispatch), so
// they work between frames; holds stay down until released.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/color.h"

namespace eng::ui {

class UIComponent;

enum class DriveResult : std::uint8_t {
  Ok,
  NotFound,         // no object at the path
  WrongKind,        // the object has no widget of the kind the action needs
  Inactive,         // the object is not active in the hierarchy
  NotInteractable,  // the widget, or a canvas group above it, does not take input
  Covered,          // presses at the widget's rectangle reach something else
  Refused,          // reached, but the widget kept its state (a group keeping its toggle on)
};
std::string_view DriveResultName(DriveResult result);

class UIDriver {
 public:
  explicit UIDriver(GameObject& root);
  GameObject& root() const;

  GameObject* Find(std::string_view path) const;
  // The widget of kind T on the object at the path.
  template <class T>
  T* Get(std::string_view path) const {
    GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // --- Acting.
  DriveResult Click(std::string_view path);
  // Puts a finger down on the widget and keeps it there.
  DriveResult Press(std::string_view path);
  // Lifts the finger that Press (or DragJoystick) put down on it.
  DriveResult Release(std::string_view path);
  // Taps the toggle when it is not already in that state.
  DriveResult SetToggle(std::string_view path, bool on);
  DriveResult SetSlider(std::string_view path, float value);
  // Taps the dropdown open and chooses the option (by index, or the first with that text).
  DriveResult SelectOption(std::string_view path, int index);
  DriveResult SelectOption(std::string_view path, std::string_view text);
  // Taps the field, enters the text, ends the edit.
  DriveResult Type(std::string_view path, std::string text);
  // A finger on the joystick's centre moved to centre + direction x radius (|direction| <= 1
  // is inside the ring); it stays down, so later calls move it.
  DriveResult DragJoystick(std::string_view path, Vector2 direction);
  DriveResult ReleaseJoystick(std::string_view path) { return Release(path); }
  // Press on the widget (a touch pad, a list), move by `delta` screen pixels in `steps` equal
  // moves, release.
  DriveResult Drag(std::string_view path, Vector2 delta, int steps = 1);
  // Moves this driver's finger on the widget by `delta` screen pixels, first pressing it down where
  // a person would touch it; the finger stays down until Release.
  DriveResult DragHeld(std::string_view path, Vector2 delta);

  // --- Reading: none when there is no such object or widget.
  // The object's text, else the first text below it.
  std::optional<std::string> TextOf(std::string_view path) const;
  std::optional<std::string> SpriteOf(std::string_view path) const;
  std::optional<float> FillOf(std::string_view path) const;
  std::optional<Color> ColorOf(std::string_view path) const;
  // Active in the hierarchy.
  std::optional<bool> IsActive(std::string_view path) const;
  // Where a person would touch the widget now, or the reason none reaches it.
  DriveResult Reach(std::string_view path, Vector2* point = nullptr) const;

 private:
  DriveResult ReachWidget(GameObject& object, UIComponent& widget, Vector2& point) const;
  // The object at the path and the nearest widget from it up that takes any of `events`,
  // and (with `reach`) where a finger reaches it.
  struct Target {
    GameObject* object = nullptr;
    UIComponent* widget = nullptr;
    Vector2 point{0.f};
  };
  DriveResult Locate(std::string_view path, std::uint32_t events, bool reach, Target& out) const;
  // The same for the widget of kind T on the object itself.
  template <class T>
  DriveResult LocateKind(std::string_view path, T*& widget, Vector2& point) const {
    GameObject* o = Find(path);
    if (!o) return DriveResult::NotFound;
    widget = o->GetComponent<T>();
    if (!widget) return DriveResult::WrongKind;
    return ReachWidget(*o, *widget, point);
  }
  int HeldPointer(const UIComponent& widget) const;
  int FreePointer();

  Handle<GameObject> root_;
  struct Held {
    Handle<UIComponent> widget;
    int pointerId;
    Vector2 at;
  };
  std::vector<Held> held_;
};

// The state of every widget from `root` down, as JSON (for the runner's dump and for tests).
nlohmann::json DescribeTree(const GameObject& root);

}  // namespace eng::ui


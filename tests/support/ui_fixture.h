#pragma once
// A running engine with a screen-sized root canvas (1920 x 1080, its centre at 960, 540).

#include "engine_fixture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"

namespace ui_testing {

inline constexpr eng::Vector2 kCentre{960.f, 540.f};

class UITest : public testing_support::EngineTest {
 protected:
  eng::ui::EventSystem& events = eng::ui::EventSystem::Of(engine);
  eng::GameObject& canvas = eng::ui::CreateCanvas(engine, "Canvas");

  // A tap at a screen point, routed at once.
  void Tap(eng::Vector2 at, int pointer = 0) {
    events.Dispatch({pointer, eng::PointerButton::Primary, eng::PointerAction::Down, at});
    events.Dispatch({pointer, eng::PointerButton::Primary, eng::PointerAction::Up, at});
  }
  void Down(eng::Vector2 at, int pointer = 0) {
    events.Dispatch({pointer, eng::PointerButton::Primary, eng::PointerAction::Down, at});
  }
  void MoveTo(eng::Vector2 at, int pointer = 0) {
    events.Dispatch({pointer, eng::PointerButton::Primary, eng::PointerAction::Move, at});
  }
  void Up(eng::Vector2 at, int pointer = 0) {
    events.Dispatch({pointer, eng::PointerButton::Primary, eng::PointerAction::Up, at});
  }
};

// Counts calls of an event without arguments.
struct Counter {
  int calls = 0;
  auto operator()() {
    return [this] { ++calls; };
  }
};

}  // namespace ui_testing

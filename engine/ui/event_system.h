#pragma once
// The UI event system: routes the frame's pointer input to widgets, answers raycasts and the
// "pointer over UI" question, and brings layout up to date.
//
// Routing, per pointer:
//   press    the topmost raycast target under the point is hit; the press goes to the nearest
//            component, from the hit object up, that takes presses, releases or clicks, and the
//            drag is offered to the nearest one that takes drags. Whatever is hit stops the
//            pointer: a covered widget, or one below a non-interactable one, gets nothing.
//   move     a drag begins once the pointer has moved the drag threshold from the press (at
//            once for a drag taker that uses no threshold), then each move is a drag with its
//            delta. A drag taken by another component than the press ends the press
//            (a release marked canceled), so dragging a list never clicks the row under it.
//   release  the press taker gets the release; it gets a click too when the release lands on
//            it again. A running drag ends.
// Raycast targets are the enabled graphics with raycast target on, active in the hierarchy,
// whose rectangle holds the point, inside every rectangle mask above them, and not under a
// canvas group that lets raycasts through. Inactive objects are never hit. Widgets test their
// own interactability (their flag and every canvas group above) when an event reaches them.
//
// The frame's input is routed at the start of each frame, after the input system has taken
// the injected events; Dispatch routes one event at once (the UI driver uses it).

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/input/input.h"

namespace eng::ui {

class Canvas;
class Graphic;
class UIComponent;
class LayoutGroup;
class ScrollList;

struct PointerEvent {
  int pointerId = 0;
  PointerButton button = PointerButton::Primary;
  Vector2 position{0.f};       // screen pixels
  Vector2 delta{0.f};          // since the previous event of this pointer
  Vector2 pressPosition{0.f};  // where the press happened
  bool dragging = false;
  bool canceled = false;  // a release that ends a press without a click
};

struct RaycastHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
  int sortingOrder = 0;
  int drawIndex = 0;  // later draws over earlier within one sorting order
};

class EventSystem final : public EngineSystem {
 public:
  explicit EventSystem(Engine& engine);
  static EventSystem& Of(Engine& engine) { return engine.System<EventSystem>(); }
  static EventSystem& Current() { return Of(Engine::Current()); }

  // The screen root canvases cover, in pixels (1920 x 1080 unless set).
  Vector2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vector2 size);
  std::uint64_t screenStamp() const { return screenStamp_; }
  // Pixels a pointer must move from its press before a drag begins.
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // Routes one pointer event now, exactly as the frame's input is routed.
  void Dispatch(const PointerInput& event);
  // The component a press at the point would reach; none when nothing takes it.
  UIComponent* PressReceiverAt(Vector2 screen);
  bool IsPointerDown(int pointerId) const;

  // Every raycast target under the point, topmost first.
  void RaycastAll(Vector2 screen, std::vector<RaycastHit>& out);
  // The topmost one; an empty hit when there is none.
  RaycastHit RaycastTop(Vector2 screen);
  bool IsPointerOverUI(Vector2 screen);
  // At the input's current pointer position.
  bool IsPointerOverUI();

  // Arranges layout groups and brings scroll lists' windows up to date. Runs before routing
  // and raycasts and at the end of each frame; callers that read positions mid-frame may run it.
  void UpdateLayout();

  void OnFrameStart() override;
  void OnFrameEnd() override;

  // For the kit's components.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Register(LayoutGroup& group);
  void Unregister(LayoutGroup& group);
  void Register(ScrollList& list);
  void Unregister(ScrollList& list);
  // The hits of one root canvas's tree (Canvas::Raycast).
  void RaycastCanvas(const Canvas& root, Vector2 screen, std::vector<RaycastHit>& out);

 private:
  struct PointerState {
    int pointerId = 0;
    PointerButton button = PointerButton::Primary;
    Handle<UIComponent> press;
    Handle<UIComponent> drag;
    Vector2 pressPosition{0.f};
    Vector2 lastPosition{0.f};
    bool dragging = false;
  };
  void Collect(Vector2 screen, std::vector<RaycastHit>& out);
  PointerState* FindState(int pointerId, PointerButton button);
  void Press(const PointerInput& e);
  void Move(PointerState& s, Vector2 position);
  void Release(const PointerInput& e, bool canceled);

  Input& input_;
  Vector2 screenSize_{1920.f, 1080.f};
  std::uint64_t screenStamp_ = 1;
  float dragThreshold_ = 10.f;
  std::vector<PointerState> pointers_;
  std::vector<Handle<Canvas>> canvases_;
  std::vector<Handle<LayoutGroup>> layoutGroups_;
  std::vector<Handle<ScrollList>> scrollLists_;
  std::vector<RaycastHit> hits_;  // scratch
};

// The nearest component from `object` up through its parents that takes any of `events`
// (PointerEventBits) and is enabled and active.
UIComponent* FindPointerReceiver(GameObject* object, std::uint32_t events);

}  // namespace eng::ui

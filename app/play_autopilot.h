#pragma once
// The player's thumbs for a headless match: the autopilot drives the player's role only through
// the HUD's own controls (the movement input its platform reads, the A and C buttons), so a run
// goes through the same road a finger would. It draws no random numbers and looks at the match
// at fixed steps of game time, so a seed gives one run.

#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class GameObject;
namespace ui {
class UIDriver;
}
}  // namespace eng

namespace hw {
class InGamePanel;
class IRoleItem;
}  // namespace hw

namespace app {

// The path of `object` under `root` as the UI driver names it; empty when it is not below it
// (or is the root itself).
std::string PathUnder(const eng::GameObject& root, const eng::GameObject& object);

// How far the item in hand reaches, in metres on the ground: a gun (or a staff) shoots from the
// band the soldiers shoot from, anything else reaches its record's range; nothing without an item.
float ReachOf(const hw::IRoleItem* item);
constexpr float kShootingReach = 35.f;

// The finger's move on the camera's touch pad, in screen pixels, that turns a view looking along
// `forward` toward `target` from `eye` at the given sensitivity (one pixel turns
// 0.0061 x sensitivity degrees); capped at kMostDragPixels a move along each axis.
eng::Vector2 TurnDrag(const eng::Vector3& eye, const eng::Vector3& forward, const eng::Vector3& target,
                      float sensitivity);
constexpr float kMostDragPixels = 400.f;
// The autopilot shoots only once its view points within this angle of the rival (degrees).
constexpr float kAimTolerance = 6.f;

class Autopilot {
 public:
  static constexpr float kLookEverySeconds = 0.25f;

  Autopilot();
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  // After each frame: every kLookEverySeconds of game time while the round runs with a living
  // player, chooses what the thumbs hold for the frames until the next look.
  void Step();

 private:
  // The HUD of the current map; a new HUD (a new map) takes new fingers.
  bool Attach();
  void Steer(float x, float y);
  void HoldA(bool hold);
  void TapC();
  // Turns the view toward the point by a finger on the touch pad; true when it points there.
  bool LookAt(const eng::Vector3& point);
  void LetGo();

  eng::Handle<hw::InGamePanel> panel_;
  std::unique_ptr<eng::ui::UIDriver> driver_;
  std::string buttonA_, buttonC_, joystick_, touchPad_;
  bool holdingA_ = false, steering_ = false, dragging_ = false;
  float nextLook_ = 0.f;
};

}  // namespace app

#pragma once
// The player's thumbs for a headless match: the autopilot drives the player's role only through
// the HUD's own controls (the movement input its platform reads, the A and C buttons), so a run
// goes through the same road a finger would. It draws no random numbers and looks at the match
// at fixed steps of game time, so a seed gives one run.

#include <memory>
#include <string>

#include "engine/core/handle.h"

namespace eng {
class GameObject;
namespace ui {
class UIDriver;
}
}  // namespace eng

namespace hw {
class InGamePanel;
}

namespace app {

// The path of `object` under `root` as the UI driver names it; empty when it is not below it
// (or is the root itself).
std::string PathUnder(const eng::GameObject& root, const eng::GameObject& object);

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
  void LetGo();

  eng::Handle<hw::InGamePanel> panel_;
  std::unique_ptr<eng::ui::UIDriver> driver_;
  std::string buttonA_, buttonC_, joystick_;
  bool holdingA_ = false, steering_ = false;
  float nextLook_ = 0.f;
};

}  // namespace app

#pragma once
// Two small screens: the control instructions the settings open, and the private-room buttons
// that come back after a cool-down.

#include <cstdint>

#include "engine/core/handle.h"
#include "foundation/ui/ui_base.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Button;
class InputField;
}  // namespace eng::ui

namespace hw {

// The controls for a game controller, then for the keyboard; a third tap closes it.
class ControlInstructionPanel : public UIBase {
 public:
  eng::Handle<eng::GameObject> m_pGameControllerImageGo, m_pKeyboardImageGo;

  void InitArgs(const UIArgs& args) override;
  void OnClick();

  void OnCreate() override;
  static void Reflect(eng::FieldTable& t);
};

// The join-room and create-room buttons of a private-room screen: a button something made
// non-interactable comes back once its cool-down has run down. Nothing here joins or creates
// a room.
class OpenRoomPanel : public UIBase {
 public:
  static constexpr float kJoinFailedCooldown = 0.5f;

  eng::Handle<eng::ui::Button> m_pJoinPrivateRoomButton, m_pCreatePrivateRoomButton;
  eng::Handle<eng::ui::InputField> m_pCreatePrivateRoomInputField;
  float m_fJoinCooldown = 0.f, m_fCreateCooldown = 0.f;

  void JoinPrivateRoomFailed() { m_fJoinCooldown = kJoinFailedCooldown; }

  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw

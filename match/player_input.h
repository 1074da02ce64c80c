#pragma once
// The player's input binding as the match sees it: the HUD (a higher layer) fills the pointer
// when its panel wakes and clears it when the panel goes, so the match binds the controlled role
// to the buttons without knowing the HUD. Unset means the scene has no HUD.

namespace hw {

class Role;

class IPlayerInput {
 public:
  virtual ~IPlayerInput() = default;
  // Binds the role's button operations to the HUD's buttons. Adds to what is bound already:
  // callers that switch roles remove the old bindings first.
  virtual void SetInPutListener(Role* role) = 0;
  // Takes every binding off the HUD's buttons.
  virtual void RemoveAllInPutListener() = 0;

  // The current scene's HUD, or none.
  static inline IPlayerInput* s_pInstance = nullptr;
};

}  // namespace hw

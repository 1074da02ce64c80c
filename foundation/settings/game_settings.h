#pragma once
// The game settings other subsystems read directly: sensitivity, quality level and the control
// layout, loaded once at start-up.

#include "foundation/singleton.h"

namespace hw {

class GameSettings : public Singleton<GameSettings> {
 public:
  void Load() {}
};

}  // namespace hw

#pragma once
// The runner's eyes on the settlement: once the panel is up it prints the outcome, the panel's
// rows and what was stored, then taps the panel's close button as the player would.

#include <string>

#include "app/cli.h"

namespace app {

class SettlementEcho {
 public:
  // After each frame. True on the frame the settlement was printed and closed.
  bool Check(CommandContext& ctx);
  bool shown() const { return shown_; }

 private:
  bool shown_ = false;
};

}  // namespace app

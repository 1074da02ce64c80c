#pragma once
// The actions of `harlowin ui`, as written on its command line, and the device date of --date.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/application.h"

namespace app {

enum class UiActionKind {
  Tap, Press, Release, Drag, Toggle, Slide, Select, Type, Dialog, Open, Show, Start, Wait,
};

struct UiAction {
  UiActionKind kind{};
  std::string text;    // as given, for the output
  std::string path;    // the widget's path, the panel's name, the map or the dialog's button
  std::string value;   // select's option text, type's text
  float x = 0.f, y = 0.f;  // drag's move; slide's value in x; wait's seconds in x
  bool on = false;         // toggle
  int index = -1;          // select by "#N"
};

// One action, or none with the reason in `why`. Panel and map names are checked later, against
// the game.
std::optional<UiAction> ParseUiAction(std::string_view text, std::string& why);

// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM", a real calendar day.
std::optional<eng::DateTime> ParseDeviceDate(std::string_view text);

}  // namespace app

// The runner's build-level option.
#include "app/build_level_option.h"

#include <CLI/CLI.hpp>

#include "foundation/enum_traits.h"
#include "foundation/match_kinds.h"
#include "platform/game_host.h"

namespace app {

void AddBuildLevelOption(CLI::App& cmd, std::string& value) {
  cmd.add_option("--build-level", value,
                 "The build level the lobby's toggles would set: None, Build (place and save buildings) or Enter");
}

bool ParseBuildLevel(const std::string& value, hw::MatchSetup& setup, std::ostream& err) {
  // No value given is a success that leaves the setup untouched.
  if (value.empty()) return true;
  const std::optional<hw::EBuildLevel> level = hw::EnumFromName<hw::EBuildLevel>(value);
  if (!level) {
    err << "harlowin: --build-level: '" << value << "' is none of None, Build, Enter\n";
    return false;
  }
  // The flag tells a given "None" from an option that was not given. Both fields are written only
  // once the name is known, so a refused name changes nothing in the setup.
  setup.hasBuildLevel = true;
  setup.buildLevel = *level;
  return true;
}

}  // namespace app

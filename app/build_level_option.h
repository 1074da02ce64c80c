#pragma once
// The runner's `--build-level None|Build|Enter`, written into the game manager as the lobby's
// build-level toggles do.

#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace hw {
struct MatchSetup;
}

namespace app {

void AddBuildLevelOption(CLI::App& cmd, std::string& value);
// An empty value keeps the lobby's; false (with the reason on `err`) for an unknown name.
bool ParseBuildLevel(const std::string& value, hw::MatchSetup& setup, std::ostream& err);

}  // namespace app

#pragma once
// The `scenario` verb: scenarios played in the sandbox, printed as JSON.

#include "app/cli.h"

namespace app {

void SetupScenario(CLI::App& root, CommandContext& ctx);

}  // namespace app

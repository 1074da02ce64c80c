#pragma once
// The scenario verb's parts shared between its scenario files.

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/scenario_stage.h"

namespace hw {
class Character;
}  // namespace hw

namespace app {

// A character as the lifecycle scenario prints it.
nlohmann::json DescribeScenarioCharacter(hw::Character& c, bool customMagics);
// `scenario hits` (app/scenario_hits.cpp) and `scenario nav` (app/scenario_nav.cpp).
void SetupScenarioHits(CLI::App& scenario, CommandContext& ctx);
void SetupScenarioNav(CLI::App& scenario, CommandContext& ctx);
// `scenario role` (app/scenario_role.cpp).
void SetupScenarioRole(CLI::App& scenario, CommandContext& ctx);
// `scenario fight` (app/scenario_fight.cpp).
void SetupScenarioFight(CLI::App& scenario, CommandContext& ctx);

}  // namespace app

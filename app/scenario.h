#pragma once
// The scenario verb's parts shared between its scenario files.

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/scenario_stage.h"

#include <iosfwd>

namespace hw {
class Character;
class Role;
enum class EItemType : std::int32_t;
}  // namespace hw

namespace app {

// A character as the lifecycle scenario prints it.
nlohmann::json DescribeScenarioCharacter(hw::Character& c, bool customMagics);
// A character's settle record's counts (null without one), as `scenario hits` prints them.
nlohmann::json DescribeScenarioSettle(const hw::Character& c);
// Gives a role one pick-up of the item where the slot rules put it, equipped when they say so
// (app/scenario_role.cpp); false after saying why on `err`.
bool GiveScenarioItem(hw::Role& role, hw::EItemType type, std::ostream& err);
// `scenario hits` (app/scenario_hits.cpp) and `scenario nav` (app/scenario_nav.cpp).
void SetupScenarioHits(CLI::App& scenario, CommandContext& ctx);
void SetupScenarioNav(CLI::App& scenario, CommandContext& ctx);
// `scenario role` (app/scenario_role.cpp) and `scenario duel` (app/scenario_duel.cpp).
void SetupScenarioRole(CLI::App& scenario, CommandContext& ctx);
void SetupScenarioDuel(CLI::App& scenario, CommandContext& ctx);
// `scenario fight` (app/scenario_fight.cpp).
void SetupScenarioFight(CLI::App& scenario, CommandContext& ctx);
// `scenario quest-log` (app/scenario_quest_log.cpp).
void SetupScenarioQuestLog(CLI::App& scenario, CommandContext& ctx);
// `scenario list` and the scripted scenarios (app/scenario_script.cpp).
void SetupScenarioScripts(CLI::App& scenario, CommandContext& ctx);

}  // namespace app

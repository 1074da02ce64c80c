#pragma once
// The scenario verb's parts shared between its scenario files.

#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/cli.h"

namespace eng {
class Prefs;
}
namespace hw {
class Character;
class Sandbox;
}  // namespace hw

namespace app {

// A scenario's world: in-memory preferences, current while it runs, and the sandbox.
struct ScenarioWorld {
  ScenarioWorld();
  ~ScenarioWorld();
  std::unique_ptr<eng::Prefs> prefs;
  std::unique_ptr<hw::Sandbox> sandbox;
};
// Applies the log level and opens the world; none (the problem told, exit code 2) when the
// sandbox does not build.
std::unique_ptr<ScenarioWorld> OpenScenarioWorld(const CommonOptions& common, std::int64_t seed, double delta,
                                                 CommandContext& ctx);

// A character as the lifecycle scenario prints it.
nlohmann::json DescribeScenarioCharacter(hw::Character& c, bool customMagics);
// `scenario hits` (app/scenario_hits.cpp).
void SetupScenarioHits(CLI::App& scenario, CommandContext& ctx);

}  // namespace app

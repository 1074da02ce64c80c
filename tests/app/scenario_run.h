#pragma once
// Runs one scenario of the scenario verb on a root of its own, as the runner's root holds it,
// with the log off, and reads its JSON.

#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"

namespace app_testing {

struct ScenarioOutcome {
  int code;
  nlohmann::json json;
  std::string err;
};

inline ScenarioOutcome RunScenarioVerb(const std::string& scenario, std::vector<std::string> args) {
  args.insert(args.begin(), {"harlowin", "scenario", scenario, "--log", "off"});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  app::CommandContext ctx{out, err, {}};
  CLI::App root{"test", "harlowin"};
  app::SetupScenario(root, ctx);
  try {
    root.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError& e) {
    return {app::kBadInput, {}, e.what()};
  }
  const int code = ctx.run ? ctx.run() : app::kOk;
  return {code, code == app::kOk ? nlohmann::json::parse(out.str()) : nlohmann::json(), err.str()};
}

}  // namespace app_testing

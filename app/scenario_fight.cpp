// `harlowin scenario fight`: two teams of given character types fight on a flat field with two
// flags a side; what came of it, as JSON.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/scenario.h"
#include "characters/character_templates.h"
#include "platform/fight.h"
#include "platform/sandbox.h"

namespace app {
namespace {

using nlohmann::json;

struct FightOptions {
  CommonOptions common;
  std::string teamA, teamB;
  double seconds = 60;
  std::int64_t seed = 1;
};

// Milliseconds, and no negative zero.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; }

json Team(const hw::FightTeamResult& t) { return {{"alive", t.alive}, {"kills", t.kills}}; }

int RunFight(const FightOptions& o, CommandContext& ctx) {
  // The fighters are roles: their trees press their buttons (the templates are made on first use).
  const hw::RoleBodiesScope roleBodies;
  ScenarioStage stage(o.common, static_cast<std::uint32_t>(o.seed), 1.f / 30.f);
  if (!stage.Ready(ctx.err)) return kBadInput;
  // The types are checked against the character table, which the sandbox builds.
  hw::FightSetup setup;
  setup.seconds = static_cast<float>(o.seconds);
  std::string problem;
  for (const auto& [flag, text, groups] : {std::tuple{"--a", &o.teamA, &setup.teamA}, std::tuple{"--b", &o.teamB, &setup.teamB}}) {
    auto parsed = hw::ParseFightGroups(*text, problem);
    if (!parsed) {
      ctx.err << "harlowin: " << flag << " " << *text << ": " << problem << "\n";
      return kBadInput;
    }
    *groups = std::move(*parsed);
  }
  const hw::FightResult r = hw::RunFight(stage.sandbox(), setup);
  ctx.out << json{{"seconds", Rounded(r.seconds)},
                  {"teams", {{"TeamA", Team(r.teamA)}, {"TeamB", Team(r.teamB)}}},
                  {"longestIdle", Rounded(r.longestIdle)}}
                 .dump(2)
          << "\n";
  return kOk;
}

}  // namespace

void SetupScenarioFight(CLI::App& scenario, CommandContext& ctx) {
  auto o = std::make_shared<FightOptions>();
  CLI::App* cmd = scenario.add_subcommand("fight", "Two teams of given character types fight on a flat field with two flags a side");
  AddCommonOptions(*cmd, o->common);
  cmd->add_option("--a", o->teamA, "Team A: TYPE:N[,TYPE:N...], N from 1 to 200 of each type")->required();
  cmd->add_option("--b", o->teamB, "Team B: TYPE:N[,TYPE:N...]")->required();
  AddRealOption(*cmd, "--seconds", o->seconds, 0, 3600, "Seconds of simulated time at most (default 60)");
  AddIntegerOption(*cmd, "--seed", o->seed, 0, UINT32_MAX, "Seed of the engine's random generator (default 1)");
  cmd->callback([o, &ctx] { ctx.run = [o, &ctx] { return RunFight(*o, ctx); }; });
}

}  // namespace app

// `harlowin scenario nav`: engine navigation agents sent across the sandbox between two points,
// their paths, the links they cross and their arrivals, as JSON.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/scenario.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "platform/sandbox.h"

namespace app {
namespace {

using nlohmann::json;

// Points of the runner lie within a million metres of the origin.
constexpr double kFarthest = 1e6;

// `from` and `to` are points on the ground plane, so a Vector2's y holds z here: the default `to`
// is x 0, z 30.
struct NavOptions {
  CommonOptions common;
  eng::Vector2 from{0.f, 10.f};  // x, z
  eng::Vector2 to{0.f, 30.f};
  std::int64_t agents = 1;
  double seconds = 30;
};

// X,Z as two decimal numbers: anything else ends the parse (exit 2) with the usage.
CLI::Option* AddPointOption(CLI::App& cmd, const std::string& name, eng::Vector2& value, const std::string& help) {
  return cmd.add_option_function<std::string>(
                name,
                [&value, name](const std::string& text) {
                  const std::size_t comma = text.find(',');
                  double x = 0, z = 0;
                  const std::string_view t(text);
                  // The missing comma is tested first because npos + 1 wraps to 0, and the second
                  // substr would then take the whole text as z. `value` is set only after every
                  // test passes, so refused text leaves the default in place.
                  if (comma == std::string::npos || !ParseDecimalReal(t.substr(0, comma), x) ||
                      !ParseDecimalReal(t.substr(comma + 1), z) || std::abs(x) > kFarthest || std::abs(z) > kFarthest)
                    throw CLI::ValidationError(name, "expected X,Z in metres (decimal numbers), not '" + text + "'");
                  value = eng::Vector2(static_cast<float>(x), static_cast<float>(z));
                },
                help + ": X,Z in metres")
      ->type_name("X,Z");
}

// The highest surface of the mesh's walkable colliders at (x, z); the ground's level when none.
eng::Vector3 OnTop(const eng::Vector2& at, int walkableMask) {
  eng::RaycastHit hit;
  // The ray starts 10000 m up and is 20000 m long, so it finds surfaces down to y = -10000. `at.y`
  // goes in as z.
  const eng::Vector3 above(at.x, 1e4f, at.y);
  if (eng::Physics::Raycast(above, eng::vec3::down, hit, 2e4f, walkableMask, eng::QueryTriggers::Ignore))
    return hit.point;
  return {at.x, 0.f, at.y};
}

// Millimetres, and no negative zero.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; }
json Point(const eng::Vector3& p) { return json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)}); }

struct Walker {
  eng::NavMeshAgent* agent = nullptr;
  json corners = json::array();
  json links = json::array();
  bool planned = false;
  bool arrived = false;
  float t = 0.f;
};

int RunNav(const NavOptions& o, CommandContext& ctx) {
  ScenarioStage stage(o.common, 1, 1.f / 30.f);
  if (!stage.Ready(ctx.err)) return kBadInput;
  hw::Sandbox& sandbox = stage.sandbox();
  eng::Engine& engine = sandbox.engine();
  eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  const eng::Vector3 from = OnTop(o.from, nav.settings.walkableLayerMask);
  const eng::Vector3 to = OnTop(o.to, nav.settings.walkableLayerMask);

  std::vector<Walker> walkers(static_cast<std::size_t>(o.agents));
  for (std::size_t i = 0; i < walkers.size(); ++i) {
    eng::GameObject* object = engine.CreateObject("NavAgent" + std::to_string(i));
    object->transform().SetPosition(from);
    Walker& w = walkers[i];
    w.agent = object->AddComponent<eng::NavMeshAgent>();
    // An agent that Warp refuses gets no destination but stays in the list: it still counts in
    // `left` and still appears in the output.
    if (w.agent->Warp(from)) w.agent->SetDestination(to);
  }

  // Half a frame is taken off so that rounding in the summed time cannot add a frame: for 30 s the
  // limit is about 29.983, which lies between frame 899 (29.967) and frame 900 (30.0).
  const float end = static_cast<float>(o.seconds) - 0.5f / 30.f;
  int left = static_cast<int>(walkers.size());
  while (engine.time().time < end && left > 0) {
    sandbox.Step();
    for (Walker& w : walkers) {
      eng::NavMeshAgent& a = *w.agent;
      // While its path is pending an agent has no corners to record and no distance to judge, so
      // it waits for a later frame. Skipping those that arrived keeps `left` from being lowered
      // twice for one agent.
      if (w.arrived || a.pathPending()) continue;
      if (!w.planned) {
        // Corners are copied once, from the first path that is ready, so a later replan does not
        // show in them.
        w.planned = true;
        for (const eng::NavCorner& c : a.path().corners()) w.corners.push_back(Point(c.position));
      }
      if (a.isOnOffMeshLink()) {
        const eng::NavLinkInfo& link = a.currentOffMeshLinkData();
        w.links.push_back({{"area", link.area}, {"start", Point(link.start)}, {"end", Point(link.end)}});
        a.CompleteOffMeshLink();
      }
      // Being near the end of a path counts only if the path is Complete, so one that stops short
      // of the target is no arrival. The extra 0.01 allows a centimetre beyond the stopping
      // distance.
      if (a.isOnNavMesh() && a.pathStatus() == eng::NavPathStatus::Complete &&
          a.remainingDistance() <= a.stoppingDistance + 0.01f) {
        w.arrived = true;
        w.t = engine.time().time;
        --left;
      }
    }
  }

  // `t` is null for an agent that did not arrive in time, so it cannot be mistaken for an arrival
  // at 0.
  json agents = json::array();
  for (const Walker& w : walkers)
    agents.push_back({{"corners", w.corners},
                      {"links", w.links},
                      {"arrived", w.arrived},
                      {"t", w.arrived ? json(Rounded(w.t)) : json(nullptr)},
                      {"position", Point(w.agent->nextPosition())}});
  const json mesh = {{"tiles", nav.tileCount()}, {"polygons", nav.polygonCount()}};
  ctx.out << json{{"mesh", mesh}, {"from", Point(from)}, {"to", Point(to)}, {"agents", agents}}.dump(2) << "\n";
  // Agents that never arrive do not change the exit code; they show only in their `arrived` field.
  return kOk;
}

}  // namespace

void SetupScenarioNav(CLI::App& scenario, CommandContext& ctx) {
  // The options are bound by reference into this object, and the lambdas below hold copies of the
  // pointer, so it outlives this function.
  auto o = std::make_shared<NavOptions>();
  CLI::App* cmd = scenario.add_subcommand("nav", "Navigation agents sent between two points of the sandbox");
  AddCommonOptions(*cmd, o->common);
  AddPointOption(*cmd, "--from", o->from, "Where the agents start, on the highest surface there (default 0,10)");
  AddPointOption(*cmd, "--to", o->to, "Where they are sent, on the highest surface there (default 0,30)");
  AddIntegerOption(*cmd, "--agents", o->agents, 1, 200, "How many agents (default 1)");
  AddRealOption(*cmd, "--seconds", o->seconds, 0, 3600, "Seconds of simulated time at most (default 30)");
  cmd->callback([o, &ctx] { ctx.run = [o, &ctx] { return RunNav(*o, ctx); }; });
}

}  // namespace app

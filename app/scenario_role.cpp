// `harlowin scenario role`: the local player's role driven by stick and buttons over time, and
// computer-controlled roles sent to a point, as JSON.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/scenario.h"
#include "characters/character_templates.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "engine/core/engine.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"

namespace app {
namespace {

using nlohmann::json;

constexpr double kFarthest = 1e6;

struct Span {
  double t0 = 0, t1 = 1e9;
  bool Holds(double t) const { return t >= t0 && t < t1; }
};
struct Stick {
  float x = 0, y = 0;
  Span span;
};
struct Press {
  std::string letter;
  Span span;  // t1 < 0: a press only
};
struct Ai {
  hw::ECharacterType type{};
  float x = 0, z = 0;
};

struct RoleOptions {
  CommonOptions common;
  std::string type = "Soldier";
  std::vector<std::string> sticks, presses, holds, ais;
  std::string to = "0,30";
  double seconds = 4, delta = 1.0 / 30.0;
  std::int64_t seed = 1;
};

bool Pair(std::string_view text, double& a, double& b) {
  const std::size_t comma = text.find(',');
  return comma != std::string_view::npos && ParseDecimalReal(text.substr(0, comma), a) &&
         ParseDecimalReal(text.substr(comma + 1), b) && std::abs(a) <= kFarthest && std::abs(b) <= kFarthest;
}
// "T0-T1" (or one time T when `single`).
bool ParseSpan(std::string_view text, bool single, Span& out) {
  if (single) {
    if (!ParseDecimalReal(text, out.t0) || out.t0 < 0) return false;
    out.t1 = -1;
    return true;
  }
  const std::size_t dash = text.find('-', 1);
  return dash != std::string_view::npos && ParseDecimalReal(text.substr(0, dash), out.t0) &&
         ParseDecimalReal(text.substr(dash + 1), out.t1) && out.t0 >= 0 && out.t1 >= out.t0;
}

double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; }

json DescribeRole(hw::Role& r) {
  json j = DescribeScenarioCharacter(r, false);
  const eng::Vector3 p = r.LocalPosCache();
  j["position"] = json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)});
  j["speed"] = Rounded(r.m_fLastSpeed);
  j["run"] = r.m_bRun;
  j["crouch"] = r.Crouch();
  j["activeItem"] = nullptr;
  static constexpr const char* kChargeStates[] = {"None", "Start", "Charging", "Damage", "End"};
  const int charge = static_cast<int>(r.m_eChargeState);
  j["chargeState"] = charge >= 0 && charge < 5 ? json(kChargeStates[charge]) : json(charge);
  return j;
}

int RunRole(const RoleOptions& o, CommandContext& ctx) {
  const auto type = hw::EnumFromName<hw::ECharacterType>(o.type);
  if (!type) {
    ctx.err << "--type: no character type '" << o.type << "'\n";
    return kBadInput;
  }
  std::vector<Stick> sticks;
  std::vector<Press> presses, holds;
  std::vector<Ai> ais;
  for (const std::string& s : o.sticks) {
    Stick st;
    double x = 0, y = 0;
    const std::size_t at = s.find('@');
    if (!Pair(std::string_view(s).substr(0, at), x, y) ||
        (at != std::string::npos && !ParseSpan(std::string_view(s).substr(at + 1), false, st.span))) {
      ctx.err << "--stick: expected X,Y[@T0-T1], not '" << s << "'\n";
      return kBadInput;
    }
    st.x = static_cast<float>(x);
    st.y = static_cast<float>(y);
    sticks.push_back(st);
  }
  const auto letters = [&](const std::vector<std::string>& in, bool single, std::vector<Press>& out, const char* name) {
    for (const std::string& s : in) {
      Press p;
      const std::size_t at = s.find('@');
      p.letter = s.substr(0, at);
      if (at == std::string::npos || !hw::Role::FindButton(p.letter) ||
          !ParseSpan(std::string_view(s).substr(at + 1), single, p.span)) {
        ctx.err << name << ": expected LETTER@" << (single ? "T" : "T0-T1") << " with a button letter, not '" << s
                << "'\n";
        return false;
      }
      out.push_back(p);
    }
    return true;
  };
  if (!letters(o.presses, true, presses, "--press") || !letters(o.holds, false, holds, "--hold")) return kBadInput;
  for (const std::string& s : o.ais) {
    const std::size_t at = s.find('@');
    const auto t = hw::EnumFromName<hw::ECharacterType>(s.substr(0, at));
    double x = 0, z = 0;
    if (!t || at == std::string::npos || !Pair(std::string_view(s).substr(at + 1), x, z)) {
      ctx.err << "--ai: expected TYPE@X,Z, not '" << s << "'\n";
      return kBadInput;
    }
    ais.push_back({*t, static_cast<float>(x), static_cast<float>(z)});
  }
  double toX = 0, toZ = 0;
  if (!Pair(o.to, toX, toZ)) {
    ctx.err << "--to: expected X,Z, not '" << o.to << "'\n";
    return kBadInput;
  }

  // The sandbox's bodies are roles for this scenario (its templates are made on first use).
  const hw::RoleBodiesScope roleBodies;
  ScenarioStage stage(o.common, static_cast<std::uint32_t>(o.seed), static_cast<float>(o.delta));
  if (!stage.Ready(ctx.err)) return kBadInput;
  hw::Sandbox& sandbox = stage.sandbox();

  auto* player = dynamic_cast<hw::Role*>(sandbox.Spawn(*type, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true));
  if (!player) {
    ctx.err << "--type: '" << o.type << "' makes no role\n";
    return kBadInput;
  }
  std::vector<hw::Role*> computer;
  for (const Ai& a : ais)
    if (auto* r = dynamic_cast<hw::Role*>(sandbox.Spawn(a.type, hw::ETeam::TeamA, {a.x, 0.f, a.z}, false)))
      computer.push_back(r);
  sandbox.Step();  // the bodies start where they were put
  const eng::Vector3 to(static_cast<float>(toX), 0.f, static_cast<float>(toZ));
  for (hw::Role* r : computer) {
    r->m_vAIDestination = to;
    r->m_vAIFocusPos = to;
  }

  json events = json::array();
  std::vector<bool> pressed(presses.size(), false), held(holds.size(), false);
  const double end = o.seconds;
  while (sandbox.engine().time().time < end - o.delta * 0.5) {
    const double t = sandbox.engine().time().time;
    for (const Stick& s : sticks)
      if (s.span.Holds(t)) player->OnLocomotion(s.x, s.y);
    for (std::size_t i = 0; i < presses.size(); ++i)
      if (!pressed[i] && t >= presses[i].span.t0 - o.delta * 0.5) {
        pressed[i] = true;
        (player->*(hw::Role::FindButton(presses[i].letter)->press))();
        events.push_back({{"t", Rounded(static_cast<float>(t))}, {"press", presses[i].letter}});
      }
    for (std::size_t i = 0; i < holds.size(); ++i) {
      const hw::Role::Button* b = hw::Role::FindButton(holds[i].letter);
      if (holds[i].span.Holds(t)) {
        if (!held[i]) (player->*(b->press))();
        held[i] = true;
        (player->*(b->hold))();
      } else if (held[i]) {
        held[i] = false;
        (player->*(b->release))();
        events.push_back({{"t", Rounded(static_cast<float>(t))}, {"release", holds[i].letter}});
      }
    }
    sandbox.Step();
  }

  json roles = json::array({DescribeRole(*player)});
  for (hw::Role* r : computer) roles.push_back(DescribeRole(*r));
  ctx.out << json{{"roles", roles}, {"events", events}}.dump(2) << "\n";
  return kOk;
}

}  // namespace

void SetupScenarioRole(CLI::App& scenario, CommandContext& ctx) {
  auto o = std::make_shared<RoleOptions>();
  CLI::App* cmd = scenario.add_subcommand("role", "The player's role driven by stick and buttons, and AI roles sent to a point");
  AddCommonOptions(*cmd, o->common);
  cmd->add_option("--type", o->type, "The player's character type (default Soldier)");
  cmd->add_option("--stick", o->sticks, "Stick X,Y each frame, from T0 to T1 seconds (X,Y[@T0-T1])");
  cmd->add_option("--press", o->presses, "A button's press at T seconds (LETTER@T)");
  cmd->add_option("--hold", o->holds, "A button's press, hold each frame and release (LETTER@T0-T1)");
  cmd->add_option("--ai", o->ais, "A computer-controlled role at X,Z sent to --to (TYPE@X,Z)");
  cmd->add_option("--to", o->to, "Where the computer-controlled roles go (X,Z, default 0,30)");
  AddRealOption(*cmd, "--seconds", o->seconds, 0, 3600, "Seconds of simulated time (default 4)");
  AddRealOption(*cmd, "--delta", o->delta, 0.001, 1, "Frame length in seconds (default 1/30)");
  AddIntegerOption(*cmd, "--seed", o->seed, 0, 4294967295LL, "The engine random seed (default 1)");
  cmd->callback([o, &ctx] { ctx.run = [o, &ctx] { return RunRole(*o, ctx); }; });
}

}  // namespace app

// `harlowin scenario lifecycle`: characters spawned in the sandbox, their lives, deaths and
// returns to their pools, as JSON.

#include "app/scenario.h"

#include <cfloat>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "characters/character.h"
#include "characters/character_templates.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/assets/asset.h"
#include "engine/bt/behavior_tree.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"

namespace app {
namespace {

using nlohmann::json;

// One character asked for on the command line. Without a position, an AI character gets a place in
// the default row and the player stands at x 0, z 0.
struct SpawnArg {
  hw::ECharacterType type{};
  hw::ETeam team = hw::ETeam::TeamA;
  std::optional<eng::Vector2> at;  // x, z
  float height = 0.f;  // of the feet above the surface below (x, z)
};

struct LifecycleOptions {
  CommonOptions common;
  // Left empty, it stands for every character type that has a template.
  std::vector<std::string> spawns;
  std::string player;
  // Below 0 means nobody is killed. The option accepts 0 and up, so -1 can only mean that it was
  // not given.
  double killAt = -1;
  bool respawn = false;
  bool customMagics = false;
  bool fall = false;
  double seconds = 10;
  double delta = 1.0 / 30.0;
  std::int64_t seed = 1;
};

// Positions take the runner's decimal numbers only (no "nan", "inf" or hexadecimal), within
// the float range.
bool ParseFloat(std::string_view s, float& out) {
  double v = 0;
  // The range is tested on the double, because converting a value outside the float range is
  // undefined.
  if (!ParseDecimalReal(s, v) || v < -FLT_MAX || v > FLT_MAX) return false;
  out = static_cast<float>(v);
  return true;
}

// TYPE[:TEAM][@X,Z[,H]]; false with the problem named.
bool ParseSpawn(std::string_view text, bool allowTeam, SpawnArg& out, std::string& problem) {
  // Peels the text from the right: position first, then team, and what remains is the type.
  // "T:TeamB@3,8,2" gives x 3, z 8, height 2, then TeamB, then type T. On failure `out` may
  // already be partly filled, so callers drop it.
  std::string_view rest = text;
  if (const std::size_t at = rest.find('@'); at != std::string_view::npos) {
    const std::string_view pos = rest.substr(at + 1);
    const std::size_t comma = pos.find(',');
    float x = 0, z = 0;
    std::string_view zText = comma == std::string_view::npos ? std::string_view() : pos.substr(comma + 1);
    // zText holds everything after the first comma. For "3,8,2" that is "8,2", which splits into z
    // "8" and height "2".
    if (const std::size_t second = zText.find(','); second != std::string_view::npos) {
      if (!ParseFloat(zText.substr(second + 1), out.height) || out.height < 0.f) {
        problem = "bad height in '" + std::string(pos) + "' (H: metres above the surface, 0 or more)";
        return false;
      }
      zText = zText.substr(0, second);
    }
    // Without a comma zText is empty and the position is refused, so "@3" is an error rather than
    // x 3, z 0.
    if (comma == std::string_view::npos || !ParseFloat(pos.substr(0, comma), x) || !ParseFloat(zText, z)) {
      problem = "bad position '" + std::string(pos) + "' (X,Z in metres)";
      return false;
    }
    // The vector's y carries the world's z; spawnLife reads it back that way.
    out.at = eng::Vector2(x, z);
    rest = rest.substr(0, at);
  }
  if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
    const std::string_view team = rest.substr(colon + 1);
    if (!allowTeam) {
      problem = "the player takes no team";
      return false;
    }
    if (team == "TeamA") out.team = hw::ETeam::TeamA;
    else if (team == "TeamB") out.team = hw::ETeam::TeamB;
    else if (team == "None") out.team = hw::ETeam::None;
    else {
      problem = "unknown team '" + std::string(team) + "' (TeamA, TeamB or None)";
      return false;
    }
    rest = rest.substr(0, colon);
  }
  const auto type = hw::EnumFromName<hw::ECharacterType>(rest);
  // Find gives a pointer to the stored pointer, so both levels are tested before the record is
  // read.
  const auto* record = type ? hw::StaticInfo::Instance().m_pCharacterInitialData.Find(*type) : nullptr;
  if (!record || !*record || (*record)->m_eAssetCharacterType == hw::ECharacterType::None) {
    problem = "'" + std::string(rest) + "' is no character type with a template";
    return false;
  }
  out.type = *type;
  return true;
}

const char* TeamName(hw::ETeam t) {
  return t == hw::ETeam::TeamA ? "TeamA" : t == hw::ETeam::TeamB ? "TeamB" : "None";
}

const char* CollectName(hw::ECollectState s) {
  switch (s) {
    case hw::ECollectState::Active: return "Active";
    case hw::ECollectState::Inactive: return "Inactive";
    case hw::ECollectState::Destory: return "Destory";
    default: return "None";
  }
}

// One stay of a character in the match, from spawn to collection. Bodies are pooled, so after
// collection the handle may lead to a body that is living another Life; `collected` must be tested
// before the character is used. The id is kept here because the body gets a new one when it is
// reused.
struct Life {
  eng::Handle<hw::Character> character;
  SpawnArg spawn;
  eng::Vector3 position{0.f};
  std::int32_t id = 0;
  bool died = false, collected = false, respawned = false;
  // Renewed after each step until the body is collected, then left as it was, so the output shows
  // how the life ended.
  json last;
};

// What the ground rays tell the character.
void DescribeGround(const hw::Character& c, json& j) {
  j["grounded"] = c.m_bIsGrounded;
  j["onSlope"] = c.m_bOnSlope;
  j["slopeDot"] = c.m_fGroundSlopeDot;
  j["landings"] = c.landingCount();
}

// The top of the ground layer below (x, z), or 0 where there is none.
float SurfaceBelow(float x, float z) {
  eng::RaycastHit hit;
  // The ray starts at height 10000 and is 20000 long, so it finds ground between 10000 and -10000.
  constexpr float kFrom = 10000.f;
  if (!eng::Physics::Raycast({x, kFrom, z}, {0.f, -1.f, 0.f}, hit, 2.f * kFrom, hw::StaticInfo::GroundLayerMask,
                             eng::QueryTriggers::Ignore))
    return 0.f;
  return hit.point.y;
}

// Writes the same keys for every character, with null for a part it lacks, so a script can read a
// field without first testing that it exists.
json Describe(hw::Character& c, bool customMagics) {
  const eng::Animator* animator = c.m_pAnimator.Get();
  const eng::Puppet* puppet = c.m_pPuppet.Get();
  json j = {{"id", c.m_iId},
            {"type", std::string(hw::EnumName(c.m_eCharacterType))},
            {"team", TeamName(c.m_eTeam)},
            {"isAi", c.m_bIsAi},
            {"localPlayer", c.IsLocalPlayer()},
            {"collectState", CollectName(c.m_eCollectState)},
            {"health", c.m_pCurrentData ? c.m_pCurrentData->Health() : 0.f},
            {"maxHealth", c.MaxHealth()},
            {"stamina", c.m_pCurrentData ? c.m_pCurrentData->m_fStamina : 0.f},
            {"maxSpeed", c.MaxSpeed()},
            {"slots",
             {{"ground", c.m_iGroundSlot},
              {"interactive", c.m_iInteractiveSlot},
              {"movePos", c.m_iMovePosSlot},
              {"focusPos", c.m_iFocusPosSlot},
              {"visible", c.m_iVisibleSlot}}},
            {"visible", c.m_bIsVisable},
            {"cameraSqrDistance", c.m_fCameraSqrDistance}};
  // Worked out from the type and the magic setting, not read from a running tree.
  j["tree"] = c.m_bIsAi ? json(hw::Character::BehaviorTreePathOf(c.m_eCharacterType, customMagics)) : json(nullptr);
  j["animator"] = animator ? json{{"controller", animator->controller() ? json(animator->controller()->path()) : json(nullptr)},
                                  {"die", animator->GetBool(hw::StaticInfo::DieHash)}}
                           : json(nullptr);
  j["puppet"] = puppet ? json{{"shown", c.ActivePuppetGO()},
                              {"state", puppet->state == eng::PuppetState::Dead ? "Dead" : "Alive"},
                              {"mode", puppet->mode == eng::PuppetMode::Active     ? "Active"
                                       : puppet->mode == eng::PuppetMode::Disabled ? "Disabled"
                                                                                    : "Kinematic"}}
                       : json(nullptr);
  // ---- Animation states: each layer's current state by its character-state name.
  if (animator) {
    json layers = json::array();
    // The array index is the animator's layer number, so no layer may be left out.
    for (int layer = 0; layer < animator->layerCount(); ++layer)
      layers.push_back(std::string(hw::EnumName(c.CurrentState(layer))));
    j["states"] = std::move(layers);
  } else {
    j["states"] = nullptr;
  }
  DescribeGround(c, j);
  return j;
}

// Checks all arguments before the first spawn and prints only at the end, so a bad argument leaves
// stdout empty. In between, each frame steps the sandbox, looks at the lives and then makes the
// respawns.
int RunLifecycle(const LifecycleOptions& o, CommandContext& ctx) {
  // The living body's own life, without the role's frame or a tree on top of it.
  const hw::BodyClassScope plainBodies("Character");
  // Constructed after plainBodies and therefore destroyed before it, so the body class holds for
  // the stage's whole life.
  ScenarioStage stage(o.common, static_cast<std::uint32_t>(o.seed), static_cast<float>(o.delta));
  if (!stage.Ready(ctx.err)) return kBadInput;
  hw::Sandbox& sandbox = stage.sandbox();
  // Set before the first spawn and from the same option Describe receives, so the match and the
  // reported tree paths agree.
  sandbox.match().m_bHaveCustomMagic = o.customMagics;

  std::vector<SpawnArg> spawns;
  std::string problem;
  for (const std::string& s : o.spawns) {
    SpawnArg a;
    if (!ParseSpawn(s, true, a, problem)) {
      ctx.err << "harlowin: --spawn " << s << ": " << problem << "\n";
      return kBadInput;
    }
    spawns.push_back(a);
  }
  std::optional<SpawnArg> player;
  if (!o.player.empty()) {
    SpawnArg a;
    if (!ParseSpawn(o.player, false, a, problem)) {
      ctx.err << "harlowin: --player " << o.player << ": " << problem << "\n";
      return kBadInput;
    }
    player = a;
  }
  if (o.spawns.empty())
    for (const auto& [type, record] : hw::StaticInfo::Instance().m_pCharacterInitialData)
      if (record && record->m_eAssetCharacterType != hw::ECharacterType::None) spawns.push_back({type, hw::ETeam::TeamA, {}});
  // Centres the row on x 0 at one metre apart: three characters stand at -1, 0 and 1, two at -0.5
  // and 0.5. The index also counts entries with a position of their own, so those leave a gap in
  // the row.
  for (std::size_t i = 0; i < spawns.size(); ++i)
    if (!spawns[i].at)
      spawns[i].at = eng::Vector2(static_cast<float>(i) - static_cast<float>(spawns.size() - 1) / 2.f, 8.f);

  json events = json::array();
  std::vector<Life> lives;
  // Used for the first spawns and for respawns. It appends to `lives`, which may move the vector's
  // elements, so no reference to a Life may be held across a call.
  const auto spawnLife = [&](const SpawnArg& a, bool isPlayer) {
    const float x = a.at ? a.at->x : 0.f, z = a.at ? a.at->y : 0.f;
    // The height is added to the surface measured at this moment, so the feet start that far above
    // the ground wherever it lies.
    const eng::Vector3 at(x, SurfaceBelow(x, z) + a.height, z);
    hw::Character* c = sandbox.Spawn(a.type, isPlayer ? hw::ETeam::TeamA : a.team, at, isPlayer);
    // A spawn that yields no character leaves neither an event nor a life.
    if (!c) return;
    // Physics takes the body: raised ones fall and land.
    if (o.fall) c->CharacterControllerEnable(true);
    // lastReused speaks of the latest spawn, so it is read before another one can take place.
    events.push_back({{"t", hw::GameManager::m_fTime}, {"id", c->m_iId}, {"event", "spawned"},
                      {"reused", sandbox.match().lastReused()}});
    lives.push_back({c, a, at, c->m_iId, false, false, false, Describe(*c, o.customMagics)});
  };
  // The player goes first and so heads the characters in the output.
  if (player) spawnLife(*player, true);
  for (const SpawnArg& a : spawns) spawnLife(a, false);

  bool killed = false;
  std::vector<SpawnArg> respawns;
  const double end = o.seconds;
  // Half a frame of tolerance keeps rounding from adding a frame. With seconds 1 and delta 0.25
  // the limit is 0.875: a frame starts at 0.75 and none at 1, even if the time has summed up to
  // 0.9999.
  while (sandbox.engine().time().time < end - o.delta * 0.5) {
    // Fires once, in the first frame whose time is within half a frame of the wanted one or past
    // it. Characters respawned later are not killed again. It comes before the step, so the same
    // frame already sees the health of 0.
    if (o.killAt >= 0 && !killed && sandbox.engine().time().time >= o.killAt - o.delta * 0.5) {
      killed = true;
      // The player is spared, and collected lives are skipped because their bodies may belong to
      // someone else by now.
      for (Life& l : lives)
        if (hw::Character* c = l.character.Get(); c && !l.collected && c->m_bIsAi && c->m_pCurrentData)
          c->m_pCurrentData->SetHealth(0.f);
    }
    sandbox.Step();
    const std::size_t count = lives.size();
    for (std::size_t i = 0; i < count; ++i) {
      Life& l = lives[i];
      hw::Character* c = l.character.Get();
      if (!c || l.collected) continue;
      l.last = Describe(*c, o.customMagics);
      // Zero health alone is not enough: the death is reported once the character has also become
      // inactive or its object is switched off.
      if (!l.died && c->IsDie() && (c->m_eCollectState == hw::ECollectState::Inactive || !c->m_bActiveGo)) {
        l.died = true;
        // How the body looks when the death is noticed: already gone, shown as the puppet's
        // ragdoll, or left to its animation.
        const char* body = !c->m_bActiveGo ? "none" : c->ActivePuppetGO() ? "ragdoll" : "animation";
        events.push_back({{"t", hw::GameManager::m_fTime}, {"id", l.id}, {"event", "died"}, {"body", body}});
      }
      // Not an else: a body that vanishes as it dies gives "died" and "collected" in the same
      // frame, in that order.
      if (l.died && !c->m_bActiveGo) {
        l.collected = true;
        events.push_back({{"t", hw::GameManager::m_fTime}, {"id", l.id}, {"event", "collected"}});
        if (o.respawn && c->m_bIsAi) {
          // The copy keeps type, team and height. The position is taken from the life, so the new
          // character starts from the same x and z.
          SpawnArg again = l.spawn;
          again.at = eng::Vector2(l.position.x, l.position.z);
          respawns.push_back(again);
        }
      }
    }
    // After every life of the frame was looked at: a respawn may reuse a body another life left
    // in this frame.
    for (const SpawnArg& a : respawns) spawnLife(a, false);
    // Without this the same characters would be spawned again every following frame.
    respawns.clear();
  }

  json characters = json::array();
  // In spawn order and with collected lives included, so a respawned character has one row for
  // each of its lives, under different ids.
  for (const Life& l : lives) characters.push_back(l.last);
  json pools = json::object();
  // Per template path, how many bodies were made and how many wait unused now. Reuse shows as
  // fewer bodies made than lives spawned.
  for (const auto& [path, pool] : sandbox.match().characterPools())
    pools[path] = {{"made", sandbox.match().MadeBy(path)}, {"free", pool->freeCount()}};
  ctx.out << json{{"characters", characters}, {"events", events}, {"pools", pools}}.dump(2) << "\n";
  return kOk;
}

}  // namespace

// Lends the file-local Describe to other code, so a character has the same JSON shape wherever it
// is printed.
json DescribeScenarioCharacter(hw::Character& c, bool customMagics) { return Describe(c, customMagics); }

void SetupScenario(CLI::App& root, CommandContext& ctx) {
  CLI::App* scenario = root.add_subcommand("scenario", "Play a scenario in the sandbox and print what happened as JSON");
  scenario->require_subcommand(1);
  // Shared with the callback and the stored run, because the parser fills the fields after this
  // function has returned.
  auto o = std::make_shared<LifecycleOptions>();
  CLI::App* cmd = scenario->add_subcommand("lifecycle", "Characters spawned, dying, collected and reused");
  AddCommonOptions(*cmd, o->common);
  cmd->add_option("--spawn", o->spawns,
                  "An AI character: TYPE[:TeamA|TeamB|None][@X,Z[,H]], its feet H m (default 0) above the surface "
                  "below (default: every type, team A, a row at z 8)");
  cmd->add_option("--player", o->player, "The player's character: TYPE[@X,Z]");
  AddRealOption(*cmd, "--kill-at", o->killAt, 0, 86400, "Game time at which every AI character's health becomes 0");
  cmd->add_flag("--respawn", o->respawn, "Initialise each collected character again from its pool (new id, same place)");
  cmd->add_flag("--custom-magics", o->customMagics, "The match uses custom team magics (the trees' second column)");
  cmd->add_flag("--fall", o->fall, "Hand the characters' bodies to physics, so raised ones fall and land");
  AddRealOption(*cmd, "--seconds", o->seconds, 0, 3600, "Seconds of simulated time (default 10)");
  AddRealOption(*cmd, "--delta", o->delta, 0.001, 1, "Length of one frame in seconds (default 1/30)");
  AddIntegerOption(*cmd, "--seed", o->seed, 0, UINT32_MAX, "Seed of the engine's random generator (default 1)");
  cmd->callback([o, &ctx] { ctx.run = [o, &ctx] { return RunLifecycle(*o, ctx); }; });
  // The other scenarios hang under the same parent command, whose require_subcommand(1) makes the
  // user choose exactly one.
  SetupScenarioHits(*scenario, ctx);
  SetupScenarioNav(*scenario, ctx);
  SetupScenarioRole(*scenario, ctx);
  SetupScenarioDuel(*scenario, ctx);
  SetupScenarioFight(*scenario, ctx);
  SetupScenarioQuestLog(*scenario, ctx);
  SetupScenarioScripts(*scenario, ctx);
}

}  // namespace app

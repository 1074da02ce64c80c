// `harlowin dump map NAME`: boots the game as `play --map` does, lets the match get ready, plays
// a few seconds and prints what the world registry and the match controller hold, one member
// each, named by field.

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <typeinfo>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/adverts.h"
#include "app/build_level_option.h"
#include "combat/items/build.h"
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/data_folder.h"
#include "app/dump_places.h"
#include "app/dump_traffic.h"
#include "characters/animal_drivable.h"
#include "characters/character.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/match_kinds.h"
#include "match/flag.h"
#include "match/match.h"
#include "platform/game_host.h"
#include "world/markers.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "world/mounted_weapon.h"
#include "world/prop.h"
#include "world/vehicle.h"
#include "data/vehicle_data.h"
#include "data/character_initial.h"
#include "data/enums/vehicle_types.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The most the match may take to get ready: the marching scene's wait and the map's load.
constexpr double kReadySeconds = 120;

// Filled by the option parser and read only after parsing. An empty `kind` means that the option
// was not given. `seed` is 64 bits wide here; the option limits it to 0..UINT32_MAX, so the
// narrowing cast in Boot loses nothing.
struct DumpMapOptions {
  CommonOptions common;
  std::string map;
  std::string kind;
  std::string buildLevel;
  double seconds = 0;
  std::int64_t seed = 1;
  bool dataDirGiven = false;
};

// Anything that is neither TeamA nor TeamB becomes "None", so the result is never null and can
// serve both as a value and as a JSON key.
const char* TeamKey(hw::ETeam team) {
  return team == hw::ETeam::TeamA ? "TeamA" : team == hw::ETeam::TeamB ? "TeamB" : "None";
}

// The class of a component as the game names it (its C++ class without the namespace).
std::string ClassName(const eng::Component& c) {
  int status = 0;
  const char* mangled = typeid(c).name();
  // With a null buffer argument `__cxa_demangle` allocates the result with malloc, so the pointer
  // has to be released with `std::free` and not with delete.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string text = status == 0 && name ? name.get() : mangled;
  // Keeps what follows the last "::". For "hw::Prop" the colon is at 2, so the text from index 4
  // is kept: "Prop". A name without a scope stays whole.
  if (const std::size_t colon = text.rfind("::"); colon != std::string::npos) text = text.substr(colon + 2);
  return text;
}

Json Vec(const eng::Vector3& v) { return Json::array({v.x, v.y, v.z}); }
Json Quat(const eng::Quaternion& q) { return Json::array({q.x, q.y, q.z, q.w}); }

// A drivable's driver by id; null when it has none.
Json DriverId(const hw::Character* driver) { return driver ? Json(driver->m_iId) : Json(nullptr); }
// The occupied slots of a building's list, in list order.
Json SlotsJson(const std::vector<hw::StackItem>& slots) {
  // Starting from an array makes a list with no occupied slot print as [] and not as null. The
  // index printed is the one stored in the slot, so leaving out empty slots does not renumber the
  // others.
  Json out = Json::array();
  for (const hw::StackItem& s : slots)
    if (s.m_eItemType != hw::EItemType::None)
      out.push_back({{"index", s.m_iIndex}, {"type", std::string(hw::EnumName(s.m_eItemType))}, {"count", s.m_iCount}});
  return out;
}

// One member: name, class, the stored position and the fields of its kind.
Json Member(hw::Unit& u) {
  // The position is the one cached in the unit, not a fresh read of its transform, so it can
  // differ from what the scene shows if the cache lags behind.
  Json m;
  m["name"] = u.gameObject().name();
  m["class"] = ClassName(u);
  m["position"] = Vec(u.m_vLocalPosCache);
  // The first cast that succeeds decides the fields, and a cast also succeeds for derived classes.
  // A new kind that derives from one tested here must therefore be tested before its base. A unit
  // that matches no branch keeps just name, class and position.
  if (const auto* p = dynamic_cast<const hw::TeamPoint*>(&u)) {
    m["m_pRot"] = Quat(p->m_pRot);
    m["m_eTeam"] = TeamKey(p->m_eTeam);
  } else if (const auto* first = dynamic_cast<const hw::FirstPoint*>(&u)) {
    m["m_pRot"] = Quat(first->m_pRot);
  } else if (const auto* save = dynamic_cast<const hw::SavePoint*>(&u)) {
    m["m_fSaveSqrRadius"] = save->m_fSaveSqrRadius;
  } else if (const auto* wild = dynamic_cast<const hw::WildPoint*>(&u)) {
    m["m_sSceneName"] = wild->m_sSceneName;
  } else if (const auto* interact = dynamic_cast<const hw::Interact*>(&u)) {
    m["m_sName"] = interact->m_sName;
    m["m_fSqrRadius"] = interact->m_fSqrRadius;
    m["m_bInteractable"] = interact->m_bInteractable;
  } else if (const auto* flag = dynamic_cast<const hw::Flag*>(&u)) {
    m["m_eTeam"] = TeamKey(flag->m_eTeam);
    m["m_fHeight"] = flag->m_fHeight;
    m["spawnPoints"] = flag->m_pSpawnPointList.size();
    m["blipColor"] = Json::array({flag->m_vBlipColor.r, flag->m_vBlipColor.g, flag->m_vBlipColor.b, flag->m_vBlipColor.a});
  } else if (const auto* prop = dynamic_cast<const hw::Prop*>(&u)) {
    m["m_ePropType"] = std::string(hw::EnumName(prop->m_ePropType));
    m["kind"] = std::string(hw::EnumName(prop->PropTag()));
    m["m_fHealth"] = prop->m_fHealth;
    m["m_iId"] = prop->m_iId;
  } else if (const auto* vehicle = dynamic_cast<const hw::Vehicle*>(&u)) {
    m["m_eVehicleType"] = std::string(hw::EnumName(vehicle->m_eVehicleType));
    m["m_eTeam"] = TeamKey(vehicle->m_eTeam);
    m["driver"] = DriverId(vehicle->m_pOwner.Get());
    m["m_fHealth"] = vehicle->m_pCurrentData->m_fHealth;
  } else if (const auto* weapon = dynamic_cast<const hw::MountedWeapon*>(&u)) {
    m["m_eItemType"] = std::string(hw::EnumName(weapon->m_eItemType));
    m["m_eTeam"] = TeamKey(weapon->m_eTeam);
    m["driver"] = DriverId(weapon->Operator());
    m["m_bIsDeployed"] = weapon->m_bIsDeployed;
    m["m_iMagAmmo"] = weapon->m_pCurrentData->m_iMagAmmo;
  } else if (const auto* c = dynamic_cast<const hw::Character*>(&u)) {
    m["m_iId"] = c->m_iId;
    m["m_eTeam"] = TeamKey(c->m_eTeam);
    m["m_eCharacterType"] = std::string(hw::EnumName(c->m_eCharacterType));
    // Tested inside the character branch, so a drivable animal prints its character fields first
    // and then its driver and health. Without current data the health is 0, which keeps the field
    // a number.
    if (dynamic_cast<const hw::AnimalDrivable*>(c)) {
      m["driver"] = DriverId(c->m_pOwner.Get());
      m["m_fHealth"] = c->m_pCurrentData ? c->m_pCurrentData->Health() : 0.f;
    }
  }
  return m;
}

// Resolves each handle and skips those whose object is gone, so the array can be shorter than the
// container. Entries come in the container's own iteration order, which for a hash set is not a
// meaningful one.
template <class List>
Json Members(const List& list) {
  Json a = Json::array();
  for (const auto& h : list)
    if (auto* u = h.Get()) a.push_back(Member(*u));
  return a;
}

// Prints all three team keys even when the dictionary lacks one; a missing team gives an empty
// array. Using `find` leaves the dictionary unchanged, where operator[] could add an entry.
template <class Dict>
Json ByTeam(const Dict& dict) {
  Json o = Json::object();
  for (const hw::ETeam team : {hw::ETeam::None, hw::ETeam::TeamA, hw::ETeam::TeamB}) {
    const auto it = dict.find(team);
    o[TeamKey(team)] = it == dict.end() ? Json::array() : Members(it->second);
  }
  return o;
}

// The JSON type keeps insertion order, so the order of the assignments below is the order of the
// printed keys. Moving a block changes the output even though the data stays the same.
Json DescribeMatch(hw::Match& m) {
  Json out;
  out["m_pAllTeamPointDict"] = ByTeam(m.m_pAllTeamPointDict);
  out["m_pAllFirstPointList"] = Members(m.m_pAllFirstPointList);
  out["m_pAllCoverPointList"] = Members(m.m_pAllCoverPointList);
  out["m_pAllAdvantagePointList"] = Members(m.m_pAllAdvantagePointList);
  out["m_pAllWildPointList"] = Members(m.m_pAllWildPointList);
  out["m_pAllPhysicsPointList"] = Members(m.m_pAllPhysicsPointList);
  out["m_pAllSavePointList"] = Members(m.m_pAllSavePointList);
  out["m_pAllVehiclePointList"] = Members(m.m_pAllVehiclePointList);
  out["m_pAllInteractList"] = Members(m.m_pAllInteractList);
  Json characters = Json::object();
  // This container is indexed by the team's numeric value and not searched by key, so the enum
  // values must stay within its bounds.
  for (const hw::ETeam team : {hw::ETeam::None, hw::ETeam::TeamA, hw::ETeam::TeamB})
    characters[TeamKey(team)] = Members(m.m_pAllCharacterDict[static_cast<std::size_t>(team)]);
  out["m_pAllCharacterDict"] = std::move(characters);
  out["m_pAllFlagList"] = Members(m.m_pAllFlagList);
  out["m_pAllDefendUnitList"] = Members(m.m_pAllDefendUnitList);
  out["m_pAllVehicleDict"] = ByTeam(m.m_pAllVehicleDict);
  out["m_pAllAnimalDrivableDict"] = ByTeam(m.m_pAllAnimalDrivableDict);
  out["m_pAllMountedWeaponDict"] = ByTeam(m.m_pAllMountedWeaponDict);
  out["m_pAllPropList"] = Members(m.m_pAllPropList);
  // Only sizes are printed here, and types with an empty list are left out. The size is taken
  // without resolving the entries, unlike in Members, which drops dead handles.
  Json byType = Json::object();
  for (const auto& [type, list] : m.m_pAllPropDict)
    if (!list.empty()) byType[std::string(hw::EnumName(type))] = list.size();
  out["m_pAllPropDict"] = std::move(byType);
  out["m_pPushablePropHashSet"] = Members(m.m_pPushablePropHashSet);
  out["m_pRigidbodyPropHashSet"] = Members(m.m_pRigidbodyPropHashSet);
  // The keys are units, which cannot be JSON keys, so each pair becomes an object with the member
  // under "prop" and the mapped value under "back". Pairs whose unit is gone are skipped.
  Json refresh = Json::array();
  for (const auto& [unit, when] : m.m_pPropRefreshIntervalDict)
    if (hw::Unit* u = unit.Get()) refresh.push_back({{"prop", Member(*u)}, {"back", when}});
  out["m_pPropRefreshIntervalDict"] = std::move(refresh);
  // The physics kinds join no prop list; the types whose mesh they left show they stand.
  Json meshes = Json::array();
  for (const auto& [type, mesh] : m.m_pPropTypeMeshDict)
    if (mesh) meshes.push_back(std::string(hw::EnumName(type)));
  out["m_pPropTypeMeshDict"] = std::move(meshes);
  Json batches = Json::array();
  for (const auto& b : eng::RenderSystem::Of(eng::GetEngine()).staticBatches()) {
    // Counts the objects that still resolve, not the handles held: a batch of five handles with
    // two dead ones prints 3. A missing material prints as an empty name.
    std::size_t alive = 0;
    for (const auto& o : b.objects) alive += o.Get() ? 1 : 0;
    const eng::Material* material = b.material.Get();
    batches.push_back({{"material", material ? material->name() : std::string()}, {"objects", alive}});
  }
  out["staticBatches"] = std::move(batches);
  // DescribePlaces writes its keys straight into `out`, so they appear after "staticBatches" and
  // before the build list.
  DescribePlaces(m, out);
  DescribeTraffic(m, out);
  Json builds = Json::array();
  for (const auto& h : m.m_pAllBuildList)
    if (const hw::Build* b = h.Get()) {
      // Builds do not go through Member: position is read live from the transform, and rotation is
      // printed as three Euler angles where Member prints quaternions.
      const eng::Vector3 p = b->transform().position(), r = b->transform().eulerAngles();
      builds.push_back({{"type", std::string(hw::EnumName(b->m_eItemType))},
                        {"m_bIsDeployed", b->m_bIsDeployed},
                        {"position", {p.x, p.y, p.z}},
                        {"rotation", {r.x, r.y, r.z}},
                        {"health", b->m_pCurrentData ? b->m_pCurrentData->m_fHealth : 0.f},
                        {"m_pStackItemList", SlotsJson(b->m_pStackItemList)},
                        {"m_pQueueItemList", SlotsJson(b->m_pQueueItemList)},
                        {"m_fMakeTime", b->m_fMakeTime},
                        {"m_eProductType", std::string(hw::EnumName(b->m_eProductType))}});
    }
  out["m_pAllBuildList"] = std::move(builds);
  return out;
}

// Returns kBadInput when the host, map, kind or build level is refused, all before the game boots,
// and kRuntimeFailure when the running game does not get where it should. JSON is written only on
// success, so a failed run leaves just the message on the error stream.
int Boot(const DumpMapOptions& o, CommandContext& ctx) {
  hw::GameHostOptions hostOptions;
  hostOptions.contentDir = o.common.contentDir;
  hostOptions.seed = static_cast<std::uint32_t>(o.seed);
  hw::GameHost host(hostOptions);
  if (!host.ok()) {
    ctx.err << "harlowin: " << host.error() << "\n";
    return kBadInput;
  }
  const std::vector<std::string> maps = host.MapNames();
  if (std::find(maps.begin(), maps.end(), o.map) == maps.end()) {
    ctx.err << "harlowin: unknown map '" << o.map << "'; the maps of the build are: " << JoinNames(maps) << "\n";
    return kBadInput;
  }
  hw::MatchSetup setup;
  setup.map = o.map;
  if (!o.kind.empty()) {
    const std::optional<hw::EMatchConditionFinish> kind = hw::EnumFromName<hw::EMatchConditionFinish>(o.kind);
    if (!kind) {
      ctx.err << "harlowin: unknown match kind '" << o.kind << "'\n";
      return kBadInput;
    }
    setup.hasKind = true;
    setup.kind = *kind;
  }
  if (!ParseBuildLevel(o.buildLevel, setup, ctx.err)) return kBadInput;
  eng::Engine& engine = host.engine();
  host.Boot();
  const float delta = hostOptions.frameDelta;
  bool started = false;
  hw::Match* match = nullptr;
  // The limit counts simulated time, not wall time: with a frame of 1/30 s, 120 s is about 3600
  // passes. The loop ends early once a match is ready.
  for (double t = 0; t < kReadySeconds && !match; t += delta) {
    engine.Step();
    if (host.WaitingForConsent()) host.AnswerConsent(true);
    const eng::Scene* scene = engine.scenes().activeScene();
    // `started` makes the start happen once, even if the lobby stays active for more frames. One
    // extra frame runs before the button is used, and a failed start ends the run without another
    // try.
    if (!started && scene && scene->name() == "Lobby") {
      engine.Step();
      started = host.StartMap(setup);
      if (!started) {
        ctx.err << "harlowin: the lobby's start button cannot be reached\n";
        return kRuntimeFailure;
      }
    }
    hw::Match* m = hw::Match::Instance();
    // An instance can exist before it is ready, so the pointer is kept only once the state is
    // Start. Until then `match` stays null and the loop goes on.
    if (m && m->m_eMatchState == hw::EMatchState::Start) match = m;
  }
  if (!match) {
    ctx.err << "harlowin: the match on '" << o.map << "' did not get ready within " << kReadySeconds << " s\n";
    return kRuntimeFailure;
  }
  // Rounding keeps a frame that truncation could lose: 2 s at about 1/30 s may divide to slightly
  // under 60 and still gives 60 frames. Zero seconds gives zero frames, so the dump shows the
  // match as it became ready.
  const auto frames = static_cast<std::int64_t>(std::llround(o.seconds / delta));
  // The roguelike choice at the round's start stops game time until it is answered, as `play`
  // answers it even for a player who stands.
  RoguelikeAnswer roguelike;
  // The pointer is only compared here, not dereferenced, because a step may end the match and
  // replace or clear the instance.
  for (std::int64_t f = 0; f < frames && hw::Match::Instance() == match; ++f) {
    engine.Step();
    roguelike.Step(engine);
  }
  // Must come before DescribeMatch, which reads through `match`. It also catches a match that
  // ended on the very last frame, when the loop stops by its count.
  if (hw::Match::Instance() != match) {
    ctx.err << "harlowin: the match ended before " << o.seconds << " s had passed\n";
    return kRuntimeFailure;
  }
  Json out;
  out["map"] = o.map;
  out["seconds"] = o.seconds;
  out["gameTime"] = hw::GameManager::m_fTime;
  Json containers = DescribeMatch(*match);
  // Lifts the containers to the top level, after "map", "seconds" and "gameTime". A container with
  // one of those names would overwrite that value.
  for (auto& [key, value] : containers.items()) out[key] = value;
  ctx.out << out.dump(2) << "\n";
  return kOk;
}

// The host lives inside Boot, so it is destroyed before the data folder is closed. Keep that order
// if the two are ever merged. Close is told whether the run succeeded.
int DumpMap(DumpMapOptions& o, CommandContext& ctx) {
  ApplyLogLevel(o.common);
  if (!ContentFolderExists(o.common, ctx.err)) return kBadInput;
  RunDataFolder folder;
  if (!folder.Open(o.common, o.dataDirGiven, ctx.err)) return kBadInput;
  const int result = Boot(o, ctx);
  folder.Close(result == kOk);
  return result;
}

}  // namespace

// The options sit in a shared pointer because the parser writes to them and the callbacks read
// them after this function has returned. `ctx` is captured by reference and must outlive both.
void SetupDumpMap(CLI::App& dump, CommandContext& ctx) {
  auto o = std::make_shared<DumpMapOptions>();
  CLI::App* cmd = dump.add_subcommand(
      "map", "Boot a map as `play --map` does and print the registry's and the match's containers");
  AddCommonOptions(*cmd, o->common);
  cmd->add_option("name", o->map, "Scene name of the map (a map of the build)")->required();
  cmd->add_option("--kind", o->kind, "Match kind of the match, by name (KillAll, Flag, Defend, ...)");
  AddBuildLevelOption(*cmd, o->buildLevel);
  AddRealOption(*cmd, "--seconds", o->seconds, 0, 3600, "Seconds to play once the match is ready (default 0)");
  AddIntegerOption(*cmd, "--seed", o->seed, 0, UINT32_MAX, "Seed of the engine's random generator (default 1)");
  cmd->callback([o, cmd, &ctx] {
    // The count is known only after parsing, hence the read inside the callback. CLI11 throws for
    // an unknown option name, so AddCommonOptions has to have registered `--data-dir`. The dump
    // itself is only stored in `ctx.run` for the caller to start.
    o->dataDirGiven = cmd->get_option("--data-dir")->count() > 0;
    ctx.run = [o, &ctx] { return DumpMap(*o, ctx); };
  });
}

}  // namespace app

// `harlowin dump paths`: the resource path every type resolves to, as JSON: items, characters,
// vehicles and panels by type (null for the types that name no template), the projectile and
// common names, the physics material, and the template path of each character record's asset
// type (null where the record has none, so no pool is made for it).

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "app/dump_json.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/character_tables.h"

namespace app {
namespace {

using hw::AssetPathTool;

Json PathJson(const std::optional<std::string>& path) { return path ? Json(*path) : Json(nullptr); }

template <hw::NamedEnum E, class GetPath>
Json EveryType(GetPath get) {
  Json j = Json::object();
  for (const auto& e : hw::EnumValues<E>()) j[std::string(e.name)] = PathJson(get(e.value));
  return j;
}

template <class Names, class GetPath>
Json EveryName(const Names& names, GetPath get) {
  Json j = Json::object();
  for (const std::string& name : names) j[name] = get(name);
  return j;
}

// Set contents in a fixed order, so that runs compare.
template <class Set>
std::vector<std::string> Sorted(const Set& set) {
  std::vector<std::string> names(set.begin(), set.end());
  std::sort(names.begin(), names.end());
  return names;
}

int DumpPaths(CommandContext& ctx) {
  const AssetPathTool::CommonSets& sets = AssetPathTool::Sets();
  Json j;
  j["items"] = EveryType<hw::EItemType>(&AssetPathTool::GetItemTypePath);
  j["characters"] = EveryType<hw::ECharacterType>(&AssetPathTool::GetCharacterTypePath);
  j["vehicles"] = EveryType<hw::EVehicleType>(&AssetPathTool::GetVehicleTypePath);
  j["panels"] = EveryType<hw::EUIType>(&AssetPathTool::GetUITypePath);
  j["projectiles"] = EveryName(Sorted(sets.m_pProjectileTypeCommonHashSet), &AssetPathTool::GetProjectilePath);
  j["common"] = EveryName(Sorted(sets.m_pCommonHashSet), &AssetPathTool::GetCommonPath);
  j["physicsMaterial"] = AssetPathTool::GetPhysicsMaterialPath();
  hw::CharacterDict records;
  hw::BaseCharacterInitials::BuildCharacters(records);
  j["characterTemplates"] = Json::object();
  for (const auto& [type, record] : records)
    j["characterTemplates"][std::string(hw::EnumName(type))] =
        PathJson(AssetPathTool::GetCharacterTypePath(record->m_eAssetCharacterType));
  ctx.out << j.dump(2) << "\n";
  return kOk;
}

}  // namespace

void SetupDumpPaths(CLI::App& dump, CommandContext& ctx) {
  CLI::App* cmd = dump.add_subcommand("paths", "Print the resource path of every item, character, vehicle, panel "
                                               "and projectile as JSON");
  cmd->callback([&ctx] { ctx.run = [&ctx] { return DumpPaths(ctx); }; });
}

}  // namespace app

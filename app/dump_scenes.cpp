// `harlowin dump scenes [--lang NAME]`: the scene table as JSON: the display name of every map
// (m_pSceneNameDict) and the roster variants of every playable map (m_pSceneDataEntityDict), in
// build order, and the generated layout (generator and kind) of every map. Display names come in the language asked for, else in the device's.

#include <memory>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "app/dump_json.h"
#include "app/map_layouts.h"
#include "data/enums/character_types.h"
#include "data/scene_data_manager.h"

namespace app {
namespace {

int DumpScenes(const std::string& language, CommandContext& ctx) {
  const hw::SceneNameDict names = BuildInLanguage(LanguageOrDevice(language), [] {
    hw::SceneNameDict built;
    hw::SceneDataManager::BuildSceneNames(built);
    return built;
  });
  hw::SceneDataEntityDict rosters;
  hw::SceneDataManager::BuildRosters(rosters);

  Json j;
  j["m_pSceneNameDict"] = Json::object();
  for (const auto& [scene, name] : names) j["m_pSceneNameDict"][scene] = name;
  j["m_pSceneDataEntityDict"] = Json::object();
  for (const auto& [scene, variants] : rosters) {
    Json list = Json::array();
    for (const hw::SceneDataEntity& e : variants)
      list.push_back({{"m_pSideBCharacterTypeList", EnumListJson(e.m_pSideBCharacterTypeList)},
                      {"m_pSideACharacterTypeList", EnumListJson(e.m_pSideACharacterTypeList)}});
    j["m_pSceneDataEntityDict"][scene] = std::move(list);
  }
  // The committed map files are the generator's output (a test holds them to it).
  j["layouts"] = Json::object();
  for (const std::string& map : LayoutMapNames()) j["layouts"][map] = MapLayout(map)["layout"];
  ctx.out << j.dump(2) << "\n";
  return kOk;
}

}  // namespace

void SetupDumpScenes(CLI::App& dump, CommandContext& ctx) {
  auto language = std::make_shared<std::string>();
  CLI::App* cmd =
      dump.add_subcommand("scenes", "Print the scene table (display names and rosters of the maps) as JSON");
  cmd->add_option("--lang", *language, "Display names in this language (Chinese, English, ... Turkish)")
      ->check(CLI::IsMember(LanguageNames()));
  cmd->callback([language, &ctx] { ctx.run = [language, &ctx] { return DumpScenes(*language, ctx); }; });
}

}  // namespace app

// `harlowin dump pools [--content DIR]`: the pools a match makes, as JSON. "pools" (the pool
// table in its order) and "labelPools", each {"field", "kind", "path", "clearedAtSceneEnd"};
// "characterPools" and "itemPools", type name -> path of the pool the type takes from. The match
// is woken in the sandbox, as a map's would be.

#include <memory>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "engine/prefs/prefs.h"
#include "foundation/enum_traits.h"
#include "match/match.h"
#include "platform/sandbox.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

struct PoolsOptions {
  std::string contentDir = DefaultContentDir();
};

Json EntryJson(const hw::MatchPoolEntry& entry, const std::string& path) {
  return {{"field", hw::PoolFieldName(entry)},
          {"kind", std::string(entry.kind)},
          {"path", path},
          {"clearedAtSceneEnd", entry.clearedAtSceneEnd}};
}

template <class Dict>
Json ByType(const Dict& dict) {
  Json out = Json::object();
  for (const auto& [type, pool] : dict) out[std::string(hw::EnumName(type))] = pool->path();
  return out;
}

int DumpPools(const PoolsOptions& o, CommandContext& ctx) {
  auto prefs = eng::Prefs::InMemory();
  eng::Prefs::SetCurrent(prefs.get());
  struct Restore {
    ~Restore() { eng::Prefs::SetCurrent(nullptr); }
  } restore;
  hw::Sandbox sandbox({o.contentDir, 1, 1.f / 30.f});
  if (!sandbox.ok()) {
    ctx.err << "harlowin: " << sandbox.error() << "\n";
    return kBadInput;
  }
  hw::Match& match = sandbox.match();
  Json pools = Json::array();
  for (std::size_t i = 0; i < hw::kMatchPools.size(); ++i)
    pools.push_back(EntryJson(hw::kMatchPools[i], match.m_pPools[i]->path()));
  Json labels = Json::array();
  for (std::size_t i = 0; i < hw::kMatchLabelPools.size(); ++i)
    labels.push_back(EntryJson(hw::kMatchLabelPools[i], match.m_pLabelPools[i]->path()));
  Json out;
  out["pools"] = std::move(pools);
  out["labelPools"] = std::move(labels);
  out["characterPools"] = ByType(match.m_pCharacterPoolDict);
  out["itemPools"] = ByType(match.m_pItemTypePoolDict);
  ctx.out << out.dump(2) << "\n";
  return kOk;
}

}  // namespace

void SetupDumpPools(CLI::App& dump, CommandContext& ctx) {
  auto options = std::make_shared<PoolsOptions>();
  CLI::App* cmd = dump.add_subcommand("pools", "Print the pools a match makes (its table, labels, characters, items) as JSON");
  cmd->add_option("--content", options->contentDir, "Content folder")->capture_default_str();
  cmd->callback([options, &ctx] { ctx.run = [options, &ctx] { return DumpPools(*options, ctx); }; });
}

}  // namespace app

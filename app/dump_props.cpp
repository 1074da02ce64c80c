// `harlowin dump props`: the prop table as JSON, one entry per prop type that has a record, in
// build order, each with every field of its record under its name in the code. Types of one group
// share one record; "m_iSharedRecord" numbers the records so the sharing shows.

#include <map>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "app/dump_json.h"
#include "data/enums/item_types.h"
#include "data/enums/props.h"
#include "data/prop_initial.h"
#include "data/prop_initial_table.h"

namespace app {
namespace {

Json PropJson(const hw::PropInitial& p) {
  Json j;
  j["m_fInteractTime"] = Tidy(p.m_fInteractTime);
  j["m_fMaxHealth"] = Tidy(p.m_fMaxHealth);
  j["m_pItemWeightList"] = p.m_pItemWeightList ? Json(p.m_pItemWeightList->size()) : Json(nullptr);
  j["m_pItemTypeList"] = EnumListJson(p.m_pItemTypeList);
  j["m_ustItemCount"] = p.m_ustItemCount;
  j["m_ePropTag"] = EnumJson(p.m_ePropTag);
  j["m_bKeepObject"] = p.m_bKeepObject;
  j["m_bUnusedFlag"] = p.m_bUnusedFlag;
  j["m_iUnusedValue"] = p.m_iUnusedValue;
  j["m_iRefreshInterval"] = p.m_iRefreshInterval;
  j["m_ustPower"] = p.m_ustPower;
  j["m_byMass"] = p.m_byMass;
  j["m_byExplosionRadius"] = p.m_byExplosionRadius;
  j["m_byAbsentChance"] = p.m_byAbsentChance;
  return j;
}

int DumpProps(CommandContext& ctx) {
  hw::PropDict records;
  hw::PropInitialTable::BuildProps(records);
  std::map<const hw::PropInitial*, int> shared;  // record -> its number, in order of first use
  Json all = Json::object();
  for (const auto& [type, record] : records) {
    const auto [it, added] = shared.try_emplace(record.get(), static_cast<int>(shared.size()));
    Json j = PropJson(*record);
    j["m_iSharedRecord"] = it->second;
    all[std::string(hw::EnumName(type))] = std::move(j);
  }
  ctx.out << all.dump(2) << "\n";
  return kOk;
}

}  // namespace

void SetupDumpProps(CLI::App& dump, CommandContext& ctx) {
  CLI::App* cmd = dump.add_subcommand("props", "Print the prop table (every prop type with a record) as JSON");
  cmd->callback([&ctx] { ctx.run = [&ctx] { return DumpProps(ctx); }; });
}

}  // namespace app

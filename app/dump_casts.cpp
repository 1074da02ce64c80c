// `harlowin dump casts`: the cast table as JSON, one object per magic kind: when it acts
// (trigger, event or passive), what it starts (a unit class or a role step), the template path
// of its pool, the lifetime it is taken with ("m_fDuration" where the template's duration is the
// lifetime), and the firings and spacing of the timed kinds.

#include <memory>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "app/dump_json.h"
#include "characters/magic_cast.h"

namespace app {
namespace {

const char* StageName(hw::CastStage stage) {
  switch (stage) {
    case hw::CastStage::Trigger: return "trigger";
    case hw::CastStage::Event: return "event";
    case hw::CastStage::Passive: return "passive";
  }
  return "event";
}

int DumpCasts(CommandContext& ctx) {
  Json all = Json::array();
  for (const hw::MagicCastRow& row : hw::MagicCastRows()) {
    Json j;
    j["magic"] = EnumJson(row.magic);
    j["stage"] = StageName(row.stage);
    j["starts"] = row.starts;
    j["pool"] = row.pool ? Json(hw::MagicPoolPath(row.pool)) : Json(nullptr);
    if (row.stage == hw::CastStage::Passive || !row.pool) j["life"] = nullptr;
    else if (row.life == hw::kTemplateDuration) j["life"] = "m_fDuration";
    else j["life"] = Tidy(row.life);
    if (row.firings > 0) {
      j["firings"] = row.firings;
      j["interval"] = Tidy(row.interval);
    }
    all.push_back(j);
  }
  ctx.out << all.dump(2) << "\n";
  return kOk;
}

}  // namespace

void SetupDumpCasts(CLI::App& dump, CommandContext& ctx) {
  CLI::App* cmd = dump.add_subcommand("casts", "Print the cast table (when each magic kind acts and what it starts) as JSON");
  cmd->callback([&ctx] { ctx.run = [&ctx] { return DumpCasts(ctx); }; });
}

}  // namespace app

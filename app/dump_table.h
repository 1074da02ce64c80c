#pragma once
// A dump sub-verb for a table of records built in code: `harlowin dump <name> [--lang NAME]`
// builds the table as the boot does, but into a dictionary of its own and with the texts in the
// language asked for (else the device's), and prints every record in build order.

#include <memory>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "app/dump_json.h"

namespace app {
namespace dump_table_detail {

template <class Dict, class Build, class ToJson>
int DumpTable(const std::string& language, Build build, ToJson toJson, CommandContext& ctx) {
  const Dict records = BuildInLanguage(LanguageOrDevice(language), [&] {
    Dict built;
    build(built);
    return built;
  });
  Json all = Json::array();
  for (const auto& [type, record] : records) all.push_back(toJson(*record));
  ctx.out << all.dump(2) << "\n";
  return kOk;
}

}  // namespace dump_table_detail

// build(dict) fills a dictionary of records; toJson(record) shows one.
template <class Dict, class Build, class ToJson>
void AddRecordTableVerb(CLI::App& dump, CommandContext& ctx, const char* name, const char* description, Build build,
                        ToJson toJson) {
  auto language = std::make_shared<std::string>();
  CLI::App* cmd = dump.add_subcommand(name, description);
  cmd->add_option("--lang", *language, "Names in this language (Chinese, English, ... Turkish)")
      ->check(CLI::IsMember(LanguageNames()));
  cmd->callback([language, build, toJson, &ctx] {
    ctx.run = [language, build, toJson, &ctx] {
      return dump_table_detail::DumpTable<Dict>(*language, build, toJson, ctx);
    };
  });
}

}  // namespace app

// `harlowin prefs`: looks into the preference store of a data folder.
//   prefs get KEY      the value (texts as they are, so a stored record can be piped on)
//   prefs list         one line per key: KEY, TAB, type, TAB, value (texts JSON-quoted)
//   prefs delete-all   empties the store and saves it

#include <memory>
#include <ostream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "engine/prefs/prefs.h"

namespace app {
namespace {

struct PrefsOptions {
  CommonOptions common;
  std::string key;
};

const char* TypeName(const eng::Prefs::Value& v) {
  if (std::holds_alternative<int>(v)) return "int";
  if (std::holds_alternative<float>(v)) return "float";
  return "string";
}

// Inspection never changes the folder: an unreadable store is reported, not repaired.
std::unique_ptr<eng::Prefs> Inspect(const PrefsOptions& o, CommandContext& ctx) {
  std::string error;
  auto prefs = eng::Prefs::Inspect(o.common.dataDir, error);
  if (!prefs) ctx.err << "harlowin: " << error << "\n";
  return prefs;
}

int Get(const PrefsOptions& o, CommandContext& ctx) {
  auto prefs = Inspect(o, ctx);
  if (!prefs) return kBadInput;
  const auto it = prefs->entries().find(o.key);
  if (it == prefs->entries().end()) {
    ctx.err << "harlowin: no key '" << o.key << "' in " << o.common.dataDir << "\n";
    return kRuntimeFailure;
  }
  ctx.out << eng::PrefsValueText(it->second) << "\n";
  return kOk;
}

int List(const PrefsOptions& o, CommandContext& ctx) {
  auto prefs = Inspect(o, ctx);
  if (!prefs) return kBadInput;
  for (const auto& [key, value] : prefs->entries()) {
    const std::string text = std::holds_alternative<std::string>(value)
                                 ? nlohmann::json(std::get<std::string>(value)).dump(-1, ' ', false,
                                                                                    nlohmann::json::error_handler_t::replace)
                                 : eng::PrefsValueText(value);
    ctx.out << key << "\t" << TypeName(value) << "\t" << text << "\n";
  }
  return kOk;
}

int DeleteAll(const PrefsOptions& o, CommandContext& ctx) {
  auto prefs = eng::Prefs::Open(o.common.dataDir);
  const std::size_t n = prefs->entries().size();
  prefs->DeleteAll();
  if (!prefs->Save()) {
    ctx.err << "harlowin: could not save " << prefs->file().string() << "\n";
    return kRuntimeFailure;
  }
  ctx.out << "deleted " << n << " keys from " << prefs->file().string() << "\n";
  return kOk;
}

template <class Verb>
void AddVerb(CLI::App& parent, const char* name, const char* help, bool takesKey, Verb verb, CommandContext& ctx) {
  auto opts = std::make_shared<PrefsOptions>();
  CLI::App* cmd = parent.add_subcommand(name, help);
  AddCommonOptions(*cmd, opts->common);
  if (takesKey) cmd->add_option("KEY", opts->key, "The preference key")->required();
  cmd->callback([opts, verb, &ctx] {
    ctx.run = [opts, verb, &ctx] {
      ApplyLogLevel(opts->common);
      return verb(*opts, ctx);
    };
  });
}

}  // namespace

void SetupPrefs(CLI::App& root, CommandContext& ctx) {
  CLI::App* cmd = root.add_subcommand("prefs", "Look into the preference store of the data folder");
  cmd->require_subcommand(1);
  AddVerb(*cmd, "get", "Print the value stored under KEY", true, Get, ctx);
  AddVerb(*cmd, "list", "List every key with its type and value", false, List, ctx);
  AddVerb(*cmd, "delete-all", "Delete every key and save the empty store", false, DeleteAll, ctx);
}

}  // namespace app

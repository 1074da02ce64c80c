// `harlowin prefs`: looks into the preference store of a data folder.
//   prefs get KEY      the value (texts as they are, so a stored record can be piped on)
//   prefs list         one line per key: KEY, TAB, type, TAB, value (texts JSON-quoted)
//   prefs delete-all   empties the store and saves it, keeping the old file as
//                      prefs.json.deleted-<n>; asks on a terminal, else needs --yes

#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "engine/prefs/prefs.h"

namespace app {
namespace {

struct PrefsOptions {
  CommonOptions common;
  std::string key;
  bool yes = false;
};

const char* TypeName(const eng::Prefs::Value& v) {
  if (std::holds_alternative<int>(v)) return "int";
  if (std::holds_alternative<float>(v)) return "float";
  return "string";
}

// Inspection never changes the folder: an unreadable store is reported, not repaired.
std::unique_ptr<eng::Prefs> Inspect(const PrefsOptions& o, CommandContext& ctx) {
  if (!DataFolderExists(o.common, ctx.err)) return nullptr;
  std::string error;
  auto prefs = eng::Prefs::Inspect(o.common.dataDir, error);
  if (!prefs) ctx.err << "harlowin: " << error << "\n";
  return prefs;
}

// A folder that is not there is the caller's mistake of the moment (1); an unreadable store in
// it is a bad file (2).
int InspectFailure(const PrefsOptions& o) {
  std::error_code ec;
  return std::filesystem::is_directory(o.common.dataDir, ec) ? kBadInput : kRuntimeFailure;
}

int Get(const PrefsOptions& o, CommandContext& ctx) {
  auto prefs = Inspect(o, ctx);
  if (!prefs) return InspectFailure(o);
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
  if (!prefs) return InspectFailure(o);
  for (const auto& [key, value] : prefs->entries()) {
    const std::string text = std::holds_alternative<std::string>(value)
                                 ? nlohmann::json(std::get<std::string>(value)).dump(-1, ' ', false,
                                                                                    nlohmann::json::error_handler_t::replace)
                                 : eng::PrefsValueText(value);
    ctx.out << key << "\t" << TypeName(value) << "\t" << text << "\n";
  }
  return kOk;
}

// Everything the player has is in the store, so deleting it is confirmed and undoable: the old
// file keeps a name of its own.
int DeleteAll(const PrefsOptions& o, CommandContext& ctx) {
  if (!DataFolderExists(o.common, ctx.err)) return kRuntimeFailure;
  const std::filesystem::path file = std::filesystem::path(o.common.dataDir) / eng::Prefs::kFileName;
  if (!o.yes) {
    if (!StandardInputIsTerminal()) {
      ctx.err << "harlowin: prefs delete-all deletes every key of " << file.string()
              << "; without a terminal to confirm it, give --yes\n";
      return kBadInput;
    }
    ctx.out << "Delete every key of " << file.string() << "? [y/N] " << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer) || !(answer == "y" || answer == "Y" || answer == "yes")) {
      ctx.out << "Nothing deleted.\n";
      return kOk;
    }
  }
  auto prefs = eng::Prefs::Open(o.common.dataDir);
  const std::size_t n = prefs->entries().size();
  std::filesystem::path kept;
  std::error_code ec;
  if (std::filesystem::exists(file, ec) && !prefs->KeepCopy(".deleted", kept)) {
    ctx.err << "harlowin: " << file.string() << " could not be kept aside before deleting; nothing deleted\n";
    return kRuntimeFailure;
  }
  prefs->DeleteAll();
  if (!prefs->Save()) {
    ctx.err << "harlowin: could not save " << prefs->file().string() << ": " << prefs->lastError() << "\n";
    return kRuntimeFailure;
  }
  ctx.out << "deleted " << n << " keys from " << prefs->file().string();
  if (!kept.empty()) ctx.out << "; the old store is kept as " << kept.string();
  ctx.out << "\n";
  return kOk;
}

enum class Takes { Nothing, Key, Confirmation };

template <class Verb>
void AddVerb(CLI::App& parent, const char* name, const char* help, Takes takes, Verb verb, CommandContext& ctx) {
  auto opts = std::make_shared<PrefsOptions>();
  CLI::App* cmd = parent.add_subcommand(name, help);
  AddCommonOptions(*cmd, opts->common);
  if (takes == Takes::Key) cmd->add_option("KEY", opts->key, "The preference key")->required();
  if (takes == Takes::Confirmation) cmd->add_flag("--yes", opts->yes, "Delete without asking (needed without a terminal)");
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
  AddVerb(*cmd, "get", "Print the value stored under KEY", Takes::Key, Get, ctx);
  AddVerb(*cmd, "list", "List every key with its type and value", Takes::Nothing, List, ctx);
  AddVerb(*cmd, "delete-all", "Delete every key and save the empty store (the old file is kept as prefs.json.deleted-<n>)",
          Takes::Confirmation, DeleteAll, ctx);
}

}  // namespace app

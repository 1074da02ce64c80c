// `harlowin dump <table>`: prints a table of the game as JSON, for people to look inside.
// Each table is one sub-verb with its own Add... function below or its own file (SetupDump...);
// SetupDump lists them.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/dump_json.h"
#include "foundation/text/language.h"
#include "foundation/text/text_entries.h"

namespace app {
namespace {

// Getter name -> text in the language, in the table's order.
nlohmann::ordered_json TextsIn(hw::Language language) {
  nlohmann::ordered_json texts = nlohmann::ordered_json::object();
  const int value = static_cast<int>(language);
  for (const hw::TextEntry& entry : hw::TextEntries()) texts[std::string(entry.name)] = hw::EntryText(entry, value);
  return texts;
}

// The gaps of a language still waiting for its translation, where the English form stands in.
void WarnMissingForms(hw::Language language, CommandContext& ctx) {
  int missing = 0;
  for (const hw::TextEntry& entry : hw::TextEntries()) missing += hw::HasForm(entry, language) ? 0 : 1;
  if (missing > 0) {
    ctx.err << "harlowin: warning: " << hw::LanguageName(language) << ": " << missing
            << " texts have no form of their own yet and show their English form\n";
  }
}

int DumpTexts(const std::string& languageName, CommandContext& ctx) {
  std::vector<hw::Language> languages;
  if (languageName.empty()) {
    for (int value = 1; value <= hw::kLanguageCount; ++value) languages.push_back(static_cast<hw::Language>(value));
  } else {
    languages.push_back(*hw::LanguageFromName(languageName));  // checked by the option
  }
  nlohmann::ordered_json out;
  if (languages.size() == 1) {
    out = TextsIn(languages.front());
  } else {
    for (hw::Language language : languages) out[std::string(hw::LanguageName(language))] = TextsIn(language);
  }
  for (hw::Language language : languages) WarnMissingForms(language, ctx);
  ctx.out << out.dump(2, ' ', false, nlohmann::json::error_handler_t::strict) << "\n";
  return kOk;
}

void AddDumpTexts(CLI::App& dump, CommandContext& ctx) {
  const std::vector<std::string> names = LanguageNames();
  auto language = std::make_shared<std::string>();
  CLI::App* cmd = dump.add_subcommand("texts", "Every text of the text table, by getter name");
  cmd->add_option("--lang", *language, "Only this language (Chinese, English, French, ... Turkish); all when absent")
      ->check(CLI::IsMember(names));
  cmd->callback([language, &ctx] { ctx.run = [language, &ctx] { return DumpTexts(*language, ctx); }; });
}

}  // namespace

void SetupDumpTrees(CLI::App& dump, CommandContext& ctx);  // dump_trees.cpp
void SetupDumpTransitions(CLI::App& dump, CommandContext& ctx);  // dump_transitions.cpp
void SetupDumpPools(CLI::App& dump, CommandContext& ctx);  // dump_pools.cpp
void SetupDumpMap(CLI::App& dump, CommandContext& ctx);  // dump_map.cpp
void SetupDumpDialogue(CLI::App& dump, CommandContext& ctx);  // dump_dialogue.cpp

void SetupDump(CLI::App& root, CommandContext& ctx) {
  CLI::App* dump = root.add_subcommand("dump", "Print a table of the game as JSON");
  dump->require_subcommand(1);
  AddDumpTexts(*dump, ctx);
  SetupDumpStatic(*dump, ctx);
  SetupDumpMagics(*dump, ctx);
  SetupDumpItems(*dump, ctx);
  SetupDumpCharacters(*dump, ctx);
  SetupDumpVehicles(*dump, ctx);
  SetupDumpProps(*dump, ctx);
  SetupDumpScenes(*dump, ctx);
  SetupDumpPaths(*dump, ctx);
  SetupDumpQuality(*dump, ctx);
  SetupDumpTrees(*dump, ctx);
  SetupDumpTransitions(*dump, ctx);
  SetupDumpPools(*dump, ctx);
  SetupDumpCasts(*dump, ctx);
  SetupDumpMap(*dump, ctx);
  SetupDumpDialogue(*dump, ctx);
}

}  // namespace app

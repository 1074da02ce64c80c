#pragma once
// The command-line runner `harlowin`. Exit codes: 0 success, 1 runtime failure, 2 bad arguments
// or files.

#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace app {

enum ExitCode { kOk = 0, kRuntimeFailure = 1, kBadInput = 2 };

struct CommandContext {
  std::ostream& out;
  std::ostream& err;
  // Set by the chosen verb's parse callback; run after parsing succeeded.
  std::function<int()> run;
};

// Options every verb that touches the game shares.
struct CommonOptions {
  std::string contentDir;  // content/ of the build, unless given
  std::string dataDir;     // the player's data folder
  std::string logLevel = "warning";
};
void AddCommonOptions(CLI::App& cmd, CommonOptions& options);
// Sets the engine log to the chosen level, forced on unless it is "off".
void ApplyLogLevel(const CommonOptions& options);
std::string DefaultContentDir();
std::string DefaultDataDir();

int Run(int argc, char** argv, std::ostream& out, std::ostream& err);

// One per verb file.
void SetupPlay(CLI::App& root, CommandContext& ctx);
void SetupDump(CLI::App& root, CommandContext& ctx);
// Sub-verbs of `dump`, one per file.
void SetupDumpStatic(CLI::App& dump, CommandContext& ctx);
void SetupDumpMagics(CLI::App& dump, CommandContext& ctx);
void SetupDumpItems(CLI::App& dump, CommandContext& ctx);
void SetupDumpCharacters(CLI::App& dump, CommandContext& ctx);
void SetupDumpVehicles(CLI::App& dump, CommandContext& ctx);
void SetupDumpProps(CLI::App& dump, CommandContext& ctx);
void SetupDumpScenes(CLI::App& dump, CommandContext& ctx);
void SetupDumpPaths(CLI::App& dump, CommandContext& ctx);
void SetupDumpQuality(CLI::App& dump, CommandContext& ctx);
void SetupPrefs(CLI::App& root, CommandContext& ctx);
void SetupSave(CLI::App& root, CommandContext& ctx);

}  // namespace app

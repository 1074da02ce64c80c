#pragma once
// The command-line runner `harlowin`. Exit codes: 0 success, 1 runtime failure, 2 bad arguments
// or files.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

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
// Where content/ is when --content does not say: HARLOWIN_CONTENT, else share/harlowin/content
// under the executable's install prefix, else the source tree the runner was built from.
std::string DefaultContentDir();
// The same choice from given places (empty: not there), the first that is a folder; the source
// tree's when none is.
std::filesystem::path ChooseContentDir(std::string_view environment, const std::filesystem::path& executable,
                                       const std::filesystem::path& sourceTree);
std::string DefaultDataDir();

// Numeric options take finite decimal numbers in their range only: anything else ("nan", "inf",
// "", "0x10", out of range) ends the parse with exit code 2 and the usage. The help states the
// range.
CLI::Option* AddIntegerOption(CLI::App& cmd, const std::string& name, std::int64_t& value, std::int64_t min,
                              std::int64_t max, const std::string& help);
CLI::Option* AddRealOption(CLI::App& cmd, const std::string& name, double& value, double min, double max,
                           const std::string& help);
// The value of a decimal text, or false: integers are an optional sign and digits; reals may
// add a fraction and an exponent. Surrounding space, hexadecimal, "nan" and "inf" are refused.
bool ParseDecimalInteger(std::string_view text, std::int64_t& value);
bool ParseDecimalReal(std::string_view text, double& value);

// Whether the data folder exists as a folder; otherwise says so on `err` (the verbs that only
// look inside then exit 1).
bool DataFolderExists(const CommonOptions& options, std::ostream& err);
// Whether standard input is a terminal that a question can be put to.
bool StandardInputIsTerminal();

// The names joined by ", " (for the lists in messages).
std::string JoinNames(const std::vector<std::string>& names);

int Run(int argc, char** argv, std::ostream& out, std::ostream& err);

// One per verb file.
void SetupPlay(CLI::App& root, CommandContext& ctx);
void SetupDump(CLI::App& root, CommandContext& ctx);
// Sub-verbs of `dump`, one per file.
void SetupDumpStatic(CLI::App& dump, CommandContext& ctx);
void SetupDumpMagics(CLI::App& dump, CommandContext& ctx);
void SetupDumpCasts(CLI::App& dump, CommandContext& ctx);  // dump_casts.cpp
void SetupDumpItems(CLI::App& dump, CommandContext& ctx);
void SetupDumpCharacters(CLI::App& dump, CommandContext& ctx);
void SetupDumpVehicles(CLI::App& dump, CommandContext& ctx);
void SetupDumpProps(CLI::App& dump, CommandContext& ctx);
void SetupDumpScenes(CLI::App& dump, CommandContext& ctx);
void SetupDumpPaths(CLI::App& dump, CommandContext& ctx);
void SetupDumpQuality(CLI::App& dump, CommandContext& ctx);
void SetupPrefs(CLI::App& root, CommandContext& ctx);
void SetupSave(CLI::App& root, CommandContext& ctx);
// The sandbox's scenarios (app/scenario.cpp).
void SetupScenario(CLI::App& root, CommandContext& ctx);
// Panels driven by path (app/ui.cpp).
void SetupUi(CLI::App& root, CommandContext& ctx);

}  // namespace app

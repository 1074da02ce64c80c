#include "app/cli.h"

#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/core/log.h"

namespace app {

std::string DefaultContentDir() {
  if (const char* env = std::getenv("HARLOWIN_CONTENT"); env && *env) return env;
  return HARLOWIN_DEFAULT_CONTENT_DIR;
}

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/harlowin";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/harlowin";
  return ".harlowin";
}

void AddCommonOptions(CLI::App& cmd, CommonOptions& o) {
  o.contentDir = DefaultContentDir();
  o.dataDir = DefaultDataDir();
  cmd.add_option("--content", o.contentDir, "Content folder (scenes, templates, trees)")->capture_default_str();
  cmd.add_option("--data-dir", o.dataDir, "The player's data folder (preferences and saves)")->capture_default_str();
  cmd.add_option("--log", o.logLevel, "Log level: debug, info, warning, error, off")
      ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}))
      ->capture_default_str();
}

void ApplyLogLevel(const CommonOptions& o) {
  eng::LogLevel level = eng::LogLevel::Warning;
  eng::Log::ParseLevel(o.logLevel, level);
  eng::Log::SetLevel(level);
  eng::Log::Force(level != eng::LogLevel::Off);
}

int Run(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App root{"harlowin: the game, headless", "harlowin"};
  root.set_version_flag("--version", std::string("harlowin ") + HARLOWIN_VERSION);
  root.require_subcommand(1);
  CommandContext ctx{out, err, {}};
  SetupPlay(root, ctx);
  SetupDump(root, ctx);
  SetupPrefs(root, ctx);
  SetupSave(root, ctx);
  try {
    root.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << root.help();
    return kOk;
  } catch (const CLI::CallForAllHelp&) {
    out << root.help("", CLI::AppFormatMode::All);
    return kOk;
  } catch (const CLI::CallForVersion&) {
    out << root.version() << "\n";
    return kOk;
  } catch (const CLI::ParseError& e) {
    err << "error: " << e.what() << "\n\n";
    err << root.help();  // the chosen verb's usage when one was chosen
    return kBadInput;
  }
  return ctx.run ? ctx.run() : kOk;
}

}  // namespace app

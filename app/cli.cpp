// The runner's shared parts: its verbs' registration and parse, the common and numeric options,
// and where content and player data live.

#include "app/cli.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/core/log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

bool IsDirectory(const fs::path& dir) {
  std::error_code ec;
  // The error_code form keeps an unreadable path from throwing; it counts as no folder.
  return !dir.empty() && fs::is_directory(dir, ec);
}

// Reads Linux's link to the running program. On failure the path is empty, which ChooseContentDir
// takes as no installed copy to look for.
fs::path ExecutablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

std::string NumberText(double v) {
  char buf[32];
  // to_chars writes the shortest text that reads back as the same number, 0.5 as "0.5", and adds
  // no terminating zero, so the string is built up to r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool AllDigits(std::string_view s) {
  // Empty text is no number, so a caller that allows a missing part has to test for emptiness
  // itself.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::vector<CLI::App*> VerbsOf(CLI::App& app) {
  // Given a filter, CLI11 searches all registered subcommands; without one it lists only those
  // already parsed, which would be none when CheckVerbs runs.
  return app.get_subcommands(std::function<bool(CLI::App*)>([](CLI::App*) { return true; }));
}

std::string VerbList(CLI::App& app) {
  std::string list;
  for (CLI::App* verb : VerbsOf(app)) list += (list.empty() ? "" : ", ") + verb->get_name();
  return list;
}

// Walks the verbs named on the command line; at the first word that is none of the registered
// verbs of its level (or where a verb is missing), the message naming it and the level's verbs,
// and the usage of that level. Options at a level with verbs are only --help and --version,
// which CLI11 answers itself.
std::string CheckVerbs(CLI::App& root, int argc, char** argv, std::string& usage) {
  CLI::App* level = &root;
  std::string path;
  std::string parentPath;  // the words before the level's own name, for its usage line
  const auto problem = [&](std::string text) {
    // Reads level and parentPath at the time of the call, so the usage belongs to the level
    // reached so far.
    usage = level == &root ? root.help() : level->help(parentPath);
    return text;
  };
  bool sawOption = false;
  for (int i = 1; i < argc; ++i) {
    // A level without verbs is the end of the path; the remaining words are that verb's own
    // arguments and are left to CLI11.
    if (VerbsOf(*level).empty()) return {};
    const std::string arg = argv[i];
    if (arg.starts_with('-')) {
      sawOption = true;
      continue;
    }
    CLI::App* next = nullptr;
    for (CLI::App* verb : VerbsOf(*level))
      if (verb->check_name(arg)) next = verb;
    if (!next) {
      return problem("unknown verb '" + arg + "'" + (path.empty() ? "" : " of '" + path + "'") + "; verbs: " +
                     VerbList(*level));
    }
    // Taken before path grows, so it stops short of the new level. For "dump items" the first
    // round gives parentPath "harlowin" and path "dump", the second "harlowin dump" and "dump
    // items".
    parentPath = root.get_name() + (path.empty() ? "" : " " + path);
    path += (path.empty() ? "" : " ") + next->get_name();
    level = next;
  }
  // An option seen on the way may be --help or --version, so a missing verb is then left for the
  // real parse to answer.
  if (VerbsOf(*level).empty() || sawOption) return {};
  return problem(std::string("a verb is needed") + (path.empty() ? "" : " after '" + path + "'") + "; verbs: " +
                 VerbList(*level));
}

}  // namespace

fs::path ChooseContentDir(std::string_view environment, const fs::path& executable, const fs::path& sourceTree) {
  // A given environment value wins at once, without a look at the disk; only the installed folder
  // is tested before it is chosen.
  if (!environment.empty()) return fs::path(environment);
  if (!executable.empty()) {
    // <prefix>/bin/harlowin beside <prefix>/share/harlowin/content
    const fs::path installed = executable.parent_path().parent_path() / "share" / "harlowin" / "content";
    if (IsDirectory(installed)) return installed;
  }
  return sourceTree;
}

std::string DefaultContentDir() {
  const char* env = std::getenv("HARLOWIN_CONTENT");
  return ChooseContentDir(env ? env : "", ExecutablePath(), HARLOWIN_DEFAULT_CONTENT_DIR).string();
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset. With neither variable the folder is relative
  // to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/harlowin";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/harlowin";
  return ".harlowin";
}

bool DataFolderExists(const CommonOptions& o, std::ostream& err) {
  std::error_code ec;
  // One status query serves both the test and the message, which tells a missing path from one
  // that is something other than a folder.
  const fs::file_status status = fs::status(o.dataDir, ec);
  if (fs::is_directory(status)) return true;
  err << "harlowin: the data folder " << o.dataDir
      << (fs::exists(status) ? " is not a folder" : " does not exist") << " (--data-dir)\n";
  return false;
}

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

bool ParseDecimalInteger(std::string_view text, std::int64_t& value) {
  std::string_view digits = text;
  // The sign is dropped only for the digit check, so "+-5" fails there: its rest, "-5", is not all
  // digits.
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
  if (!AllDigits(digits)) return false;
  // from_chars takes a leading minus but no plus. The minus stays in the text so that the lowest
  // 64-bit value can be read too.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for 64 bits sets r.ec and is refused.
  return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

bool ParseDecimalReal(std::string_view text, double& value) {
  // [sign] digits [. digits] [e [sign] digits], with digits on at least one side of the point.
  std::string_view rest = text;
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) rest.remove_prefix(1);
  const std::size_t e = rest.find_first_of("eE");
  const std::string_view mantissa = rest.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  if (!(AllDigits(whole) || whole.empty()) || !(AllDigits(fraction) || fraction.empty())) return false;
  if (whole.empty() && fraction.empty()) return false;
  if (e != std::string_view::npos) {
    std::string_view exponent = rest.substr(e + 1);
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.remove_prefix(1);
    if (!AllDigits(exponent)) return false;
  }
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return r.ec == std::errc{} && r.ptr == text.data() + text.size();  // out of range: refused too
}

CLI::Option* AddIntegerOption(CLI::App& cmd, const std::string& name, std::int64_t& value, std::int64_t min,
                              std::int64_t max, const std::string& help) {
  const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  // Takes the raw text so that ParseDecimalInteger decides what counts as a number, not CLI11's
  // own conversion. The target is captured by reference and must outlive the parse; it keeps its
  // earlier value when the option is absent or refused.
  return cmd.add_option_function<std::string>(
      name,
      [&value, name, range, min, max](const std::string& text) {
        std::int64_t v = 0;
        if (!ParseDecimalInteger(text, v) || v < min || v > max)
          throw CLI::ValidationError(name, "expected " + range + ", not '" + text + "'");
        value = v;
      },
      help + ": " + range)
      ->type_name("INTEGER");
}

CLI::Option* AddRealOption(CLI::App& cmd, const std::string& name, double& value, double min, double max,
                           const std::string& help) {
  const std::string range = "a decimal number from " + NumberText(min) + " to " + NumberText(max);
  return cmd.add_option_function<std::string>(
      name,
      [&value, name, range, min, max](const std::string& text) {
        double v = 0;
        // Both bounds are allowed. The error thrown here is a CLI11 ParseError, which Run turns
        // into the bad-input exit code.
        if (!ParseDecimalReal(text, v) || !(v >= min && v <= max))
          throw CLI::ValidationError(name, "expected " + range + ", not '" + text + "'");
        value = v;
      },
      help + ": " + range)
      ->type_name("NUMBER");
}

void AddCommonOptions(CLI::App& cmd, CommonOptions& o) {
  // The defaults must be in place before the options are added, since capture_default_str copies
  // the current value into the help.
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
  // The verbs must all be registered before CheckVerbs, which walks them to judge the command line
  // ahead of the parse.
  SetupPlay(root, ctx);
  SetupDump(root, ctx);
  SetupPrefs(root, ctx);
  SetupSave(root, ctx);
  SetupScenario(root, ctx);
  SetupUi(root, ctx);
  std::string usage;
  if (const std::string problem = CheckVerbs(root, argc, argv, usage); !problem.empty()) {
    err << "error: " << problem << "\n\n" << usage;
    return kBadInput;
  }
  try {
    // The help and version requests derive from ParseError in CLI11, so their handlers have to
    // stand before the general one or they would end as bad input.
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
  // Runs outside the try block, so an exception from the verb's own work is not reported as a
  // parse error. A parse that set no run function counts as success.
  return ctx.run ? ctx.run() : kOk;
}

}  // namespace app

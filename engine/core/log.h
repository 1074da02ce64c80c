#pragma once
// The engine's log. The game switches it off at start-up; the runner can force it back on.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // The game's switch (its start-up turns it off).
  static void SetEnabled(bool enabled);
  static bool enabled();
  // The host's override: when forced, messages at or above the level pass even while the game
  // has switched the log off.
  static void Force(bool forced);
  static void SetLevel(LogLevel level);
  static LogLevel level();
  // Replaces the output (standard error by default); an empty sink restores it.
  static void SetSink(Sink sink);
  static bool Passes(LogLevel level);
  static void Write(LogLevel level, std::string_view message);

  template <class... Args>
  static void Debug(const Args&... args) { Emit(LogLevel::Debug, args...); }
  template <class... Args>
  static void Info(const Args&... args) { Emit(LogLevel::Info, args...); }
  template <class... Args>
  static void Warning(const Args&... args) { Emit(LogLevel::Warning, args...); }
  template <class... Args>
  static void Error(const Args&... args) { Emit(LogLevel::Error, args...); }

  static bool ParseLevel(std::string_view text, LogLevel& out);

 private:
  template <class... Args>
  static void Emit(LogLevel level, const Args&... args) {
    if (!Passes(level)) return;
    std::ostringstream s;
    (s << ... << args);
    Write(level, s.str());
  }
};

}  // namespace eng

/*
 * Holds the log's switches and output in one shared state. Passes decides whether a message is
 * wanted and Write delivers it to the sink or to standard error. Write does not ask Passes itself,
 * so a direct call bypasses the switches and the level.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
struct LogState {
  // Held while the sink is replaced and while it runs. It is not recursive, so a sink must not
  // call Write or SetSink itself.
  std::mutex mutex;
  bool enabled = true;
  bool forced = false;
  LogLevel level = LogLevel::Warning;
  Log::Sink sink;
};
LogState& State() {
  static LogState s;
  return s;
}
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: break;
  }
  return "off";
}
}  // namespace

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::enabled() { return State().enabled; }
void Log::Force(bool forced) { State().forced = forced; }
void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::level() { return State().level; }

void Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

bool Log::Passes(LogLevel level) {
  const LogState& s = State();
  // With the default level Warning (2), Info (1) is dropped and Error (3) passes. Off (4) would
  // compare as high enough, so it is excluded by name.
  return (s.enabled || s.forced) && level >= s.level && level != LogLevel::Off;
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.sink) {
    s.sink(level, message);
    return;
  }
  // The view need not end in a null character, so its length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

// Matching is exact and case-sensitive; on failure `out` keeps its value.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
      {"debug", LogLevel::Debug}, {"info", LogLevel::Info},   {"warning", LogLevel::Warning},
      {"error", LogLevel::Error}, {"off", LogLevel::Off}};
  for (const auto& [name, lvl] : kNames)
    if (name == text) {
      out = lvl;
      return true;
    }
  return false;
}

}  // namespace eng

#pragma once
// Records what the engine's log writes while it lives, then restores the normal output.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

class LogCapture {
 public:
  LogCapture() {
    eng::Log::SetSink([this](eng::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
  }
  ~LogCapture() { eng::Log::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view part) const {
    for (const auto& [level, text] : lines)
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::pair<eng::LogLevel, std::string>> lines;
};

}  // namespace testing_support

#pragma once
// Records the trace lines of some kinds while it lives, then switches the trace off.

#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/trace.h"

namespace testing_support {

class TraceCapture {
 public:
  explicit TraceCapture(hw::TraceKind kind) { hw::SetTrace(static_cast<std::uint32_t>(kind), &out_); }
  ~TraceCapture() { hw::SetTrace(0, nullptr); }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  std::string Text() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

}  // namespace testing_support

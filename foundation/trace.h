#pragma once
// The game's event trace: a line per event of the kinds a run asked for, written as the match
// runs. Tracing only reads: turning it on never changes what the game does, so a traced run
// ends like an untraced one. Emitters test `TraceOn(kind)` first, which costs one load and one
// test, and build their line only when it is on.

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace hw {

enum class TraceKind : std::uint32_t {
  Casts = 1u << 0,
  Buffs = 1u << 1,
  Blasts = 1u << 2,
  Hits = 1u << 3,
  Spawns = 1u << 4,
  Units = 1u << 5,
  Items = 1u << 6,
};

struct TraceKindName {
  TraceKind kind;
  std::string_view name;
};

// Every kind, by the name a run asks for it with.
std::span<const TraceKindName> TraceKinds();

namespace trace_detail {
extern std::uint32_t g_mask;
extern std::ostream* g_sink;
}  // namespace trace_detail

inline bool TraceOn(TraceKind kind) { return (trace_detail::g_mask & static_cast<std::uint32_t>(kind)) != 0; }

// Starts tracing the kinds of `mask` into `sink` (or stops with 0 or no sink). The sink must
// outlive the tracing.
void SetTrace(std::uint32_t mask, std::ostream* sink);

// "a,b" or "all" to a mask; false with the unknown name in `unknown`.
bool ParseTraceKinds(std::string_view text, std::uint32_t& mask, std::string& unknown);

// One line: `trace t=<game time>s <event> key=value ...`, written when it goes out of scope.
// Values never hold a space: one that does has it replaced by '_'.
class TraceLine {
 public:
  explicit TraceLine(std::string_view event);
  ~TraceLine();
  TraceLine(const TraceLine&) = delete;
  TraceLine& operator=(const TraceLine&) = delete;

  TraceLine& Key(std::string_view key, std::string_view value);
  TraceLine& Key(std::string_view key, std::int64_t value);
  // Two decimals, as the game times are printed.
  TraceLine& Time(std::string_view key, double seconds);
  TraceLine& Point(std::string_view key, float x, float y, float z);

 private:
  std::string line_;
};

}  // namespace hw

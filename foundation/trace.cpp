/*
 * Builds trace lines in memory and writes them whole to one shared sink. SetTrace sets the mask
 * that TraceOn tests and the sink that finished lines go to. A TraceLine starts with the game time
 * and the event, each chained call appends one field, and the destructor writes the result.
 */
#include "foundation/trace.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "foundation/game_manager.h"

namespace hw {

namespace trace_detail {
std::uint32_t g_mask = 0;
std::ostream* g_sink = nullptr;
}  // namespace trace_detail

namespace {

constexpr std::array kKinds{TraceKindName{TraceKind::Casts, "casts"}, TraceKindName{TraceKind::Buffs, "buffs"},
                            TraceKindName{TraceKind::Blasts, "blasts"}, TraceKindName{TraceKind::Hits, "hits"},
                            TraceKindName{TraceKind::Spawns, "spawns"},
                            TraceKindName{TraceKind::Units, "units"},
                            TraceKindName{TraceKind::Items, "items"}};

void AppendFixed2(std::string& into, double value) {
  char buffer[48];
  const int n = std::snprintf(buffer, sizeof buffer, "%.2f", value);
  if (n > 0) into.append(buffer, static_cast<std::size_t>(n));
}

// An empty value becomes '-', so a field has text after its '='. Spaces, tabs and line feeds
// become '_', which keeps a line splittable at its spaces; keys are appended unchanged.
void AppendWord(std::string& into, std::string_view value) {
  if (value.empty()) {
    into += '-';
    return;
  }
  for (const char c : value) into += (c == ' ' || c == '\t' || c == '\n') ? '_' : c;
}

}  // namespace

std::span<const TraceKindName> TraceKinds() { return kKinds; }

void SetTrace(std::uint32_t mask, std::ostream* sink) {
  trace_detail::g_sink = sink;
  // Without a sink the mask is 0 whatever was asked for, so TraceOn is false for every kind.
  trace_detail::g_mask = sink ? mask : 0;
}

bool ParseTraceKinds(std::string_view text, std::uint32_t& mask, std::string& unknown) {
  mask = 0;
  std::size_t start = 0;
  // The bound is inclusive so that the text after a last comma is checked too: "casts," fails on
  // an empty name, as does an empty text. "casts,hits" gives 1, then 1 | 8 = 9, and ends with
  // start at 11, past the size of 10.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view name = text.substr(start, comma - start);
    start = comma + 1;
    bool found = false;
    for (const TraceKindName& k : kKinds)
      if (name == "all" || k.name == name) {
        mask |= static_cast<std::uint32_t>(k.kind);
        found = true;
      }
    if (!found) {
      unknown = name;
      return false;
    }
  }
  return true;
}

TraceLine::TraceLine(std::string_view event) {
  line_.reserve(160);
  line_ = "trace t=";
  AppendFixed2(line_, GameManager::m_fTime);
  line_ += "s ";
  AppendWord(line_, event);
}

TraceLine::~TraceLine() {
  // The sink is tested again here: a line still open when tracing stops is dropped.
  if (trace_detail::g_sink) *trace_detail::g_sink << line_ << '\n';
}

TraceLine& TraceLine::Key(std::string_view key, std::string_view value) {
  line_ += ' ';
  line_ += key;
  line_ += '=';
  AppendWord(line_, value);
  return *this;
}

TraceLine& TraceLine::Key(std::string_view key, std::int64_t value) { return Key(key, std::to_string(value)); }

TraceLine& TraceLine::Time(std::string_view key, double seconds) {
  line_ += ' ';
  line_ += key;
  line_ += '=';
  AppendFixed2(line_, seconds);
  return *this;
}

TraceLine& TraceLine::Point(std::string_view key, float x, float y, float z) {
  line_ += ' ';
  line_ += key;
  line_ += '=';
  AppendFixed2(line_, x);
  line_ += ',';
  AppendFixed2(line_, y);
  line_ += ',';
  AppendFixed2(line_, z);
  return *this;
}

}  // namespace hw

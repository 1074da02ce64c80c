/*
 * Hands out ids and frame slots from two counters kept in this file, sorts ids and scores into
 * bands, and keeps cool-down moments in the preference store. SetTimeKey writes a moment as
 * decimal ticks and IsTimeKeyDue reads it back against the same clock. The counters have no lock
 * and keep their values until a setter changes them.
 */
#include "foundation/game_util_ids.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

namespace hw::GameUtil {
namespace {
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
std::int32_t g_uniqueIdCounter = kUniqueIdStart;
std::int32_t g_spreadCounter = 0;
constexpr double kTicksPerSecond = 1e7;

std::int64_t NowTicks() { return eng::Engine::Current().application().Now().Ticks(); }

std::int64_t SaturatingTicks(double ticks) {
  if (std::isnan(ticks)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<std::int64_t>::min());
  // The int64 maximum rounds up to 2^63 as a double, which no longer fits; the >= below keeps that
  // value away from the cast.
  constexpr double hi = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  if (ticks <= lo) return std::numeric_limits<std::int64_t>::min();
  if (ticks >= hi) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(ticks);
}

std::int64_t SaturatingAdd64(std::int64_t a, std::int64_t b) {
  std::int64_t sum;
  // A sum overflows only when both terms have the same sign, so the sign of b tells which end was
  // passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? std::numeric_limits<std::int64_t>::max()
                                                       : std::numeric_limits<std::int64_t>::min();
  return sum;
}
}  // namespace

std::int32_t UniqueIdCounter() { return g_uniqueIdCounter; }
void SetUniqueIdCounter(std::int32_t value) { g_uniqueIdCounter = value; }
std::int32_t NextUniqueId() {
  if (g_uniqueIdCounter < kIntMax) ++g_uniqueIdCounter;
  return g_uniqueIdCounter;
}

std::int32_t SpreadCounter() { return g_spreadCounter; }
void SetSpreadCounter(std::int32_t value) { g_spreadCounter = value; }
// The counter is raised before it is used: from 0 with n = 31 the first call gives 1, the
// thirtieth 30 and the thirty-first 0.
std::int32_t NextSpreadSlot(std::int32_t n) {
  if (g_spreadCounter < kIntMax) ++g_spreadCounter;
  if (n == 0) return g_spreadCounter;
  // A negative counter (set by hand) with n = -1 is the one division that overflows.
  if (n == -1) return 0;
  return g_spreadCounter % n;
}

bool IsPlayerRosterId(std::int32_t id) { return id >= -19999 && id <= 0; }
bool IsMateId(std::int32_t id) { return id >= -19999 && id <= -1; }
bool IsReservePlayerId(std::int32_t id) { return id < -20000; }
bool IsPlayerId(std::int32_t id) { return id == StaticInfo::PlayerId; }

// The tests must run from the highest threshold down, as the first match wins. They are strict: 30
// points are still Silver, 31 are Gold.
ELadderRank LadderRankOfPoints(std::int32_t points) {
  if (points > 2430) return ELadderRank::Challenger;
  if (points > 810) return ELadderRank::Master;
  if (points > 270) return ELadderRank::Diamond;
  if (points > 90) return ELadderRank::Platinum;
  if (points > 30) return ELadderRank::Gold;
  if (points > 10) return ELadderRank::Silver;
  return ELadderRank::Bronze;
}

bool IsTimeKeyDue(std::string_view key) {
  const std::string text = eng::Prefs::Current().GetString(key);
  if (text.empty()) return true;
  std::int64_t moment = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), moment);
  // The number must fill the whole text, so "123x" counts as due, as does a number too large for
  // 64 bits.
  if (error != std::errc() || end != text.data() + text.size()) return true;
  return NowTicks() > moment;
}

void SetTimeKey(std::string_view key, double seconds) {
  // 1.5 seconds add 15,000,000 ticks. A negative offset stores a past moment, which is due at
  // once.
  const std::int64_t moment = SaturatingAdd64(NowTicks(), SaturatingTicks(seconds * kTicksPerSecond));
  eng::Prefs::Current().SetString(key, std::to_string(moment));
}

std::int32_t NextIndexWrap(std::int32_t index, std::int32_t count) {
  // Widened so that an index at the int32 maximum doesn't overflow. A count of 0 gives 0, so the
  // caller must check for an empty list before using the result.
  return static_cast<std::int64_t>(index) + 1 < count ? index + 1 : 0;
}

std::int32_t NextIndexWrapRef(std::int32_t& index, std::int32_t count) {
  index = NextIndexWrap(index, count);
  return index;
}

// Each call returns the same string with whatever its last user left in it.
std::string& SharedTextBuilder() {
  static std::string text;
  return text;
}

}  // namespace hw::GameUtil

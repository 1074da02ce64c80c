/*
 * Converts dates to and from 100-nanosecond ticks and decides what date the game sees. Both
 * conversions go through a day count from 1970-01-01, shifted by kDayOne so that tick zero is the
 * start of year 1. Now tries the fixed date first, then the running clock, and reads the system's
 * local time when neither is set.
 */
#include "engine/core/application.h"

#include <chrono>
#include <ctime>

namespace eng {
namespace {
// Howard Hinnant's civil calendar algorithms; days are counted from 1970-01-01.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // January and February count as the last months of the year before, so a leap day falls at the
  // year's end. For 2000-03-01, era is 5 and doe is 0, giving 5 * 146097 - 719468 = 11017.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down to their
  // era.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, DateTime& out) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2));
}

constexpr std::int64_t kTicksPerSecond = 10'000'000;
const std::int64_t kDayOne = DaysFromCivil(1, 1, 1);
}  // namespace

std::int64_t DateTime::Ticks() const {
  const std::int64_t days = DaysFromCivil(year, month, day) - kDayOne;
  return (days * 86400 + hour * 3600 + minute * 60 + second) * kTicksPerSecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
  // Negative ticks become 0001-01-01 00:00:00, the earliest date returned.
  if (ticks < 0) ticks = 0;
  const std::int64_t secs = ticks / kTicksPerSecond;
  DateTime dt;
  CivilFromDays(secs / 86400 + kDayOne, dt);
  const std::int64_t sod = secs % 86400;
  dt.hour = static_cast<int>(sod / 3600);
  dt.minute = static_cast<int>(sod / 60 % 60);
  dt.second = static_cast<int>(sod % 60);
  return dt;
}

DateTime Application::Now() const {
  if (fixedNow_) return *fixedNow_;
  if (runningFrom_) {
    // The engine sets unscaledSeconds_ once per frame, so this clock stands still within a frame.
    const double elapsed = unscaledSeconds_ - runningSince_;
    return DateTime::FromTicks(runningFrom_->Ticks() + static_cast<std::int64_t>(elapsed * kTicksPerSecond));
  }
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace eng

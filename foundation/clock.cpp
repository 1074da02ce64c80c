/*
 * Keeps each countdown as an absolute end time compared with the game manager's cached time, so a
 * clock needs no update of its own. Starting sets the end and clears the fired flag, which
 * ConsumeUp then sets to answer once.
 */
#include "foundation/clock.h"

#include <algorithm>

#include "foundation/game_manager.h"

namespace hw {

float Clock::Now() { return GameManager::m_fTime; }

void Clock::StartFor(float seconds) {
  interval_ = seconds;
  fired_ = false;
  end_ = Now() + seconds;
}
void Clock::Restart() {
  fired_ = false;
  end_ = Now() + interval_;
}
void Clock::Stop() {
  // An end of 0 reads as up, while the set flag keeps ConsumeUp silent until the next start.
  end_ = 0.f;
  fired_ = true;
}
// The fired flag stays as it was, so a clock already consumed does not fire again.
void Clock::ExpireNow() { end_ = Now(); }
bool Clock::IsUp() const { return end_ <= Now(); }
bool Clock::ConsumeUp() {
  if (end_ <= Now() && !fired_) {
    fired_ = true;
    return true;
  }
  return false;
}
float Clock::Remaining() const { return end_ - Now(); }
float Clock::Progress01() const {
  if (!(interval_ > 0.f)) return 1.f;
  // With an interval of 10 and 4 s left this gives 1 - 4/10 = 0.6.
  return std::clamp(1.f - (end_ - Now()) / interval_, 0.f, 1.f);
}

float UnscaledClock::Now() { return GameManager::m_fUnscaledTime; }
void UnscaledClock::StartFor(float seconds) {
  interval_ = seconds;
  fired_ = false;
  end_ = Now() + seconds;
}
void UnscaledClock::Restart() {
  fired_ = false;
  end_ = Now() + interval_;
}
bool UnscaledClock::IsUp() const { return end_ <= Now(); }
bool UnscaledClock::ConsumeUp() {
  if (end_ <= Now() && !fired_) {
    fired_ = true;
    return true;
  }
  return false;
}
float UnscaledClock::Remaining() const { return end_ - Now(); }

void TemporaryValueClock::SetTemporary(float seconds, float value) {
  temporary_ = value;
  StartFor(seconds);
}

}  // namespace hw

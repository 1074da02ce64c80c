#pragma once
// Countdowns that compare against the game manager's cached clock instead of running timers.
// A clock is a few numbers: thousands exist at once and cost nothing unless tested.

namespace hw {

// A countdown in game time (GameManager::m_fTime); stands still while game time is stopped.
class Clock {
 public:
  // Idle: up, and will not fire until started.
  explicit Clock(float interval = 0.f) : interval_(interval) {}
  virtual ~Clock() = default;

  void StartFor(float seconds);
  void Restart();
  void Stop();
  void ExpireNow();
  // End time reached (end == now counts); no memory.
  bool IsUp() const;
  // True exactly once per start: the first test at or after the end time.
  bool ConsumeUp();
  float Remaining() const;  // negative once up
  // 0 at the start, 1 at and after the end. An interval of 0 or less reads 1 (nothing to wait).
  float Progress01() const;

  float interval() const { return interval_; }
  float endTime() const { return end_; }
  bool fired() const { return fired_; }

 protected:
  static float Now();

  float interval_;
  float end_ = 0.f;
  bool fired_ = true;
};

// The twin of Clock in unscaled time, for panels that stop game time.
class UnscaledClock {
 public:
  explicit UnscaledClock(float interval = 0.f) : interval_(interval) {}
  void StartFor(float seconds);
  void Restart();
  bool IsUp() const;
  bool ConsumeUp();
  float Remaining() const;

 private:
  static float Now();
  float interval_;
  float end_ = 0.f;
  bool fired_ = true;
};

// A Clock that carries a value applying only while it runs (buffs, food, talent modifiers).
class TemporaryValueClock : public Clock {
 public:
  TemporaryValueClock(float interval, float normalValue) : Clock(interval), normal_(normalValue) {}
  void SetTemporary(float seconds, float value);
  float Value() const { return IsUp() ? normal_ : temporary_; }
  float normalValue() const { return normal_; }
  void SetNormalValue(float v) { normal_ = v; }

 private:
  float normal_;
  float temporary_ = 0.f;
};

}  // namespace hw

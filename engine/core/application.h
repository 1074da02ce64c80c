#pragma once
// What the game asks of the device: platform, language, quitting, links and the date.
// Headless, every request is recorded so that tests and the runner can see it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Values follow the engine convention the game's data relies on (Android is 11).
enum class RuntimePlatform : int {
  OSXEditor = 0, OSXPlayer = 1, WindowsPlayer = 2, WindowsEditor = 7, IPhonePlayer = 8,
  Android = 11, LinuxPlayer = 13, LinuxEditor = 16, WebGLPlayer = 17,
};

enum class SystemLanguage : int {
  Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
  Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown,
};

// Calendar date and time of day as the device's local clock gives it.
struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  // 100-nanosecond ticks since 0001-01-01 00:00 of the local calendar.
  std::int64_t Ticks() const;
  static DateTime FromTicks(std::int64_t ticks);
};

class Application {
 public:
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  SystemLanguage systemLanguage = SystemLanguage::English;
  std::string cultureCode = "en";  // two-letter code of the current culture
  std::string version = "1.0";

  void Quit(int exitCode = 0) {
    quitRequested = true;
    this->exitCode = exitCode;
  }
  bool quitRequested = false;
  int exitCode = 0;

  void OpenURL(std::string url) { openedUrls.push_back(std::move(url)); }
  std::vector<std::string> openedUrls;

  // The screen mode: full screen or a window. Every switch is recorded in order.
  void SetFullScreen(bool on) {
    fullScreen = on;
    fullScreenSwitches.push_back(on);
  }
  bool fullScreen = false;
  std::vector<bool> fullScreenSwitches;

  // The device's local date and time; a test or the runner may fix it, or set a clock that
  // runs on from a date with the engine's unscaled time.
  DateTime Now() const;
  void SetNow(std::optional<DateTime> fixed) {
    fixedNow_ = fixed;
    runningFrom_.reset();
  }
  void SetRunningNow(DateTime start) {
    fixedNow_.reset();
    runningFrom_ = start;
    runningSince_ = unscaledSeconds_;
  }
  // The engine gives its unscaled time each frame.
  void SetUnscaledTime(double seconds) { unscaledSeconds_ = seconds; }

 private:
  std::optional<DateTime> fixedNow_;
  std::optional<DateTime> runningFrom_;
  double runningSince_ = 0, unscaledSeconds_ = 0;
};

}  // namespace eng

/*
 * Parses the text of one command-line action into a UiAction, and a device date into an engine
 * date. ParseUiAction splits the text at the first colon, looks the verb up in a table, splits the
 * argument at its first '=' and lets a switch on the kind check and store the value. A refusal
 * leaves a reason in `why`, while ParseDeviceDate gives none. Numbers go through small helpers
 * that write their output only on success.
 */
#include "app/ui_actions.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "app/cli.h"

namespace app {
namespace {

// Long enough for any menu, short enough for the game's single-precision clock.
constexpr double kLongestWait = 3600;
constexpr double kLargestMove = 100000;

constexpr std::array<std::pair<std::string_view, UiActionKind>, 13> kVerbs{{
    {"tap", UiActionKind::Tap},
    {"press", UiActionKind::Press},
    {"release", UiActionKind::Release},
    {"drag", UiActionKind::Drag},
    {"toggle", UiActionKind::Toggle},
    {"slide", UiActionKind::Slide},
    {"select", UiActionKind::Select},
    {"type", UiActionKind::Type},
    {"dialog", UiActionKind::Dialog},
    {"open", UiActionKind::Open},
    {"show", UiActionKind::Show},
    {"start", UiActionKind::Start},
    {"wait", UiActionKind::Wait},
}};

// The limit is tested on the double, before narrowing to float. NaN needs the isfinite test, since
// it compares false with any limit.
bool Real(std::string_view text, double limit, float& into) {
  double v = 0;
  if (!ParseDecimalReal(text, v) || !std::isfinite(v) || std::fabs(v) > limit) return false;
  into = static_cast<float>(v);
  return true;
}

// Takes exactly `count` characters, all digits, so a sign or a space cannot fill a place in a
// fixed-width field. The callers ask for 2 or 4 digits, which fit an int.
bool Digits(std::string_view text, std::size_t count, int& into) {
  if (text.size() != count) return false;
  std::int64_t v = 0;
  if (text.find_first_not_of("0123456789") != std::string_view::npos || !ParseDecimalInteger(text, v)) return false;
  into = static_cast<int>(v);
  return true;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be within 1 to 12, as it indexes the table. February of 2024 gives 29
// days, of 1900 gives 28.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<UiAction> ParseUiAction(std::string_view text, std::string& why) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    why = "an action is VERB:ARGUMENT";
    return std::nullopt;
  }
  const std::string_view verb = text.substr(0, colon);
  // Later colons stay in the argument: "type:Chat=a:b" gives the verb "type" and the argument
  // "Chat=a:b".
  const std::string_view arg = text.substr(colon + 1);
  UiAction a;
  a.text = std::string(text);
  bool known = false;
  for (const auto& [name, kind] : kVerbs)
    if (name == verb) {
      a.kind = kind;
      known = true;
    }
  if (!known) {
    why = "unknown action '" + std::string(verb) + "'";
    return std::nullopt;
  }
  // PATH=VALUE for the widgets that take a value; the path is what precedes the first '='.
  const std::size_t eq = arg.find('=');
  const std::string_view path = arg.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view() : arg.substr(eq + 1);
  const bool takesValue = a.kind == UiActionKind::Drag || a.kind == UiActionKind::Toggle ||
                          a.kind == UiActionKind::Slide || a.kind == UiActionKind::Select ||
                          a.kind == UiActionKind::Type;
  if (takesValue && eq == std::string_view::npos) {
    why = std::string(verb) + " takes PATH=VALUE";
    return std::nullopt;
  }
  // Verbs without a value keep the whole argument, so "open:a=b" has the path "a=b".
  a.path = std::string(takesValue ? path : arg);
  // Wait is let through because its argument is a number, checked in the switch.
  if (a.path.empty() && a.kind != UiActionKind::Wait) {
    why = std::string(verb) + " needs " + (a.kind == UiActionKind::Start ? "a map" : "a name");
    return std::nullopt;
  }
  switch (a.kind) {
    case UiActionKind::Drag: {
      const std::size_t comma = value.find(',');
      if (comma == std::string_view::npos || !Real(value.substr(0, comma), kLargestMove, a.x) ||
          !Real(value.substr(comma + 1), kLargestMove, a.y)) {
        why = "drag takes PATH=DX,DY in screen pixels";
        return std::nullopt;
      }
      break;
    }
    case UiActionKind::Toggle:
      if (value != "on" && value != "off") {
        why = "toggle takes PATH=on or PATH=off";
        return std::nullopt;
      }
      a.on = value == "on";
      break;
    case UiActionKind::Slide:
      if (!Real(value, kLargestMove, a.x)) {
        why = "slide takes PATH=VALUE, a decimal number";
        return std::nullopt;
      }
      break;
    case UiActionKind::Select:
      // A leading '#' always means an index, so "#2" sets index 2 and leaves value empty, and a
      // malformed number is refused rather than taken as option text.
      if (value.starts_with('#')) {
        std::int64_t n = 0;
        if (!ParseDecimalInteger(value.substr(1), n) || n < 0 || n > 1000000) {
          why = "select takes PATH=TEXT or PATH=#N with N from 0";
          return std::nullopt;
        }
        a.index = static_cast<int>(n);
      } else {
        a.value = std::string(value);
      }
      break;
    case UiActionKind::Type:
      // An empty text is accepted as long as the '=' is there.
      a.value = std::string(value);
      break;
    case UiActionKind::Dialog:
      if (a.path != "yes" && a.path != "no" && a.path != "confirm") {
        why = "dialog takes yes, no or confirm";
        return std::nullopt;
      }
      break;
    case UiActionKind::Wait:
      // Real bounds only the magnitude, so negative waits need their own test.
      if (!Real(arg, kLongestWait, a.x) || a.x < 0.f) {
        why = "wait takes seconds from 0 to 3600";
        return std::nullopt;
      }
      break;
    default:
      break;
  }
  return a;
}

std::optional<eng::DateTime> ParseDeviceDate(std::string_view text) {
  eng::DateTime d;
  // The length test comes first because the fixed positions read below rely on it.
  if (text.size() != 10 && text.size() != 16) return std::nullopt;
  if (text[4] != '-' || text[7] != '-') return std::nullopt;
  if (!Digits(text.substr(0, 4), 4, d.year) || !Digits(text.substr(5, 2), 2, d.month) ||
      !Digits(text.substr(8, 2), 2, d.day))
    return std::nullopt;
  // The month's range is tested before DaysInMonth is called, which the short-circuit order
  // guarantees.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month))
    return std::nullopt;
  // With a date alone, hour and minute keep the values DateTime starts with.
  if (text.size() == 16) {
    if (text[10] != 'T' || text[13] != ':') return std::nullopt;
    if (!Digits(text.substr(11, 2), 2, d.hour) || !Digits(text.substr(14, 2), 2, d.minute)) return std::nullopt;
    if (d.hour > 23 || d.minute > 59) return std::nullopt;
  }
  return d;
}

}  // namespace app

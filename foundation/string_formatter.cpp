/*
 * Appends numbers and texts to a caller's string, so a label is built in place. AppendFormat walks
 * the format once, copies the literal runs and hands a placeholder's pad, base and decimals to
 * AppendArg, which picks the writer by the argument's kind. The integer writers append a run of
 * pad characters and then overwrite its tail with digits from the right. Reals are scaled to a
 * 64-bit integer where that fits and go through AppendWide otherwise. Format reuses one static
 * builder, which it clears before filling.
 */
#include "foundation/string_formatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace hw {
namespace {

// Writes value right-aligned in max(padAmount, digits) characters: 42 with a pad of 5 and '0'
// gives "00042". A number longer than the pad is written whole, and zero still counts as one
// digit.
void AppendUnsigned64(std::string& b, std::uint64_t value, int padAmount, char padChar) {
  int digits = 1;
  for (std::uint64_t v = value; v >= 10; v /= 10) ++digits;
  const std::size_t count = static_cast<std::size_t>(std::max(padAmount, digits));
  b.append(count, padChar);
  std::size_t pos = b.size();
  std::uint64_t v = value;
  for (int i = 0; i < digits; ++i) {
    b[--pos] = StringBuilderFormat::Digits[v % 10];
    v /= 10;
  }
}

// A value too large for 64 bits (or not finite): its exact decimal expansion.
void AppendWide(std::string& b, double value, int decimals, int padAmount, char padChar) {
  if (std::isnan(value)) {
    b += "NaN";
    return;
  }
  if (std::isinf(value)) {
    b += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  // A single-precision value has at most 39 integer digits and 149 significant fraction digits,
  // so past kExact decimals every further digit is a zero: written without the buffer.
  constexpr int kExact = 300;
  char buf[400];
  // The buffer holds the longest float here: a sign, 39 integer digits, the point and 300 decimals
  // come to 341 characters.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, std::min(decimals, kExact));
  std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
  // The sign goes out before the padding, so zeros land between it and the digits and the pad
  // counts integer digits alone.
  if (!text.empty() && text.front() == '-') {
    b += '-';
    text.remove_prefix(1);
  }
  // Without decimals there is no '.', find returns npos, and the minimum turns that into the whole
  // length.
  const std::size_t intDigits = std::min(text.find('.'), text.size());
  if (static_cast<std::size_t>(std::max(padAmount, 0)) > intDigits)
    b.append(static_cast<std::size_t>(padAmount) - intDigits, padChar);
  b += text;
  if (decimals > kExact) b.append(static_cast<std::size_t>(decimals - kExact), '0');
}

}  // namespace

std::string& StringBuilderFormat::AppendNumber(std::string& b, std::uint32_t value, int padAmount, char padChar,
                                               int base, int minDigits) {
  // Digits has 16 characters, so a radix of at most 16 keeps the lookup below inside it; a radix
  // of 0 or 1 would break the digit loops.
  const std::uint32_t radix = base >= 2 && base <= 16 ? static_cast<std::uint32_t>(base) : 10u;
  int digits = 1;
  for (std::uint32_t v = value; v >= radix; v /= radix) ++digits;
  const int count = std::max({padAmount, minDigits, digits});
  b.append(static_cast<std::size_t>(count), padChar);
  std::size_t pos = b.size();
  std::uint32_t v = value;
  for (int i = 0; i < digits; ++i) {
    b[--pos] = Digits[v % radix];
    v /= radix;
  }
  return b;
}

std::string& StringBuilderFormat::AppendNumber(std::string& b, std::int32_t value, int padAmount, char padChar,
                                               int base) {
  // The magnitude in unsigned arithmetic, so the most negative value has one too.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) {
    b += '-';
    // For -2147483648 the subtraction wraps to 2147483648. In base 16 a negative number is thus a
    // sign and a magnitude, -255 giving "-FF", not its two's complement.
    magnitude = 0u - magnitude;
  }
  return AppendNumber(b, magnitude, padAmount, padChar, base, 0);
}

std::string& StringBuilderFormat::AppendNumber(std::string& b, float value, int decimals, int padAmount,
                                               char padChar) {
  const double v = value;
  if (decimals < 0) decimals = 0;
  constexpr double kLimit = 9.2e18;  // below 2^63
  double scale = 1.0;
  // The cap keeps scale finite for huge decimal counts; an infinite scale times zero would be NaN,
  // and a plain 0 would print as such.
  for (int i = 0; i < decimals && scale < 1e300; ++i) scale *= 10.0;
  const double scaled = v * scale;
  // More decimals than 64 bits hold take the wide path even for small values: the unit 10^N
  // itself would not fit.
  if (scale >= kLimit || !std::isfinite(scaled) || std::fabs(scaled) + 0.5 >= kLimit) {
    AppendWide(b, v, decimals, padAmount, padChar);
    return b;
  }
  // Half away from zero, then truncation toward zero.
  const double rounded = std::trunc(scaled + (scaled < 0 ? -0.5 : 0.5));
  const auto q = static_cast<std::int64_t>(rounded);
  const std::uint64_t magnitude = q < 0 ? 0u - static_cast<std::uint64_t>(q) : static_cast<std::uint64_t>(q);
  // The sign comes from the rounded value, so -0.3 without decimals prints "0", not "-0".
  if (q < 0) b += '-';
  if (decimals == 0) {
    AppendUnsigned64(b, magnitude, padAmount, padChar);
    return b;
  }
  const auto unit = static_cast<std::uint64_t>(scale);
  AppendUnsigned64(b, magnitude / unit, padAmount, padChar);
  b += '.';
  // The fraction is padded to the decimal count, or 1.05 with two decimals would lose its zero and
  // read "1.5".
  AppendUnsigned64(b, magnitude % unit, decimals, '0');
  return b;
}

// Settings that do not suit the kind are ignored: base matters to integers, decimals to singles,
// and a text is appended without padding.
std::string& StringBuilderFormat::AppendArg(std::string& b, const FormatArg& arg, int padAmount, int base,
                                            int decimals) {
  switch (arg.kind()) {
    case FormatArg::Kind::Int: return AppendNumber(b, arg.asInt(), padAmount, DefaultPadChar, base);
    case FormatArg::Kind::UInt: return AppendNumber(b, arg.asUInt(), padAmount, DefaultPadChar, base, 0);
    case FormatArg::Kind::Single: return AppendNumber(b, arg.asSingle(), decimals, padAmount, DefaultPadChar);
    case FormatArg::Kind::Text: b += arg.asText(); return b;
    case FormatArg::Kind::Other: break;
  }
  return b;
}

std::string& StringBuilderFormat::AppendFormat(std::string& b, std::string_view format, const FormatArg& a0,
                                               const FormatArg& a1, const FormatArg& a2, const FormatArg& a3) {
  const FormatArg* args[4] = {&a0, &a1, &a2, &a3};
  const std::size_t n = format.size();
  // Start of the literal text not copied yet. Each branch that consumes a brace moves it along
  // with i, so nothing is copied twice.
  std::size_t verbatim = 0;
  std::size_t i = 0;
  while (i < n) {
    if (format[i] != '{') {
      ++i;
      continue;
    }
    b.append(format, verbatim, i - verbatim);
    if (i + 1 < n && format[i + 1] == '{') {
      b += '{';
      i += 2;
      verbatim = i;
      continue;
    }
    const std::size_t close = format.find('}', i + 1);
    if (i + 1 >= n || close == std::string_view::npos) {
      // No selector or no closing brace: the rest is plain text.
      verbatim = i;
      break;
    }
    const char selector = format[i + 1];
    std::size_t end = close;  // the '}' that ends this placeholder
    int pad = 0, base = 10, decimals = DefaultDecimalPlaces;
    if (selector == '}') {
      end = i + 1;
    } else if (i + 2 < n && format[i + 2] == ':') {
      // Settings such as "00.00" give pad 2 and decimals 2, and "X4" gives base 16 and pad 4. The
      // scan stops at the first character that does not fit, so it cannot run past the closing
      // brace.
      std::size_t p = i + 3;
      while (p < n && format[p] == '0') {
        ++pad;
        ++p;
      }
      if (p < n && format[p] == 'X') {
        base = 16;
        if (p + 1 < n && format[p + 1] >= '0' && format[p + 1] <= '9') pad = format[p + 1] - '0';
      } else if (p < n && format[p] == '.') {
        // A '.' replaces the default of five decimals, so "{0:.}" writes none.
        decimals = 0;
        for (++p; p < n && format[p] == '0'; ++p) ++decimals;
      }
    }
    if (selector >= '0' && selector <= '3') AppendArg(b, *args[selector - '0'], pad, base, decimals);
    i = end + 1;
    verbatim = i;
  }
  if (verbatim < n) b.append(format, verbatim, n - verbatim);
  return b;
}

std::string StringFormatter::Format(std::string_view format, const FormatArg& argument) {
  static std::string sharedBuilder = [] {
    std::string s;
    s.reserve(64);
    return s;
  }();
  StringBuilderFormat::Clear(sharedBuilder);
  // The zeros become Int arguments, so {1} to {3} print "0"; default arguments would print
  // nothing.
  StringBuilderFormat::AppendFormat(sharedBuilder, format, argument, 0, 0, 0);
  return sharedBuilder;
}

}  // namespace hw

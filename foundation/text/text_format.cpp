/*
 * Expands composite format items into text. FormatTextList scans the format, copies plain
 * characters and doubled braces, and asks ParseItem to read what follows a single '{'. A parsed
 * item's argument is rendered by TextArg::AppendTo, which parses the format string and passes it
 * to the integer or real writer. The result goes into a string of its own first, so that its width
 * can be measured and padded. Malformed items and missing arguments are copied as text and do not
 * raise an error.
 */
#include "foundation/text/text_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace hw {
namespace {

// Wider alignments than this are taken for a malformed item rather than allocated.
constexpr int kMaxAlignment = 1000;
// An upper limit on the zeros an item can ask for; it also keeps the rounding digit AppendFixed
// looks at within the decimals it expands.
constexpr int kMaxPrecision = 99;

struct Specifier {
  char letter = 0;               // upper case; 0 for none
  std::optional<int> precision;  // the digits after the letter
  bool valid = true;             // letter plus at most two digits, nothing else
};

// "f1" and "F1" both give letter F with precision 1, while "F" leaves the precision empty for the
// writer to choose. Trailing characters, as in "F1x", clear valid, and the number writers then use
// the plain form.
Specifier ParseSpecifier(std::string_view format) {
  Specifier specifier;
  if (format.empty()) return specifier;
  char c = format[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  specifier.letter = c;
  std::string_view digits = format.substr(1);
  if (digits.empty()) return specifier;
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || value > kMaxPrecision) {
    specifier.valid = false;
  } else {
    specifier.precision = value;
  }
  return specifier;
}

void AppendGrouped(std::string& out, std::string_view number) {
  // number: optional '-', digits, optional fraction.
  std::size_t start = 0;
  if (!number.empty() && number[0] == '-') {
    out += '-';
    start = 1;
  }
  std::size_t point = number.find('.', start);
  if (point == std::string_view::npos) point = number.size();
  const std::size_t digits = point - start;
  for (std::size_t i = 0; i < digits; ++i) {
    // A comma goes in where a multiple of three digits remains: in 12345.00 that is before the 3,
    // giving "12,345.00". The fraction is not grouped.
    if (i > 0 && (digits - i) % 3 == 0) out += ',';
    out += number[start + i];
  }
  out.append(number.substr(point));
}

// Used for integers; 32 characters hold any 64-bit value with its sign.
template <class T>
void AppendChars(std::string& out, T value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec == std::errc()) out.append(buffer, end);
}

// The value in fixed point with `precision` decimals, a half rounded away from zero as the
// standard formatting does (2.25 with one decimal is "2.3"): the exact decimal expansion is
// rounded by hand, since to_chars would round a half to even.
void AppendFixed(std::string& out, double value, int precision) {
  constexpr int kExactDecimals = 1074;  // enough for every double to expand exactly
  // Room for a sign, 309 integer digits, the point and 1074 decimals. The value must be finite,
  // which AppendReal has checked; "inf" has no point to find.
  std::array<char, 1500> buffer;
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                 kExactDecimals);
  if (ec != std::errc()) return;
  std::string_view exact(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  const bool negative = exact.front() == '-';
  if (negative) exact.remove_prefix(1);
  const std::size_t point = exact.find('.');
  // Integer digits and kept decimals are joined without the point, so that a carry can run from
  // one into the other.
  std::string digits(exact.substr(0, point));
  digits.append(exact.substr(point + 1, static_cast<std::size_t>(precision)));
  // The expansion is exact, so the first dropped digit alone tells whether the rest is at least a
  // half. 2.675 is stored slightly below that and gives "2.67" with two decimals.
  if (exact[point + 1 + static_cast<std::size_t>(precision)] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    // The digits were all nines. For 9.99 with one decimal, "99" becomes "00" and then "100", and
    // the integer length computed below grows to 2, giving "10.0".
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(precision);
  if (negative) out += '-';
  out.append(digits, 0, integerDigits);
  if (precision > 0) {
    out += '.';
    out.append(digits, integerDigits, std::string::npos);
  }
}

// The shortest digits that read back as the value, in plain notation for exponents -5 to 14
// and as "1.5E+20" beyond, as the standard formatting writes a real without a format string.
template <class Real>
void AppendShortest(std::string& out, Real value) {
  char buffer[48];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (ec != std::errc()) return;
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  if (text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  std::string digits;
  // Scientific notation is split into bare digits and a power of ten: 12.5 arrives as "1.25e+01"
  // and becomes "125" with exponent 1.
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  std::string_view power = text.substr(e + 1);
  // from_chars does not accept a leading '+'.
  if (power.front() == '+') power.remove_prefix(1);
  std::from_chars(power.data(), power.data() + power.size(), exponent);
  if (exponent >= -5 && exponent < 15) {
    if (exponent >= 0) {
      const auto whole = static_cast<std::size_t>(exponent) + 1;
      // Shortest digits drop trailing zeros, so 1200 arrives as "12" with exponent 3 and is filled
      // up to four digits.
      if (digits.size() < whole) digits.append(whole - digits.size(), '0');
      out.append(digits, 0, whole);
      if (digits.size() > whole) {
        out += '.';
        out.append(digits, whole, std::string::npos);
      }
    } else {
      out += "0.";
      // For 0.00015 the digits are "15" and the exponent is -4, so three zeros follow the point.
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    }
    return;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  out += exponent < 0 ? "E-" : "E+";
  const int magnitude = exponent < 0 ? -exponent : exponent;
  // The exponent has at least two digits, as in "1E-06".
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
}

// F and N default to two decimals. Other letters, D included, and invalid specifiers fall through
// to the shortest form.
template <class Real>
void AppendReal(std::string& out, Real value, const Specifier& specifier) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  if (specifier.valid && (specifier.letter == 'F' || specifier.letter == 'N')) {
    std::string fixed;
    AppendFixed(fixed, static_cast<double>(value), specifier.precision.value_or(2));
    if (specifier.letter == 'N') {
      AppendGrouped(out, fixed);
    } else {
      out += fixed;
    }
    return;
  }
  AppendShortest(out, value);
}

// Works on the decimal text and never goes through a double, so large 64-bit values keep all their
// digits under F and N too.
template <class Int>
void AppendInteger(std::string& out, Int value, const Specifier& specifier) {
  std::string digits;
  AppendChars(digits, value);
  if (specifier.valid && specifier.letter == 'D' && specifier.precision) {
    const bool negative = !digits.empty() && digits[0] == '-';
    const std::size_t length = digits.size() - (negative ? 1 : 0);
    const auto want = static_cast<std::size_t>(*specifier.precision);
    // The zeros go after the sign, which does not count towards the width: -5 with D3 is "-005".
    if (length < want) digits.insert(negative ? 1 : 0, want - length, '0');
    out += digits;
  } else if (specifier.valid && (specifier.letter == 'F' || specifier.letter == 'N')) {
    const int precision = specifier.precision.value_or(2);
    if (precision > 0) digits += '.' + std::string(static_cast<std::size_t>(precision), '0');
    if (specifier.letter == 'N') {
      AppendGrouped(out, digits);
    } else {
      out += digits;
    }
  } else {
    out += digits;
  }
}

// Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), so "é", two bytes long,
// counts as one.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// For "{0,-5:F1}", index is 0, alignment -5 (negative aligns left), format "F1", and end lies nine
// characters after the opening brace. The format is a view into the parsed text.
struct Item {
  std::size_t end = 0;  // one past the closing brace
  std::size_t index = 0;
  int alignment = 0;
  std::string_view format;
};

// Parses the item that starts with the '{' at `open`; none if it is not a well-formed item.
std::optional<Item> ParseItem(std::string_view text, std::size_t open) {
  std::size_t i = open + 1;
  auto skipBlanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  const std::size_t digitsStart = i;
  Item item;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (i - digitsStart >= 6) return std::nullopt;  // no table text has a million arguments
    item.index = item.index * 10 + static_cast<std::size_t>(text[i] - '0');
    ++i;
  }
  if (i == digitsStart) return std::nullopt;
  skipBlanks();
  if (i < text.size() && text[i] == ',') {
    ++i;
    skipBlanks();
    bool left = false;
    if (i < text.size() && text[i] == '-') {
      left = true;
      ++i;
    }
    const std::size_t widthStart = i;
    int width = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      width = width * 10 + (text[i] - '0');
      // Checked after every digit, so a long run of digits is refused before width can overflow.
      if (width > kMaxAlignment) return std::nullopt;
      ++i;
    }
    if (i == widthStart) return std::nullopt;
    item.alignment = left ? -width : width;
    skipBlanks();
  }
  if (i < text.size() && text[i] == ':') {
    const std::size_t close = text.find('}', i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    item.format = text.substr(i + 1, close - i - 1);
    // With a '{' inside the format, the item is refused; the caller copies its first brace and
    // goes on, so an inner item such as "{1}" is still expanded.
    if (item.format.find('{') != std::string_view::npos) return std::nullopt;
    i = close;
  }
  if (i >= text.size() || text[i] != '}') return std::nullopt;
  item.end = i + 1;
  return item;
}

}  // namespace

// kind_ tells which union member was set, and no other may be read. Float and double stay apart so
// that each gets its own shortest digits.
void TextArg::AppendTo(std::string& out, std::string_view format) const {
  const Specifier specifier = ParseSpecifier(format);
  switch (kind_) {
    case Kind::Text:
      out += text_;
      break;
    case Kind::Signed:
      AppendInteger(out, signed_, specifier);
      break;
    case Kind::Unsigned:
      AppendInteger(out, unsigned_, specifier);
      break;
    case Kind::Float:
      AppendReal(out, float_, specifier);
      break;
    case Kind::Double:
      AppendReal(out, double_, specifier);
      break;
  }
}

std::string FormatTextList(std::string_view format, std::span<const TextArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    // Tested before ParseItem, so "{{0}" starts with a literal brace and is not an item. A single
    // '}' is copied below.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    const std::optional<Item> item = ParseItem(format, i);
    if (!item) {
      // The brace alone is consumed; the characters after it are scanned again as ordinary text.
      out += c;
      ++i;
      continue;
    }
    if (item->index >= args.size()) {
      out.append(format.substr(i, item->end - i));
    } else {
      std::string value;
      args[item->index].AppendTo(value, item->format);
      // "{0,5}" of 42 puts three spaces before it and "{0,-5}" three after; a longer value is not
      // cut.
      const std::size_t width = static_cast<std::size_t>(item->alignment < 0 ? -item->alignment : item->alignment);
      const std::size_t length = CodePoints(value);
      const std::size_t pad = length < width ? width - length : 0;
      if (item->alignment > 0) out.append(pad, ' ');
      out += value;
      if (item->alignment < 0) out.append(pad, ' ');
    }
    // Scanning resumes after the item in the format, so braces inside an argument's text are not
    // expanded.
    i = item->end;
  }
  return out;
}

}  // namespace hw

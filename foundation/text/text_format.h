#pragma once
// Composite formatting of the table's texts: "{index[,alignment][:format]}" items, index 0 up,
// in any order, any of them skipped or repeated; "{{" and "}}" are literal braces.
//
// Format strings (invariant culture: '.' decimal point, ',' group separator):
//   none or G   integers in decimal; reals in the fewest digits that read back as the value,
//               plain for exponents -5 to 14 ("0.5", "12"), else "1.5E+20"
//   Fn          fixed point with n decimals (n defaults to 2), a half rounded away from zero:
//               "{0:F1}" of 2.25f is "2.3"
//   Nn          as Fn, with group separators: "12,345.00"
//   Dn          integers only: at least n digits, zero-padded
// A text argument ignores its format string, and a format string not listed here gives the
// plain form. An item whose argument is missing, or that does not parse, is kept as it stands
// ("{3}"), so a short argument list never fails.

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace hw {

class TextArg {
 public:
  TextArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
  TextArg(const char* text) : TextArg(std::string_view(text ? text : "")) {}
  TextArg(const std::string& text) : TextArg(std::string_view(text)) {}
  template <std::signed_integral I>
  TextArg(I value) : kind_(Kind::Signed), signed_(value) {}
  template <std::unsigned_integral U>
  TextArg(U value) : kind_(Kind::Unsigned), unsigned_(value) {}
  TextArg(float value) : kind_(Kind::Float), float_(value) {}
  TextArg(double value) : kind_(Kind::Double), double_(value) {}
  // Neither has one obvious text.
  TextArg(bool) = delete;
  TextArg(char) = delete;

  // Appends the argument as the format string (without braces and colon) asks.
  void AppendTo(std::string& out, std::string_view format) const;

 private:
  enum class Kind : std::uint8_t { Text, Signed, Unsigned, Float, Double };
  Kind kind_;
  std::string_view text_;
  union {
    std::int64_t signed_;
    std::uint64_t unsigned_;
    float float_;
    double double_;
  };
};

std::string FormatTextList(std::string_view format, std::span<const TextArg> args);

template <class... Args>
std::string FormatText(std::string_view format, const Args&... args) {
  const std::array<TextArg, sizeof...(Args)> list{TextArg(args)...};
  return FormatTextList(format, list);
}

}  // namespace hw

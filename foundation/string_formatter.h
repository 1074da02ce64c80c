#pragma once
// Number and label formatting into a reused text builder, without intermediate texts.
//
// Placeholders are `{n}` with a one-character selector (`{0}` to `{3}`; `{10}` selects the
// second argument), optionally `{n:settings}`: each '0' adds one to the pad amount, then either
// 'X' (hexadecimal, upper case; a digit right after it sets the pad amount) or '.' followed by
// zeros (that many decimals). Anything else up to the '}' is skipped. `{{` is a literal '{'; a '}'
// outside a placeholder is copied. A '{' at the end of the text or without a closing '}' is copied
// as text; "{}" has no argument to select and disappears, as other unknown selectors do.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace hw {

// One formatting argument, kept as its own kind so numbers are written without conversion.
// Kinds other than 32-bit integers, single-precision numbers and texts append nothing.
class FormatArg {
 public:
  enum class Kind : std::uint8_t { Other, Int, UInt, Single, Text };

  FormatArg() = default;
  FormatArg(std::int32_t v) : kind_(Kind::Int), i_(v) {}                      // NOLINT
  FormatArg(std::uint32_t v) : kind_(Kind::UInt), u_(v) {}                    // NOLINT
  FormatArg(float v) : kind_(Kind::Single), f_(v) {}                          // NOLINT
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}              // NOLINT
  FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}          // NOLINT
  FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}            // NOLINT
  // 64-bit integers, double precision, booleans and the rest: accepted, and write nothing.
  template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, std::int32_t> &&
                                          !std::is_same_v<T, std::uint32_t> && !std::is_same_v<T, float>,
                                      int> = 0>
  FormatArg(T) {}  // NOLINT

  Kind kind() const { return kind_; }
  std::int32_t asInt() const { return i_; }
  std::uint32_t asUInt() const { return u_; }
  float asSingle() const { return f_; }
  std::string_view asText() const { return text_; }

 private:
  Kind kind_ = Kind::Other;
  union {
    std::int32_t i_ = 0;
    std::uint32_t u_;
    float f_;
  };
  std::string_view text_;
};

// Every operation appends to the builder and returns it, so calls chain.
struct StringBuilderFormat {
  static constexpr std::string_view Digits = "0123456789ABCDEF";
  static constexpr int DefaultDecimalPlaces = 5;
  static constexpr char DefaultPadChar = '0';

  // Bases outside 2 to 16 write base 10.
  static std::string& AppendNumber(std::string& b, std::uint32_t value, int padAmount, char padChar, int base,
                                   int minDigits);
  // The pad amount counts digits only, not the sign.
  static std::string& AppendNumber(std::string& b, std::int32_t value, int padAmount, char padChar, int base);
  // Rounded half away from zero to `decimals`; values beyond the 64-bit range, more than 18
  // decimals, NaN and infinities take a wide path instead of overflowing.
  static std::string& AppendNumber(std::string& b, float value, int decimals, int padAmount, char padChar);
  static std::string& AppendArg(std::string& b, const FormatArg& arg, int padAmount, int base, int decimals);
  static std::string& AppendFormat(std::string& b, std::string_view format, const FormatArg& a0 = {},
                                   const FormatArg& a1 = {}, const FormatArg& a2 = {}, const FormatArg& a3 = {});
  static std::string& Clear(std::string& b) {
    b.clear();
    return b;
  }
};

struct StringFormatter {
  // Expands `format` with `argument` as {0} (and 0 for {1} to {3}) into the shared builder and
  // returns a copy. The builder keeps its capacity, so repeated calls allocate only the result;
  // results are not capped in length.
  static std::string Format(std::string_view format, const FormatArg& argument);
};

}  // namespace hw

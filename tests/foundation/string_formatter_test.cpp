/*
 * Runs format strings through the placeholder formatter and compares the whole resulting text.
 * Most tests are tables of a format, up to two arguments and the expected text, all expanded by
 * one helper. The rest call the formatter directly where a table row cannot hold the input, such
 * as hundreds of decimals or a number in base 2.
 */
#include "foundation/string_formatter.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

using hw::FormatArg;
using hw::StringBuilderFormat;
using hw::StringFormatter;

// An argument written as {} is an empty FormatArg, used where the row does not need a value.
struct Case {
  const char* format;
  FormatArg a0, a1;
  const char* expected;
};

// Starts from an empty builder each time, so text from an earlier row cannot leak into the next.
std::string Expand(const Case& c) {
  std::string b;
  return StringBuilderFormat::AppendFormat(b, c.format, c.a0, c.a1);
}

// Zeros in a format set the least number of digits, and the sign is not counted: -7 with "000"
// gives "-007". Hexadecimal shows sign and magnitude, so -255 is "-FF". Halves round away from
// zero, 2.5 to 3 and -2.5 to -3. A float without a format gets five decimals.
TEST(StringFormatting, ExpandsTheFormatTable) {
  const Case cases[] = {
      {"{0}", 42, {}, "42"},
      {"{0}", 0, {}, "0"},
      {"{0:000}", -7, {}, "-007"},
      {"{0:X}", 255, {}, "FF"},
      {"{0:X4}", 255, {}, "00FF"},
      {"{0:00X}", 10, {}, "0A"},
      {"{0:X}", -255, {}, "-FF"},
      {"{1}-{0}", 1, 2, "2-1"},
      {"a{4}b", 1, {}, "ab"},
      {"a{a}b", 1, {}, "ab"},
      {"a}b", {}, {}, "a}b"},
      {"{{0}", {}, {}, "{0}"},
      {"{10}", 7, 8, "8"},
      {"{0}", 2.f, {}, "2.00000"},
      {"{0:.00}", 3.14159f, {}, "3.14"},
      {"{0:.}", 2.5f, {}, "3"},
      {"{0:.}", -2.5f, {}, "-3"},
      {"{0:00.00}", 3.14159f, {}, "03.14"},
      {"{0:.00}", -0.5f, {}, "-0.50"},
      {"{0:.00}", 1.9999f, {}, "2.00"},
      {"{0:0000}", "ab", {}, "ab"},
      {"{0}", 2.0, {}, ""},  // double precision writes nothing
      {"{0}", std::int64_t{5}, {}, ""},
      {"{0:D2} kills", 3, {}, "3 kills"},  // letters other than X leave the defaults
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c), c.expected) << c.format;
}

// The magnitude of INT_MIN, 2147483648, does not fit an int, so it cannot be found by plain
// negation. The values 1e20 and 3e19 lie above the 64-bit limit of about 1.8e19, and the expected
// digits are those of the nearest float.
TEST(StringFormatting, HandlesTheExtremesOfEachKind) {
  const Case cases[] = {
      {"{0}", INT_MIN, {}, "-2147483648"},
      {"{0:X}", INT_MIN, {}, "-80000000"},
      {"{0}", UINT_MAX, {}, "4294967295"},
      {"{0:.}", 1e20f, {}, "100000002004087734272"},
      {"{0:.00}", -3e19f, {}, "-30000001041030971392.00"},
      {"{0:.0}", -0.04f, {}, "0.0"},  // rounds to zero: no sign
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c), c.expected) << c.format;
}

// Twenty decimals would scale a fraction by 1e20, more than 64 bits can hold, so the digits cannot
// come from one scaled integer.
TEST(StringFormatting, DecimalsBeyondSixtyFourBitsKeepEveryDigit) {
  struct Many {
    float value;
    int decimals;
    const char* integerPart;
    char firstFraction;
  };
  const Many cases[] = {{0.f, 20, "0", '0'}, {1.5f, 20, "1", '5'}, {-2.f, 400, "-2", '0'}};
  for (const Many& c : cases) {
    std::string b;
    StringBuilderFormat::AppendFormat(b, "{0:." + std::string(static_cast<std::size_t>(c.decimals), '0') + "}",
                                      c.value);
    const std::string head = std::string(c.integerPart) + "." + c.firstFraction;
    EXPECT_EQ(b.substr(0, head.size()), head) << c.decimals;
    // For 1.5 with 20 decimals this is 1 + 1 + 20 = 22 characters; for -2 with 400 it is 2 + 1 +
    // 400 = 403, the sign included.
    EXPECT_EQ(b.size(), std::string(c.integerPart).size() + 1 + static_cast<std::size_t>(c.decimals));
    // Past the first decimal each value has only zeros, so any other digit is an arithmetic error.
    EXPECT_EQ(b.find_first_not_of('0', head.size()), std::string::npos) << b;
  }
}

// A placeholder without its closing brace is kept as text, whereas a closed but empty one, as in
// "{}x", is dropped.
TEST(StringFormatting, KeepsMalformedPlaceholdersAsText) {
  const Case cases[] = {
      {"price {0", 5, {}, "price {0"},
      {"end {", 5, {}, "end {"},
      {"{}x", 5, {}, "x"},
      {"{0:.00", 1.f, {}, "{0:.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c), c.expected) << c.format;
}

// The first text is checked after the second call, so a shared result buffer would show up here.
TEST(StringFormatting, FormatReturnsIndependentTextsOfAnyLength) {
  const std::string a = StringFormatter::Format("Kill {0}", 3);
  const std::string b = StringFormatter::Format("Hire {0}?", "Arthur");
  EXPECT_EQ(a, "Kill 3");
  EXPECT_EQ(b, "Hire Arthur?");
  const std::string longName(80, 'n');
  EXPECT_EQ(StringFormatter::Format("{0}!", longName), longName + "!");
}

TEST(StringFormatting, AppendNumberPadsToTheLargerOfPadAndMinimumDigits) {
  std::string b;
  // The arguments after the value are pad 2, a blank to pad with, base 10 and at least 4 digits;
  // the larger, 4, gives three blanks before the 7.
  StringBuilderFormat::AppendNumber(b, 7u, 2, ' ', 10, 4);
  EXPECT_EQ(b, "   7");
  std::string c;
  // In base 2 the value 5 needs three digits, and neither limit cuts them off.
  StringBuilderFormat::AppendNumber(c, 5u, 0, '0', 2, 0);
  EXPECT_EQ(c, "101");
}

}  // namespace

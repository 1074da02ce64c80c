/*
 * Feeds formats and argument lists to the composite formatter and compares the complete text. A
 * parameterised table covers the list form, where the number of arguments can vary down to none,
 * and one separate test covers the variadic form that takes the values directly.
 */
#include "foundation/text/text_format.h"

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hw {
namespace {

struct FormatCase {
  // Also becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters and digits.
  const char* name;
  std::string format;
  std::vector<TextArg> args;
  std::string expected;
};
// GoogleTest finds this by overload and shows the name in place of the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class CompositeFormatting : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatting, FillsItsPlaceholdersAsTheStandardFormattingDoes) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatTextList(c.format, c.args), c.expected);
}

// A missing argument keeps its placeholder whole, format included, so "{2:F1}" stays as written.
// Halves round away from zero: 2.25 becomes 2.3 and -2.25 becomes -2.3, while 9.96 carries into
// 10.0. A positive width pads on the left and a negative one on the right. Width counts
// characters: "破片" is two characters but six bytes in UTF-8, so width 3 adds one blank. In
// "{{{0}}}" the outer pairs turn into single braces around the value.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositeFormatting,
    ::testing::Values(
        FormatCase{"TextArgument", "Pick up {0}", {"Bandage"}, "Pick up Bandage"},
        FormatCase{"AnyOrder", "every {1} s for {0} s", {10, 2}, "every 2 s for 10 s"},
        FormatCase{"SkippedAndRepeated", "{0} and {2}, {0}", {"a", "b", "c"}, "a and c, a"},
        FormatCase{"MissingArgumentKeepsThePlaceholder", "{0}: {1} of {2:F1}", {"x"}, "x: {1} of {2:F1}"},
        FormatCase{"NoArgumentsAtAll", "Stone Floor {0}", {}, "Stone Floor {0}"},
        FormatCase{"SixteenPlaceholders", "{15}{0}{9}", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                   "1509"},
        FormatCase{"OneDecimal", "{0:F1} seconds left", {2.25f}, "2.3 seconds left"},
        FormatCase{"OneDecimalOfANegativeHalf", "{0:F1}", {-2.25}, "-2.3"},
        FormatCase{"OneDecimalCarries", "{0:F1}", {9.96f}, "10.0"},
        FormatCase{"FixedOfAnInteger", "{0:F2}", {7}, "7.00"},
        FormatCase{"FixedWithoutDigitsHasTwo", "{0:F}", {1.5}, "1.50"},
        FormatCase{"GroupedNumber", "{0:N0} coins", {1234567}, "1,234,567 coins"},
        FormatCase{"GroupedThreeDigitsHaveNoSeparator", "{0:N0}", {123}, "123"},
        FormatCase{"GroupedSixDigitsHaveNoLeadingSeparator", "{0:N0}|{1:N0}", {123456, -999999}, "123,456|-999,999"},
        FormatCase{"GroupedWithDecimals", "{0:N2}", {123456.5}, "123,456.50"},
        FormatCase{"ZeroPaddedInteger", "LV{0:D3}", {-7}, "LV-007"},
        FormatCase{"ShortestReal", "{0}|{1}|{2}", {0.5f, 12.f, 0.1f}, "0.5|12|0.1"},
        FormatCase{"LargeRealInPlainDigits", "{0}", {1000000.f}, "1000000"},
        FormatCase{"HugeRealInExponentForm", "{0}", {1.5e20}, "1.5E+20"},
        FormatCase{"TinyRealInExponentForm", "{0}", {0.0000012}, "1.2E-06"},
        FormatCase{"UnknownFormatGivesThePlainForm", "{0:Q7}", {3}, "3"},
        FormatCase{"TextIgnoresItsFormat", "{0:F1}", {"abc"}, "abc"},
        FormatCase{"Alignment", "[{0,4}][{1,-3}]", {7, "ab"}, "[   7][ab ]"},
        FormatCase{"AlignmentCountsCharactersNotBytes", "[{0,3}]", {"破片"}, "[ 破片]"},
        FormatCase{"EscapedBraces", "{{{0}}}", {1}, "{1}"},
        FormatCase{"MalformedItemsStayLiteral", "{a} {0 {} {0:F1", {1}, "{a} {0 {} {0:F1"},
        FormatCase{"LoneClosingBraceStaysLiteral", "a}b", {}, "a}b"},
        FormatCase{"NotANumber", "{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        FormatCase{"FullWidthPunctuationPassesThrough", "{0}：{1}、", {"甲", "乙"}, "甲：乙、"}),
    [](const ::testing::TestParamInfo<FormatCase>& param) { return std::string(param.param.name); });

// A plain TEST may share this name, since the table's tests run under "Cases/CompositeFormatting".
TEST(CompositeFormatting, TakesArgumentsOfMixedKindsDirectly) {
  EXPECT_EQ(FormatText("{0} {1} {2:F1} {3}", "Kill", std::string("x"), 1.25f, 42u), "Kill x 1.3 42");
}

}  // namespace
}  // namespace hw

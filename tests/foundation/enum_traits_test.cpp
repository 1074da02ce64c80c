/*
 * Checks the lookup tables between an enumeration's values and names, using a test enumeration
 * with eight values and a gap at 5. Lookups go both ways, and a miss is an answer, not an error:
 * nullopt, an empty name or position -1.
 */
#include "foundation/enum_traits.h"

#include <gtest/gtest.h>

#include "foundation/ladder_rank_fixture.h"

namespace {

using testing_support::TestRank;

TEST(EnumTraits, TheValuesSortByUnsignedValueSoANegativeValueComesLast) {
  // Read as unsigned, a negative number is larger than the non-negative ones, so None lands at
  // index 7, behind Challenger at 6.
  const auto values = hw::EnumValues<TestRank>();
  ASSERT_EQ(values.size(), 8u);
  EXPECT_EQ(values.front().value, TestRank::Bronze);
  EXPECT_EQ(values[6].value, TestRank::Challenger);
  EXPECT_EQ(values.back().value, TestRank::None);
}

TEST(EnumTraits, NamesAndValuesRoundTrip) {
  for (const auto& e : hw::EnumValues<TestRank>()) {
    EXPECT_EQ(hw::EnumName(e.value), e.name);
    EXPECT_EQ(hw::EnumFromName<TestRank>(e.name), e.value);
  }
}

TEST(EnumTraits, UndeclaredNamesAndValuesAnswerNotFound) {
  EXPECT_EQ(hw::EnumFromName<TestRank>("Wood"), std::nullopt);
  EXPECT_EQ(hw::EnumFromName<TestRank>(""), std::nullopt);
  EXPECT_EQ(hw::EnumFromName<TestRank>("gold"), std::nullopt) << "names are case-sensitive";
  EXPECT_EQ(hw::EnumName(static_cast<TestRank>(5)), "");
  EXPECT_EQ(hw::EnumPosition(static_cast<TestRank>(5)), -1);
  EXPECT_FALSE(hw::IsDeclared(static_cast<TestRank>(5)));
}

TEST(EnumTraits, TheCaseFreeLookupFindsAnyCasing) {
  EXPECT_EQ(hw::EnumFromNameIgnoreCase<TestRank>("gOLD"), TestRank::Gold);
  // The whole name has to match; a longer text that merely starts with a declared name is not
  // found.
  EXPECT_EQ(hw::EnumFromNameIgnoreCase<TestRank>("Golds"), std::nullopt);
}

}  // namespace

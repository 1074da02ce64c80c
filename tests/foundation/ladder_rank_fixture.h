#pragma once
// A small enumeration shaped like the ladder ranks: a negative value that sorts last among the
// values (unsigned order), and gaps between the values.

#include <span>

#include "foundation/enum_traits.h"

namespace testing_support {

enum class TestRank : int { None = -1, Bronze = 0, Silver = 10, Gold = 30, Platinum = 90, Diamond = 270, Master = 810, Challenger = 2430 };

// A graded enumeration shaped like the item kinds.
enum class TestKind : unsigned char { None, Spear_Gray, Spear, Spear_Green, Spear_Blue, Spear_Purple, Spear_Red, Spear_Yellow, Rock, Two_Under_Scores, Club, club_Green };

}  // namespace testing_support

template <>
struct hw::EnumTraits<testing_support::TestRank> {
  static constexpr std::string_view kTypeName = "TestRank";
  static std::span<const EnumEntry<testing_support::TestRank>> Entries() {
    using R = testing_support::TestRank;
    // Declaration order on purpose not the value order.
    static constexpr EnumEntry<R> kEntries[] = {{R::None, "None"},         {R::Bronze, "Bronze"}, {R::Silver, "Silver"},
                                                {R::Gold, "Gold"},         {R::Platinum, "Platinum"},
                                                {R::Diamond, "Diamond"},   {R::Master, "Master"},
                                                {R::Challenger, "Challenger"}};
    return kEntries;
  }
};

template <>
struct hw::EnumTraits<testing_support::TestKind> {
  static constexpr std::string_view kTypeName = "TestKind";
  static std::span<const EnumEntry<testing_support::TestKind>> Entries() {
    using K = testing_support::TestKind;
    static constexpr EnumEntry<K> kEntries[] = {
        {K::None, "None"},           {K::Spear_Gray, "Spear_Gray"}, {K::Spear, "Spear"},
        {K::Spear_Green, "Spear_Green"}, {K::Spear_Blue, "Spear_Blue"}, {K::Spear_Purple, "Spear_Purple"},
        {K::Spear_Red, "Spear_Red"}, {K::Spear_Yellow, "Spear_Yellow"}, {K::Rock, "Rock"},
        {K::Two_Under_Scores, "Two_Under_Scores"}, {K::Club, "Club"}, {K::club_Green, "club_Green"}};
    return kEntries;
  }
};

/*
 * Pins the prop type names and numbers, above all the garbage cans. Their two spellings look alike
 * on screen but differ in bytes, so lookup by name must accept one and refuse the other, even when
 * case is ignored.
 */
#include "data/enums/props.h"

#include <gtest/gtest.h>

#include <string_view>

#include "foundation/enum_traits.h"

namespace {

using hw::EPropType;

// The garbage cans' model names are spelled with the Cyrillic capital Es (UTF-8 D0 A1).
constexpr std::string_view kCyrillic = "AE_Garbage_\xD0\xA1" "an_01_LOD0";
// Plain ASCII C here. The literal above is split after \xA1 because a hex escape takes in every
// hex digit that follows, and the next letter, a, is one.
constexpr std::string_view kLatin = "AE_Garbage_Can_01_LOD0";

TEST(PropTypes, TheGarbageCansAnswerOnlyToTheirCyrillicSpelling) {
  EXPECT_EQ(hw::EnumFromName<EPropType>(kCyrillic), EPropType::AE_Garbage_\u0421an_01_LOD0);
  EXPECT_EQ(hw::EnumName(EPropType::AE_Garbage_\u0421an_01_LOD0), kCyrillic);
  EXPECT_FALSE(hw::EnumFromName<EPropType>(kLatin));
  EXPECT_FALSE(hw::EnumFromNameIgnoreCase<EPropType>(kLatin));
}

TEST(PropTypes, KindsHaveTheirBindingValues) {
  struct Case {
    EPropType type;
    int value;
  };
  const Case cases[] = {
      {EPropType::None, 0},
      {EPropType::KryptonQuarry, 7},
      {EPropType::Tree0, 8},
      {EPropType::Tree4, 12},
      {EPropType::crate_01, 13},
      {EPropType::AE_Garbage_\u0421an_02_LOD0, 26},
      {EPropType::AE_Garbage_\u0421an_03_LOD0, 28},
      {EPropType::Bottle, 58},
      {EPropType::Can1, 65},
      {EPropType::old_computer_a_01_housing, 89},
      {EPropType::End, 90},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<int>(c.type), c.value) << hw::EnumName(c.type);
  // None and End are both counted, so values 0 to 90 give 91.
  EXPECT_EQ(hw::EnumTraits<EPropType>::kCount, 91u);
}

}  // namespace

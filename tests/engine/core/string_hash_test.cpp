/*
 * Checks the text hash against reference values, and that it works in constant expressions.
 */
#include "engine/core/string_hash.h"

#include <gtest/gtest.h>

namespace {

TEST(StringHash, GivesTheFnv1aValuesOfKnownTexts) {
  // Reference values of 32-bit FNV-1a.
  EXPECT_EQ(eng::StringToHash(""), static_cast<std::int32_t>(0x811C9DC5u));
  // The result is signed, so hashes above 0x7FFFFFFF, like these, are negative.
  EXPECT_EQ(eng::StringToHash("a"), static_cast<std::int32_t>(0xE40C292Cu));
  EXPECT_EQ(eng::StringToHash("foobar"), static_cast<std::int32_t>(0xBF9CF968u));
}

TEST(StringHash, IsUsableAtCompileTimeAndTellsNamesApart) {
  // The build fails here if the hash cannot be evaluated at compile time.
  static_assert(eng::StringToHash("Jump") == eng::StringToHash("Jump"));
  EXPECT_NE(eng::StringToHash("Jump"), eng::StringToHash("JumpLeg"));
  EXPECT_NE(eng::StringToHash("MovementX"), eng::StringToHash("MovementZ"));
}

}  // namespace

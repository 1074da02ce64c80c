/*
 * Checks that a random name depends on the current language: one fixed name in Chinese, a draw
 * from the Latin list otherwise.
 */
#include "data/random_name_table.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine_fixture.h"
#include "foundation/text/text_table.h"
#include "language_scope.h"

namespace {

using hw::RandomNameTable;

class RandomNameTest : public testing_support::EngineTest {
 protected:
  testing_support::LanguageScope language;
};

TEST_F(RandomNameTest, InChineseEveryNameIsKong) {
  language.Speak(hw::Language::Chinese);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomNameTable::GetRandomName(), "\xE7\xA9\xBA");
}

TEST_F(RandomNameTest, InEveryOtherLanguageEveryLatinNameIsDrawnTheFirstAndTheLastIncluded) {
  const auto latin = RandomNameTable::LatinNames();
  // The loop variable hides the fixture's member of the same name, so the language is set through
  // TextTable. The bare number 99 must lead to the Latin list just as None does.
  for (int language : {static_cast<int>(hw::Language::English), static_cast<int>(hw::Language::None), 99}) {
    hw::TextTable::SetCurrentLanguage(language);
    std::set<std::string_view> drawn;
    // If each of the 250 names is equally likely, one name is missed by all 10000 draws with a
    // chance of about 4e-18.
    for (int i = 0; i < 10000; ++i) drawn.insert(RandomNameTable::GetRandomName());
    EXPECT_EQ(drawn.size(), latin.size()) << "language " << language;
    EXPECT_TRUE(drawn.contains(latin.front()));
    EXPECT_TRUE(drawn.contains(latin.back()));
  }
}

TEST(RandomNames, TheLatinNamesAreDistinctHandles) {
  const auto latin = RandomNameTable::LatinNames();
  ASSERT_EQ(latin.size(), 250u);
  const std::set<std::string_view> distinct(latin.begin(), latin.end());
  EXPECT_EQ(distinct.size(), latin.size());
  // The dash stands last in the class and so means itself. The whole name must match, with 4 to 34
  // characters.
  const std::regex handle("[A-Za-z0-9_. -]{4,34}");
  for (std::string_view name : latin) EXPECT_TRUE(std::regex_match(std::string(name), handle)) << name;
  for (const char* name : {"averagestudent", "BadKarma", "cute.as.ducks", "hanging_with_my_gnomies", "splash",
                           "Play With Kids"})
    EXPECT_TRUE(distinct.contains(name)) << name;
}

}  // namespace

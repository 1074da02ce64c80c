/*
 * Tests small container helpers: adding without duplicates, shuffling in place and splitting text.
 * AddUnique and SplitBy need no engine, but Shuffle draws from the running engine's random
 * generator, so its tests use the engine fixture and can repeat a result by seeding it again.
 */
#include "foundation/game_util_collections.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "foundation/ordered_dict.h"

namespace {

namespace GameUtil = hw::GameUtil;
using testing::ElementsAre;

TEST(GameUtilCollections, AddUniqueLeavesAListThatHasTheValueAsItWas) {
  std::vector<int> list{1, 2};
  GameUtil::AddUnique(list, 2);
  EXPECT_THAT(list, ElementsAre(1, 2));
  GameUtil::AddUnique(list, 3);
  EXPECT_THAT(list, ElementsAre(1, 2, 3));
}

TEST(GameUtilCollections, AddUniqueKeepsTheValueOfAPresentKey) {
  hw::OrderedDict<std::string, int> ordered;
  GameUtil::AddUnique(ordered, std::string("Shop"), 1);
  GameUtil::AddUnique(ordered, std::string("Shop"), 2);
  EXPECT_EQ(ordered.size(), 1u);
  EXPECT_TRUE(ordered.Contains("Shop"));
  std::map<std::string, int> plain;
  GameUtil::AddUnique(plain, std::string("Bag"), 1);
  GameUtil::AddUnique(plain, std::string("Bag"), 2);
  EXPECT_EQ(plain.at("Bag"), 1);
}

class Shuffles : public testing_support::EngineTest {};

TEST(ShufflesWithoutAnEngine, FailWithAMessageInsteadOfReachingANullEngine) {
  // The threadsafe style runs the dying statement in a freshly started process instead of a plain
  // fork, which matters if other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::vector<int> list{1, 2, 3};
  EXPECT_DEATH(hw::GameUtil::Shuffle(list), "no engine is running");
}

TEST_F(Shuffles, TwoItemsAlwaysComeBackReversedAndOneStays) {
  // A shuffle that could leave a pair in place would pass one round half the time, but 20 rounds
  // only about once in a million.
  for (int i = 0; i < 20; ++i) {
    std::vector<std::string> two{"A", "B"};
    EXPECT_EQ(&GameUtil::Shuffle(two), &two);
    EXPECT_THAT(two, ElementsAre("B", "A"));
  }
  std::vector<int> one{7};
  GameUtil::Shuffle(one);
  EXPECT_THAT(one, ElementsAre(7));
  std::vector<int> none;
  EXPECT_TRUE(GameUtil::Shuffle(none).empty());
}

TEST_F(Shuffles, AShuffleKeepsEveryItemAndRepeatsForTheEnginesSeed) {
  std::vector<int> first{1, 2, 3, 4, 5, 6};
  GameUtil::Shuffle(first);
  EXPECT_THAT(first, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6));
  // Going back to the configured seed repeats the first shuffle only because nothing else drew
  // from the generator before it.
  engine.random().InitState(testing_support::TestConfig().seed);
  std::vector<int> again{1, 2, 3, 4, 5, 6};
  GameUtil::Shuffle(again);
  EXPECT_EQ(first, again);
}

TEST(GameUtilCollections, SplitByKeepsEmptyParts) {
  struct Case {
    const char* text;
    const char* separator;
    std::vector<std::string> parts;
  };
  // A text with n separators gives n + 1 parts, so "x##y##" gives three, the last one empty. An
  // empty separator splits nothing and returns the whole text.
  const Case cases[] = {
      {"a_b_c", "_", {"a", "b", "c"}},
      {"a__b", "_", {"a", "", "b"}},  // the separator twice in a row
      {"_a_", "_", {"", "a", ""}},
      {"one#two", "##", {"one#two"}},
      {"x##y##", "##", {"x", "y", ""}},
      {"", "_", {""}},
      {"abc", "", {"abc"}},
  };
  for (const Case& c : cases) EXPECT_EQ(GameUtil::SplitBy(c.text, c.separator), c.parts) << c.text;
}

}  // namespace

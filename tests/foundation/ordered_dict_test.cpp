/*
 * Checks that the dictionary walks its entries in the order they were added, refuses duplicate
 * keys, and answers null for keys it lacks or has cleared.
 */
#include "foundation/ordered_dict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OrderedDict, WalksTheEntriesInInsertionOrder) {
  hw::OrderedDict<int, std::string> d;
  // The keys 30, 10, 20 are in neither rising nor falling order, so a container sorted by key
  // would fail.
  d.Add(30, "c");
  d.Add(10, "a");
  d.Add(20, "b");
  std::vector<int> keys;
  for (const auto& [k, v] : d) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<int>{30, 10, 20}));
}

TEST(OrderedDict, RefusesASecondEntryForAKeyAndKeepsTheFirst) {
  hw::OrderedDict<int, std::string> d;
  EXPECT_TRUE(d.Add(1, "first"));
  EXPECT_FALSE(d.Add(1, "second"));
  EXPECT_EQ(d.size(), 1u);
  EXPECT_EQ(*d.Find(1), "first");
}

TEST(OrderedDict, AnswersNullForAMissingKey) {
  hw::OrderedDict<int, int> d;
  EXPECT_EQ(d.Find(7), nullptr);
  EXPECT_FALSE(d.Contains(7));
  d.Add(7, 70);
  EXPECT_TRUE(d.Contains(7));
  d.clear();
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(d.Find(7), nullptr);
}

}  // namespace

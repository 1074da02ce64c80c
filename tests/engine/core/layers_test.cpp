/*
 * Checks the table of layer names: lookups in both directions, the names and numbers it refuses,
 * and how masks are built from names. The table is reached through static calls and outlives a
 * test, so the fixture resets it before and after each one.
 */
#include "engine/core/layers.h"

#include <gtest/gtest.h>

namespace {

class LayersTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Layers::ResetForTests(); }
  void TearDown() override { eng::Layers::ResetForTests(); }
};

TEST_F(LayersTest, OnlyTheDefaultLayerIsNamedAtStart) {
  EXPECT_EQ(eng::Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(eng::Layers::LayerToName(0), "Default");
  EXPECT_EQ(eng::Layers::LayerToName(1), "");
  EXPECT_EQ(eng::Layers::NameToLayer("Ground"), -1);
}

TEST_F(LayersTest, ANamedLayerReadsBackBothWays) {
  ASSERT_TRUE(eng::Layers::SetName(31, "Seat"));
  EXPECT_EQ(eng::Layers::NameToLayer("Seat"), 31);
  EXPECT_EQ(eng::Layers::LayerToName(31), "Seat");
  EXPECT_TRUE(eng::Layers::SetName(31, "Seat")) << "renaming a layer with its own name is accepted";
}

TEST_F(LayersTest, BadNamingIsRefusedAndChangesNothing) {
  ASSERT_TRUE(eng::Layers::SetName(3, "Ground"));
  EXPECT_FALSE(eng::Layers::SetName(4, "Ground")) << "a name belongs to one layer";
  // Layers run from 0 to 31, so 32 and -1 are the nearest misses on either side.
  EXPECT_FALSE(eng::Layers::SetName(32, "Far"));
  EXPECT_FALSE(eng::Layers::SetName(-1, "Negative"));
  EXPECT_FALSE(eng::Layers::SetName(5, ""));
  EXPECT_EQ(eng::Layers::NameToLayer("Ground"), 3);
  EXPECT_EQ(eng::Layers::LayerToName(4), "");
  EXPECT_EQ(eng::Layers::LayerToName(32), "");
  EXPECT_EQ(eng::Layers::LayerToName(-1), "");
}

TEST_F(LayersTest, AMaskIsTheUnionOfTheNamedLayersAndSkipsUnknownNames) {
  eng::Layers::SetName(2, "A");
  eng::Layers::SetName(30, "B");
  EXPECT_EQ(eng::Layers::GetMask({"A", "B", "Unknown"}), (1 << 2) | (1 << 30));
  EXPECT_EQ(eng::Layers::GetMask({}), 0);
}

TEST_F(LayersTest, TheBitOfALayerTakesTheNumberModulo32) {
  EXPECT_EQ(eng::Layers::Bit(0), 1);
  // 33 modulo 32 is 1, so the bit is 1 << 1 = 2. -1 wraps round to layer 31, whose bit is the sign
  // bit of an int.
  EXPECT_EQ(eng::Layers::Bit(33), 2);
  EXPECT_EQ(eng::Layers::Bit(-1), static_cast<int>(0x80000000u));
}

}  // namespace

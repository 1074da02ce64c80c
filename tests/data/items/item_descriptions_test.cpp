#include "data/items/item_descriptions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/item_initial.h"

namespace {

namespace describe = hw::item_descriptions;

TEST(ItemDescriptions, RealsShowTheSixDigitsASingleHolds) {
  struct Case {
    float value;
    double shown;
  };
  const Case cases[] = {
      {(2.5f - 1.7f) * 100.f, 80.0},  // 79.99999 in single precision
      {0.6f * 100.f, 60.0},           // 60.000004
      {28.349998f, 28.35},
      {0.528f, 0.528},
      {150.75f, 150.75},
      {-0.025f, -0.025},
      {0.f, 0.0},
      {11500.f, 11500.0},
  };
  for (const Case& c : cases) EXPECT_EQ(describe::Shown(c.value), c.shown) << c.value;
}

TEST(ItemDescriptions, TheAttackDistanceIsTheOneTheFinalSquaredRangeGives) {
  struct Case {
    float range;
    float distance;
  };
  const Case cases[] = {
      {0.f, std::sqrt(1.5f)},  // never set: the floor of the squared range
      {1.2f, std::sqrt(1.5f)},  // 1.44 squared is below the floor too
      {1.2654f, std::sqrt(1.2654f * 1.2654f)},
      {200.f, 200.f},
  };
  for (const Case& c : cases) {
    hw::ItemInitial r;
    r.m_fSqrRange = c.range;  // before the final pass the field holds the plain range
    EXPECT_EQ(describe::EffectiveAttackDistance(r), c.distance) << c.range;
  }
}

}  // namespace

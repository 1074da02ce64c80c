#pragma once
// A scripted source for the AI's draws: each draw takes the next value laid out for its kind and
// records the range it was asked for; a draw that finds nothing laid out fails the test.

#include <deque>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ai/selectors/ai_draws.h"

namespace selector_testing {

class ScriptedDraws : public hw::AIDraws {
 public:
  ScriptedDraws() { hw::SetDraws(this); }
  ~ScriptedDraws() override { hw::SetDraws(nullptr); }

  int IntRange(int min, int max) override {
    intRanges.emplace_back(min, max);
    if (min == max) return min;
    if (ints.empty()) {
      ADD_FAILURE() << "unexpected integer draw in [" << min << ", " << max << ")";
      return min;
    }
    const int n = ints.front();
    ints.pop_front();
    EXPECT_TRUE(min <= n && n < max) << n << " outside [" << min << ", " << max << ")";
    return n;
  }
  float FloatRange(float min, float max) override {
    ++floatDraws;
    if (floats.empty()) {
      ADD_FAILURE() << "unexpected float draw in [" << min << ", " << max << "]";
      return min;
    }
    const float f = floats.front();
    floats.pop_front();
    return f;
  }
  float Unit() override {
    if (units.empty()) {
      ADD_FAILURE() << "unexpected unit draw";
      return 0.f;
    }
    const float u = units.front();
    units.pop_front();
    return u;
  }
  bool AllUsed() const { return ints.empty() && floats.empty() && units.empty(); }

  std::deque<int> ints;
  std::deque<float> floats;
  std::deque<float> units;
  std::vector<std::pair<int, int>> intRanges;
  int floatDraws = 0;
};

}  // namespace selector_testing

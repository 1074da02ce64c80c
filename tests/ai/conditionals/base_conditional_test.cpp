// The band tests, the measures, the squared bounds made at awake and the timed cache rule.
#include "ai/conditionals/base_conditional.h"

#include <cmath>
#include <limits>

#include "../frame/frame_fixture.h"
#include "characters/role.h"
#include "platform/sandbox.h"

namespace frame_testing {
namespace {

TEST(BandTest, FloatBandsIncludeBothBoundsAndRefuseNaNAndInvertedBands) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN compares false with everything, so the band has to ask whether the value is inside;
  // asking whether it is outside would let NaN pass. In the inverted band 6 to 2 no value can be
  // at least 6 and at most 2, so 4 fails.
  const struct {
    float greater, less, v;
    bool pass;
  } cases[] = {{2.f, 6.f, 2.f, true},   {2.f, 6.f, 6.f, true},  {2.f, 6.f, 6.001f, false},
               {2.f, 6.f, 1.999f, false}, {2.f, 6.f, nan, false}, {6.f, 2.f, 4.f, false},
               {0.f, 0.f, 0.f, true}};
  for (const auto& c : cases)
    EXPECT_EQ(hw::InFloatBand(c.greater, c.less, c.v), c.pass) << c.greater << ".." << c.less << " v " << c.v;
}

TEST(BandTest, IntegerBandsFailOnlyOutsideTheirBounds) {
  // In the inverted band 3 to 1 the value 2 is below the lower bound and above the upper one, so
  // it fails.
  const struct {
    int greater, less, n;
    bool pass;
  } cases[] = {{1, 3, 1, true}, {1, 3, 3, true}, {1, 3, 0, false}, {1, 3, 4, false}, {3, 1, 2, false}};
  for (const auto& c : cases)
    EXPECT_EQ(hw::InIntBand(c.greater, c.less, c.n), c.pass) << c.greater << ".." << c.less << " n " << c.n;
}

TEST(MeasureTest, D1AndD2SubtractRadiiFromTheSquaredDistanceAndNeverGoBelowZero) {
  // The measure stays squared: a distance of 3 gives 9, and 4 up with 3 ahead gives 16 + 9 = 25.
  const float d0 = hw::MeasureD0({0.f, 0.f, 0.f}, {0.f, 0.f, 3.f});
  EXPECT_FLOAT_EQ(d0, 9.f);
  EXPECT_FLOAT_EQ(hw::MeasureD0({0.f, 0.f, 0.f}, {0.f, 4.f, 3.f}), 25.f) << "height counts";
  // The plain radii are taken from the squared distance: 9 - 0.5 - 0.4 = 8.1, not the square of 3
  // - 0.9, which is 4.41. With ignore set the 9 stays. 0.5 - 0.9 would be negative and becomes 0.
  const struct {
    float d0, targetRadius, roleRadius;
    bool ignore;
    float d2;
  } d2[] = {{9.f, 0.5f, 0.4f, false, 8.1f}, {9.f, 0.5f, 0.4f, true, 9.f}, {0.5f, 0.5f, 0.4f, false, 0.f}};
  for (const auto& c : d2)
    EXPECT_FLOAT_EQ(hw::MeasureD2(c.d0, c.targetRadius, c.roleRadius, c.ignore), c.d2) << c.d0 << " ignore " << c.ignore;
  // Here the radius is already squared: 9 - 4 = 5, while 4 - 9 is raised to 0.
  const struct {
    float d0, sqrRadius, d1;
  } d1[] = {{9.f, 4.f, 5.f}, {4.f, 9.f, 0.f}, {4.f, 4.f, 0.f}};
  for (const auto& c : d1) EXPECT_FLOAT_EQ(hw::MeasureD1(c.d0, c.sqrRadius), c.d1) << c.d0 << " - " << c.sqrRadius;
}

TEST_F(FrameTest, SquaredBandBasesSquareTheirBoundsAtAwakeSoANegativeLowerBoundActsAsItsSize) {
  auto tree = Tree(R"({"task": "IsDistanceFromGenerator", "id": 1,
                       "params": {"DistanceGreater": -1.0, "DistanceLess": 3.0}})");
  ASSERT_TRUE(tree);
  auto* task = TaskOf<hw::GreaterLessSqrFloatConditional>(*tree, 1);
  tree->Tick();
  // Squaring loses the sign, so -1 becomes a lower bound of 1 and 3 becomes 9. The fields are read
  // after the first tick, once the tree has woken its tasks.
  EXPECT_FLOAT_EQ(task->m_fSqrDistanceGreater, 1.f);
  EXPECT_FLOAT_EQ(task->m_fSqrDistanceLess, 9.f);
  // The role stands on its generator point: 0 m is below the lower bound of 1 m.
  role->m_vGeneratorPos = role->LocalPosCache();
  StepAndTick(*tree);
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Failure);
  // At 2 m the squared distance is 4, which lies between 1 and 9.
  role->m_vGeneratorPos = role->LocalPosCache() + eng::Vector3(0.f, 0.f, 2.f);
  StepAndTick(*tree);
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Success);
}

TEST_F(FrameTest, TheAllBaseReadsEveryParameterIntoItsFields) {
  auto tree = Tree(R"({"task": "GreaterLessSqrAllConditional", "id": 1,
                       "params": {"DistanceGreater": {"var": "G"}, "DistanceLess": 4.0, "IgnoreRadius": true,
                                  "Mate": true, "Angle": 30.0}})",
                   R"([{"name": "G", "type": "float", "value": 2.0}])");
  ASSERT_TRUE(tree);
  auto* task = TaskOf<hw::GreaterLessSqrAllConditional>(*tree, 1);
  tree->Tick();
  // The lower bound comes from the tree variable G, 2 squared to 4, and the upper one from a
  // literal, 4 squared to 16.
  EXPECT_FLOAT_EQ(task->m_fSqrDistanceGreater, 4.f);
  EXPECT_FLOAT_EQ(task->m_fSqrDistanceLess, 16.f);
  EXPECT_TRUE(task->m_bIgnoreRadius);
  EXPECT_TRUE(task->m_bMate);
  EXPECT_FLOAT_EQ(task->m_fAngle, 30.f);
  EXPECT_EQ(tree->lastStatus(), TaskStatus::Success) << "a base defines no test";
}

TEST_F(FrameTest, TheTimedCacheKeepsItsUnitForItsAgeThenSearchesAndStampsOnlyAFind) {
  hw::Character* first = sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamB, {0.f, 0.f, 10.f});
  hw::Character* second = sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamB, {0.f, 0.f, 12.f});
  ASSERT_TRUE(first && second);
  eng::Handle<hw::Character> cache;
  float stamp = 0.f;
  int searches = 0;
  hw::Character* answer = first;
  // The search captures answer by reference, so a later change of answer decides what the next
  // search finds, and searches counts how often the cache really looked.
  auto search = [&] {
    ++searches;
    return answer;
  };
  EXPECT_EQ(hw::TimedCache(cache, stamp, 0.5f, search), first);
  const float stamped = stamp;
  EXPECT_FLOAT_EQ(stamped, Now());
  answer = second;
  // The answer has changed already, but 0.4 s is within the age of 0.5 s, so the cache must not
  // notice.
  sandbox->StepSeconds(0.4f);
  EXPECT_EQ(hw::TimedCache(cache, stamp, 0.5f, search), first) << "still young";
  EXPECT_EQ(searches, 1);
  // Another 0.2 s makes 0.6 s since the stamp: being asked in between did not renew it.
  sandbox->StepSeconds(0.2f);
  EXPECT_EQ(hw::TimedCache(cache, stamp, 0.5f, search), second) << "too old: searched anew";
  EXPECT_EQ(searches, 2);
  // Kept to show that the coming miss leaves the stamp at the time of the last find.
  const float restamped = stamp;
  answer = nullptr;
  sandbox->StepSeconds(0.6f);
  EXPECT_EQ(hw::TimedCache(cache, stamp, 0.5f, search), nullptr) << "none replaces the cache";
  EXPECT_FALSE(cache);
  EXPECT_FLOAT_EQ(stamp, restamped) << "a search that finds nothing stamps nothing";
}

}  // namespace
}  // namespace frame_testing

/*
 * Tests geometry helpers for distances, points in colliders, angles, float-to-integer conversion
 * and random draws. The pure functions are called directly with tables of cases, while the
 * collider and draw tests need the engine fixture for game objects and the random generator. Much
 * of the coverage sits on edges: zero-length segments, points on a face, NaN, infinities and
 * values beyond the integer range. Draws are checked by range, not by exact value.
 */
#include "foundation/game_util_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/static_info.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/scene_builders.h"
#include "engine_fixture.h"

namespace {

namespace GameUtil = hw::GameUtil;
using eng::Vector3;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(GameUtilGeometry, SquaredDistancesAddTheSquaresOfTheDifferences) {
  EXPECT_EQ(GameUtil::SqrDistance({0, 0, 0}, {1, 2, 2}), 9.f);
  EXPECT_EQ(GameUtil::SqrDistance({1, 1, 1}, 2.f, 3.f, 3.f), 9.f);
}

TEST(GameUtilGeometry, DistancesToSegmentsMeasureToTheNearestPointOfTheSegment) {
  struct Case {
    Vector3 a, d, p;
    float expect;
  };
  // The field d is the offset from a to the end, not the end itself, so the squared variant, which
  // takes both end points, gets a + d. For (-4, 3, 0) the nearest point is the start: the root of
  // 16 + 9 is 5.
  const Case cases[] = {
      {{1, 1, 1}, {0, 0, 0}, {1, 4, 5}, 5.f},     // a point segment: the distance to a
      {{0, 0, 0}, {10, 0, 0}, {5, 3, 0}, 3.f},    // beside it
      {{0, 0, 0}, {10, 0, 0}, {-4, 3, 0}, 5.f},   // before its start
      {{0, 0, 0}, {10, 0, 0}, {13, 4, 0}, 5.f},   // past its end
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(GameUtil::DistancePointToSegment(c.a, c.d, c.p), c.expect);
    EXPECT_FLOAT_EQ(GameUtil::SqrDistancePointToSegment(c.p, c.a, c.a + c.d), c.expect * c.expect);
  }
  EXPECT_EQ(GameUtil::SqrDistancePointToSegment({3, 4, 0}, {0, 0, 0}, {0, 0, 0}), 25.f);
}

TEST(GameUtilGeometry, LinesAreMeasuredWithoutNormalisingTheirDirection) {
  EXPECT_FLOAT_EQ(GameUtil::DistancePointToLine({0, 0, 0}, {1, 0, 0}, {7, 2, 0}), 2.f);
  // The result is scaled by the length of the direction: a point 2 away from the line gives 2 × 3
  // = 6. Callers need a unit direction to get a true distance.
  EXPECT_FLOAT_EQ(GameUtil::DistancePointToLine({0, 0, 0}, {3, 0, 0}, {7, 2, 0}), 6.f);
  EXPECT_EQ(GameUtil::ProjectPointOnLine({1, 2, 3}, {0, 0, 0}, {9, 9, 9}), Vector3(1, 2, 3));
  // Projection does allow for the direction's length: the offset (4, 7, 1) dotted with (0, 2, 0)
  // is 14, divided by 4 is 3.5, and 3.5 × 2 gives y = 7. With a zero direction, as above, the
  // line's own point comes back.
  EXPECT_EQ(GameUtil::ProjectPointOnLine({1, 0, 0}, {0, 2, 0}, {5, 7, 1}), Vector3(1, 7, 0));
}

class Colliders : public testing_support::EngineTest {};

TEST_F(Colliders, PointsAreTestedInTheCollidersOwnFrame) {
  eng::GameObject* box = eng::CreateBox("Box", {10, 0, 0}, {2, 4, 6}, eng::Euler(0, 90, 0));
  box->transform().SetLocalScale({2, 1, 1});
  // The position is the capsule's foot: radius 1 and height 2 leave no straight part, only a ball
  // around (0, 1, 0) that reaches up to y = 2.
  eng::GameObject* capsule = eng::CreateCapsule("Capsule", {0, 0, 0}, 1.f, 2.f);  // ends coincide
  eng::GameObject* sphere = eng::CreateSphere("Sphere", {0, 10, 0}, 1.f);
  sphere->transform().SetLocalScale({3, 1, 1});  // local units: an ellipsoid 3 m across x
  eng::GameObject* mesh = eng::CreateMesh("Mesh", {0, 0, 0}, eng::MakeGridMesh(4.f, 2));
  struct Case {
    const char* what;
    eng::GameObject* object;
    Vector3 point;
    bool inside;
  };
  // The border belongs to the collider, so a point exactly on a face or rim is inside.
  const Case cases[] = {
      {"box centre", box, {10, 0, 0}, true},
      {"on a box face", box, {10, 2, 0}, true},
      {"just past the face", box, {10, 2.001f, 0}, false},
      {"within the turned, scaled length", box, {10, 0, 1.9f}, true},  // local x: 2 m × scale 2 → ±2
      {"past the turned, scaled length", box, {10, 0, 2.1f}, false},
      {"capsule centre", capsule, {0, 1, 0}, true},
      {"capsule rim", capsule, {1, 1, 0}, true},
      {"above the capsule", capsule, {0, 2.1f, 0}, false},
      {"sphere stretched by its scale", sphere, {2.5f, 10, 0}, true},
      {"beyond the stretched sphere", sphere, {3.5f, 10, 0}, false},
      {"a mesh never holds points", mesh, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GameUtil::IsPointInCollider(c.point, c.object->GetComponent<eng::Collider>()), c.inside);
  }
  EXPECT_FALSE(GameUtil::IsPointInCollider({0, 0, 0}, nullptr));
}

TEST_F(Colliders, TheBoxFrameMakesTheBoxTestAgreeWithTheColliderTest) {
  eng::GameObject* o = eng::CreateBox("Box", {3, 1, -2}, {2, 1, 3}, eng::Euler(20, 35, -10));
  o->transform().SetLocalScale({1.5f, 2, 0.5f});
  const auto& box = *o->GetComponent<eng::BoxCollider>();
  Vector3 centre, half;
  eng::Quaternion q;
  GameUtil::BoxColliderFrame(box, centre, half, q);
  // Half extents include the scale but not the rotation, which stays in q: 2 × 1.5 / 2 = 1.5, 1 ×
  // 2 / 2 = 1 and 3 × 0.5 / 2 = 0.75.
  EXPECT_EQ(half, Vector3(1.5f, 1.f, 0.75f));
  eng::Random rnd(3);
  for (int i = 0; i < 200; ++i) {
    // Offsets up to 3 on each axis go well past the half extents, so the sample covers points
    // inside and outside; the fixed seed makes a failing index repeatable.
    const Vector3 p = centre + Vector3(rnd.Range(-3.f, 3.f), rnd.Range(-3.f, 3.f), rnd.Range(-3.f, 3.f));
    EXPECT_EQ(GameUtil::IsPointInBox(p, centre, half, q), GameUtil::IsPointInCollider(p, &box)) << i;
  }
}

TEST(GameUtilGeometry, ClampAngleKeepsTurretsWithinTheirArc) {
  struct Case {
    float angle, min, max, expect;
  };
  // Angles are brought into one turn first, so 400 becomes 40 and -20 becomes 340. Outside the arc
  // the nearer limit wins: 200 is 100 degrees from 300 (that is, -60) but 140 from 60, so it gives
  // 300.
  const Case cases[] = {
      {30, 0, 90, 30},    {120, 0, 90, 90},  {-10, 0, 90, 0},    {400, 0, 90, 40},
      // An arc across 0: -60 to 60.
      {-20, -60, 60, 340}, {90, -60, 60, 60}, {200, -60, 60, 300}, {10, -60, 60, 10},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(GameUtil::ClampAngle(c.angle, c.min, c.max), c.expect) << c.angle;
  EXPECT_TRUE(std::isfinite(GameUtil::ClampAngle(kNaN, 0, 90)));
}

TEST(GameUtilGeometry, SmallConversionsMoveCoordinates) {
  EXPECT_EQ(GameUtil::ToVector3XZ({2, 3}), Vector3(2, 0, 3));
  EXPECT_EQ(GameUtil::SwapYZ({1, 2, 3}), Vector3(1, 3, 2));
}

TEST(GameUtilGeometry, FloatToIntegerConversionsSaturateAndTakeNaNAsZero) {
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(GameUtil::RoundToVector3Int({2.5f, 3.5f, -2.5f}), GameUtil::Vector3Int(2, 4, -2));
  EXPECT_EQ(GameUtil::RoundToVector3Int({1e20f, -1e20f, kNaN}), GameUtil::Vector3Int(kMax, kMin, 0));
  // The components add up to one number: 1.9 and -1.9 cancel, and 10.5 loses its fraction.
  EXPECT_EQ(GameUtil::IdFromPosition({1.9f, -1.9f, 10.5f}), 10);
  // The total is what saturates. Clamping x + y first and then adding -1 would end one below kMax.
  EXPECT_EQ(GameUtil::IdFromPosition({3e9f, 3e9f, -1.f}), kMax);
  EXPECT_EQ(GameUtil::IdFromPosition({kNaN, 5.7f, kNaN}), 5);
  struct Case {
    double value;
    std::int32_t truncated, rounded;
  };
  // Converting an out-of-range double or a NaN to an integer is undefined in C++, so the limits
  // have to be applied before the cast.
  const Case cases[] = {
      {0.5, 0, 0},    {1.5, 1, 2},   {-1.5, -1, -2}, {-0.5, 0, 0},  {2.6, 2, 3},
      {-2.6, -2, -3}, {2147483647.6, kMax, kMax}, {-2147483649.0, kMin, kMin},
      {std::numeric_limits<double>::infinity(), kMax, kMax}, {-std::numeric_limits<double>::infinity(), kMin, kMin},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtil::TruncateToInt32(c.value), c.truncated) << c.value;
    EXPECT_EQ(GameUtil::RoundHalfEvenToInt32(c.value), c.rounded) << c.value;
  }
  EXPECT_EQ(GameUtil::SaturatingAdd(kMax, 1), kMax);
  EXPECT_EQ(GameUtil::SaturatingAdd(kMin, -1), kMin);
}

class Draws : public testing_support::EngineTest {
 protected:
  // The static data and the layer table are process-wide, so they are cleared both before and
  // after a test; Init comes last, so that it starts from the cleared state.
  void SetUp() override {
    hw::Singleton<hw::StaticInfo>::ResetForTests();
    eng::Layers::ResetForTests();
    hw::StaticInfo::Instance().Init();
  }
  void TearDown() override {
    hw::Singleton<hw::StaticInfo>::ResetForTests();
    eng::Layers::ResetForTests();
  }
};

TEST_F(Draws, RagdollHitForcesScaleWithTheAttackAndTheHitZone) {
  const int head = hw::StaticInfo::HeadTeamALayer;
  const int body = hw::StaticInfo::SpineTeamALayer;
  for (int i = 0; i < 50; ++i) {
    // The lowest attack that counts is 40, so 20 gives the range of 40: 900 to 1200, or 22.5 to 30
    // per point. The head range below is 27 to 36 per point, a fifth more.
    const float weak = GameUtil::RagdollHitForce(body, 20.f);  // counts as 40
    EXPECT_GE(weak, 900.f);
    EXPECT_LE(weak, 1200.f);
    const float toHead = GameUtil::RagdollHitForce(head, 100.f);
    EXPECT_GE(toHead, 2700.f);
    EXPECT_LE(toHead, 3600.f);
  }
  EXPECT_GE(GameUtil::RagdollHitForce(-3, 0.f), 900.f);  // a layer outside 0 to 31 is no head
}

TEST_F(Draws, RandomAveragesStayInTheirRangeAndNeverDivideByZero) {
  // Counts below 1 leave nothing to average over. A NaN from dividing by zero would fail both
  // range checks, because comparisons with NaN are false.
  for (int n : {2, 1, 0, -5}) {
    SCOPED_TRACE(n);
    const float v = GameUtil::RandomAverage(3.f, 5.f, n);
    EXPECT_GE(v, 3.f);
    EXPECT_LE(v, 5.f);
  }
  EXPECT_EQ(GameUtil::RandomAverage(2.f, 2.f, 3), 2.f);
}

TEST_F(Draws, HalfOpenDrawsNeverReachTheirMaximum) {
  // Both start outside the range on the wrong side, so the first draw replaces them.
  float lowest = 8.f, highest = 0.f;
  for (int i = 0; i < 20000; ++i) {
    const float v = GameUtil::RandomHalfOpen(7.f, 7.5f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_GE(lowest, 7.f);
  // The outer 0.01 is 2% of the range, about 400 of the 20000 draws, so missing it would point to
  // a skewed generator and not to bad luck.
  EXPECT_LT(lowest, 7.01f);
  EXPECT_LT(highest, 7.5f);
  EXPECT_GT(highest, 7.49f);
  EXPECT_EQ(GameUtil::RandomHalfOpen(2.f, 2.f), 2.f);
}

TEST(GameUtilGeometry, TeamsHaveTheirColours) {
  EXPECT_EQ(GameUtil::GetTeamColor(hw::ETeam::TeamA), eng::Vector4(0, 0, 1, 1));
  EXPECT_EQ(GameUtil::GetTeamColor(hw::ETeam::TeamB), eng::Vector4(1, 0, 0, 1));
  EXPECT_EQ(GameUtil::GetTeamColor(hw::ETeam::None), eng::Vector4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(GameUtil::GetTeamColor(hw::ETeam::End), eng::Vector4(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace

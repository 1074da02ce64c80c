/*
 * Checks the jobs that work over arrays of points and transforms: the nearest-candidate search,
 * the copying of positions and a demo move. The search cases go through one helper that runs the
 * job and returns its output, while the parallel test compares a run with the job's own answer for
 * a single query. Output slot i belongs to input i throughout.
 */
#include "foundation/point_jobs.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine_fixture.h"

namespace {

using eng::Vector3;
using hw::NearestPointJob;

std::vector<std::int32_t> Nearest(const std::vector<Vector3>& queries, const std::vector<Vector3>& candidates) {
  // 99 is neither -1 nor a candidate index used below, so a slot the job leaves unwritten shows as
  // a wrong answer.
  std::vector<std::int32_t> out(queries.size(), 99);
  NearestPointJob{queries, candidates, out}.Run(1);
  return out;
}

TEST(NearestPointJob, FindsTheNearestCandidateAndTheFirstOfEquals) {
  using V = std::vector<Vector3>;
  using I = std::vector<std::int32_t>;
  struct Case {
    const char* what;
    V queries, candidates;
    I expected;
  };
  // In the 3D case the candidates lie at squared distances 3, 2.25 and 226 from (0, 0, 0), so
  // index 1 is expected.
  const Case cases[] = {
      {"a tie between two", {{1, 0, 0}}, {{0, 0, 0}, {2, 0, 0}}, {0}},
      {"a tie between the later ones", {{0, 0, 0}}, {{5, 0, 0}, {0, 1, 0}, {0, -1, 0}}, {1}},
      {"the same point twice", {{3, 3, 3}}, {{3, 3, 3}, {3, 3, 3}}, {0}},
      {"in three dimensions", {{0, 0, 0}, {9, 9, 9}}, {{1, 1, 1}, {0, 0, 1.5f}, {8, 9, 9}}, {1, 2}},
      {"no candidates", {{1, 2, 3}, {0, 0, 0}}, {}, {-1, -1}},
      {"no queries", {}, {{1, 1, 1}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Nearest(c.queries, c.candidates), c.expected) << c.what;
}

TEST(NearestPointJob, AThousandQueriesInParallelGiveWhatEachGivesAlone) {
  std::vector<Vector3> queries, candidates;
  for (int i = 0; i < 1000; ++i) queries.emplace_back(static_cast<float>(i % 37), static_cast<float>(i % 11), 0.f);
  // Ties occur here too: query 262 is (3, 9, 0), at squared distance 14 from both candidate 43 (5,
  // 6, 1) and candidate 49 (0, 7, 1), and both ways of asking must pick the same one.
  for (int i = 0; i < 50; ++i) candidates.emplace_back(static_cast<float>(i % 7) * 5.f, static_cast<float>(i / 7), 1.f);
  std::vector<std::int32_t> parallel(queries.size());
  const NearestPointJob job{queries, candidates, parallel};
  job.Run(8);
  for (std::size_t i = 0; i < queries.size(); ++i) ASSERT_EQ(parallel[i], job.NearestTo(queries[i])) << i;
}

class TransformJobs : public testing_support::EngineTest {};

TEST_F(TransformJobs, PositionsAreCopiedByIndexAndTheDemoJobMovesByTheDelta) {
  eng::GameObject* parent = engine.CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  eng::GameObject* child = engine.CreateObject("Child");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({1, 2, 3});
  // The null sits in the middle to show that it yields a zero position without shifting the
  // parent's result from index 2.
  const eng::Transform* ts[] = {&child->transform(), nullptr, &parent->transform()};
  Vector3 positions[3];
  hw::TransformPositionJob{ts, positions}.Run();
  EXPECT_EQ(positions[0], Vector3(11, 2, 3));
  EXPECT_EQ(positions[1], Vector3(0.f));
  EXPECT_EQ(positions[2], Vector3(10, 0, 0));

  eng::Transform* moved[] = {&child->transform(), nullptr};
  hw::DemoTransformJob{0.5f}.Run(moved);
  EXPECT_EQ(child->transform().localPosition(), Vector3(1.5f, 2.5f, 3.5f));
}

}  // namespace

/*
 * Path requests are queued here against a small baked scene and worked off by stepping the engine,
 * never spending more search iterations in a frame than pathIterationBudget. A request gives an
 * id, the id is polled while frames pass, and TakePath hands the result over once. The tests vary
 * the budget to force a search to spread over frames or to finish in one. They also cover what
 * breaks the plain course: cancelling, running out of slots, and a mesh that changes under a
 * running search.
 */
#include "engine/nav/nav_path_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "nav_fixture.h"

namespace {

using eng::NavPath;
using eng::NavPathStatus;
using eng::NavRequestState;
using nav_testing::NavTest;

class NavRequests : public NavTest {
 protected:
  // The bake comes last so that both ground and wall are in the mesh before a test makes its first
  // request.
  void SetUp() override {
    Ground();
    Wall();
    nav().Bake();
  }
};

TEST_F(NavRequests, ASlicedPathCompletesOverSeveralFramesUnderASmallBudget) {
  nav().pathIterationBudget = 4;
  const auto id = nav().RequestPath({0, 0, -5}, {0, 0, 5});
  ASSERT_NE(id, 0u);
  EXPECT_EQ(nav().PathState(id), NavRequestState::Pending);
  int frames = 0;
  // The frame cap keeps a search that never ends from hanging the run; the id would still be
  // pending and TakePath below would fail.
  while (nav().PathState(id) == NavRequestState::Pending && frames < 1000) {
    engine.Step();
    ++frames;
    EXPECT_LE(nav().lastFrameIterations(), 4);
  }
  EXPECT_GT(frames, 2);
  NavPath sliced;
  // Taking the path spends the id: its state falls back to None and a second take gives nothing.
  ASSERT_TRUE(nav().TakePath(id, sliced));
  EXPECT_EQ(nav().PathState(id), NavRequestState::None);
  EXPECT_FALSE(nav().TakePath(id, sliced));

  NavPath direct;
  nav().CalculatePath({0, 0, -5}, {0, 0, 5}, direct);
  ASSERT_EQ(sliced.status(), NavPathStatus::Complete);
  // This must be an assert, because the loop below indexes both lists with one counter. The
  // corners are compared exactly, as slicing may spread the work but not alter the path.
  ASSERT_EQ(sliced.corners().size(), direct.corners().size());
  for (std::size_t i = 0; i < direct.corners().size(); ++i)
    EXPECT_EQ(sliced.corners()[i].position, direct.corners()[i].position);
  EXPECT_FALSE(AnyCrossesWall(sliced));
}

TEST_F(NavRequests, AHundredRequestsInOneFrameSpreadOverFramesWithinTheBudget) {
  nav().pathIterationBudget = 64;
  std::vector<eng::NavPathRequestId> ids;
  // Starts run from x = -15 up to 14.7 while ends run from 15 down to -14.7, so the hundred paths
  // differ; at i = 50 it goes straight from x = 0 to x = 0.
  for (int i = 0; i < 100; ++i) ids.push_back(nav().RequestPath({-15.f + 0.3f * i, 0, -5}, {15.f - 0.3f * i, 0, 5}));
  EXPECT_EQ(nav().pendingPathRequests(), 100);
  int frames = 0;
  while (nav().pendingPathRequests() > 0 && frames < 10000) {
    engine.Step();
    ++frames;
    // The budget is shared by the whole queue, not granted per request.
    ASSERT_LE(nav().lastFrameIterations(), 64);
  }
  EXPECT_GT(frames, 1);
  for (auto id : ids) {
    NavPath p;
    ASSERT_TRUE(nav().TakePath(id, p));
    EXPECT_EQ(p.status(), NavPathStatus::Complete);
    EXPECT_FALSE(AnyCrossesWall(p));
  }
}

TEST_F(NavRequests, ACancelledRequestIsForgottenAndTheNextOneStillCompletes) {
  const auto first = nav().RequestPath({0, 0, -5}, {0, 0, 5});
  const auto second = nav().RequestPath({5, 0, -5}, {5, 0, 5});
  nav().CancelPath(first);
  EXPECT_EQ(nav().PathState(first), NavRequestState::None);
  EXPECT_EQ(nav().pendingPathRequests(), 1);
  engine.Step();
  EXPECT_EQ(nav().PathState(second), NavRequestState::Done);
  NavPath p;
  EXPECT_FALSE(nav().TakePath(first, p));
  EXPECT_TRUE(nav().TakePath(second, p));
}

TEST_F(NavRequests, WhenEverySlotIsTakenARequestIsRefusedUntilOneIsTaken) {
  std::vector<eng::NavPathRequestId> ids;
  // No frame is stepped while filling, so the slots stay occupied. The next request gets id 0, the
  // mark of a refusal.
  for (int i = 0; i < eng::NavPathQueue::kMaxRequests; ++i) ids.push_back(nav().RequestPath({0, 0, -5}, {0, 0, -3}));
  EXPECT_EQ(nav().RequestPath({0, 0, -5}, {0, 0, -3}), 0u);
  nav().CancelPath(ids.front());
  engine.Step();  // the ring passes the cancelled slot and frees it
  const auto again = nav().RequestPath({0, 0, -5}, {0, 0, -3});
  EXPECT_NE(again, 0u);
  EXPECT_NE(again, ids.front());  // a stale id never names the new request
  EXPECT_EQ(nav().PathState(ids.front()), NavRequestState::None);
}

TEST_F(NavRequests, ASearchInProgressStartsAgainWhenTheMeshIsCarved) {
  nav().pathIterationBudget = 4;
  const auto id = nav().RequestPath({-15, 0, -5}, {-15, 0, 5});
  engine.Step();
  // Were the search already done, the carving below would come too late to test a restart.
  ASSERT_EQ(nav().PathState(id), NavRequestState::Pending);
  // A wall across the way it was heading.
  eng::NavObstacleShape s;
  s.center = {-15, 1, 0};
  // This covers x from -19 to -11 and z from -0.5 to 0.5, right across the straight line at x =
  // -15.
  s.halfExtents = {4.f, 1.f, 0.5f};
  nav().AddObstacle(s);
  // Enough for the restarted search to finish in the single step that follows.
  nav().pathIterationBudget = 4096;
  engine.Step();
  NavPath p;
  ASSERT_TRUE(nav().TakePath(id, p));
  ASSERT_EQ(p.status(), NavPathStatus::Complete);
  // Two corners would be a straight line through the obstacle; a third shows that the path bends
  // round it.
  EXPECT_GT(p.corners().size(), 2u);
}

}  // namespace

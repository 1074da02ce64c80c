#include "engine/nav/nav_mesh_obstacle.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "nav_fixture.h"

namespace {

using eng::NavObstacleShape;
using eng::NavPath;
using eng::NavPathStatus;
using eng::Vector3;
using nav_testing::NavTest;

class NavCarving : public NavTest {
 protected:
  void SetUp() override {
    Ground();
    nav().Bake();
  }
  // The path from (0, -5) to (0, 5).
  NavPath Across() {
    NavPath p;
    EXPECT_EQ(nav().CalculatePath({0, 0, -5}, {0, 0, 5}, p), NavPathStatus::Complete);
    return p;
  }
  // A box like the wall of the other tests: 20 m across x at z = 0.
  static NavObstacleShape WallShape(const Vector3& center) {
    NavObstacleShape s;
    s.kind = NavObstacleShape::Kind::Box;
    s.center = center;
    s.halfExtents = {10.f, 1.f, 0.5f};
    return s;
  }
};

TEST_F(NavCarving, ACarvedObstacleChangesThePathOnceTheFrameEnds) {
  ASSERT_EQ(Across().corners().size(), 2u);
  const auto id = nav().AddObstacle(WallShape({0, 1, 0}));
  EXPECT_FALSE(nav().carvingUpToDate());
  engine.Step();
  EXPECT_TRUE(nav().carvingUpToDate());
  const NavPath round = Across();
  EXPECT_GT(round.corners().size(), 2u);
  EXPECT_FALSE(AnyCrossesWall(round));

  // Moved away, the cut goes with it.
  ASSERT_TRUE(nav().MoveObstacle(id, WallShape({0, 1, 15})));
  engine.Step();
  EXPECT_EQ(Across().corners().size(), 2u);
  // Removed, nothing is cut: a path through where it stood is straight.
  ASSERT_TRUE(nav().MoveObstacle(id, WallShape({0, 1, 0})));
  engine.Step();
  ASSERT_GT(Across().corners().size(), 2u);
  ASSERT_TRUE(nav().RemoveObstacle(id));
  EXPECT_FALSE(nav().RemoveObstacle(id));
  engine.Step();
  EXPECT_EQ(Across().corners().size(), 2u);
}

TEST_F(NavCarving, ACylinderCutsARoundHoleWidenedByTheAgentRadius) {
  NavObstacleShape s;
  s.kind = NavObstacleShape::Kind::Cylinder;
  s.center = {0, 1, 0};
  s.halfExtents = {1.f, 1.f, 0.f};
  nav().AddObstacle(s);
  engine.Step();
  eng::NavMeshHit hit;
  // Radius 1 + 0.5: a point 1.1 m from the axis would still be on the mesh without widening.
  EXPECT_FALSE(nav().SamplePosition({1.1f, 0, 0}, hit, 0.f));
  EXPECT_FALSE(nav().SamplePosition({0, 0, -1.1f}, hit, 0.f));
  EXPECT_TRUE(nav().SamplePosition({1.75f, 0, 0}, hit, 0.f));
  EXPECT_GT(Across().corners().size(), 2u);
}

TEST_F(NavCarving, AnObstacleBeforeTheBakeCutsTheNewMesh) {
  nav().AddObstacle(WallShape({0, 1, 0}));
  nav().Bake();
  EXPECT_TRUE(nav().carvingUpToDate());
  EXPECT_GT(Across().corners().size(), 2u);
}

TEST_F(NavCarving, TheComponentCutsWhereItsObjectStandsAndFollowsItsMoves) {
  eng::GameObject* o = engine.CreateObject("Barrier");
  o->transform().SetPosition({0, 1, 0});
  auto* obstacle = o->AddComponent<eng::NavMeshObstacle>();
  obstacle->size = {20.f, 2.f, 1.f};
  // The size was set after enabling: the next frame end sees the change.
  engine.Step();
  engine.Step();
  EXPECT_GT(Across().corners().size(), 2u);

  // A move below the threshold keeps the cut; a larger one moves it.
  o->transform().SetPosition({0, 1, 0.05f});
  const auto revision = nav().meshRevision();
  engine.Step();
  EXPECT_EQ(nav().meshRevision(), revision);
  o->transform().SetPosition({0, 1, 15});
  engine.Step();
  EXPECT_EQ(Across().corners().size(), 2u);

  // Switched off, it cuts nothing.
  o->transform().SetPosition({0, 1, 0});
  engine.Step();
  ASSERT_GT(Across().corners().size(), 2u);
  obstacle->SetEnabled(false);
  engine.Step();
  EXPECT_EQ(Across().corners().size(), 2u);
}

TEST_F(NavCarving, ATurnedBoxCutsAlongItsTurn) {
  // A long thin box turned 90 degrees lies along z: a path across x meets it, one across z not.
  NavObstacleShape s = WallShape({0, 1, 0});
  s.yawDegrees = 90.f;
  nav().AddObstacle(s);
  engine.Step();
  NavPath alongX;
  ASSERT_EQ(nav().CalculatePath({-5, 0, 0}, {5, 0, 0}, alongX), NavPathStatus::Complete);
  EXPECT_GT(alongX.corners().size(), 2u);
  NavPath alongZ;
  ASSERT_EQ(nav().CalculatePath({-5, 0, -5}, {-5, 0, 5}, alongZ), NavPathStatus::Complete);
  EXPECT_EQ(alongZ.corners().size(), 2u);
}

TEST_F(NavCarving, AnObjectTurnedAboutTheVerticalCutsAlongItsOwnAxis) {
  eng::GameObject* o = engine.CreateObject("Beam");
  o->transform().SetPositionAndRotation({0, 1, 0}, eng::Euler(0.f, 30.f, 0.f));
  auto* obstacle = o->AddComponent<eng::NavMeshObstacle>();
  obstacle->size = {16.f, 2.f, 0.5f};
  engine.Step();
  engine.Step();
  // 6 m along the object's own x lies under the beam; its mirror across the world x axis not.
  const Vector3 along = o->transform().right() * 6.f;
  const Vector3 mirror(along.x, 0.f, -along.z);
  eng::NavMeshHit hit;
  EXPECT_FALSE(nav().SamplePosition(along, hit, 0.f));
  EXPECT_TRUE(nav().SamplePosition(mirror, hit, 0.f));
}

}  // namespace

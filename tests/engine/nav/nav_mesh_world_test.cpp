/*
 * Checks the baked navigation mesh itself: which surface a set of colliders yields, and what path,
 * point and ray queries answer on it. Tests build colliders, change nav().settings where needed,
 * then call Bake() or load a scene that bakes, and query last; colliders and settings count only
 * from the next bake. Off-mesh links differ: they can join a mesh already baked and are kept
 * through a later bake. The expected figures rest on a 40 m ground centred on the origin and,
 * unless a test changes it, an agent radius of 0.5 m.
 */
#include "engine/nav/nav_mesh_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "nav_fixture.h"

namespace {

using eng::NavMeshHit;
using eng::NavPath;
using eng::NavPathStatus;
using eng::Vector3;
using nav_testing::NavTest;

// As a search distance this means no limit. A query that fails even with it cannot have failed for
// lack of reach.
constexpr float kInfinite = std::numeric_limits<float>::infinity();

// ---- baking ---------------------------------------------------------------------------------

class NavBake : public NavTest {};

TEST_F(NavBake, AGroundBakesIntoTilesOfPolygons) {
  Ground();
  ASSERT_TRUE(nav().Bake());
  EXPECT_TRUE(nav().hasMesh());
  // 40 / 16 = 2.5, rounded up to 3 tiles a side, and 3 · 3 = 9.
  EXPECT_EQ(nav().tileCount(), 9);  // 40 m in 16 m tiles
  EXPECT_GT(nav().polygonCount(), 0);
}

struct MeshlessCase {
  const char* name;
  int walkableMask;
  bool withGround;
};

class NavMeshless : public NavTest, public testing::WithParamInterface<MeshlessCase> {};

// Two ways to have no mesh, no collider at all or a ground whose layer the mask leaves out, must
// look the same to a caller. Bake() reports false, and the queries still answer without a mesh.
TEST_P(NavMeshless, HasNoMeshAndEveryQueryAnswersNothing) {
  if (GetParam().withGround) Ground();
  nav().settings.walkableLayerMask = GetParam().walkableMask;
  EXPECT_FALSE(nav().Bake());
  EXPECT_FALSE(nav().hasMesh());
  EXPECT_EQ(nav().tileCount(), 0);

  NavPath path;
  EXPECT_EQ(nav().CalculatePath({0, 0, 0}, {5, 0, 5}, path), NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners().empty());
  NavMeshHit hit;
  EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, hit, kInfinite));
  EXPECT_FALSE(hit.hit);
  // true means the ray was blocked. Without a mesh it is blocked at once, so the hit lies at the
  // start and not at the end asked for.
  EXPECT_TRUE(nav().Raycast({0, 0, 0}, {5, 0, 0}, hit));
  EXPECT_EQ(hit.position, Vector3(0, 0, 0));

  // A queued request must finish too: it becomes Done and hands out an Invalid path, so a caller
  // waiting for it is not left pending.
  const auto id = nav().RequestPath({0, 0, 0}, {5, 0, 5});
  engine.Step();
  ASSERT_EQ(nav().PathState(id), eng::NavRequestState::Done);
  path = NavPath();
  ASSERT_TRUE(nav().TakePath(id, path));
  EXPECT_EQ(path.status(), NavPathStatus::Invalid);
}

INSTANTIATE_TEST_SUITE_P(Maps, NavMeshless,
                         testing::Values(MeshlessCase{"Empty", -1, false},
                                         MeshlessCase{"GroundOnAnUnwalkableLayer", 1 << 5, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(NavBake, BlockingLayersCutTheSurfaceWithoutCarryingIt) {
  Ground();
  eng::CreateBox("Crate", {0.f, 1.f, 0.f}, {6.f, 2.f, 6.f}, eng::kIdentity, 4);
  // Bit n of a mask stands for layer n. The crate on layer 4 is missing here and named in the
  // blocking mask, so it cuts a hole in the ground but its top at y = 2 carries no mesh.
  nav().settings.walkableLayerMask = 1;  // layer 0 only
  nav().settings.blockingLayerMask = 1 << 4;
  ASSERT_TRUE(nav().Bake());
  NavMeshHit hit;
  // The crate's top is no surface; the ground beside it is.
  EXPECT_FALSE(nav().SamplePosition({0, 2, 0}, hit, 0.5f));
  // The crate's face is at x = 3 and the margin reaches 3.5, so x = 5 is clear.
  EXPECT_TRUE(nav().SamplePosition({5, 0, 0}, hit, 0.5f));
}

TEST_F(NavBake, LoadingTheSameMapAgainReusesItsBake) {
  auto build = [](eng::Scene&) {
    Ground();
    Wall();
  };
  nav();  // made at boot, before maps load
  LoadTestScene("Walled", build);
  ASSERT_TRUE(nav().hasMesh());
  const int polygons = nav().polygonCount();
  LoadTestScene("Walled", build);
  EXPECT_TRUE(nav().hasMesh());
  // Of the two loads, the first baked and the second took that result over; a second bake would
  // read 2 and 0.
  EXPECT_EQ(nav().bakesRun(), 1);
  EXPECT_EQ(nav().bakesReused(), 1);
  EXPECT_EQ(nav().polygonCount(), polygons);
  NavPath path;
  ASSERT_EQ(nav().CalculatePath({0, 0, -5}, {0, 0, 5}, path), NavPathStatus::Complete);
  EXPECT_FALSE(AnyCrossesWall(path));

  // Other geometry is another bake.
  LoadTestScene("Open", [](eng::Scene&) { Ground(); });
  EXPECT_EQ(nav().bakesRun(), 2);
}

// The scenes differ in name and in the order of their colliders but not in the geometry, which
// alone may decide whether a bake is reused.
TEST_F(NavBake, TheSameCollidersMadeInAnotherOrderReuseTheBake) {
  nav();
  LoadTestScene("GroundFirst", [](eng::Scene&) {
    Ground();
    Wall();
  });
  LoadTestScene("WallFirst", [](eng::Scene&) {
    Wall();
    Ground();
  });
  EXPECT_EQ(nav().bakesRun(), 1);
  EXPECT_EQ(nav().bakesReused(), 1);
}

TEST_F(NavBake, NewSettingsBakeAgain) {
  Ground();
  nav().Bake();
  // The colliders stay the same, so only the changed radius can make the second bake run instead
  // of reusing the first.
  nav().settings.agentRadius = 1.f;
  nav().Bake();
  EXPECT_EQ(nav().bakesRun(), 2);
  EXPECT_EQ(nav().bakesReused(), 0);
}

// The agent's slope and climb decide what is walkable.
struct SurfaceCase {
  // One of rampDegrees and stepHeight is above 0 in each case, and the test picks its branch by
  // rampDegrees.
  const char* name;
  float rampDegrees;   // a ramp floating 4 m up (0 for none)
  float stepHeight;    // or a step onto a block (0 for none)
  float maxSlope;
  bool walkable;
};

class NavSurfaces : public NavTest, public testing::WithParamInterface<SurfaceCase> {};

TEST_P(NavSurfaces, FollowTheAgentsSlopeAndClimb) {
  const SurfaceCase& c = GetParam();
  Ground();
  // Set before either branch bakes, since a bake works with the settings it finds.
  nav().settings.agentMaxSlope = c.maxSlope;
  NavMeshHit hit;
  if (c.rampDegrees > 0.f) {
    eng::CreateRamp("Ramp", {0.f, 4.f, 10.f}, {8.f, 0.4f, 8.f}, c.rampDegrees);
    nav().Bake();
    // The height of the tilted top face straight above the ramp's centre: half the 0.4 m
    // thickness, divided by the cosine. At 20 degrees that is 4 + 0.2 / 0.94 = 4.21. The reach of
    // 0.3 below keeps the ground, 4 m down, from answering in the ramp's place.
    const float top = 4.f + 0.2f / std::cos(c.rampDegrees * eng::kDeg2Rad);
    EXPECT_EQ(nav().SamplePosition({0.f, top, 10.f}, hit, 0.3f), c.walkable);
  } else {
    // The centre sits at half the height, so the block rests on the ground and its top is at
    // stepHeight.
    eng::CreateBox("Step", {0.f, 0.5f * c.stepHeight, 10.f}, {6.f, c.stepHeight, 6.f});
    nav().Bake();
    NavPath path;
    // Where the step is too high the end still has mesh of its own on top of the block, so the
    // search gives a path that is not Complete.
    const bool reached = nav().CalculatePath({0, 0, 0}, {0, c.stepHeight, 10}, path) == NavPathStatus::Complete;
    EXPECT_EQ(reached, c.walkable);
  }
}

INSTANTIATE_TEST_SUITE_P(Agent, NavSurfaces,
                         testing::Values(SurfaceCase{"TenDegreeRamp", 10.f, 0.f, 45.f, true},
                                         SurfaceCase{"TwentyDegreeRamp", 20.f, 0.f, 45.f, true},
                                         SurfaceCase{"FiftyDegreeRamp", 50.f, 0.f, 45.f, false},
                                         SurfaceCase{"TwentyDegreesAboveAFifteenDegreeLimit", 20.f, 0.f, 15.f, false},
                                         SurfaceCase{"StepWithinTheClimb", 0.f, 0.3f, 45.f, true},
                                         SurfaceCase{"StepAboveTheClimb", 0.f, 0.6f, 45.f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- paths ----------------------------------------------------------------------------------

class NavPaths : public NavTest {};

TEST_F(NavPaths, AnOpenGroundGivesAStraightPath) {
  Ground();
  nav().Bake();
  NavPath path;
  ASSERT_EQ(nav().CalculatePath({0, 0, -5}, {0, 0, 5}, path), NavPathStatus::Complete);
  ASSERT_EQ(path.corners().size(), 2u);
  // Masked before comparing, so that other flags on the same corner do not matter.
  EXPECT_EQ(path.corners().front().flags & eng::kNavCornerStart, eng::kNavCornerStart);
  EXPECT_EQ(path.corners().back().flags & eng::kNavCornerEnd, eng::kNavCornerEnd);
  EXPECT_NEAR(path.Length(), 10.f, 0.05f);
  EXPECT_FALSE(path.polygons().empty());
}

TEST_F(NavPaths, APathGoesRoundAWall) {
  Ground();
  Wall();
  nav().Bake();
  NavPath path;
  ASSERT_EQ(nav().CalculatePath({0, 0, -5}, {0, 0, 5}, path), NavPathStatus::Complete);
  // A straight way has just its start and end as corners, so more than two means a bend. The
  // length bound below uses 10.5 = 10 m of half wall plus the radius: 2 · sqrt(10.5² + 5²) = 23.3
  // m, less 0.5 m of slack.
  EXPECT_GT(path.corners().size(), 2u);
  EXPECT_FALSE(AnyCrossesWall(path));
  // Round an end of the wall (10 m from the middle) and back: well over the straight 10 m.
  EXPECT_GT(path.Length(), 2.f * std::sqrt(10.5f * 10.5f + 5.f * 5.f) - 0.5f);
  EXPECT_NEAR(path.corners().back().position.z, 5.f, 0.05f);
}

TEST_F(NavPaths, AnEnclosedTargetGivesAPartialPathEndingNearIt) {
  Ground();
  // A closed pen around (10, 10).
  eng::CreateBox("N", {10.f, 1.f, 13.f}, {7.f, 2.f, 1.f});
  // Each side is 7 m long and reaches from 6.5 to 13.5, so the sides overlap at the corners and
  // leave no gap.
  eng::CreateBox("S", {10.f, 1.f, 7.f}, {7.f, 2.f, 1.f});
  eng::CreateBox("E", {13.f, 1.f, 10.f}, {1.f, 2.f, 7.f});
  eng::CreateBox("W", {7.f, 1.f, 10.f}, {1.f, 2.f, 7.f});
  nav().Bake();
  NavPath path;
  EXPECT_EQ(nav().CalculatePath({-10, 0, -10}, {10, 0, 10}, path), NavPathStatus::Partial);
  ASSERT_FALSE(path.corners().empty());
  // The pen's outer faces are 3.5 m from its middle, and the radius adds 0.5, so the nearest
  // ground outside is 4 m from the target.
  EXPECT_LT(eng::Distance(path.corners().back().position, {10, 0, 10}), 6.f);
}

TEST_F(NavPaths, AnEndOffTheMeshOrNotANumberGivesNoPath) {
  Ground();
  nav().Bake();
  NavPath path;
  // 40 m past the ground's edge there is no mesh to end on. That is Invalid with no corners,
  // unlike the closed pen, whose target has mesh under it and gives a Partial path.
  EXPECT_EQ(nav().CalculatePath({0, 0, 0}, {60, 0, 0}, path), NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners().empty());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(nav().CalculatePath({nan, 0, 0}, {5, 0, 0}, path), NavPathStatus::Invalid);
  NavMeshHit hit;
  EXPECT_FALSE(nav().SamplePosition({0, nan, 0}, hit, kInfinite));
}

TEST_F(NavPaths, APathLongerThanItsCapacityKeepsItsStartAndReadsPartial) {
  Ground();
  Wall();
  nav().Bake();
  // The second argument is the most corners the path can hold. The way round the wall needs more
  // than 2, so the path is cut off and reads Partial although the target can be reached.
  NavPath small(256, 2);
  EXPECT_EQ(nav().CalculatePath({0, 0, -5}, {0, 0, 5}, small), NavPathStatus::Partial);
  ASSERT_EQ(small.corners().size(), 2u);
  EXPECT_NEAR(small.corners().front().position.z, -5.f, 0.05f);
}

// ---- sample and ray -------------------------------------------------------------------------

struct SampleCase {
  const char* name;
  Vector3 point;
  float maxDistance;
  bool found;
  // Read only where `found` is true, so the cases without a hit leave it empty.
  Vector3 expected;
};

class NavSample : public NavTest, public testing::WithParamInterface<SampleCase> {};

// The expected points show the edge margin: from x = 30 the nearest mesh is at 20 - 0.5 = 19.5, so
// a reach of 2 misses it and 12 finds it, 10.5 m away. A negative distance finds nothing even
// right above the mesh.
TEST_P(NavSample, FindsTheNearestMeshPointWithinTheDistance) {
  Ground();
  nav().Bake();
  const SampleCase& c = GetParam();
  NavMeshHit hit;
  EXPECT_EQ(nav().SamplePosition(c.point, hit, c.maxDistance), c.found);
  EXPECT_EQ(hit.hit, c.found);
  if (!c.found) return;
  EXPECT_NEAR(hit.position.x, c.expected.x, 0.3f);
  EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
  EXPECT_NEAR(hit.position.z, c.expected.z, 0.3f);
  EXPECT_NEAR(hit.distance, eng::Distance(c.point, hit.position), 1e-4f);
  // The mesh can lie slightly above or below the collider, so a hit may exceed the distance asked
  // for by up to 1.5 cell heights. Without that slack the case with distance 0 on the ground could
  // not hold.
  EXPECT_LE(hit.distance, c.maxDistance + 1.5f * nav().settings.cellHeight);
  EXPECT_EQ(hit.area, eng::kNavAreaWalkable);
}

// The ground's mesh ends 0.5 m (the agent radius) inside its 20 m edge.
INSTANTIATE_TEST_SUITE_P(
    Points, NavSample,
    testing::Values(SampleCase{"AboveTheGround", {3, 0.5f, 3}, 1.f, true, {3, 0, 3}},
                    SampleCase{"OnTheGround", {-7, 0, 2}, 0.f, true, {-7, 0, 2}},
                    SampleCase{"TooHighAbove", {3, 3.f, 3}, 1.f, false, {}},
                    SampleCase{"BeyondTheEdgeOutOfReach", {30, 0, 0}, 2.f, false, {}},
                    SampleCase{"BeyondTheEdgeInReach", {30, 0, 0}, 12.f, true, {19.5f, 0, 0}},
                    SampleCase{"AnywhereUnbounded", {500, 40, -300}, kInfinite, true, {19.5f, 0, -19.5f}},
                    SampleCase{"NegativeDistance", {3, 0, 3}, -1.f, false, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(NavPaths, AMeshRayStopsAtTheWallsMargin) {
  Ground();
  Wall();
  nav().Bake();
  NavMeshHit hit;
  ASSERT_TRUE(nav().Raycast({0, 0, -5}, {0, 0, 5}, hit));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.z, -1.f, 0.3f);  // the wall's face at -0.5, less the agent radius
  // The normal points back toward the ray's start, against its direction +z.
  EXPECT_NEAR(hit.normal.z, -1.f, 0.05f);
  EXPECT_NEAR(hit.distance, 4.f, 0.3f);
}

TEST_F(NavPaths, AMeshRayAlongOpenGroundReachesItsEnd) {
  Ground();
  Wall();
  nav().Bake();
  NavMeshHit hit;
  // false means nothing stood in the way; the hit then carries the end point and the full
  // distance. At z = -5 the ray runs parallel to the wall, 4 m from its margin.
  EXPECT_FALSE(nav().Raycast({-5, 0, -5}, {5, 0, -5}, hit));
  EXPECT_FALSE(hit.hit);
  EXPECT_NEAR(hit.position.x, 5.f, 1e-3f);
  EXPECT_NEAR(hit.distance, 10.f, 1e-3f);
}

// ---- off-mesh links -------------------------------------------------------------------------

class NavLinks : public NavTest {
 protected:
  // A platform 2 m high, 6 m square, centred at (0, 10); its +z edge is at z = 13.
  void SetUp() override {
    Ground();
    eng::CreateBox("Platform", {0.f, 1.f, 10.f}, {6.f, 2.f, 6.f});
    nav().Bake();
  }
  // The way down from the platform's edge to the ground 2 m beyond it. Tests add it themselves,
  // after SetUp() has baked, and may change the copy they get first.
  eng::NavOffMeshLink DropLink() const {
    eng::NavOffMeshLink l;
    l.start = {0, 2, 13};
    l.end = {0, 0, 15};
    l.bidirectional = false;
    l.area = 29;
    return l;
  }
  // Returns the first corner where a link begins, or null if the path uses none. The pointer leads
  // into the path's own corners, so it must not be used after the path is filled again.
  static const eng::NavCorner* LinkCorner(const NavPath& p) {
    for (const auto& c : p.corners())
      if (c.flags & eng::kNavCornerLinkStart) return &c;
    return nullptr;
  }
};

TEST_F(NavLinks, APlatformWithoutALinkCannotBeLeft) {
  NavPath path;
  EXPECT_EQ(nav().CalculatePath({0, 2, 10}, {0, 0, 18}, path), NavPathStatus::Partial);
}

TEST_F(NavLinks, AOneWayLinkAppearsInThePathWithItsArea) {
  const eng::NavLinkId id = nav().AddOffMeshLink(DropLink());
  NavPath path;
  ASSERT_EQ(nav().CalculatePath({0, 2, 10}, {0, 0, 18}, path), NavPathStatus::Complete);
  // Stepping to the corner after this one is sound because the path is Complete: beyond a link's
  // start there is at least the landing point.
  const eng::NavCorner* link = LinkCorner(path);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->area, 29);
  EXPECT_NEAR(link->position.y, 2.f, 0.15f);
  // The corner after the link start is where it lands.
  const eng::NavCorner& landing = *(link + 1);
  EXPECT_NEAR(landing.position.z, 15.f, 0.05f);
  EXPECT_NEAR(landing.position.y, 0.f, 0.15f);

  eng::NavLinkInfo info;
  // The corner carries the polygon of the link, and LinkOf() leads from there back to the id that
  // AddOffMeshLink() gave. The info holds the points as they were added, hence the tighter
  // tolerance than for the corners.
  ASSERT_TRUE(nav().LinkOf(link->polygon, info));
  EXPECT_EQ(info.id, id);
  EXPECT_EQ(info.area, 29);
  EXPECT_FALSE(info.bidirectional);
  EXPECT_NEAR(info.start.z, 13.f, 1e-4f);
  EXPECT_NEAR(info.end.z, 15.f, 1e-4f);
}

TEST_F(NavLinks, AOneWayLinkIsNotTakenBackward) {
  nav().AddOffMeshLink(DropLink());
  NavPath path;
  EXPECT_EQ(nav().CalculatePath({0, 0, 18}, {0, 2, 10}, path), NavPathStatus::Partial);
  // A Partial path has corners too, so the absence of a link start is checked on its own.
  EXPECT_EQ(LinkCorner(path), nullptr);
}

TEST_F(NavLinks, ABidirectionalLinkIsTakenBothWays) {
  eng::NavOffMeshLink l = DropLink();
  l.bidirectional = true;
  nav().AddOffMeshLink(l);
  NavPath path;
  ASSERT_EQ(nav().CalculatePath({0, 0, 18}, {0, 2, 10}, path), NavPathStatus::Complete);
  ASSERT_NE(LinkCorner(path), nullptr);
  // LinkCorner() finds the side the path enters by, which is the link's end at z = 15 when going
  // up.
  EXPECT_NEAR(LinkCorner(path)->position.z, 15.f, 0.05f);  // crossed from its end
}

TEST_F(NavLinks, ARemovedLinkLeavesThePaths) {
  const eng::NavLinkId id = nav().AddOffMeshLink(DropLink());
  const auto before = nav().meshRevision();
  EXPECT_TRUE(nav().RemoveOffMeshLink(id));
  EXPECT_FALSE(nav().RemoveOffMeshLink(id));
  // Taking a link away changes the mesh, and a new revision lets holders of older paths notice it.
  EXPECT_NE(nav().meshRevision(), before);
  NavPath path;
  EXPECT_EQ(nav().CalculatePath({0, 2, 10}, {0, 0, 18}, path), NavPathStatus::Partial);
}

TEST_F(NavLinks, LinksSurviveARebake) {
  nav().AddOffMeshLink(DropLink());
  // The link was added to the mesh of SetUp(); this bake must bring it along without a second
  // AddOffMeshLink().
  nav().Bake();
  NavPath path;
  EXPECT_EQ(nav().CalculatePath({0, 2, 10}, {0, 0, 18}, path), NavPathStatus::Complete);
  EXPECT_NE(LinkCorner(path), nullptr);
}

}  // namespace

/*
 * Checks the physics scene queries (rays, segments, swept shapes, overlaps, closest points)
 * against one small fixed scene whose distances can be worked out by hand. The fixture builds that
 * scene before each of its tests, and the tests query it without stepping the engine, so a
 * collider has to be visible as soon as it exists. Results are compared by object name and by
 * distances taken from the geometry, so moving or resizing anything in the scene changes the
 * numbers in many tests. The last tests cover the names by which content files reach the trigger
 * rule and the physics components.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_builders.h"
#include "engine_fixture.h"

namespace {

using eng::Physics;
using eng::QueryTriggers;
using eng::RaycastHit;
using eng::Vector3;

// Each layer holds a different object, so a mask can pick out or leave out one of them; the ground
// and the mesh floor are created without a layer.
constexpr int kBallLayer = 3;
constexpr int kCrateLayer = 4;
constexpr int kZoneLayer = 5;
constexpr int kPillarLayer = 6;
// NaN compares false with everything, so a guard such as distance <= 0 does not stop it; the ray
// cases need it turned away as well.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Turns a layer into its mask: Bit(3) is 8, ~Bit(3) is every layer but 3, and the -1 used in the
// cases has every bit set.
int Bit(int layer) { return 1 << layer; }

// Ground: top face at y = 0 from -20 to 20. Ball r 1 at (0,1,5); crate 2 m at (5,1,0); trigger
// sphere r 1 at (-5,1,0); kinematic capsule r 0.5, 2 m tall, standing at (0,0,-5); a mesh floor
// at y = 0 around x = 30.
class QueryScene : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // The ground ends at x = 20, so a vertical ray at x = 30 can meet the mesh floor alone.
    ground = eng::CreateBox("Ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
    ball = eng::CreateSphere("Ball", {0.f, 1.f, 5.f}, 1.f, 0.f, kBallLayer);
    crate = eng::CreateBox("Crate", {5.f, 1.f, 0.f}, {2.f, 2.f, 2.f}, eng::kIdentity, kCrateLayer);
    zone = eng::CreateSphere("Zone", {-5.f, 1.f, 0.f}, 1.f, 0.f, kZoneLayer);
    zone->GetComponent<eng::SphereCollider>()->SetTrigger(true);
    // A capsule is placed by its foot, while the box and sphere are placed by their centre: at y =
    // 0 and 2 m tall it spans y from 0 to 2.
    pillar = eng::CreateCapsule("Pillar", {0.f, 0.f, -5.f}, 0.5f, 2.f, 1.f, true, kPillarLayer);
    floor = eng::CreateMesh("MeshFloor", {30.f, 0.f, 0.f}, eng::MakeGridMesh(10.f, 4));
  }
  // Gives "none" when the hit has no object, the same word the ray cases use for a miss.
  std::string NameOf(const RaycastHit& h) const { return h.gameObject() ? h.gameObject()->name() : "none"; }

  eng::GameObject* ground = nullptr;
  eng::GameObject* ball = nullptr;
  eng::GameObject* crate = nullptr;
  eng::GameObject* zone = nullptr;
  eng::GameObject* pillar = nullptr;
  eng::GameObject* floor = nullptr;
};

// In a row that expects "none" the distance is not compared, so its 0 carries no meaning.
struct RayCase {
  const char* what;
  Vector3 origin, direction;
  float distance;
  int mask;
  QueryTriggers triggers;
  const char* expect;  // object name, or "none"
  float expectDistance;
};

TEST_F(QueryScene, NearestRayCastsFollowTheirCases) {
  // Distances run from the origin to the near surface. The ball's centre is at z = 5 with radius
  // 1, so from z = 0 it is met at 4, and a ray of 3.9 falls just short. The pillar's front is at z
  // = -5.5, which is 2.5 from z = -8. From inside the crate at x = 5 the zone's near side at x =
  // -4 is 9 away, which also shows that a collider holding the origin is left out while those
  // beyond it are still found.
  const RayCase cases[] = {
      {"hits the ball from its side", {0, 1, 0}, {0, 0, 1}, 100, -1, QueryTriggers::UseGlobal, "Ball", 4.f},
      {"needs no unit direction", {0, 1, 0}, {0, 0, 7}, 100, -1, QueryTriggers::UseGlobal, "Ball", 4.f},
      {"misses above everything", {0, 5, 0}, {0, 0, 1}, 100, -1, QueryTriggers::UseGlobal, "none", 0.f},
      {"stops at its distance", {0, 1, 0}, {0, 0, 1}, 3.9f, -1, QueryTriggers::UseGlobal, "none", 0.f},
      {"skips layers outside the mask", {0, 1, 0}, {0, 0, 1}, 100, ~Bit(kBallLayer), QueryTriggers::UseGlobal, "none", 0.f},
      {"lands on the ground", {0, 3, 0}, {0, -1, 0}, 100, -1, QueryTriggers::UseGlobal, "Ground", 3.f},
      {"hits a trigger when told to", {-5, 1, -5}, {0, 0, 1}, 100, -1, QueryTriggers::Collide, "Zone", 4.f},
      {"passes a trigger when told to", {-5, 1, -5}, {0, 0, 1}, 100, -1, QueryTriggers::Ignore, "none", 0.f},
      {"hits triggers by the global rule", {-5, 1, -5}, {0, 0, 1}, 100, -1, QueryTriggers::UseGlobal, "Zone", 4.f},
      {"ignores the ball it starts in", {0, 1, 5}, {0, 0, 1}, 100, -1, QueryTriggers::UseGlobal, "none", 0.f},
      {"sees the ground below the ball it starts in", {0, 1, 5}, {0, -1, 0}, 100, -1, QueryTriggers::UseGlobal, "Ground", 1.f},
      {"sees the trigger behind the crate it starts in", {5, 1, 0}, {-1, 0, 0}, 100, -1, QueryTriggers::UseGlobal, "Zone", 9.f},
      {"hits a body's capsule", {0, 1, -8}, {0, 0, 1}, 100, -1, QueryTriggers::UseGlobal, "Pillar", 2.5f},
      {"hits the mesh's front face", {30, 2, 0}, {0, -1, 0}, 100, -1, QueryTriggers::UseGlobal, "MeshFloor", 2.f},
      {"passes the mesh's back face", {30, -2, 0}, {0, 1, 0}, 100, -1, QueryTriggers::UseGlobal, "none", 0.f},
      {"of zero length hits nothing", {0, 1, 0}, {0, 0, 1}, 0.f, -1, QueryTriggers::UseGlobal, "none", 0.f},
      {"without direction hits nothing", {0, 1, 0}, {0, 0, 0}, 100, -1, QueryTriggers::UseGlobal, "none", 0.f},
      {"of NaN length hits nothing", {0, 1, 0}, {0, 0, 1}, kNaN, -1, QueryTriggers::UseGlobal, "none", 0.f},
      {"from a NaN origin hits nothing", {kNaN, 1, 0}, {0, 0, 1}, 100, -1, QueryTriggers::UseGlobal, "none", 0.f},
      {"of infinite length still hits", {0, 1, 0}, {0, 0, 1}, eng::kInfiniteDistance, -1, QueryTriggers::UseGlobal, "Ball", 4.f},
  };
  for (const RayCase& c : cases) {
    // The rows share the same assertions, so the row's text is what tells a failing one apart.
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, c.direction, hit, c.distance, c.mask, c.triggers);
    // The conditional yields a std::string, so the comparison with the const char* is by content
    // and not by address.
    EXPECT_EQ(found ? NameOf(hit) : "none", c.expect);
    // The hit is read only after a success; nothing here relies on what a miss leaves in it.
    if (found) {
      EXPECT_NEAR(hit.distance, c.expectDistance, 1e-3f);
      EXPECT_FALSE(std::isnan(hit.point.x) || std::isnan(hit.normal.x));
    }
    // The overload without a hit must give the same answer for the same ray, rejected input
    // included.
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.distance, c.mask, c.triggers), found);
  }
}

TEST_F(QueryScene, AHitNamesItsColliderObjectLayerRootAndBody) {
  eng::GameObject* arm = engine.CreateObject("Arm");
  arm->SetLayer(kCrateLayer);
  arm->transform().SetParent(&pillar->transform());
  // With the pillar at z = -5 the arm's centre lands at (0, 1, -6). Its 0.4 m cube has its near
  // face at z = -6.2, ahead of the pillar's front at -5.5, so the ray from z = -10 meets the arm
  // first.
  arm->transform().SetLocalPosition({0.f, 1.f, -1.f});
  arm->AddComponent<eng::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, -10}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "Arm");
  // The layer comes from the object that was hit, not from its root: the pillar itself is on
  // another layer. The root and the body, by contrast, are found through the parent.
  EXPECT_EQ(hit.layer(), kCrateLayer);
  EXPECT_EQ(hit.root(), pillar);
  EXPECT_EQ(hit.rigidbody(), pillar->GetComponent<eng::Rigidbody>());
  EXPECT_NEAR(hit.point.z, -6.2f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);

  // The hit outlives the object it names. After the destruction its accessors must answer null,
  // and -1 for the layer, instead of reaching the dead collider.
  engine.DestroyImmediate(arm);
  EXPECT_EQ(hit.collider(), nullptr);
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_EQ(hit.root(), nullptr);
  EXPECT_EQ(hit.layer(), -1);
}

TEST_F(QueryScene, RaycastAllReturnsEachColliderOnceNearestFirst) {
  RaycastHit hits[8];
  // The array's size is the limit on results. From z = -10 the pillar's front at -5.5 is 4.5 away
  // and the ball's at 4 is 14 away; the ground lies below the ray.
  const int n = Physics::RaycastAll({0, 1, -10}, {0, 0, 1}, hits);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(NameOf(hits[0]), "Pillar");
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
  EXPECT_EQ(NameOf(hits[1]), "Ball");
  EXPECT_NEAR(hits[1].distance, 14.f, 1e-3f);

  // With room for one result the count is 1 although two colliders are crossed, and the one kept
  // is the nearest.
  RaycastHit one[1];
  EXPECT_EQ(Physics::RaycastAll({0, 1, -10}, {0, 0, 1}, one), 1);
  EXPECT_EQ(NameOf(one[0]), "Pillar");
  EXPECT_EQ(Physics::RaycastAll({0, 1, -10}, {0, 0, 1}, hits, 100.f, Bit(kBallLayer)), 1);
  EXPECT_EQ(NameOf(hits[0]), "Ball");
  // A mesh crossed over several triangles is still one hit.
  EXPECT_EQ(Physics::RaycastAll({27.5f, 3, -2.5f}, {1, -1, 1}, hits), 1);
  // This ray starts inside the ball, which is left out, and nothing lies beyond it.
  EXPECT_EQ(Physics::RaycastAll({0, 1, 5}, {0, 0, 1}, hits), 0);
  EXPECT_EQ(Physics::RaycastAll({0, 1, -10}, {0, 0, 1}, hits, 0.f), 0);
}

TEST_F(QueryScene, LinecastsSeeOnlyTheirSegment) {
  RaycastHit hit;
  // The ball's near side is at z = 4, so a segment ending at z = 3 misses it and one ending at 10
  // reaches it.
  EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 3}, hit));
  ASSERT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 10}, hit));
  EXPECT_EQ(NameOf(hit), "Ball");
  EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 10}, ~Bit(kBallLayer)));
  // Equal end points give a segment without length or direction; it finds nothing even though the
  // point is inside the ball.
  EXPECT_FALSE(Physics::Linecast({0, 1, 5}, {0, 1, 5}));
  EXPECT_FALSE(Physics::Linecast({-5, 1, -5}, {-5, 1, 5}, -1, QueryTriggers::Ignore));
}

TEST_F(QueryScene, SphereCastsStopWhereTheSphereTouches) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "Ball");
  // The distance is how far the sphere's centre travels: it touches when the centres are 0.5 + 1
  // apart, at z = 3.5. The point lies on the ball's surface at z = 4, and the normal faces back
  // against the cast.
  EXPECT_NEAR(hit.distance, 3.5f, 2e-3f);
  EXPECT_NEAR(hit.point.z, 4.f, 2e-3f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);

  // Starting in the ground: the ground is left out and the ball beyond is found.
  ASSERT_TRUE(Physics::SphereCast({0, 0.4f, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "Ball");
  // The centres are 0.6 apart in height and 1.5 apart at contact, which leaves sqrt(2.25 - 0.36),
  // about 1.375, along z. The centre therefore travels about 3.625.
  EXPECT_NEAR(hit.distance, 5.f - std::sqrt(1.5f * 1.5f - 0.6f * 0.6f), 2e-3f);

  // At y = 1 the sphere's underside is at 0.5, clear of the ground, so masking out the ball leaves
  // nothing to hit.
  EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, hit, 100.f, ~Bit(kBallLayer)));
  EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, hit, 0.f));
  EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::SphereCast({-5, 1, -5}, 0.5f, {0, 0, 1}, hit, 100.f, -1, QueryTriggers::Ignore));
  ASSERT_TRUE(Physics::SphereCast({-5, 1, -5}, 0.5f, {0, 0, 1}, hit, 100.f, -1, QueryTriggers::Collide));
  EXPECT_EQ(NameOf(hit), "Zone");
  // A radius of 0 is a ray.
  ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.f, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
}

TEST_F(QueryScene, BoxCastsTurnWithTheirOrientation) {
  RaycastHit hit;
  // The cast takes half extents, while CreateBox takes full sizes. The crate's near face is at z =
  // -1, 4 m from the start, and the box reaches 0.5 ahead of its centre, which gives 3.5.
  ASSERT_TRUE(Physics::BoxCast({5, 1, -5}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "Crate");
  EXPECT_NEAR(hit.distance, 3.5f, 2e-3f);
  // Turned 45°, its corner leads: half its diagonal ahead of its centre (corners rounded by
  // Bullet's margin by a couple of centimetres).
  ASSERT_TRUE(Physics::BoxCast({5, 1, -5}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit, eng::Euler(0.f, 45.f, 0.f)));
  // Half the diagonal is about 0.707, so the expected travel is about 3.293; the tolerance makes
  // room for the rounded corners.
  EXPECT_NEAR(hit.distance, 4.f - 0.5f * std::sqrt(2.f), 0.03f);
  // A length of 3 ends before the contact at 3.5.
  EXPECT_FALSE(Physics::BoxCast({5, 1, -5}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit, eng::kIdentity, 3.f));
  EXPECT_FALSE(Physics::BoxCast({5, 1, -5}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit, eng::kIdentity, 100.f, ~Bit(kCrateLayer)));
  // Starting inside the crate, it does not report the crate.
  EXPECT_FALSE(Physics::BoxCast({5, 1, 0}, {0.2f, 0.2f, 0.2f}, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::BoxCast({5, 1, -5}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hit, eng::kIdentity, 0.f));
}

TEST_F(QueryScene, CapsuleCastsMeetOtherCapsules) {
  RaycastHit hit;
  // The two points are the centres of the end spheres, so this capsule spans y from 0.5 to 1.5.
  // The radii add up to 0.75, and contact comes at z = -5.75, 4.25 from the start.
  ASSERT_TRUE(Physics::CapsuleCast({0, 0.75f, -10}, {0, 1.25f, -10}, 0.25f, {0, 0, 1}, hit));
  EXPECT_EQ(NameOf(hit), "Pillar");
  EXPECT_NEAR(hit.distance, 4.25f, 2e-3f);
  // The length of 8 matters: with the pillar masked out, a longer cast would go on to touch the
  // ball at 13.75.
  EXPECT_FALSE(Physics::CapsuleCast({0, 0.75f, -10}, {0, 1.25f, -10}, 0.25f, {0, 0, 1}, hit, 8.f, ~Bit(kPillarLayer)));
  // Starts inside the pillar, which is therefore left out; the mask keeps the ball beyond from
  // being reported instead.
  EXPECT_FALSE(Physics::CapsuleCast({0, 0.75f, -5}, {0, 1.25f, -5}, 0.25f, {0, 0, 1}, hit, 100.f, Bit(kPillarLayer)));
  EXPECT_FALSE(Physics::CapsuleCast({0, 0.75f, -10}, {0, 1.25f, -10}, 0.25f, {0, 0, 1}, hit, 0.f));
}

TEST_F(QueryScene, OverlapsListEachTouchingColliderOnce) {
  eng::Handle<eng::Collider> found[8];
  // Reads the first n slots of the shared buffer, so it must be called before the next overlap
  // overwrites them.
  auto names = [&](int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(found[i]->gameObject().name());
    return out;
  };
  // This small sphere lies wholly inside the ball and still finds it: unlike casts, overlaps
  // report a collider that contains the shape.
  int n = Physics::OverlapSphere({0, 1, 5}, 0.1f, found);
  EXPECT_THAT(names(n), testing::ElementsAre("Ball"));
  n = Physics::OverlapSphere({0, 0, 0}, 0.5f, found);
  EXPECT_THAT(names(n), testing::ElementsAre("Ground"));
  n = Physics::OverlapSphere({0, 1, 0}, 6.f, found);
  // The radius of 6 reaches the ball, crate and zone at 4 and the pillar at 4.5, but not the mesh
  // floor near x = 30. The order of the results is left open.
  EXPECT_THAT(names(n), testing::UnorderedElementsAre("Ground", "Ball", "Crate", "Zone", "Pillar"));
  n = Physics::OverlapSphere({0, 1, 0}, 6.f, found, -1, QueryTriggers::Ignore);
  EXPECT_THAT(names(n), testing::UnorderedElementsAre("Ground", "Ball", "Crate", "Pillar"));
  n = Physics::OverlapSphere({0, 1, 0}, 6.f, found, Bit(kBallLayer) | Bit(kZoneLayer));
  EXPECT_THAT(names(n), testing::UnorderedElementsAre("Ball", "Zone"));
  // Five colliders touch this sphere; the span's size of 2 caps both what is written and the count
  // returned.
  EXPECT_EQ(Physics::OverlapSphere({0, 1, 0}, 6.f, std::span(found, 2)), 2);
  EXPECT_EQ(Physics::OverlapSphere({0, 10, 0}, 1.f, found), 0);

  // A box turned 45° reaches the crate's corner region that an unturned one misses.
  EXPECT_EQ(Physics::OverlapBox({5, 1, -1.9f}, {0.5f, 0.5f, 0.5f}, found, eng::kIdentity, Bit(kCrateLayer)), 0);
  // The crate's face is at z = -1. Turned, the box reaches -1.55 + 0.707, about -0.84, and
  // touches; unturned it would end at -1.05.
  EXPECT_EQ(Physics::OverlapBox({5, 1, -1.55f}, {0.5f, 0.5f, 0.5f}, found, eng::Euler(0.f, 45.f, 0.f), Bit(kCrateLayer)), 1);

  EXPECT_TRUE(Physics::CheckSphere({5, 1, 0}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({0, 10, 0}, 1.f));
  EXPECT_FALSE(Physics::CheckSphere({-5, 1, 0}, 0.1f, -1, QueryTriggers::Ignore));
}

TEST_F(QueryScene, ClosestPointsLieOnTheSurfaceOrAreThePointItself) {
  struct Case {
    const char* what;
    eng::GameObject* object;
    Vector3 point, expect;
    bool inside;
  };
  // The crate spans x 4 to 6, y 0 to 2 and z -1 to 1, so (10, 5, 0) clamps to the edge at (6, 2,
  // 0). A point within the volume or on its face comes back unchanged and counts as inside.
  const Case cases[] = {
      {"box face", crate, {10, 1, 0}, {6, 1, 0}, false},
      {"box edge", crate, {10, 5, 0}, {6, 2, 0}, false},
      {"inside the box", crate, {5.5f, 1, 0.2f}, {5.5f, 1, 0.2f}, true},
      {"on the box face", crate, {6, 1, 0}, {6, 1, 0}, true},
      {"sphere", ball, {0, 1, 10}, {0, 1, 6}, false},
      {"capsule side", pillar, {0, 1, -10}, {0, 1, -5.5f}, false},
      {"capsule top", pillar, {0, 5, -5}, {0, 2, -5}, false},
      {"mesh (no inside)", floor, {30, 2, 0}, {30, 2, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::Collider& col = *c.object->GetComponent<eng::Collider>();
    const Vector3 p = Physics::ClosestPoint(c.point, col);
    EXPECT_NEAR(p.x, c.expect.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expect.y, 1e-4f);
    EXPECT_NEAR(p.z, c.expect.z, 1e-4f);
    // The static query and the collider's own method must agree.
    EXPECT_EQ(Physics::IsPointInside(c.point, col), c.inside);
    EXPECT_EQ(col.Contains(c.point), c.inside);
  }
}

TEST_F(QueryScene, ConvexMeshesHaveAnInside) {
  // Eight corners but a single triangle: the convex shape has to come from the vertices, since
  // that one triangle encloses no volume.
  auto cube = std::make_shared<eng::TriangleMesh>(
      std::vector<Vector3>{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},
      std::vector<std::int32_t>{0, 1, 2});
  eng::GameObject* o = engine.CreateObject("Hull");
  o->transform().SetPosition({0, 10, 0});
  auto* m = o->AddComponent<eng::MeshCollider>();
  m->SetConvex(true);
  m->SetMesh(cube);
  EXPECT_TRUE(m->Contains({0.5f, 10.5f, 0.f}));
  const Vector3 p = m->ClosestPoint({0, 13, 0});
  // The hull is centred at y = 10 and reaches 1 m up, so its top is at 11, and the ray from 15
  // travels 4.
  EXPECT_NEAR(p.y, 11.f, 0.01f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 15, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(NameOf(hit), "Hull");
  EXPECT_NEAR(hit.distance, 4.f, 0.01f);
}

TEST_F(QueryScene, DisabledCollidersAreNotFound) {
  // Nothing but the ball lies on this ray, so a miss means the ball has left the queries.
  // Switching off the collider and deactivating the whole object must each do that without a step.
  ball->GetComponent<eng::Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
  ball->GetComponent<eng::Collider>()->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
  ball->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
}

TEST_F(QueryScene, ShapeChangesTakeEffectAtOnce) {
  auto* s = ball->GetComponent<eng::SphereCollider>();
  // With radius 2 the near side moves to z = 3. Shifting the centre by 1 then puts it at 6 - 2 =
  // 4.
  s->SetRadius(2.f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
  s->SetCenter({0.f, 0.f, 1.f});
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
  ball->transform().SetLocalScale({2.f, 1.f, 1.f});  // radius × the largest scale
  // The scale is changed on the transform, not on the collider, so it is synced before the ray.
  // The radius becomes 2 × 2 = 4 while the centre stays at z = 6, which gives 2.
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 2.f, 1e-3f);
}

TEST(QueryTriggerNames, ContentFilesNameTheTriggerRuleAndNothingElse) {
  using Names = eng::EnumNames<QueryTriggers>;
  // Each rule must survive the trip from value to name and back.
  for (QueryTriggers rule : {QueryTriggers::UseGlobal, QueryTriggers::Ignore, QueryTriggers::Collide}) {
    const std::string_view name = Names::NameOf(static_cast<std::int64_t>(rule));
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(Names::ValueOf(name), static_cast<std::int64_t>(rule)) << name;
  }
  // Numbers outside the enum give an empty name instead of a neighbouring one.
  EXPECT_EQ(Names::NameOf(3), "");
  EXPECT_EQ(Names::NameOf(-1), "");
  EXPECT_FALSE(Names::ValueOf("ignore")) << "names are case-sensitive";
}

}  // namespace

namespace {

TEST_F(QueryScene, ContentFilesCanNameThePhysicsComponentsAndTheirFields) {
  // Registration comes first, because the lookup by class name below depends on it.
  eng::RegisterPhysicsComponents();
  const eng::ComponentClass* cls = eng::ComponentRegistry::Instance().Find("BoxCollider");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<eng::Component> box = cls->create();
  eng::GameObject* wall = engine.CreateObject("Wall");
  wall->transform().SetPosition({0, 10, 0});
  const eng::FieldContext context{wall};
  // The fields are set from JSON while the component is still unattached; the context tells the
  // setter which object it is meant for.
  cls->FindField("size")->set(*box, nlohmann::json::array({4, 1, 1}), context);
  cls->FindField("isTrigger")->set(*box, true, context);
  // The object takes over ownership here, so box is empty afterwards and must not be used.
  wall->AddComponentInstance(std::move(box), cls->callbacks);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-10, 10, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(NameOf(hit), "Wall");
  // The size of 4 along x puts the near face at x = -2, 8 from the start. A default size would
  // give another distance, so this proves the field arrived.
  EXPECT_NEAR(hit.distance, 8.f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({-10, 10, 0}, {1, 0, 0}, hit, 100.f, -1, QueryTriggers::Ignore));
  for (const char* name : {"SphereCollider", "CapsuleCollider", "Rigidbody", "WheelCollider"})
    EXPECT_NE(eng::ComponentRegistry::Instance().Find(name), nullptr) << name;
  EXPECT_NE(eng::ComponentRegistry::Instance().Find("Rigidbody")->FindField("mass"), nullptr);
}

}  // namespace

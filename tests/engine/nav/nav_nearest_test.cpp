// The unbounded nearest point and the boxes the bake leaves out.
#include "engine/nav/nav_nearest.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_modifier_volume.h"
#include "nav_fixture.h"

namespace {

using eng::NavMeshHit;
using eng::NavMeshModifierVolume;
using eng::Vector3;
using nav_testing::NavTest;

// No test gets a mesh for free: each one calls Ground(), adds a volume if it wants one, and only
// then bakes, since the volume is read by the bake.
class NavNearest : public NavTest {
 protected:
  // A 6 m box volume standing on the ground at the origin, cutting unless told otherwise.
  NavMeshModifierVolume* Volume(int area = NavMeshModifierVolume::kNotWalkableArea) {
    eng::GameObject* o = engine.CreateObject("Box");
    o->transform().SetPosition({0.f, 1.f, 0.f});
    auto* v = o->AddComponent<NavMeshModifierVolume>();
    // Half of 6 is 3, the distance the checks are built around: x = 2.5 lies in the box and x = 4
    // outside it.
    v->size = {6.f, 4.f, 6.f};
    v->area = area;
    return v;
  }
  // The reach has to stay short. From x = 2.5 the box's edge is 0.5 m away, so 0.3 m cannot find
  // the mesh beyond it.
  bool OnMeshNear(const Vector3& p, float reach = 0.3f) {
    NavMeshHit hit;
    return nav().SamplePosition(p, hit, reach);
  }
};

TEST_F(NavNearest, FindsTheMeshFromAnyDistanceAndNothingWithoutAMesh) {
  NavMeshHit hit;
  EXPECT_FALSE(eng::NavNearestPoint(nav(), {0.f, 0.f, 0.f}, hit));
  Ground();
  ASSERT_TRUE(nav().Bake());
  const Vector3 far(500.f, 40.f, 0.f);
  // The ground's edge is some 480 m away, so a bounded search of 100 m fails where the unbounded
  // one succeeds.
  EXPECT_FALSE(nav().SamplePosition(far, hit, 100.f));
  ASSERT_TRUE(eng::NavNearestPoint(nav(), far, hit));
  EXPECT_TRUE(hit.hit);
  EXPECT_GT(hit.position.x, 18.f) << "the ground's near edge";
  EXPECT_LE(hit.position.x, 20.f);
  EXPECT_NEAR(hit.position.y, 0.f, 0.3f);
  EXPECT_NEAR(hit.distance, eng::Distance(far, hit.position), 1e-3f);
}

TEST_F(NavNearest, ACuttingVolumeLeavesItsFloorOutOfTheMesh) {
  Ground();
  Volume();
  ASSERT_TRUE(nav().Bake());
  EXPECT_FALSE(OnMeshNear({0.f, 0.f, 0.f}));
  EXPECT_FALSE(OnMeshNear({2.5f, 0.f, 0.f}));
  EXPECT_TRUE(OnMeshNear({4.f, 0.f, 0.f}));
  NavMeshHit hit;
  ASSERT_TRUE(eng::NavNearestPoint(nav(), {0.5f, 0.f, 0.f}, hit));
  // The larger of |x| and |z| measures how far out a point is on a square outline; 2.9 allows 0.1
  // m of slack against the half size of 3.
  EXPECT_GE(std::max(std::fabs(hit.position.x), std::fabs(hit.position.z)), 2.9f) << "out at the box's edge";
  EXPECT_LT(hit.distance, 4.f);
}

TEST_F(NavNearest, OnlyEnabledCuttingVolumesCutAndTheyTakePartInTheBakeCache) {
  Ground();
  ASSERT_TRUE(nav().Bake());
  ASSERT_TRUE(OnMeshNear({0.f, 0.f, 0.f}));
  NavMeshModifierVolume* v = Volume(NavMeshModifierVolume::kWalkableArea);
  ASSERT_TRUE(nav().Bake());
  EXPECT_TRUE(OnMeshNear({0.f, 0.f, 0.f})) << "a walkable volume keeps the floor";
  v->area = NavMeshModifierVolume::kNotWalkableArea;
  v->SetEnabled(false);
  ASSERT_TRUE(nav().Bake());
  EXPECT_TRUE(OnMeshNear({0.f, 0.f, 0.f})) << "a disabled volume is not read";
  // Ground and box are as in the bake before. A cache that left volumes out of its key would hand
  // back the uncut mesh here.
  v->SetEnabled(true);
  ASSERT_TRUE(nav().Bake());
  EXPECT_FALSE(OnMeshNear({0.f, 0.f, 0.f})) << "the same ground with a cut is another bake";
}

}  // namespace

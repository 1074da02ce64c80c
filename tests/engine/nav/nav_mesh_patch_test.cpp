#include "engine/nav/nav_mesh_patch.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "nav_fixture.h"

namespace {

using eng::NavPath;
using eng::NavObstacleShape;
using eng::NavPathStatus;
using eng::Vector3;
using nav_testing::NavTest;

// Two grounds 6 m apart across x, their tops at y = 0: nothing joins them until a patch bridges
// the gap.
class NavPatches : public NavTest {
 protected:
  void SetUp() override {
    eng::CreateBox("West", {-13.f, -0.5f, 0.f}, {20.f, 1.f, 40.f});
    eng::CreateBox("East", {13.f, -0.5f, 0.f}, {20.f, 1.f, 40.f});
    ASSERT_TRUE(nav().Bake());
  }
  NavPathStatus Across() {
    NavPath p;
    return nav().CalculatePath({-10, 0, 0}, {10, 0, 0}, p);
  }
  // A flat bridge over the gap at ground height, 4 m wide.
  static std::vector<Vector3> Bridge() {
    const Vector3 a{-4, 0, -2}, b{4, 0, -2}, c{4, 0, 2}, d{-4, 0, 2};
    return {a, c, b, a, d, c};
  }
  void Settle() {
    for (int i = 0; i < 64 && !nav().patchesUpToDate(); ++i) engine.Step();
  }
};

TEST_F(NavPatches, APatchJoinsTheTilesUnderItAndLeavesThemWhenDisabled) {
  ASSERT_EQ(Across(), NavPathStatus::Partial);
  const int tiles = nav().tileCount();
  const auto id = nav().AddPatch(Bridge());
  ASSERT_NE(id, 0u);
  EXPECT_FALSE(nav().patchesUpToDate());
  Settle();
  EXPECT_EQ(Across(), NavPathStatus::Complete);
  // Only the tiles under the bridge were built again, never the whole map.
  const int rebuilt = nav().patchTileRebuilds();
  EXPECT_GT(rebuilt, 0);
  EXPECT_LT(rebuilt, tiles);

  ASSERT_TRUE(nav().SetPatchEnabled(id, false));
  Settle();
  EXPECT_EQ(Across(), NavPathStatus::Partial);
  EXPECT_EQ(nav().patchTileRebuilds(), 2 * rebuilt);
  // Setting the same state again rebuilds nothing.
  ASSERT_TRUE(nav().SetPatchEnabled(id, false));
  EXPECT_TRUE(nav().patchesUpToDate());

  ASSERT_TRUE(nav().SetPatchEnabled(id, true));
  Settle();
  EXPECT_EQ(Across(), NavPathStatus::Complete);
  ASSERT_TRUE(nav().RemovePatch(id));
  EXPECT_FALSE(nav().RemovePatch(id));
  Settle();
  EXPECT_EQ(Across(), NavPathStatus::Partial);
}

TEST_F(NavPatches, TileRebuildsStayWithinTheFrameBudget) {
  nav().carveTileBudget = 1;
  nav().AddPatch(Bridge());
  const int before = nav().patchTileRebuilds();
  engine.Step();
  EXPECT_EQ(nav().patchTileRebuilds(), before + 1);
  Settle();
  EXPECT_EQ(Across(), NavPathStatus::Complete);
}

TEST_F(NavPatches, AnObstacleStillCutsTheTilesAPatchRebuilds) {
  // A wall across the whole bridge, placed in the same frame as the bridge.
  eng::NavObstacleShape wall;
  wall.center = {0, 1, 0};
  wall.halfExtents = {0.5f, 1, 5};
  const auto obstacle = nav().AddObstacle(wall);
  nav().AddPatch(Bridge());
  Settle();
  for (int i = 0; i < 8 && !nav().carvingUpToDate(); ++i) engine.Step();
  EXPECT_EQ(Across(), NavPathStatus::Partial);
  nav().RemoveObstacle(obstacle);
  for (int i = 0; i < 8 && !nav().carvingUpToDate(); ++i) engine.Step();
  EXPECT_EQ(Across(), NavPathStatus::Complete);
}

TEST_F(NavPatches, RaggedOrEmptyTrianglesMakeNoPatch) {
  EXPECT_EQ(nav().AddPatch({}), 0u);
  EXPECT_EQ(nav().AddPatch({Vector3{0.f}, Vector3{1.f}}), 0u);
  EXPECT_FALSE(nav().SetPatchEnabled(0, true));
}

TEST_F(NavPatches, TheComponentBridgesWhileEnabledAndAPatchOutlivesARebake) {
  eng::GameObject* go = eng::GetEngine().CreateObject("Plank");
  go->SetActive(false);  // the surface is taken as the patch is enabled
  go->transform().SetPosition({0.f, -0.05f, 0.f});
  auto* patch = go->AddComponent<eng::NavMeshPatch>();
  patch->size = {8.f, 0.1f, 4.f};
  go->SetActive(true);
  Settle();
  EXPECT_EQ(Across(), NavPathStatus::Complete);
  // A bake of the same ground keeps the patches there are.
  ASSERT_TRUE(nav().Bake());
  EXPECT_EQ(Across(), NavPathStatus::Complete);
  patch->SetEnabled(false);
  Settle();
  EXPECT_EQ(Across(), NavPathStatus::Partial);
}

}  // namespace

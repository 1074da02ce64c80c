#include "engine/nav/nav_mesh_link.h"

#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_components.h"
#include "nav_fixture.h"

namespace {

using eng::NavPath;
using eng::NavPathStatus;
using nav_testing::NavTest;

class NavLinkComponent : public NavTest {
 protected:
  // The platform of the link tests: 2 m high, 6 m square at (0, 10), its +z edge at z = 13.
  void SetUp() override {
    nav();
    LoadTestScene("Platform", [](eng::Scene&) {
      Ground();
      eng::CreateBox("Platform", {0.f, 1.f, 10.f}, {6.f, 2.f, 6.f});
      eng::GameObject* o = eng::GetEngine().CreateObject("Drop");
      o->transform().SetPosition({0, 2, 13});
      auto* link = o->AddComponent<eng::NavMeshLink>();
      // Its fields are read when it is enabled: set them while it is off, as a content file
      // sets them before the component joins its object.
      link->SetEnabled(false);
      link->endPoint = {0, -2, 2};
      link->bidirectional = false;
      link->area = 29;
      // Placed before the scene's bake: the bake takes it in.
      link->SetEnabled(true);
    });
  }
  eng::NavMeshLink* Link() { return engine.Find("Drop")->GetComponent<eng::NavMeshLink>(); }
  NavPathStatus Down(NavPath& path) { return nav().CalculatePath({0, 2, 10}, {0, 0, 18}, path); }
};

TEST_F(NavLinkComponent, JoinsItsPointsWhereItsObjectStands) {
  ASSERT_TRUE(nav().hasMesh());
  NavPath path;
  ASSERT_EQ(Down(path), NavPathStatus::Complete);
  eng::NavLinkInfo info;
  bool found = false;
  for (const auto& c : path.corners())
    if (c.flags & eng::kNavCornerLinkStart) found = nav().LinkOf(c.polygon, info);
  ASSERT_TRUE(found);
  EXPECT_EQ(info.id, Link()->linkId());
  EXPECT_EQ(info.area, 29);
  EXPECT_NEAR(info.end.z, 15.f, 1e-4f);
  EXPECT_NEAR(info.end.y, 0.f, 1e-4f);
}

TEST_F(NavLinkComponent, SwitchedOffItJoinsNothing) {
  Link()->SetEnabled(false);
  EXPECT_EQ(Link()->linkId(), 0u);
  NavPath path;
  EXPECT_EQ(Down(path), NavPathStatus::Partial);
}

TEST_F(NavLinkComponent, ContentFilesNameTheNavComponents) {
  eng::RegisterNavComponents();
  const eng::ComponentClass* link = eng::ComponentRegistry::Instance().Find("NavMeshLink");
  ASSERT_NE(link, nullptr);
  EXPECT_NE(link->FindField("endPoint"), nullptr);
  EXPECT_NE(link->FindField("area"), nullptr);
  const eng::ComponentClass* obstacle = eng::ComponentRegistry::Instance().Find("NavMeshObstacle");
  ASSERT_NE(obstacle, nullptr);
  EXPECT_NE(obstacle->FindField("size"), nullptr);
}

}  // namespace

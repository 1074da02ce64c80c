// The camera's projection into viewport coordinates and the choice of the main camera.
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine_fixture.h"

namespace {

class CameraTest : public testing_support::EngineTest {
 protected:
  CameraTest() {
    LoadTestScene();
    camera = engine.CreateObject("Camera")->AddComponent<eng::Camera>();
    camera->gameObject().SetTag(eng::Camera::kMainCameraTag);
    camera->fieldOfView = 90.f;  // the view's edge at 45 degrees: x = depth * aspect, y = depth
    camera->aspect = 2.f;
  }
  eng::Camera* camera = nullptr;
};

TEST_F(CameraTest, ViewportPointsRunFromTheBottomLeftWithTheDepthInFront) {
  struct Case {
    eng::Vector3 world, viewport;
  };
  const Case cases[] = {
      {{0.f, 0.f, 5.f}, {0.5f, 0.5f, 5.f}},
      {{10.f, 5.f, 5.f}, {1.f, 1.f, 5.f}},     // the top right edge
      {{-5.f, -2.5f, 5.f}, {0.25f, 0.25f, 5.f}},
      {{5.f, 2.5f, -5.f}, {0.25f, 0.25f, -5.f}},  // behind: mirrored through the centre
  };
  for (const Case& c : cases) {
    const eng::Vector3 v = camera->WorldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-5f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(v.y, c.viewport.y, 1e-5f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(v.z, c.viewport.z, 1e-5f) << c.world.x << "," << c.world.y << "," << c.world.z;
  }
  // Turned to look along +x from (1, 0, 0): a point ahead of it is in the middle.
  camera->gameObject().transform().SetPosition({1.f, 0.f, 0.f});
  camera->gameObject().transform().SetForward({1.f, 0.f, 0.f});
  const eng::Vector3 ahead = camera->WorldToViewportPoint({4.f, 0.f, 0.f});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.z, 3.f, 1e-5f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledTaggedOne) {
  eng::Camera* other = engine.CreateObject("Other")->AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(), camera);
  other->gameObject().SetTag(eng::Camera::kMainCameraTag);
  EXPECT_EQ(eng::Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(eng::Camera::main(), other);
  other->gameObject().SetActive(false);
  EXPECT_EQ(eng::Camera::main(), nullptr);
}

}  // namespace

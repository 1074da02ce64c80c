// The camera's projection into viewport coordinates and the choice of the main camera.
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include "engine/camera/render_texture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine_fixture.h"

namespace {

// Checks how a camera maps world points to viewport and screen coordinates, how rays lead back
// out, which camera counts as the main one and when a frame is drawn into a texture. Every test
// starts from the camera made here, tagged as main, at 90 degrees and an aspect of 2. The
// projection tests set its fields and compare the results with numbers worked out by hand.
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
  // In perspective x is 0.5 + x / (2 * depth * aspect), and y the same without the aspect. For
  // (-5, -2.5, 5) that is 0.5 - 5 / 20 = 0.25 and 0.5 - 2.5 / 10 = 0.25. A negative depth flips
  // the sign of both offsets.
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
  // The point lies 3 units in front of the camera, since 4 - 1 = 3 along x.
  const eng::Vector3 ahead = camera->WorldToViewportPoint({4.f, 0.f, 0.f});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.z, 3.f, 1e-5f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledTaggedOne) {
  eng::Camera* other = engine.CreateObject("Other")->AddComponent<eng::Camera>();
  // The other camera has no tag yet, so it isn't a candidate.
  EXPECT_EQ(eng::Camera::Main(), camera);
  other->gameObject().SetTag(eng::Camera::kMainCameraTag);
  EXPECT_EQ(eng::Camera::Main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(eng::Camera::Main(), other);
  // An inactive object rules its camera out just as disabling the component does, and with no
  // candidate left the result is null.
  other->gameObject().SetActive(false);
  EXPECT_EQ(eng::Camera::Main(), nullptr);
}

TEST_F(CameraTest, OrthographicViewsIgnoreDepthAndScreenPointsFollowTheScreen) {
  camera->orthographic = true;
  camera->orthographicSize = 10.f;
  for (const eng::Vector2 screen : {eng::Vector2(1920.f, 1080.f), eng::Vector2(800.f, 800.f)}) {
    camera->SetScreenSize(screen);
    // The size is half the view's height, so the half width is size times aspect: about 17.78 for
    // 1920 by 1080 and 10 for the square screen.
    const float halfWidth = 10.f * screen.x / screen.y;
    for (const float depth : {1.f, 50.f, -3.f}) {
      const eng::Vector3 edge = camera->WorldToViewportPoint({halfWidth, -10.f, depth});
      EXPECT_NEAR(edge.x, 1.f, 1e-5f);
      EXPECT_NEAR(edge.y, 0.f, 1e-5f);
      EXPECT_NEAR(edge.z, depth, 1e-5f);
    }
    // Halfway from the centre to the right and top edges is 0.5 + 0.25 = 0.75 of the screen.
    const eng::Vector3 pixel = camera->WorldToScreenPoint({halfWidth * 0.5f, 5.f, 2.f});
    EXPECT_NEAR(pixel.x, screen.x * 0.75f, 1e-2f);
    EXPECT_NEAR(pixel.y, screen.y * 0.75f, 1e-2f);
  }
  // A target texture gives the aspect, whatever the screen.
  camera->SetTargetTexture(std::make_shared<eng::RenderTexture>(512, 256));
  // A square screen would give an aspect of 1; the texture's 512 / 256 = 2 must win although the
  // screen is set later.
  camera->SetScreenSize({100.f, 100.f});
  EXPECT_FLOAT_EQ(camera->aspect, 2.f);
  EXPECT_NEAR(camera->WorldToScreenPoint({20.f, 10.f, 1.f}).x, 512.f, 1e-3f);
}

TEST_F(CameraTest, ViewportRaysLeadBackToTheirViewportPoints) {
  camera->gameObject().transform().SetPosition({2.f, 1.f, -4.f});
  camera->gameObject().transform().SetEulerAngles({10.f, 30.f, 0.f});
  for (const bool ortho : {false, true}) {
    camera->orthographic = ortho;
    for (const eng::Vector3 vp : {eng::Vector3(0.5f, 0.5f, 0.f), eng::Vector3(0.f, 1.f, 0.f), eng::Vector3(0.9f, 0.2f, 0.f)}) {
      const eng::Ray ray = camera->ViewportPointToRay(vp);
      // Any point along the ray projects to the same place, so the distance of 7 is free as long
      // as it lies beyond the near plane.
      const eng::Vector3 back = camera->WorldToViewportPoint(ray.origin + ray.direction * 7.f);
      EXPECT_NEAR(back.x, vp.x, 1e-4f) << ortho;
      EXPECT_NEAR(back.y, vp.y, 1e-4f) << ortho;
      EXPECT_GT(back.z, camera->nearClipPlane) << ortho;
    }
  }
}

TEST_F(CameraTest, AnEnabledCameraDrawsAFrameIntoItsTarget) {
  auto texture = std::make_shared<eng::RenderTexture>(64, 64);
  camera->SetTargetTexture(texture);
  engine.Step(1.f / 30.f);
  engine.Step(1.f / 30.f);
  camera->SetEnabled(false);
  // This third frame must not be counted, which leaves the two drawn while the camera was enabled.
  engine.Step(1.f / 30.f);
  EXPECT_EQ(texture->framesDrawn(), 2);
}

}  // namespace

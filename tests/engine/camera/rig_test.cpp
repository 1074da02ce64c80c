// The rig's bodies placing a view and the brain taking the live virtual camera of highest priority.
#include "engine/camera/rig.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine_fixture.h"

namespace {

// Checks where virtual cameras place their view and which of them drives the real camera. The body
// tests ask a virtual camera for its Pose directly, without running a frame. The brain test steps
// the engine, because the brain copies the chosen position and field of view to the camera during
// a frame. Both rely on the target the fixture puts at (1, 2, 3), turned to face +x.
void ExpectNear(const eng::Vector3& a, const eng::Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class CameraRigTest : public testing_support::EngineTest {
 protected:
  CameraRigTest() {
    LoadTestScene();
    target = engine.CreateObject("Target");
    target->transform().SetPosition({1.f, 2.f, 3.f});
    target->transform().SetEulerAngles({0.f, 90.f, 0.f});  // facing +x
    camera = engine.CreateObject("Main")->AddComponent<eng::Camera>();
    brain = camera->gameObject().AddComponent<eng::CameraBrain>();
  }
  // Every virtual camera follows the same target, but one without a body component keeps the
  // position of its own transform, which the brain test relies on.
  eng::VirtualCamera* Virtual(const char* name, int priority) {
    eng::VirtualCamera* v = engine.CreateObject(name)->AddComponent<eng::VirtualCamera>();
    v->priority = priority;
    v->follow = target;
    return v;
  }
  eng::GameObject* target = nullptr;
  eng::Camera* camera = nullptr;
  eng::CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, EachBodyPlacesTheViewFromItsTargets) {
  eng::VirtualCamera* v = Virtual("Third", 10);
  auto* third = v->gameObject().AddComponent<eng::ThirdPersonFollow>();
  third->cameraDistance = 4.f;
  third->shoulderOffset = {0.5f, 0.f, 0.f};
  // Facing +x: behind is -x, the right shoulder is -z.
  eng::CameraPose pose = v->Pose();
  // From the target at (1, 2, 3): 1 - 4 = -3 along x for the distance, 3 - 0.5 = 2.5 along z for
  // the shoulder.
  ExpectNear(pose.position, {-3.f, 2.f, 2.5f});
  ExpectNear(pose.rotation * eng::vec3::forward, {1.f, 0.f, 0.f});

  eng::VirtualCamera* o = Virtual("Orbit", 10);
  auto* orbit = o->gameObject().AddComponent<eng::OrbitalFollow>();
  orbit->radius = 5.f;
  orbit->heightOffset = 0.f;
  orbit->horizontalAxis = 90.f;  // turned a quarter from behind (-z) to -x
  pose = o->Pose();
  // The radius is taken off along x: 1 - 5 = -4, with the height unchanged as the offset is 0.
  ExpectNear(pose.position, {-4.f, 2.f, 3.f});
  ExpectNear(pose.rotation * eng::vec3::forward, {1.f, 0.f, 0.f});

  eng::VirtualCamera* f = Virtual("Framing", 10);
  f->transform().SetEulerAngles({90.f, 0.f, 0.f});  // straight down
  f->gameObject().AddComponent<eng::FramingFollow>()->cameraDistance = 10.f;
  pose = f->Pose();
  // This body keeps the camera's own rotation and backs away along it: looking down, it ends up 2
  // + 10 = 12 high.
  ExpectNear(pose.position, {1.f, 12.f, 3.f});
  ExpectNear(pose.rotation * eng::vec3::forward, {0.f, -1.f, 0.f});
}

TEST_F(CameraRigTest, TheBrainTakesTheLiveCameraOfHighestPriority) {
  eng::VirtualCamera* low = Virtual("Low", 5);
  low->fieldOfView = 40.f;
  low->transform().SetPosition({0.f, 0.f, -10.f});
  eng::VirtualCamera* high = Virtual("High", 20);
  high->fieldOfView = 25.f;
  high->transform().SetPosition({7.f, 0.f, 0.f});
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), high);
  ExpectNear(camera->transform().position(), {7.f, 0.f, 0.f});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 25.f);
  // The choice is made anew in a later frame, so the lower priority takes over after the next
  // step.
  high->SetEnabled(false);
  engine.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), low);
  ExpectNear(camera->transform().position(), {0.f, 0.f, -10.f});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.f);
}

}  // namespace

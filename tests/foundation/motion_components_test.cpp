/*
 * Checks components that turn an object by an angle per second, and one that swaps itself for a
 * mesh collider. The rotation tests step the engine, build the expected quaternion from speed and
 * elapsed time, and compare the two through one shared helper.
 */
#include "foundation/motion_components.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game_clock_fixture.h"

namespace {

using namespace hw;

class Motions : public testing_support::GameClockTest {};

// Rotations are equal when they turn every vector alike (q and -q are one rotation).
void ExpectSameRotation(const eng::Quaternion& a, const eng::Quaternion& b) {
  // The absolute dot product of unit quaternions is the cosine of half the angle between them, so
  // 1e-5 allows about half a degree. A missed 9 degree turn gives about 0.997 and fails.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-5f) << "a " << a.w << " " << a.x << " " << a.y << " " << a.z;
}

TEST_F(Motions, RotatorTurnsAboutEachFlaggedLocalAxisAndBothFlagsOfAnAxisCancel) {
  struct Case {
    const char* what;
    bool fx, fy, fz, rx, ry, rz;
    eng::Vector3 axis;  // of the whole frame's turn; zero: none
    float sign;
  };
  const Case cases[] = {
      {"forward y", false, true, false, false, false, false, {0, 1, 0}, 1.f},
      {"reverse x", false, false, false, true, false, false, {1, 0, 0}, -1.f},
      {"both y", false, true, false, false, true, false, {0, 0, 0}, 0.f},
      {"both y beside forward x", true, true, false, false, true, false, {1, 0, 0}, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::GameObject* o = engine.CreateObject("Fan");
    // A tilted start makes local and parent axes differ, so a turn about the wrong ones shows.
    o->transform().SetLocalRotation(eng::Euler(10, 20, 30));
    const eng::Quaternion start = o->transform().localRotation();
    auto* r = o->AddComponent<Rotator>();
    r->speed = 90.f;
    r->ForwardX = c.fx, r->ForwardY = c.fy, r->ForwardZ = c.fz;
    r->ReverseX = c.rx, r->ReverseY = c.ry, r->ReverseZ = c.rz;
    engine.Step();
    const float degrees = 90.f * GameManager::m_fDeltaTime * c.sign;
    // Multiplying on the right turns about the object's own axes: reverse x gives 90 * 0.1 * -1 =
    // -9 degrees. Cancelled flags have a zero axis, which AngleAxis can't normalise, so start is
    // used instead.
    const eng::Quaternion expected = c.sign == 0.f ? start : start * eng::AngleAxis(degrees, c.axis);
    ExpectSameRotation(o->transform().localRotation(), expected);
    engine.Destroy(o);
  }
}

TEST_F(Motions, AutoRotateTurnsAboutItsAxisByItsAnglePerSecond) {
  eng::GameObject* o = engine.CreateObject("Sign");
  auto* a = o->AddComponent<AutoRotate>();
  EXPECT_EQ(a->m_vAxis, eng::Vector3(0, 1, 0));  // the static state's up
  a->m_fAngle = 45.f;
  engine.StepFrames(10);  // 1 s
  ExpectSameRotation(o->transform().localRotation(), eng::AngleAxis(45.f, eng::vec3::up));
}

TEST_F(Motions, AddMeshColliderLeavesAMeshColliderOfItsKindAndGoes) {
  for (const bool convex : {false, true}) {
    eng::GameObject* o = engine.CreateObject("Rock");
    o->SetActive(false);  // the field is set before the component is created, as content does
    auto* add = o->AddComponent<AddMeshCollider>();
    add->m_bConvex = convex;
    // The handle is on the component, not the object, which must outlive it to carry the collider.
    const eng::Handle<AddMeshCollider> h(add);
    o->SetActive(true);
    engine.Step();
    EXPECT_FALSE(h);
    auto* collider = o->GetComponent<eng::MeshCollider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->convex(), convex);
  }
}

}  // namespace

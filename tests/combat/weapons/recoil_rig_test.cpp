/*
 * Runs the recoil component in a sandbox engine and checks the vector interpolation function by
 * itself. The fixture hangs two children under a weapon, one for the component to turn and one to
 * move, and sets kick and damping values by hand so that sums can be worked out. The tests fire,
 * step time where decay matters, then read the running recoil and the children's local poses.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/weapons/recoil_rig.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace {

class RecoilRigTest : public sandbox_testing::SandboxFixture {
 protected:
  RecoilRigTest() {
    eng::Engine& e = sandbox->engine();
    eng::GameObject* weapon = e.CreateObject("Weapon");
    rotation = e.CreateObject("Rotation");
    position = e.CreateObject("Position");
    rotation->transform().SetParent(&weapon->transform());
    position->transform().SetParent(&weapon->transform());
    rig = weapon->AddComponent<hw::New_Weapon_Recoil_Script>();
    rig->RecoilRotationTranform = rotation;
    rig->RecoilPositionTranform = position;
    rig->m_fRecoilRotation = {-4.f, 1.f, 1.f};
    rig->m_fRecoilKickBack = {0.01f, 0.01f, -0.05f};
    rig->m_fRecoilRotationScope = {-2.f, 0.5f, 0.5f};
    rig->m_pRecoilKickBackScope = {0.005f, 0.005f, -0.02f};
    rig->m_fRotRecoil = rig->m_fPosRecoil = 8.f;
    rig->m_fRotDampTime = rig->m_fPosDampTime = 20.f;
  }
  eng::GameObject* rotation = nullptr;
  eng::GameObject* position = nullptr;
  hw::New_Weapon_Recoil_Script* rig = nullptr;
};

TEST_F(RecoilRigTest, KicksAddUpByTheAimedOrHipVectors) {
  rig->aim = true;
  rig->Fire();
  rig->Fire();
  // Two aimed shots add the scope vectors twice: 2 * -2 = -4 and 2 * -0.02 = -0.04.
  EXPECT_FLOAT_EQ(rig->m_fRotCurrentRecoil.x, -4.f);
  EXPECT_FLOAT_EQ(rig->m_fPosCurrentRecoil.z, -0.04f);
  // These axes are only bounded: two shots of at most 0.5 and 0.005 each.
  EXPECT_LE(std::abs(rig->m_fRotCurrentRecoil.y), 1.f);
  EXPECT_LE(std::abs(rig->m_fPosCurrentRecoil.x), 0.01f);
  rig->aim = false;
  rig->Fire();
  // No step has run, so nothing has decayed and the hip kick lands on the aimed sum: -4 - 4 = -8.
  EXPECT_FLOAT_EQ(rig->m_fRotCurrentRecoil.x, -8.f);
  EXPECT_FLOAT_EQ(rig->m_fPosCurrentRecoil.z, -0.09f);
}

TEST_F(RecoilRigTest, TheTransformsFollowTheKickAndSettleBack) {
  rig->Fire();
  sandbox->Step();
  // w is the cosine of half the angle, so this asks for a turn above about 0.16 degrees.
  EXPECT_LT(std::abs(rotation->transform().localRotation().w), 0.999999f) << "the barrel tips";
  EXPECT_LT(position->transform().localPosition().z, 0.f) << "the weapon kicks back";
  sandbox->StepSeconds(3.f);
  EXPECT_NEAR(eng::Magnitude(rig->m_fRotCurrentRecoil), 0.f, 1e-3f);
  EXPECT_NEAR(eng::Magnitude(rig->m_fRotCurrentRecoilCache), 0.f, 1e-2f);
  EXPECT_NEAR(eng::Magnitude(position->transform().localPosition()), 0.f, 1e-4f);
}

TEST(SlerpVector, TurnsTheDirectionAndGoesLinearlyInLength) {
  struct Case {
    eng::Vector3 a, b;
    float t;
    eng::Vector3 want;
  };
  const float h = 0.70710678f;
  // Row one: halfway between lengths 1 and 2 is 1.5, at 45 degrees. A zero start takes the other's
  // direction, and t = 2 counts as 1.
  const Case cases[] = {
      {{1.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, 0.5f, {1.5f * h, 1.5f * h, 0.f}},
      {{0.f, 0.f, 0.f}, {0.f, 0.f, 4.f}, 0.25f, {0.f, 0.f, 1.f}},
      {{1.f, 0.f, 0.f}, {3.f, 0.f, 0.f}, 0.5f, {2.f, 0.f, 0.f}},
      {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, 2.f, {0.f, 1.f, 0.f}},
  };
  for (const Case& c : cases) {
    const eng::Vector3 got = hw::SlerpVector(c.a, c.b, c.t);
    EXPECT_NEAR(got.x, c.want.x, 1e-5f);
    EXPECT_NEAR(got.y, c.want.y, 1e-5f);
    EXPECT_NEAR(got.z, c.want.z, 1e-5f);
  }
  // A straight blend would pass through zero here. The turn may go through any plane, so only the
  // length is checked.
  const eng::Vector3 opposite = hw::SlerpVector({1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, 0.5f);
  EXPECT_NEAR(eng::Magnitude(opposite), 1.f, 1e-5f) << "opposite directions turn across";
}

}  // namespace

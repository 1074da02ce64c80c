/*
 * Times a recoil kick in 0.05 s frames against its length, kickSeconds divided by the speed given
 * to Fire, then picks the gun up with an IK solver and throws it to see both the link and the kick
 * end.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/rig/ik.h"
#include "engine/rig/recoil.h"
#include "engine_fixture.h"

namespace {

class RecoilTest : public testing_support::EngineTest {
 protected:
  RecoilTest() {
    LoadTestScene();
    recoil = engine.CreateObject("Gun")->AddComponent<eng::Recoil>();
    recoil->kickSeconds = 0.2f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.05f);
  }
  eng::Recoil* recoil = nullptr;
};

TEST_F(RecoilTest, AKickLastsItsLengthOverTheSpeedAndEndsWhenThrown) {
  EXPECT_TRUE(recoil->IsFinished()) << "never fired";
  recoil->Fire(1.f, 1.f);
  EXPECT_FALSE(recoil->IsFinished());
  Frames(3);
  EXPECT_FALSE(recoil->IsFinished()) << "0.15 s of a 0.2 s kick";
  Frames(2);
  EXPECT_TRUE(recoil->IsFinished());

  // A buffed recoil speed of 2 halves the kick; a speed of 0 counts as 1.
  recoil->Fire(0.5f, 2.f);
  EXPECT_EQ(recoil->magnitude(), 0.5f);
  Frames(3);
  EXPECT_TRUE(recoil->IsFinished()) << "0.15 s of a 0.1 s kick";
  recoil->Fire(1.f, 0.f);
  Frames(3);
  EXPECT_FALSE(recoil->IsFinished());
  EXPECT_EQ(recoil->fireCount(), 3);

  auto* ik = engine.CreateObject("Body")->AddComponent<eng::FullBodyIK>();
  recoil->PickedUp(ik);
  EXPECT_EQ(recoil->ik(), ik);
  // The kick fired at speed 0 is still running here, 0.15 s into its 0.2 s, so the finished state
  // checked below comes from this call.
  recoil->Thrown();
  EXPECT_EQ(recoil->ik(), nullptr);
  EXPECT_TRUE(recoil->IsFinished()) << "a thrown gun's kick ends with it";
}

}  // namespace

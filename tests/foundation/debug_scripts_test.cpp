/*
 * Steps a real engine frame by frame and checks what two debug components do to their
 * surroundings. One reads the primary button and calls Fire on a recoil script, which a counting
 * subclass records; the other moves its own transform. Both depend on the frame delta, so the
 * expected numbers follow from frames stepped times delta.
 */
#include "foundation/debug_scripts.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game_clock_fixture.h"

namespace {

using namespace hw;

class CountingRecoil : public RecoilScript {
 public:
  void Fire() override { ++shots; }
  int shots = 0;
};

class DebugScripts : public testing_support::GameClockTest {};

TEST_F(DebugScripts, TheRecoilTestFiresEveryEighthOfASecondWhileThePrimaryButtonIsHeld) {
  engine.SetFrameDelta(0.025f);
  eng::GameObject* gun = engine.CreateObject("Gun");
  auto* recoil = gun->AddComponent<CountingRecoil>();
  gun->AddComponent<WepaonRecoilTest>()->m_pNew_Weapon_Recoil_Script = recoil;
  engine.StepFrames(10);
  EXPECT_EQ(recoil->shots, 0);
  eng::Input::Current().MouseDown(eng::PointerButton::Primary, {0, 0});
  engine.StepFrames(40);  // 1 s held: a shot at once, then one per 0.125 s
  // 0.125 s is 5 frames of 0.025 s, so 40 held frames hold 8 shots; a ninth would be due only on
  // the frame after them.
  EXPECT_EQ(recoil->shots, 8);
  eng::Input::Current().MouseUp(eng::PointerButton::Primary, {0, 0});
  engine.StepFrames(20);
  EXPECT_EQ(recoil->shots, 8);
}

TEST_F(DebugScripts, TheJobDemoMovesItsObjectByTheFrameDeltaOnEachAxisWhileOn) {
  eng::GameObject* o = engine.CreateObject("Demo");
  o->AddComponent<TransformJobSystemDemo>();
  engine.StepFrames(10);  // 1 s
  EXPECT_NEAR(o->transform().localPosition().x, 1.f, 1e-4f);
  EXPECT_NEAR(o->transform().localPosition().z, 1.f, 1e-4f);
  o->SetActive(false);
  engine.StepFrames(5);
  o->SetActive(true);
  engine.StepFrames(5);
  // Only the 10 + 5 active frames count, at 0.1 s each; the 5 frames stepped while inactive add
  // nothing.
  EXPECT_NEAR(o->transform().localPosition().y, 1.5f, 1e-4f);
}

}  // namespace

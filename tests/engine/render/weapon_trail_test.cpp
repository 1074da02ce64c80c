// The headless weapon trail: what it keeps of the blade's path while it emits.
#include "engine/render/weapon_trail.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine_fixture.h"

namespace {

class WeaponTrailTest : public testing_support::EngineTest {
 protected:
  WeaponTrailTest() {
    LoadTestScene();
    blade = engine.CreateObject("Blade");
    trail = blade->AddComponent<eng::WeaponTrail>();
    trail->tipLength = 2.f;
  }
  // Sets the position before stepping, so the step samples the new place and each call takes one
  // sample while the trail emits.
  void MoveTo(float x) {
    blade->transform().SetPosition({x, 1.f, 0.f});
    engine.Step(0.1f);
  }
  eng::GameObject* blade = nullptr;
  eng::WeaponTrail* trail = nullptr;
};

TEST_F(WeaponTrailTest, AnEmittingTrailKeepsTheBladesBaseAndTipNewestFirst) {
  MoveTo(5.f);
  EXPECT_EQ(trail->sampleCount(), 0) << "an idle trail keeps nothing";
  trail->Activate();
  MoveTo(0.f);
  MoveTo(1.f);
  ASSERT_EQ(trail->sampleCount(), 2);
  EXPECT_EQ(trail->SampleAt(0).base, eng::Vector3(1.f, 1.f, 0.f));
  // The base (1, 1, 0) plus tipLength 2 along the unturned blade's forward axis (0, 0, 1) gives
  // (1, 1, 2).
  EXPECT_EQ(trail->SampleAt(0).tip, eng::Vector3(1.f, 1.f, 2.f)) << "the tip lies along the forward axis";
  EXPECT_EQ(trail->SampleAt(1).base, eng::Vector3(0.f, 1.f, 0.f));
  trail->Deactivate();
  MoveTo(3.f);
  EXPECT_EQ(trail->sampleCount(), 2) << "a stopped trail stays as it was";
  EXPECT_EQ(trail->activationCount(), 1);
}

TEST_F(WeaponTrailTest, TheRingHoldsTheLastSamplesAndANewTrailStartsEmpty) {
  trail->Activate();
  // x runs from 0 to kMaxSamples + 3, so the ring overwrites its four oldest samples, x = 0 to 3.
  // That leaves 4 as the oldest and kMaxSamples + 3 as the newest.
  for (int i = 0; i < eng::WeaponTrail::kMaxSamples + 4; ++i) MoveTo(static_cast<float>(i));
  EXPECT_EQ(trail->sampleCount(), eng::WeaponTrail::kMaxSamples);
  EXPECT_EQ(trail->SampleAt(0).base.x, static_cast<float>(eng::WeaponTrail::kMaxSamples + 3));
  EXPECT_EQ(trail->SampleAt(eng::WeaponTrail::kMaxSamples - 1).base.x, 4.f);
  trail->Activate();
  EXPECT_EQ(trail->activationCount(), 1) << "activating a running trail goes on with it";
  trail->Deactivate();
  // A start after a stop empties the ring and counts as a second activation; the sample count is
  // read before a step could add to it.
  trail->Activate();
  EXPECT_EQ(trail->sampleCount(), 0);
  EXPECT_EQ(trail->activationCount(), 2);
}

}  // namespace

/*
 * Steps an engine in frames of 0.1 s and checks when components switch off, destroy or keep their
 * objects. Each test sets a component's time fields, steps frame by frame, and then asks either
 * the object's active flag or an engine handle. Handles are used because a raw pointer would
 * dangle once the object is destroyed, while the handle then reads false.
 */
#include "foundation/lifetime_components.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_builders.h"
#include "game_clock_fixture.h"

namespace {

using namespace hw;

// StepTo allows 1e-4 because repeated sums of 0.1 may land just short of t; a strict comparison
// could then take one frame too many.
class Lifetimes : public testing_support::GameClockTest {
 protected:
  // Steps until the game time has reached t (the engine's frames are 0.1 s).
  void StepTo(float t) {
    while (engine.time().time + 1e-4f < t) engine.Step();
  }
};

TEST_F(Lifetimes, AutoDisableSwitchesOffOnceItsTimeHasRunDownAndCountsAgainWhenSwitchedOn) {
  eng::GameObject* o = engine.CreateObject("Flash");
  auto* d = o->AddComponent<AutoDisable>();
  d->m_fMaxTime = 2.f;
  o->SetActive(false);
  o->SetActive(true);  // switched on with the new time
  EXPECT_EQ(d->m_fRemainingTime, 2.f);
  int frames = 0;
  while (o->activeSelf() && frames < 100) {
    engine.Step();
    ++frames;
  }
  // Twenty frames of 0.1 s run the time down to about 0; the first frame after that switches off.
  EXPECT_GE(frames, 21);
  EXPECT_LE(frames, 22);
  EXPECT_EQ(d->m_fRemainingTime, 2.f);
  o->SetActive(true);
  // The second run must last exactly as long as the first: still on after frames - 1 steps, off at
  // the next.
  engine.StepFrames(frames - 1);
  EXPECT_TRUE(o->activeSelf());
  engine.Step();
  EXPECT_FALSE(o->activeSelf());
}

TEST_F(Lifetimes, AutoDestroyDestroysItsObjectOnceItsTimeHasRunDown) {
  eng::GameObject* o = engine.CreateObject("Spark");
  auto* d = o->AddComponent<AutoDestroy>();
  d->m_fMaxTime = 0.5f;
  o->SetActive(false);
  o->SetActive(true);
  const eng::Handle<eng::GameObject> h(o);
  engine.StepFrames(5);
  EXPECT_TRUE(h);
  engine.StepFrames(2);
  EXPECT_FALSE(h);
}

TEST_F(Lifetimes, TimeDestroyKeepsItsObjectAtItsCollectTimeAndDestroysItInTheFirstFrameAfter) {
  eng::GameObject* o = engine.CreateObject("Debris");
  o->AddComponent<TimeDestroy>()->m_fCollectTime = 1.f;
  const eng::Handle<eng::GameObject> h(o);
  StepTo(1.f);
  EXPECT_FLOAT_EQ(GameManager::m_fTime, 1.f);
  EXPECT_TRUE(h);
  engine.Step();
  EXPECT_FALSE(h);
}

TEST_F(Lifetimes, RigidbodyTimeDestroyWaitsForItsBodyToRestOrFallOutOfTheWorld) {
  eng::CreateBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  eng::GameObject* ball = eng::CreateSphere("Part", {0, 3, 0}, 0.5f, 1.f);
  auto* r = ball->AddComponent<RigidbodyTimeDestroy>();
  r->m_pRigidbody = ball->GetComponent<eng::Rigidbody>();
  r->m_fCollectTime = 0.2f;
  const eng::Handle<eng::GameObject> h(ball);
  engine.StepFrames(5);  // past its collect time, still falling
  EXPECT_TRUE(h);
  EXPECT_FALSE(r->m_pRigidbody->IsSleeping());
  int frames = 0;
  while (h && frames < 400) {
    engine.Step();
    ++frames;
  }
  EXPECT_FALSE(h) << "the resting part stays";

  // x = 50 lies well outside the 20-wide ground, so this sphere can't come to rest on it; its fall
  // to y = -1000 is what ends it.
  eng::GameObject* lost = eng::CreateSphere("Lost", {50, 0, 0}, 0.5f, 1.f);
  auto* l = lost->AddComponent<RigidbodyTimeDestroy>();
  l->m_pRigidbody = lost->GetComponent<eng::Rigidbody>();
  l->m_fCollectTime = GameManager::m_fTime;
  const eng::Handle<eng::GameObject> lh(lost);
  engine.Step();
  EXPECT_TRUE(lh);  // falling freely beside the ground
  lost->transform().SetPosition({50, -1000, 0});
  engine.Step();
  EXPECT_FALSE(lh);
}

TEST_F(Lifetimes, DontDestroyKeepsItsObjectAcrossLoadsAndDestroyRemovesItsOwnAtStart) {
  eng::GameObject* kept = engine.CreateObject("Kept");
  kept->AddComponent<DontDestroy>();
  eng::GameObject* gone = engine.CreateObject("Gone");
  gone->AddComponent<Destroy>();
  const eng::Handle<eng::GameObject> hk(kept), hg(gone);
  // Gone is checked before the scene load, which could otherwise remove it and hide a Destroy that
  // did nothing.
  engine.Step();
  EXPECT_FALSE(hg);
  LoadTestScene("Other");
  EXPECT_TRUE(hk);
}

}  // namespace

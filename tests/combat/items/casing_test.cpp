/*
 * Throws casings out of their pool into a stepped sandbox and finds out when they clink from the
 * audio system's record of plays. Throw must run first, since it places and plays the casing;
 * stepping then brings the clink and the return to the pool. The record keeps growing during a
 * test, so counts cover every throw so far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/items/casing.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace {

class CasingTest : public sandbox_testing::SandboxFixture {
 protected:
  CasingTest() : SandboxFixture(1.f / 50.f) {}
  hw::Casing* Throw() {
    hw::IMatch* match = hw::IMatch::Instance();
    hw::PoolUnitBase* unit = match ? match->PoolOf("Casing/BigCasing")->Get(1.f) : nullptr;
    auto* casing = dynamic_cast<hw::Casing*>(unit);
    if (casing) {
      casing->transform().SetPosition(eng::Vector3(0.f, 1.5f, 0.f));
      casing->Play();
    }
    return casing;
  }
  // A clip counts when its path starts with the casing folder: rfind from position 0 can match
  // only at the very beginning.
  std::vector<float> ClinkTimes() {
    std::vector<float> times;
    for (const eng::AudioPlay& p : eng::AudioSystem::Of(sandbox->engine()).plays())
      if (p.clip && p.clip->path().rfind("Sound/Casing/", 0) == 0) times.push_back(p.time);
    return times;
  }
};

TEST_F(CasingTest, ClinksOnceInsideItsWindowFliesAndIsGoneAtItsLifetime) {
  hw::Casing* casing = Throw();
  ASSERT_NE(casing, nullptr) << "the casing's template names the class";
  ASSERT_EQ(casing->casingSounds.size(), 3u);
  ASSERT_NE(casing->m_pRigidbody.Get(), nullptr);
  const float thrown = sandbox->engine().time().unscaledTime;
  sandbox->StepSeconds(0.9f);
  const std::vector<float> clinks = ClinkTimes();
  ASSERT_EQ(clinks.size(), 1u);
  // The slack of 0.021 is one step of 0.02 s and a little rounding, since a sound can start only
  // on a step.
  EXPECT_GE(clinks[0] - thrown, 0.25f - 0.021f);
  EXPECT_LE(clinks[0] - thrown, 0.85f + 0.021f);
  EXPECT_TRUE(casing->m_bActiveGo);
  EXPECT_GT(eng::SqrMagnitude(casing->m_pRigidbody.Get()->velocity()), 0.f) << "the kick moved it";
  sandbox->StepSeconds(0.2f);
  EXPECT_FALSE(casing->m_bActiveGo) << "back in its pool after one second";
  EXPECT_EQ(ClinkTimes().size(), 1u);
}

TEST_F(CasingTest, EveryThrowClinksAgainWhenTheCasingComesBackFromItsPool) {
  hw::Casing* first = Throw();
  ASSERT_NE(first, nullptr);
  sandbox->StepSeconds(1.1f);
  hw::Casing* second = Throw();
  ASSERT_EQ(second, first) << "the pool hands the same casing out again";
  sandbox->StepSeconds(0.9f);
  EXPECT_EQ(ClinkTimes().size(), 2u);
}

}  // namespace

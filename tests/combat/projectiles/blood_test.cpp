/*
 * Takes blood units from the match's pool and checks their impact sounds: a blade's starts within
 * the call, a bullet's is held back 0.15 s, and a unit back in the pool falls silent. The engine's
 * audio system keeps a list of plays, and the tests watch its size to tell when a sound really
 * starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/character_combat.h"
#include "combat/projectiles/blood.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace {

class BloodTest : public sandbox_testing::SandboxFixture {
 protected:
  // Null comes back without a match or when the pooled unit is no Blood, so callers assert first.
  hw::Blood* Take() {
    hw::IMatch* match = hw::IMatch::Instance();
    hw::PoolUnitBase* unit = match ? match->PoolOf(hw::HitPools::kBlood)->Get(1.f) : nullptr;
    return dynamic_cast<hw::Blood*>(unit);
  }
  const std::vector<eng::AudioPlay>& plays() { return eng::AudioSystem::Of(sandbox->engine()).plays(); }
};

TEST_F(BloodTest, ABladeSoundsAtOnceAndABulletAFifteenthOfASecondLater) {
  hw::Blood* blood = Take();
  ASSERT_NE(blood, nullptr) << "the pool's template is built in code";
  ASSERT_FALSE(blood->m_pMeleeImpactAudioClipArray.empty());
  ASSERT_FALSE(blood->m_pBulletImpactAudioClipArray.empty());
  blood->PlayAudio(hw::EHitKind::Melee);
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_NE(plays().back().clip->name().find("Blade"), std::string::npos);

  blood->PlayAudio(hw::EHitKind::Bullet);
  const float asked = sandbox->engine().time().unscaledTime;
  EXPECT_EQ(plays().size(), 1u) << "the bullet's sound waits";
  // Stops at the step that adds the second play; the limit of ten makes a missing sound fail
  // instead of hang.
  for (int i = 0; i < 10 && plays().size() < 2; ++i) sandbox->Step();
  ASSERT_EQ(plays().size(), 2u);
  EXPECT_NE(plays().back().clip->name().find("Bullet"), std::string::npos);
  EXPECT_NEAR(plays().back().time - asked, 0.15f, 1e-4f);
}

TEST_F(BloodTest, ReturningToThePoolStopsItsSound) {
  hw::Blood* blood = Take();
  ASSERT_NE(blood, nullptr);
  blood->PlayAudio(hw::EHitKind::Bullet);
  // The source already counts as playing while the bullet's delay runs.
  ASSERT_TRUE(blood->m_pAudioSource.Get()->isPlaying());
  sandbox->StepSeconds(1.1f);
  EXPECT_FALSE(blood->m_bActiveGo);
  EXPECT_FALSE(blood->m_pAudioSource.Get()->isPlaying());
}

}  // namespace

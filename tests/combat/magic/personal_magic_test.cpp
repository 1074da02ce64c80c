/*
 * Casts the magics that work on the caster or on a body beside it: shield, stealth, theft and
 * meditation. The units are started without a slot, and their effect is read from the characters'
 * speed, stealth state, mana and cooldowns or from the player's coins. Ends that depend on time
 * are sampled shortly before and after the moment they fall due. The theft test uses the one
 * PlayerProgress instance, so it sets the coin count itself before stealing.
 */
#include "combat/magic/personal_magic.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/magic/area_magic.h"
#include "data/character_initial.h"
#include "engine/core/math.h"
#include "foundation/game_manager.h"
#include "foundation/persist/player_progress.h"
#include "magic_unit_fixture.h"

namespace {

using hw::Character;
using hw::EMagicType;
using hw::ETeam;
using hw::StealthState;

class PersonalMagicTest : public magic_unit_testing::MagicUnitFixture {};

TEST_F(PersonalMagicTest, ShieldSlowsItsBearerWhileItLivesAndTrailsTwoMetresAhead) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  sandbox->Step();
  auto* shield = Cast<hw::EnergyShield>("EnergyShield", 3.f, *caster, EMagicType::None);
  ASSERT_NE(shield, nullptr);
  ASSERT_NE(shield->m_pBulletBlock.Get(), nullptr);
  EXPECT_EQ(shield->m_pBulletBlock->Team(), ETeam::TeamA);
  EXPECT_FLOAT_EQ(caster->m_fTemporarySpeed, -1.f);
  // The slow runs for the shield's own 3 s, which is why both are over at the end of the test.
  EXPECT_NEAR(caster->m_pTemporarySpeedClock.Remaining(), 3.f, 0.01f);
  EXPECT_LT(eng::Distance(shield->transform().position(), hw::EnergyShield::PlaceFor(*caster)), 0.01f);
  // The bearer is put aside: the shield follows, a share of the way each frame.
  Teleport(*caster, {4.f, 0.f, 40.f});
  sandbox->Step();
  // The bearer jumped 4 m sideways. A shield fixed to it would already be in place after one
  // frame.
  EXPECT_GT(eng::Distance(shield->transform().position(), hw::EnergyShield::PlaceFor(*caster)), 0.5f);
  // It catches up once its bearer stands still (the bearer walks back to where it was going).
  sandbox->StepSeconds(2.4f);
  EXPECT_LT(eng::Distance(shield->transform().position(), hw::EnergyShield::PlaceFor(*caster)), 0.05f);
  // 2.4 s and 0.7 s make 3.1 s, just past the shield's life.
  sandbox->StepSeconds(0.7f);
  EXPECT_FALSE(shield->m_bActiveGo);
  EXPECT_TRUE(caster->m_pTemporarySpeedClock.IsUp()) << "the slow ends with the shield";
}

TEST_F(PersonalMagicTest, StealthHidesByTeamAndBreaksOnAHitOrAnEnemyClose) {
  hw::Role* mate = Spawn({0.f, 0.f, 40.f});
  hw::Role* enemy = Spawn({20.f, 0.f, 40.f}, ETeam::TeamB);
  // About 31.6 m from both others, so it disturbs neither until it is moved.
  hw::Role* watcher = Spawn({10.f, 0.f, 70.f}, ETeam::TeamB);
  sandbox->Step();
  auto* own = Cast<hw::Stealth>("Stealth", 0.f, *mate, EMagicType::None);
  auto* other = Cast<hw::Stealth>("Stealth", 0.f, *enemy, EMagicType::None);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(other, nullptr);
  // No player is spawned here; TeamA counts as the player's side even so.
  EXPECT_EQ(mate->GetStealthState(), StealthState::Translucent) << "the player's side sees its own";
  EXPECT_EQ(enemy->GetStealthState(), StealthState::Disappear);
  sandbox->StepSeconds(5.f);
  EXPECT_EQ(mate->GetStealthState(), StealthState::Translucent) << "no time limit";
  // A hit breaks it; the unit goes 2 s later.
  mate->m_fBeAttackedTime = hw::GameManager::m_fTime;
  // The hit is faked by stamping the current game time, without damage, and the unit picks it up
  // in this step.
  sandbox->Step();
  EXPECT_EQ(mate->GetStealthState(), StealthState::None);
  sandbox->StepSeconds(1.8f);
  EXPECT_TRUE(own->m_bActiveGo);
  sandbox->StepSeconds(0.3f);
  EXPECT_FALSE(own->m_bActiveGo);
  // A rival coming within 2 m breaks it as well.
  Teleport(*watcher, {20.f, 0.f, 41.5f});
  // The watcher is 1.5 m away, inside the 2 m, so being on the same team is what keeps the stealth
  // up. The mate moved next stands about 1.41 m away and breaks it.
  sandbox->StepSeconds(0.3f);
  EXPECT_EQ(enemy->GetStealthState(), StealthState::Disappear) << "a mate near is no threat";
  Teleport(*mate, {21.f, 0.f, 41.f});
  sandbox->StepSeconds(0.3f);
  EXPECT_EQ(enemy->GetStealthState(), StealthState::None);
}

TEST_F(PersonalMagicTest, TheftBoundsComeFromLevelPriceAndFortune) {
  struct Case {
    float level;
    int price, fortune, bound;
  };
  // The rows fit price × (1 + level) × (1 + fortune / 30), with level held to 0..1 and fortune to
  // 0..30. The last gives 10 × 1.5 × 1.5 = 22.5, cut to 22; level 3 with fortune 90 gives the same
  // 200 as 1 with 30. A price of 0 counts as 100.
  for (const Case k : {Case{0.f, 0, 0, 100}, Case{0.f, 50, 0, 50}, Case{1.f, 50, 30, 200}, Case{3.f, 50, 90, 200},
                       Case{-1.f, 50, -5, 50}, Case{0.5f, 10, 15, 22}}) {
    SCOPED_TRACE(k.price);
    EXPECT_EQ(hw::StealCoin::Bound(k.level, k.price, k.fortune), k.bound);
  }
}

TEST_F(PersonalMagicTest, ATheftFromThePlayerNeverTakesMoreThanItHolds) {
  hw::Role* player = Spawn({0.f, 0.f, 40.f}, ETeam::TeamA, true);
  hw::Role* thief = Spawn({1.f, 0.f, 40.f}, ETeam::TeamB);
  sandbox->Step();
  hw::PlayerProgress& progress = hw::PlayerProgress::Instance();
  // Far below the 99 a theft may take, so the purse is what limits the loss.
  progress.SetCoin(5);
  // A thief without a price takes up to 99 coins.
  auto record = std::make_shared<hw::CharacterInitial>(*thief->m_pInitialData);
  record->m_iPrice = 0;
  thief->m_pInitialData = record;
  int thefts = 0;
  // A theft may take nothing, so several may be needed; the cap of 20 stops the loop, and reaching
  // it fails the check below.
  for (int i = 0; i < 20 && progress.GetCoin() > 0; ++i, ++thefts) {
    const int before = progress.GetCoin();
    ASSERT_NE(Cast<hw::StealCoin>("StealCoin", 2.f, *thief, EMagicType::None), nullptr);
    EXPECT_GE(progress.GetCoin(), 0);
    EXPECT_LE(progress.GetCoin(), before);
  }
  EXPECT_EQ(progress.GetCoin(), 0);
  EXPECT_LT(thefts, 20);
  // The player's own theft adds coins; out of reach the unit goes back at once.
  ASSERT_NE(Cast<hw::StealCoin>("StealCoin", 2.f, *player, EMagicType::None), nullptr);
  // The purse was empty before this theft, so the count is the gain itself.
  const int gained = progress.GetCoin();
  EXPECT_GE(gained, 0);
  EXPECT_LT(gained, 100);
  Teleport(*thief, {10.f, 0.f, 40.f});
  sandbox->Step();
  auto* missed = Cast<hw::StealCoin>("StealCoin", 2.f, *player, EMagicType::None);
  ASSERT_NE(missed, nullptr);
  // Read without a step in between: the unit goes back during its own cast.
  EXPECT_FALSE(missed->m_bActiveGo);
  EXPECT_EQ(progress.GetCoin(), gained);
}

TEST_F(PersonalMagicTest, MeditationEndsWithEveryOtherMagicReadyAndManaOneBelowTheMaximum) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  for (EMagicType magic : {EMagicType::Meditate, EMagicType::HealCircle, EMagicType::Portal})
    hw::GrantMagicOfType(*caster, magic);
  // 100 s ahead is far beyond the test's length, so a slot can become ready by a reset but not by
  // waiting.
  for (auto& [type, slot] : caster->m_pCurrentMagicDict) slot->m_fCD = hw::GameManager::m_fTime + 100.f;
  caster->m_pCurrentData->m_fMana = 0.f;
  auto* meditation = Cast<hw::Meditate>("Meditate", 5.f, *caster, EMagicType::None);
  ASSERT_NE(meditation, nullptr);
  sandbox->StepSeconds(4.5f);
  // Half a second before the end nothing has been reset: the reward comes with the unit's return,
  // not along the way.
  EXPECT_GT(caster->m_pCurrentMagicDict.at(EMagicType::HealCircle)->m_fCD, hw::GameManager::m_fTime);
  sandbox->StepSeconds(1.f);
  EXPECT_FALSE(meditation->m_bActiveGo);
  EXPECT_FLOAT_EQ(caster->m_pCurrentMagicDict.at(EMagicType::HealCircle)->m_fCD, hw::Magic::kReadyCD);
  EXPECT_FLOAT_EQ(caster->m_pCurrentMagicDict.at(EMagicType::Portal)->m_fCD, hw::Magic::kReadyCD);
  // Meditation's own cooldown is left running, though the unit was started without a slot.
  EXPECT_GT(caster->m_pCurrentMagicDict.at(EMagicType::Meditate)->m_fCD, hw::GameManager::m_fTime);
  // The tolerance of 0.5 is smaller than the 1 held back, so a full bar would fail.
  EXPECT_NEAR(caster->m_pCurrentData->m_fMana, caster->MaxMana() - 1.f, 0.5f);

  // A body whose whole mana is below one is left with none, not with less.
  hw::Role* poor = Spawn({5.f, 0.f, 40.f});
  auto record = std::make_shared<hw::CharacterInitial>(*poor->m_pInitialData);
  record->m_fMana = 0.5f;
  poor->m_pInitialData = record;
  // With no additional mana the whole is 0.5; taking 1 from it would give -0.5, which is held at
  // 0.
  poor->m_fAdditionalMana = 0.f;
  auto* short_ = Cast<hw::Meditate>("Meditate", 5.f, *poor, EMagicType::None);
  ASSERT_NE(short_, nullptr);
  // Returned by hand instead of waiting 5 s: the mana is settled on the return, however it comes
  // about.
  short_->Collect();
  EXPECT_FLOAT_EQ(poor->m_pCurrentData->m_fMana, 0.f);
}

}  // namespace

/*
 * Casts the magics that leave a unit in the world: a guard that beams, a landmine that waits and a
 * stone that rolls. Here the units are started with a granted slot, since it carries their attack
 * and counts the live ones. Several tests write the slot's attack after the cast and still see it
 * in the damage, so it is read when the unit strikes. Two tests also capture the trace, which is
 * global and writes to a stream local to the test, so it has to be switched off before that stream
 * goes.
 */
#include "combat/magic/placed_magic.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/rig/puppet.h"
#include "foundation/game_manager.h"
#include "foundation/trace.h"
#include "magic_unit_fixture.h"

namespace {

using hw::Character;
using hw::EMagicType;
using hw::ETeam;

class PlacedMagicTest : public magic_unit_testing::MagicUnitFixture {};

TEST_F(PlacedMagicTest, GuardBeamsTheNearestEnemyWithinFiveMetresOnceASecond) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  // 5.1 m from the guard: out of reach.
  hw::Role* enemy = Spawn({4.f, 0.f, 45.1f}, ETeam::TeamB);
  auto* guard = Cast<hw::ElectronicGuard>("ElectronicGuard", 35.f, *caster, EMagicType::ElectronicGuard,
                                          {4.f, 0.f, 40.f});
  ASSERT_NE(guard, nullptr);
  caster->m_pCurrentMagicDict.at(EMagicType::ElectronicGuard)->m_fAttack = 10.f;
  ASSERT_NE(guard->m_pLineRenderer.Get(), nullptr);
  EXPECT_EQ(Filed(ETeam::TeamA, EMagicType::ElectronicGuard), 1u);
  EXPECT_EQ(LiveUnits(*caster, EMagicType::ElectronicGuard), 1);
  const float start = Health(*enemy);
  // Longer than the one-second interval, so the lack of damage comes from the distance and not
  // from a pending hit.
  sandbox->StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(Health(*enemy), start);
  EXPECT_FALSE(guard->EnabledLineRenderer());
  EXPECT_FALSE(guard->m_pLineRenderer->enabled());
  // Within reach: hit at once, the beam shown.
  Teleport(*enemy, {4.f, 0.f, 44.f});
  std::ostringstream hits;
  // Switched on for a single step, so the text holds the hits of that step and no earlier ones.
  hw::SetTrace(static_cast<std::uint32_t>(hw::TraceKind::Hits), &hits);
  sandbox->Step();
  hw::SetTrace(0, nullptr);
  EXPECT_NE(hits.str().find("source=ElectronicGuard"), std::string::npos) << hits.str();
  EXPECT_TRUE(guard->EnabledLineRenderer());
  EXPECT_TRUE(guard->m_pLineRenderer->enabled());
  EXPECT_NEAR(start - Health(*enemy), 10.f, 0.5f);
  // Three more hits in the next 3.1 s, one a second (the body heals itself a little meanwhile).
  const float afterFirst = Health(*enemy);
  // One hit a second for 3.1 s makes 3 × 10 = 30. The tolerance of 4 is under half a hit, so two
  // or four hits would fail.
  sandbox->StepSeconds(3.1f);
  EXPECT_NEAR(afterFirst - Health(*enemy), 30.f, 4.f);
}

TEST_F(PlacedMagicTest, GuardsHoldTheUnitLimitUntilTheyReturnAndGoWithTheirCaster) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  for (int i = 0; i < 3; ++i)
    Cast<hw::ElectronicGuard>("ElectronicGuard", 35.f, *caster, EMagicType::ElectronicGuard,
                              {static_cast<float>(i), 0.5f, 42.f});
  auto& slot = *caster->m_pCurrentMagicDict.at(EMagicType::ElectronicGuard);
  // With the cooldown out of the way, the refusal below can be put down to the three live units.
  // Once they have returned, the same check passes.
  slot.m_fCD = hw::Magic::kReadyCD;
  EXPECT_EQ(LiveUnits(*caster, EMagicType::ElectronicGuard), 3);
  EXPECT_FALSE(caster->MagicCheck(EMagicType::ElectronicGuard, false)) << "a fourth is refused";
  // Just past the guards' 35 s life; their return clears both the slot's count and the team's
  // registry.
  sandbox->StepSeconds(35.2f);
  EXPECT_EQ(LiveUnits(*caster, EMagicType::ElectronicGuard), 0);
  EXPECT_EQ(Filed(ETeam::TeamA, EMagicType::ElectronicGuard), 0u);
  EXPECT_TRUE(caster->MagicCheck(EMagicType::ElectronicGuard, false));

  // A guard whose caster has gone back to its pool returns at once.
  hw::Role* other = Spawn({10.f, 0.f, 40.f});
  auto* orphan = Cast<hw::ElectronicGuard>("ElectronicGuard", 35.f, *other, EMagicType::ElectronicGuard,
                                           {10.f, 0.5f, 42.f});
  ASSERT_NE(orphan, nullptr);
  // The caster goes back to its pool first, and the guard follows in the next step, long before
  // its 35 s are over.
  other->Collect();
  sandbox->Step();
  EXPECT_FALSE(orphan->m_bActiveGo);
}

TEST_F(PlacedMagicTest, LandmineWaitsForAnEnemyWithinItsTriggerDistanceOnItsSlotFrames) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  hw::Role* enemy = Spawn({1.5f, 0.f, 50.f}, ETeam::TeamB);
  // The counter is global and may already have moved on, so the slots are compared with its value
  // before the casts. A counter of 5 would give slots 5 and 0.
  const int counter = hw::GameManager::m_iSkillLandmineOffsetCounter;
  auto* first = Cast<hw::SkillLandmine>("SkillLandmine", 0.f, *caster, EMagicType::SkillLandmine, {0.f, 0.f, 50.f});
  // Stands 30 m from the first mine as a control: it has to stay when the other goes off.
  auto* second = Cast<hw::SkillLandmine>("SkillLandmine", 0.f, *caster, EMagicType::SkillLandmine, {30.f, 0.f, 50.f});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  caster->m_pCurrentMagicDict.at(EMagicType::SkillLandmine)->m_fAttack = 30.f;
  EXPECT_EQ(first->m_iTriggerSlot, counter % 6);
  EXPECT_EQ(second->m_iTriggerSlot, (counter + 1) % 6);
  EXPECT_EQ(LiveUnits(*caster, EMagicType::SkillLandmine), 2);
  // 1.5 m (2.25 squared) is outside the trigger.
  const float start = Health(*enemy);
  // Five rounds of six frames, so the mine's slot comes up five times without setting it off. The
  // squared trigger distance lies between 1.4² = 1.96 and 2.25.
  for (int i = 0; i < 30; ++i) sandbox->Step();
  EXPECT_TRUE(first->m_bActiveGo);
  EXPECT_FLOAT_EQ(Health(*enemy), start);
  // 1.4 m sets it off within one round of six frames.
  Teleport(*enemy, {1.4f, 0.f, 50.f});
  int frames = 0;
  // The cap of ten frames ends the loop if the mine stays; the check for at most six reports a
  // late one.
  while (first->m_bActiveGo && frames < 10) {
    sandbox->Step();
    ++frames;
  }
  EXPECT_FALSE(first->m_bActiveGo);
  EXPECT_LE(frames, 6);
  EXPECT_LT(Health(*enemy), start);
  EXPECT_TRUE(second->m_bActiveGo);
  EXPECT_EQ(LiveUnits(*caster, EMagicType::SkillLandmine), 1);
}

// The stone hurts by its speed: nothing below 3 m/s, the full attack from about 31.6 m/s.
TEST_F(PlacedMagicTest, StoneDamageFollowsItsSpeedAndMatesAreKnockedDownUnhurt) {
  struct Case {
    float speed;
    float share;  // of the attack
  };
  hw::Role* caster = Spawn({0.f, 0.f, 10.f});
  float x = 1.5f;
  // The shares fit speed² / 1000, capped at 1: 10 m/s gives 100 / 1000 = 0.1, and 40 m/s gives
  // 1.6, cut to 1. 2.9 m/s falls under the 3 m/s floor and does nothing.
  for (const Case k : {Case{2.9f, 0.f}, Case{10.f, 0.1f}, Case{40.f, 1.f}}) {
    SCOPED_TRACE(k.speed);
    hw::Role* enemy = Spawn({x, 0.f, 10.f}, ETeam::TeamB);
    // Each case gets a new enemy further along, so no earlier damage or knockdown counts. The
    // stone starts 30 m up and 50 m away, touching nobody by itself.
    x += 1.5f;
    sandbox->StepSeconds(0.3f);
    ASSERT_TRUE(enemy->m_bIsVisable);
    auto* stone = Cast<hw::KnockDownStone>("KnockDownStone", 3.5f, *caster, EMagicType::KnockDownStone,
                                           {x, 30.f, 60.f});
    ASSERT_NE(stone, nullptr);
    ASSERT_NE(stone->m_pRigidbody.Get(), nullptr);
    caster->m_pCurrentMagicDict.at(EMagicType::KnockDownStone)->m_fAttack = 20.f;
    // Set right before the direct call, with no step in between, so gravity and contacts cannot
    // change the speed that is judged.
    stone->m_pRigidbody->SetVelocity({k.speed, 0.f, 0.f});
    const float before = Health(*enemy);
    stone->HitCharacter(enemy);
    EXPECT_NEAR(before - Health(*enemy), k.share * 20.f, 0.05f);
    // The clock starts only on a blow that hurts; the 2.9 m/s case leaves it up and the enemy in
    // control.
    EXPECT_EQ(stone->m_pHitClock.IsUp(), k.share == 0.f) << "a hit waits a second";
    EXPECT_EQ(enemy->LoseControl(), k.share > 0.f);
  }
  // A mate: knocked down, unhurt, and the stone may strike again at once.
  hw::Role* mate = Spawn({-1.5f, 0.f, 10.f});
  sandbox->StepSeconds(0.3f);
  auto* stone =
      Cast<hw::KnockDownStone>("KnockDownStone", 3.5f, *caster, EMagicType::KnockDownStone, {-4.f, 30.f, 60.f});
  // Against an enemy 20 m/s would cost 400 / 1000 = 0.4 of the attack, so the unchanged health is
  // due to the team.
  stone->m_pRigidbody->SetVelocity({0.f, 0.f, 20.f});
  const float before = Health(*mate);
  stone->HitCharacter(mate);
  EXPECT_FLOAT_EQ(Health(*mate), before);
  EXPECT_TRUE(stone->m_pHitClock.IsUp());
  EXPECT_TRUE(mate->LoseControl());
  ASSERT_NE(mate->m_pPuppet.Get(), nullptr);
  EXPECT_FLOAT_EQ(mate->m_pPuppet->pinWeight, 0.f);
}

TEST_F(PlacedMagicTest, StoneCastThroughTheRoadRollsIntoTheEnemyAhead) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  hw::Role* enemy = Spawn({0.f, 0.f, 44.f}, ETeam::TeamB);
  sandbox->Step();
  hw::GrantMagicOfType(*caster, EMagicType::KnockDownStone);
  auto& slot = *caster->m_pCurrentMagicDict.at(EMagicType::KnockDownStone);
  slot.m_fAttack = 50.f;
  // The aim is set on the enemy's hip before the trigger, so the stone that the animation event
  // releases heads for the body 4 m ahead.
  caster->m_vLookAtPos = enemy->OffsetHipPos();
  caster->CastMagicTrigger(static_cast<std::int32_t>(EMagicType::KnockDownStone));
  const float before = Health(*enemy);
  caster->MagicAnimEvent();
  sandbox->StepSeconds(1.f);
  EXPECT_LT(Health(*enemy), before);
}

TEST_F(PlacedMagicTest, TheTraceShowsAGuardsLifetimeAndALandminesOwnEnd) {
  std::ostringstream out;
  hw::SetTrace(static_cast<std::uint32_t>(hw::TraceKind::Units), &out);
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  // About 1.1 m from the caster, so that the landmine has a target to go off on within the second.
  Spawn({0.5f, 0.f, 41.f}, ETeam::TeamB);
  for (EMagicType magic : {EMagicType::ElectronicGuard, EMagicType::SkillLandmine}) {
    hw::GrantMagicOfType(*caster, magic);
    // Both casts follow without a step between them; each slot is made ready first.
    caster->m_pCurrentMagicDict.at(magic)->m_fCD = hw::Magic::kReadyCD;
    caster->CastMagicTrigger(static_cast<std::int32_t>(magic));
    caster->MagicAnimEvent();
  }
  sandbox->StepSeconds(1.f);
  // Tracing stops before the text is read and before its stream goes out of scope.
  hw::SetTrace(0, nullptr);
  const std::string text = out.str();
  // The guard's line has to be written when it starts, since one second is far short of its 35 s
  // life.
  EXPECT_NE(text.find("kind=ElectronicGuard caster="), std::string::npos) << text;
  EXPECT_NE(text.find("life=35.00"), std::string::npos) << text;
  EXPECT_NE(text.find("kind=SkillLandmine caster="), std::string::npos) << text;
  EXPECT_NE(text.find("kind=SkillLandmine why=own"), std::string::npos) << text;
}

}  // namespace

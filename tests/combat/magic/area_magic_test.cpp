/*
 * Casts area spells in a sandbox match, steps the simulation and reads the result from buff marks,
 * health, clocks and the per-team registry of live units. Characters stand at chosen distances on
 * either side of a spell's reach, with mates, enemies and invincible enemies mixed in to show who
 * is affected. Some spells act within the cast itself, while others need a frame or a delay first,
 * so where a test steps is part of what it checks. The last test casts through the character's own
 * trigger and reads the unit's life from the trace.
 */
#include "combat/magic/area_magic.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "characters/character_templates.h"
#include "characters/magic_cast.h"
#include "characters/role.h"
#include "combat/magic/magic_grant.h"
#include "data/character_initial.h"
#include "data/enums/buff_types.h"
#include "data/enums/character_types.h"
#include "data/enums/magics.h"
#include "data/magic/magic.h"
#include "data/stack_item.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/trace.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"
#include "magic_unit_fixture.h"
#include "trace_capture.h"

namespace {

using hw::BuffType;
using hw::Character;
using hw::ECharacterType;
using hw::EMagicType;
using hw::ETeam;

using magic_unit_testing::MagicUnitFixture;

class AreaMagicTest : public MagicUnitFixture {};

// The callback runs on each SetHealth that leaves the value at or below zero, not just on the
// first: 5 and 0.5 run nothing, then 0 and -3 make two runs. The health is stored unclamped, so it
// ends at -3.
TEST(BulletBlockTest, HealthAtOrBelowZeroRunsTheDieCallbackWhenThereIsOne) {
  hw::BulletBlock block;
  block.SetHealth(-1.f);  // no callback: nothing to run
  int died = 0;
  block.m_pDieCallBackAction = [&died] { ++died; };
  for (const float health : {5.f, 0.5f}) block.SetHealth(health);
  EXPECT_EQ(died, 0);
  EXPECT_FLOAT_EQ(block.Health(), 0.5f);
  block.SetHealth(0.f);
  block.SetHealth(-3.f);
  EXPECT_EQ(died, 2);
  EXPECT_FLOAT_EQ(block.Health(), -3.f);
}

// The cast spot is x = 0: the mate at 3 is in reach, the mate at 6 is not, and the enemy at 2 is
// near enough but on the other side.
TEST_F(AreaMagicTest, CeleritySpeedsMatesInReachAndTheCasterWhereverItStands) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  hw::Role* near = Spawn({3.f, 0.f, 40.f});
  hw::Role* far = Spawn({6.f, 0.f, 40.f});
  hw::Role* enemy = Spawn({-2.f, 0.f, 40.f}, ETeam::TeamB);
  auto* spell = Cast<hw::CeleritySpell>("CeleritySpell", 5.f, *caster, EMagicType::CeleritySpell);
  ASSERT_NE(spell, nullptr);
  EXPECT_EQ(Filed(ETeam::TeamA, EMagicType::CeleritySpell), 1u);
  // The caster walks off before the spell's first frame.
  MoveTo(*caster, {30.f, 0.f, 40.f});
  // The area stays where it was cast, so the near mate is marked although the caster is now 27 m
  // from it. The caster is marked in spite of the distance.
  sandbox->Step();
  EXPECT_TRUE(Marked(*caster, BuffType::Celerity));
  EXPECT_TRUE(Marked(*near, BuffType::Celerity));
  EXPECT_FALSE(Marked(*far, BuffType::Celerity));
  EXPECT_FALSE(Marked(*enemy, BuffType::Celerity));
  // Together with the frame already run this passes the spell's 5 s life.
  sandbox->StepSeconds(5.2f);
  EXPECT_FALSE(spell->m_bActiveGo);
  EXPECT_EQ(Filed(ETeam::TeamA, EMagicType::CeleritySpell), 0u) << "out of the registry on return";
  EXPECT_TRUE(Marked(*near, BuffType::Celerity)) << "the speed outlives the spell";
}

// The area is centred at z = 55, away from the caster. The enemy is 2 m from the centre, and the
// guarded enemy and the mate are nearer still, so distance is not what spares those two.
TEST_F(AreaMagicTest, DecelerationSlowsEnemiesInReachUntilTheAreaEnds) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  hw::Role* enemy = Spawn({0.f, 0.f, 57.f}, ETeam::TeamB);
  hw::Role* guarded = Spawn({1.f, 0.f, 55.f}, ETeam::TeamB);
  hw::Role* mate = Spawn({-1.f, 0.f, 55.f});
  guarded->m_pInvincibleClock.StartFor(100.f);
  auto* area = Cast<hw::DecelerationArea>("DecelerationArea", 16.f, *caster, EMagicType::DecelerationArea,
                                          {0.f, 0.f, 55.f});
  ASSERT_NE(area, nullptr);
  sandbox->Step();
  EXPECT_TRUE(Marked(*enemy, BuffType::DecelerationAreaBuff));
  EXPECT_FALSE(Marked(*guarded, BuffType::DecelerationAreaBuff)) << "invincible";
  EXPECT_FALSE(Marked(*mate, BuffType::DecelerationAreaBuff));
  // Out of reach the slow ends at once.
  MoveTo(*enemy, {0.f, 0.f, 70.f});
  sandbox->Step();
  sandbox->Step();
  EXPECT_FALSE(Marked(*enemy, BuffType::DecelerationAreaBuff));
  // Back in at 15 s: slowed, and free again when the area goes at 16 s.
  sandbox->StepSeconds(15.f - (hw::GameManager::m_fTime - (area->m_fCollectTime - 16.f)));
  MoveTo(*enemy, {0.f, 0.f, 56.f});
  sandbox->Step();
  EXPECT_TRUE(Marked(*enemy, BuffType::DecelerationAreaBuff));
  // One frame past 15 s plus 1.3 s is beyond 16 s, so the area has gone while the enemy still
  // stands in it.
  sandbox->StepSeconds(1.3f);
  EXPECT_FALSE(area->m_bActiveGo);
  EXPECT_FALSE(Marked(*enemy, BuffType::DecelerationAreaBuff));
}

// The mate at 5 m is in reach and the one at 8 m is not. The enemy at 3 m is inside too, so only
// its team can keep it from being healed.
TEST_F(AreaMagicTest, HealCircleTicksItsMatesEveryHalfSecondForItsLifetime) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  hw::Role* mate = Spawn({5.f, 0.f, 40.f});
  hw::Role* far = Spawn({8.f, 0.f, 40.f});
  hw::Role* enemy = Spawn({-3.f, 0.f, 40.f}, ETeam::TeamB);
  // Low health leaves room to heal, so the gain is not cut off at the maximum.
  for (Character* c : {static_cast<Character*>(mate), static_cast<Character*>(far), static_cast<Character*>(enemy)})
    c->m_pCurrentData->SetHealth(1.f);
  sandbox->Step();
  auto* circle = Cast<hw::HealCircle>("HealCircle", 10.f, *caster, EMagicType::HealCircle);
  ASSERT_NE(circle, nullptr);
  // One point per tick turns health gained into a count of ticks. It is set before the next step,
  // so every tick that follows uses it.
  circle->m_pShooter->m_pCurrentMagicDict.at(EMagicType::HealCircle)->m_fHeal = 1.f;
  EXPECT_EQ(Filed(ETeam::TeamA, EMagicType::HealCircle), 1u);
  sandbox->StepSeconds(11.f);
  EXPECT_FALSE(circle->m_bActiveGo);
  EXPECT_EQ(Filed(ETeam::TeamA, EMagicType::HealCircle), 0u);
  // One tick a little more than every half second over ten seconds, beyond what all of them
  // heal by themselves.
  const float own = Health(*far) - 1.f;
  // The far mate's gain is the natural healing; with that taken off, the mate has its starting 1
  // plus one per tick. Ten seconds at half a second allow 20 ticks at most, and the lower bound of
  // 17 leaves room for intervals stretched by whole frames.
  EXPECT_GE(Health(*mate) - own, 1.f + 17.f);
  EXPECT_LE(Health(*mate) - own, 1.f + 20.f);
  EXPECT_FLOAT_EQ(Health(*enemy), Health(*far));
}

TEST_F(AreaMagicTest, SilenceReachesInvincibleEnemies) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  hw::Role* enemy = Spawn({3.f, 0.f, 40.f}, ETeam::TeamB);
  hw::Role* far = Spawn({6.f, 0.f, 40.f}, ETeam::TeamB);
  // Invincibility far outlasts the test, so the mark below must have been made through it.
  enemy->m_pInvincibleClock.StartFor(100.f);
  ASSERT_NE(Cast<hw::SilenceSpell>("Silence", 2.f, *caster, EMagicType::None), nullptr);
  sandbox->Step();
  EXPECT_TRUE(Marked(*enemy, BuffType::Silence));
  EXPECT_FALSE(Marked(*far, BuffType::Silence));
  EXPECT_FALSE(Marked(*caster, BuffType::Silence));
}

// The first caster has no enemy on the field yet, and the armour value must still drop to 0.25.
// The second group stands 20 m away. No step is run before the checks, so armour and taunt must
// both take effect within the cast.
TEST_F(AreaMagicTest, TauntArmoursTheCasterWithOrWithoutEnemiesAndDrawsThoseInReach) {
  hw::Role* lone = Spawn({0.f, 0.f, 40.f});
  ASSERT_NE(Cast<hw::TauntSpell>("TauntSpell", 1.f, *lone, EMagicType::None), nullptr);
  EXPECT_FLOAT_EQ(lone->m_pTemporaryArmorClock.Value(), 0.25f);

  hw::Role* caster = Spawn({20.f, 0.f, 40.f});
  hw::Role* enemy = Spawn({23.f, 0.f, 40.f}, ETeam::TeamB);
  hw::Role* guarded = Spawn({21.f, 0.f, 41.f}, ETeam::TeamB);
  hw::Role* far = Spawn({26.f, 0.f, 40.f}, ETeam::TeamB);
  guarded->m_pInvincibleClock.StartFor(100.f);
  ASSERT_NE(Cast<hw::TauntSpell>("TauntSpell", 1.f, *caster, EMagicType::None), nullptr);
  EXPECT_TRUE(Marked(*enemy, BuffType::TauntBuff));
  EXPECT_FALSE(Marked(*guarded, BuffType::TauntBuff));
  EXPECT_FALSE(Marked(*far, BuffType::TauntBuff));
  // The armour lasts 8 s although the spell was cast with a life of 1 s: it still holds after 7.5
  // s and is gone after 8.5 s.
  sandbox->StepSeconds(7.5f);
  EXPECT_FLOAT_EQ(caster->m_pTemporaryArmorClock.Value(), 0.25f);
  sandbox->StepSeconds(1.f);
  EXPECT_FLOAT_EQ(caster->m_pTemporaryArmorClock.Value(), 1.f) << "back after 8 s";
}

// The enemy 3 m from the centre stands inside the ring, the one 4 m away stands on it.
TEST_F(AreaMagicTest, ShieldingFieldStunsOnlyTheRingAfterItsDelay) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  hw::Role* inside = Spawn({3.f, 0.f, 40.f}, ETeam::TeamB);
  hw::Role* ring = Spawn({0.f, 0.f, 44.f}, ETeam::TeamB);
  auto* field = Cast<hw::ShieldingField>("ShieldingField", 5.f, *caster, EMagicType::None);
  ASSERT_NE(field, nullptr);
  ASSERT_NE(field->m_pBulletBlock0.Get(), nullptr);
  ASSERT_NE(field->m_pBulletBlock1.Get(), nullptr);
  EXPECT_EQ(field->m_pBulletBlock0->Team(), ETeam::TeamA);
  EXPECT_EQ(field->m_pBulletBlock1->Team(), ETeam::TeamA);
  // The delay is 0.5 s: 0.4 s is too early, and 0.6 s in all is past it.
  sandbox->StepSeconds(0.4f);
  EXPECT_FALSE(ring->LoseControl()) << "not before 0.5 s";
  sandbox->StepSeconds(0.2f);
  EXPECT_TRUE(ring->LoseControl());
  EXPECT_FALSE(inside->LoseControl());
  // Renewed as each stun runs out, for as long as the field lives.
  int ringFrames = 0, insideFrames = 0, frames = 0;
  for (; frames < 120; ++frames) {
    sandbox->Step();
    ringFrames += ring->LoseControl() ? 1 : 0;
    insideFrames += inside->LoseControl() ? 1 : 0;
  }
  // Of 120 frames at least 90 must be stunned, which allows short gaps between one stun and the
  // next. The inner enemy gets no such allowance.
  EXPECT_GE(ringFrames, frames * 3 / 4);
  EXPECT_EQ(insideFrames, 0);
  sandbox->StepSeconds(1.f);
  EXPECT_FALSE(field->m_bActiveGo);
  EXPECT_FALSE(ring->LoseControl());
}

// The stomp lands on the ground under a caster up to 6 m above it, else around the caster.
TEST_F(AreaMagicTest, EchoStompHitsEnemiesAroundTheGroundPointOrTheCaster) {
  struct Case {
    float height;
    bool groundHit, airHit;
  };
  // One height on each side of the 6 m limit: from 3 m the stomp goes to the ground, from 10 m it
  // stays in the air.
  for (const Case k : {Case{3.f, true, false}, Case{10.f, false, true}}) {
    SCOPED_TRACE(k.height);
    // The cases are set at x = 15 and x = 50, so characters left from the first are out of reach
    // in the second.
    const float x = k.height * 5.f;
    hw::Role* caster = Spawn({x, 0.f, 40.f});
    hw::Role* ground = Spawn({x + 2.f, 0.f, 40.f}, ETeam::TeamB);
    hw::Role* air = Spawn({x + 2.f, 0.f, 42.f}, ETeam::TeamB);
    hw::Role* mate = Spawn({x - 2.f, 0.f, 40.f});
    hw::Role* far = Spawn({x + 6.f, 0.f, 40.f}, ETeam::TeamB);
    sandbox->Step();
    // Caster and air enemy are lifted just before the cast with no step in between, so neither has
    // time to fall.
    MoveTo(*caster, {x, k.height, 40.f});
    MoveTo(*air, {x + 2.f, k.height, 42.f});
    const float before[] = {Health(*ground), Health(*air), Health(*mate), Health(*far)};
    const testing_support::TraceCapture hits(hw::TraceKind::Hits);
    auto* stomp = Cast<hw::EchoStomp>("EchoStomp", 10.f, *caster, EMagicType::EchoStomp);
    ASSERT_NE(stomp, nullptr);
    EXPECT_NE(hits.Text().find("hit source=EchoStomp "), std::string::npos) << hits.Text();
    // Health must drop exactly when a hit is expected, so an unexpected hit fails as surely as a
    // missing one.
    EXPECT_EQ(Health(*ground) < before[0], k.groundHit);
    EXPECT_EQ(Health(*air) < before[1], k.airHit);
    EXPECT_FLOAT_EQ(Health(*mate), before[2]);
    EXPECT_FLOAT_EQ(Health(*far), before[3]);
    EXPECT_NEAR(stomp->transform().position().y, k.groundHit ? 0.f : k.height, 0.05f);
  }
}

TEST_F(AreaMagicTest, TheCastRoadStartsTheUnitAndTheTraceShowsItsLifeAndEnd) {
  std::ostringstream out;
  // The trace writes to a local stream, so it is switched off again below before the text is read
  // and the stream goes out of scope.
  hw::SetTrace(static_cast<std::uint32_t>(hw::TraceKind::Units), &out);
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  hw::GrantMagicOfType(*caster, EMagicType::HealCircle);
  // The granted spell is marked ready, so its cooldown cannot hold back the trigger.
  caster->m_pCurrentMagicDict.at(EMagicType::HealCircle)->m_fCD = hw::Magic::kReadyCD;
  caster->CastMagicTrigger(static_cast<std::int32_t>(EMagicType::HealCircle));
  EXPECT_EQ(Filed(ETeam::TeamA, EMagicType::HealCircle), 1u);
  // Half a second beyond the 10 s life gives the unit time to end and write its closing line.
  sandbox->StepSeconds(10.5f);
  hw::SetTrace(0, nullptr);
  const std::string text = out.str();
  EXPECT_NE(text.find(" unit id="), std::string::npos) << text;
  EXPECT_NE(text.find("kind=HealCircle caster="), std::string::npos) << text;
  EXPECT_NE(text.find("life=10.00"), std::string::npos) << text;
  EXPECT_NE(text.find("unit-end id="), std::string::npos) << text;
  EXPECT_NE(text.find("why=lifetime"), std::string::npos) << text;
  EXPECT_EQ(Filed(ETeam::TeamA, EMagicType::HealCircle), 0u);
}

}  // namespace

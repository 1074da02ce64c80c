/*
 * Casts the magics that move a body in a stepped sandbox and reads the caster's position, velocity
 * and gravity flag back. The jet, flight and propulsion tests step once after spawning, then start
 * a pooled unit without a slot, so no grant or unit limit plays a part. The portal tests do need a
 * slot, because two portals are started from it as a pair and counted in the match's registry
 * under their team. The five-cast test goes through the caster's own check, trigger and animation
 * event instead of starting units by hand.
 */
#include "combat/magic/movement_magic.h"

#include <gtest/gtest.h>

#include <memory>

#include "characters/idle_drivable.h"
#include "combat/magic/portal.h"
#include "data/character_initial.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/rig/ik.h"
#include "foundation/game_manager.h"
#include "magic_unit_fixture.h"

namespace {

using hw::Character;
using hw::EMagicType;
using hw::ETeam;

class MovementMagicTest : public magic_unit_testing::MagicUnitFixture {
 protected:
  // The caster's record with another table mass.
  static void SetMass(Character& c, float mass) {
    // Edits a copy and swaps the pointer, so another holder of the old record keeps its mass.
    auto record = std::make_shared<hw::CharacterInitial>(*c.m_pInitialData);
    record->m_fMass = mass;
    c.m_pInitialData = record;
  }
  // Dereferences the controller handle unchecked, so the body has to exist by then; the jet test
  // asserts that before its first use.
  static eng::Rigidbody& BodyOf(Character& c) { return *c.m_pCharacterController.Get(); }
};

// The lift is 5000 N whatever the table mass: 76.923 N a kilogram, 5000 for a body without one.
TEST_F(MovementMagicTest, JetLiftsEveryBodyAlikeAndGivesGravityBackWhenItEnds) {
  // The mass doubles as the x coordinate: the second caster stands 65 m from the first, which is
  // still in the sandbox. At 65 kg the lift works out as 76.923 × 65 = 5000 N.
  for (float mass : {0.f, 65.f}) {
    SCOPED_TRACE(mass);
    hw::Role* caster = Spawn({mass, 0.f, 40.f});
    SetMass(*caster, mass);
    sandbox->Step();
    ASSERT_NE(caster->m_pCharacterController.Get(), nullptr);
    ASSERT_NE(caster->m_pAimIK.Get(), nullptr);
    auto* jet = Cast<hw::Jet>("Jet", 6.f, *caster, EMagicType::None);
    ASSERT_NE(jet, nullptr);
    // Read before another step runs: the cast itself switches gravity off, loosens the aim clamp
    // and picks the character controller.
    EXPECT_FALSE(BodyOf(*caster).useGravity());
    EXPECT_FLOAT_EQ(caster->m_pAimIK->clampWeight, 0.45f);
    EXPECT_TRUE(caster->IsChoseCharacterController());
    sandbox->Step();
    // One step of constant force gives v = F × dt / m, taken with the rigidbody's mass and not the
    // table's. For a 65 kg body and a 0.02 s step that would be 5000 × 0.02 / 65 = 1.54 m/s.
    const float expected = 5000.f * eng::GetEngine().time().fixedDeltaTime / BodyOf(*caster).mass();
    EXPECT_NEAR(BodyOf(*caster).velocity().y, expected, expected * 0.05f);
    // 6.1 s outlasts the 6 s life. The jet is pooled, so its active flag can still be read after
    // it has gone back.
    sandbox->StepSeconds(6.1f);
    EXPECT_FALSE(jet->m_bActiveGo);
    EXPECT_TRUE(BodyOf(*caster).useGravity());
    EXPECT_FLOAT_EQ(caster->m_pAimIK->clampWeight, 0.65f);
  }
}

TEST_F(MovementMagicTest, FlightRisesHalfASecondThenHangsUntilItEnds) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  sandbox->Step();
  auto* flight = Cast<hw::Flight>("Flight", 20.f, *caster, EMagicType::None);
  ASSERT_NE(flight, nullptr);
  // The samples at 0.3 s and 0.6 s lie on either side of the half second of rising.
  sandbox->StepSeconds(0.3f);
  EXPECT_GT(BodyOf(*caster).velocity().y, 1.f) << "rising";
  sandbox->StepSeconds(0.3f);
  const float height = caster->transform().position().y;
  EXPECT_GT(height, 1.f);
  EXPECT_NEAR(BodyOf(*caster).velocity().y, 0.f, 0.01f);
  sandbox->StepSeconds(10.f);
  EXPECT_NEAR(caster->transform().position().y, height, 0.05f) << "held without gravity";
  // Brings the total to 20.6 s, just past the 20 s life.
  sandbox->StepSeconds(10.f);
  EXPECT_FALSE(flight->m_bActiveGo);
  EXPECT_TRUE(BodyOf(*caster).useGravity());
  sandbox->StepSeconds(1.f);
  EXPECT_LT(caster->transform().position().y, height - 1.f) << "falls once gravity is back";
}

TEST_F(MovementMagicTest, PropulsionPushesAlongTheForwardInEveryFrame) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  sandbox->Step();
  auto* push = Cast<hw::Propulsion>("Propulsion", 4.f, *caster, EMagicType::None);
  ASSERT_NE(push, nullptr);
  EXPECT_TRUE(BodyOf(*caster).useGravity()) << "gravity stays";
  // The body is driven forward in every frame, however the role sets its walking speed.
  const eng::Vector3 start = caster->LocalPosCache();
  // Start and heading are taken once, so both windows are measured along the same line.
  // Subtracting the first leaves frames four to six alone, and a single shove that died away after
  // the cast would fail there.
  const eng::Vector3 forward = caster->ForwardCache();
  for (int i = 0; i < 3; ++i) sandbox->Step();
  const float first = eng::Dot(caster->LocalPosCache() - start, forward);
  for (int i = 0; i < 3; ++i) sandbox->Step();
  const float second = eng::Dot(caster->LocalPosCache() - start, forward);
  EXPECT_GT(first, 0.3f);
  EXPECT_GT(second - first, 0.3f);
  sandbox->StepSeconds(4.f);
  EXPECT_FALSE(push->m_bActiveGo);
}

// A car seat: a drivable that is no mount.
struct Seat : eng::Component, characters_testing::IdleDrivable {
  Seat() : IdleDrivable(hw::DrivableKind::Vehicle) {}
};

TEST_F(MovementMagicTest, ACasterInASeatHasNoBodyToMove) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  sandbox->Step();
  // Set directly, without any boarding. The assertion below confirms what the test rests on: a
  // caster in this seat yields no body to drive.
  caster->m_pDrivable = sandbox->engine().CreateObject("Seat")->AddComponent<Seat>();
  ASSERT_EQ(caster->GetDrivableOrSelf(), nullptr);
  auto* jet = Cast<hw::Jet>("Jet", 6.f, *caster, EMagicType::None);
  auto* push = Cast<hw::Propulsion>("Propulsion", 4.f, *caster, EMagicType::None);
  ASSERT_TRUE(jet && push);
  EXPECT_TRUE(BodyOf(*caster).useGravity());
  // The clock that hands the body to the character controller was not started, unlike in the jet
  // test, where the controller is chosen straight after the cast.
  EXPECT_TRUE(caster->m_pActiveCharacterControllerClock.IsUp());
  const eng::Vector3 before = caster->transform().position();
  sandbox->StepSeconds(0.5f);
  EXPECT_LT(eng::Distance(caster->transform().position(), before), 0.01f);
}

class PortalTest : public MovementMagicTest {
 protected:
  // A pair of the caster's slot at the two points.
  std::pair<hw::Portal*, hw::Portal*> Pair(Character& caster, const eng::Vector3& a, const eng::Vector3& b) {
    // Both portals are taken from the pool before either is started, since each is given the other
    // as its pair. A life of 0 does not end them at once: the tests below use them for seconds.
    auto slot = SlotOf(caster, EMagicType::Portal);
    auto* pool = sandbox->match().PoolOf(hw::MagicPoolPath("Portal"));
    auto* first = dynamic_cast<hw::Portal*>(pool->Get(0.f));
    auto* second = dynamic_cast<hw::Portal*>(pool->Get(0.f));
    EXPECT_TRUE(first && second);
    hw::MagicCastArgs args;
    args.caster = &caster;
    args.slot = slot;
    args.pair = second;
    args.position = a;
    first->CastDamage(args);
    args.pair = first;
    args.position = b;
    second->CastDamage(args);
    return {first, second};
  }
};

TEST_F(PortalTest, CarriesTheNearestMateOnItsSlotFramesAndNotBackWithinTwoSeconds) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  hw::Role* mate = Spawn({20.f, 0.f, 60.f});
  hw::Role* enemy = Spawn({-20.f, 0.f, 60.f}, ETeam::TeamB);
  // Mate and enemy each stand 1 m from a portal, so team is what decides who is carried.
  const auto [a, b] = Pair(*caster, {20.f, 0.f, 61.f}, {-20.f, 0.f, 61.f});
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->m_iTeleportSlot, b->m_iTeleportSlot);
  EXPECT_EQ(Filed(ETeam::TeamA, EMagicType::Portal), 2u);
  // Carried within one round of six frames, on the portal's own slot.
  int frames = 0;
  // The cap of ten frames ends the loop if nobody is carried; the check for at most six then
  // fails.
  while (mate->LocalPosCache().x > 0.f && frames < 10) {
    sandbox->Step();
    ++frames;
  }
  EXPECT_LE(frames, 6);
  // The loop stops right after the carrying step, so the global remainder is still the one of that
  // frame.
  EXPECT_EQ(hw::GameManager::m_iTimeframeCountRemainder6, a->m_iTeleportSlot);
  EXPECT_NEAR(mate->LocalPosCache().x, -20.f, 0.1f);
  EXPECT_LT(eng::SqrDistance(enemy->LocalPosCache(), {-20.f, 0.f, 60.f}), 0.01f) << "enemies are never carried";
  // Standing on the other portal: not carried back before 2 s.
  sandbox->StepSeconds(1.8f);
  EXPECT_NEAR(mate->LocalPosCache().x, -20.f, 0.1f);
  // 2.3 s in all: past the 2 s wait, with 0.3 s left for the other portal's slot frame to come
  // round.
  sandbox->StepSeconds(0.5f);
  EXPECT_NEAR(mate->LocalPosCache().x, 20.f, 0.1f);
}

// The nearest mate is kept for half a second: one carried, the other waits for a fresh search.
TEST_F(PortalTest, TwoMatesOnAPortalAreCarriedOneCheckApart) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  hw::Role* nearer = Spawn({20.f, 0.f, 60.5f});
  hw::Role* other = Spawn({20.5f, 0.f, 61.9f});
  // The mates stand 0.5 m and about 1.03 m from the first portal. Both are within reach, and the
  // order is settled by distance.
  const auto [a, b] = Pair(*caster, {20.f, 0.f, 61.f}, {-20.f, 0.f, 61.f});
  ASSERT_NE(a, nullptr);
  int frames = 0;
  while (nearer->LocalPosCache().x > 0.f && frames < 10) {
    sandbox->Step();
    ++frames;
  }
  EXPECT_NEAR(nearer->LocalPosCache().x, -20.f, 0.1f);
  EXPECT_NEAR(other->LocalPosCache().x, 20.5f, 0.1f) << "not in the same check";
  sandbox->StepSeconds(0.4f);
  EXPECT_NEAR(other->LocalPosCache().x, 20.5f, 0.1f) << "the cache still names the first";
  // 0.8 s after the first was carried, the half-second cache has run out and a new search finds
  // the second.
  sandbox->StepSeconds(0.4f);
  EXPECT_NEAR(other->LocalPosCache().x, -20.f, 0.1f);
}

TEST_F(PortalTest, ACastSendsTheOldPairBackSoFiveCastsKeepOnePair) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  hw::GrantMagicOfType(*caster, EMagicType::Portal);
  auto& slot = *caster->m_pCurrentMagicDict.at(EMagicType::Portal);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // The cooldown is cleared by hand so that it cannot refuse the next cast. Were old pairs kept,
    // five casts would leave ten units.
    slot.m_fCD = hw::Magic::kReadyCD;
    ASSERT_TRUE(caster->MagicCheck(EMagicType::Portal, false));
    caster->CastMagicTrigger(static_cast<std::int32_t>(EMagicType::Portal));
    caster->MagicAnimEvent();
    // Counted before the step, so the old pair has to go back within the cast itself.
    EXPECT_EQ(slot.LiveUnitCount(), 2);
    EXPECT_EQ(Filed(ETeam::TeamA, EMagicType::Portal), 2u);
    sandbox->Step();
  }
  // The caster's death sends the pair back.
  caster->m_pCurrentData->SetHealth(0.f);
  // Health was written directly; the pair goes back during this step.
  sandbox->Step();
  EXPECT_EQ(slot.LiveUnitCount(), 0);
  EXPECT_EQ(Filed(ETeam::TeamA, EMagicType::Portal), 0u);
}

}  // namespace

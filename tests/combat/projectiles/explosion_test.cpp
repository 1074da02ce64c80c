/*
 * Sets off blasts at known distances from standing roles, vehicles and walls, and checks damage,
 * pushes, kills, sounds and the blindness of a flash. Plain blasts are mostly made on bare objects
 * with a recorder in place of the push, while those that need their template come from the pools.
 * Roles are placed first, then the sandbox steps, then the blast is cast, and its effect on health
 * can be read at once.
 */
#include "combat/projectiles/explosion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "characters/character_services.h"
#include "characters/drivable.h"
#include "characters/world_objects.h"
#include "combat/magic/buff_kinds.h"
#include "combat/magic/buff_presentation.h"
#include "combat/magic/buff_units.h"
#include "combat/projectiles/flash_explosion.h"
#include "data/magic/magic.h"
#include "data/enums/buff_types.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "foundation/optimize_group.h"
#include "projectile_fixture.h"

namespace {

using hw::ETeam;
using projectile_testing::ProjectileTest;

// A plain blast that records the pushes it hands out.
class RecordingBlast : public hw::Explosion {
 public:
  // The base is not called, so a recorded push moves nobody and the targets stay where the test
  // put them.
  void ApplyPush(hw::Character& c, const eng::Vector3& force) override { pushes.emplace_back(&c, force); }
  std::vector<std::pair<hw::Character*, eng::Vector3>> pushes;
};

struct FakeVehicle : eng::Component, hw::IVehicle {
  float taken = 0.f;
  int hits = 0;
  const hw::Character* owner = nullptr;
  hw::EVehicleType VehicleType() const override { return {}; }
  eng::NavMeshAgent* VehicleAgent() override { return nullptr; }
  eng::Transform* VehicleNode() override { return &transform(); }
  // Hits are counted apart from the sum, so that one hit of 30 can be told from several smaller
  // ones.
  void BeHit(float damage) override {
    taken += damage;
    ++hits;
  }
  const hw::Character* VehicleOwner() const override { return owner; }
};

// A car seat: a drivable that is no mount.
struct FakeSeat : eng::Component, hw::IDrivable {
  void Move(const eng::Vector3&) override {}
  void StopMove() override {}
  void DriverEnter(hw::Character&, bool) override {}
  void DriverExit(hw::Character&) override {}
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() const override { return true; }
  bool OwnerIsHidden() const override { return false; }
  // This kind is what sets the driver apart in the push test: a character with such a drivable
  // must keep control.
  hw::DrivableKind Kind() const override { return hw::DrivableKind::Vehicle; }
};

// The owner waits at (-60, 60), far from the blasts around x = 40, so it is hurt only in tests
// that move it there.
class BlastTest : public ProjectileTest {
 protected:
  BlastTest() {
    owner = SpawnRole({-60.f, 0.f, 60.f}, ETeam::TeamA);
    sandbox->Step();
  }
  // A role standing at (x, 0, z) with plenty of health.
  hw::Role* Stand(float x, float z, ETeam team = ETeam::TeamB, float health = 5000.f) {
    hw::Role* r = SpawnRole({x, 0.f, z}, team);
    // High health keeps a target alive, since a death would cut the measured loss short and bring
    // in the ragdoll.
    r->m_pCurrentData->SetHealth(health);
    return r;
  }
  template <class T = RecordingBlast>
  T* MakeBlast() {
    return sandbox->engine().CreateObject("Blast")->AddComponent<T>();
  }
  // This is a cached position, so the tests step after placing a role and before reading it.
  static eng::Vector3 Feet(hw::Character& c) { return c.LocalPosCache(); }

  hw::Role* owner = nullptr;
};

TEST_F(BlastTest, DamageAndPushFallOffFromTheCentreToTheRim) {
  struct Case {
    float distance, share;
  };
  // The share is 1 - distance / 5: 2.5 m gives 0.5, 4 m gives 0.2 and the rim gives 0.
  const Case cases[] = {{0.f, 1.f}, {2.5f, 0.5f}, {4.f, 0.2f}, {5.f, 0.f}};
  float z = 0.f;
  for (const Case& c : cases) {
    // Targets stand 20 m apart, so a blast with a radius of 5 m reaches one of them.
    hw::Role* target = Stand(40.f, z += 20.f);
    sandbox->Step();
    const float before = Health(*target);
    const eng::Vector3 centre = Feet(*target) - eng::Vector3(c.distance, 0.f, 0.f);
    RecordingBlast* blast = MakeBlast();
    blast->CastDamage(*owner, centre, 40.f, 5.f, hw::EGrade::None);
    SCOPED_TRACE(c.distance);
    // The area hit's layer is a body layer: the plain factor of 1.
    EXPECT_NEAR(before - Health(*target), 40.f * c.share, 1e-3f);
    // Even at the rim, where the share is 0, the character is handed a push, just one without
    // force.
    ASSERT_EQ(blast->pushes.size(), 1u);
    EXPECT_EQ(blast->pushes[0].first, target);
    // The force grows with the distance as well as the share, so it is zero at both centre and
    // rim: 2.5 m gives 1.25 times kPushFactor, 4 m gives 0.8 times.
    EXPECT_NEAR(blast->pushes[0].second.x, c.share * c.distance * hw::Explosion::kPushFactor, 1e-2f);
    EXPECT_NEAR(blast->pushes[0].second.z, 0.f, 1e-3f);
  }
}

TEST_F(BlastTest, IgnoredAttenuationHurtsAtFullAttackAndTheOwnerAndMatesAreHurtToo) {
  hw::Role* rival = Stand(40.f, 40.f);
  hw::Role* mate = Stand(42.5f, 40.f, ETeam::TeamA);
  owner->m_pCurrentData->SetHealth(5000.f);
  owner->transform().SetPosition({40.f, 0.f, 37.5f});
  sandbox->Step();
  const float rivalBefore = Health(*rival), mateBefore = Health(*mate), ownerBefore = Health(*owner);
  RecordingBlast* blast = MakeBlast();
  // The mate and the owner stand 2.5 m out, half the radius, and would lose 20 instead of 40 if
  // the distance still counted.
  blast->m_bIgnoreDistanceAttenuation = true;
  blast->CastDamage(*owner, Feet(*rival), 40.f, 5.f, hw::EGrade::None);
  EXPECT_NEAR(rivalBefore - Health(*rival), 40.f, 1e-3f);
  EXPECT_NEAR(mateBefore - Health(*mate), 40.f, 1e-3f);
  EXPECT_NEAR(ownerBefore - Health(*owner), 40.f, 1e-3f);
  EXPECT_EQ(blast->pushes.size(), 3u);
  EXPECT_EQ(blast->m_pOwner.Get(), owner);
}

TEST_F(BlastTest, TheAreaHitLayerIsABodyLayer) {
  // The low five bits of the value are taken as a layer number and turned into a bit. If that bit
  // lay in the head or limb mask, area damage would get another factor than the plain 1 the tests
  // above rely on.
  const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(hw::StaticInfo::CharacterLayerMask) & 31u);
  EXPECT_EQ(bit & static_cast<std::uint32_t>(hw::StaticInfo::HeadLayerMask | hw::StaticInfo::LimbLayerMask), 0u);
}

TEST_F(BlastTest, VehiclesTakeTheirShareOnceWithoutFallOffWhateverTheirColliders) {
  // The driver's team makes its car friendly to the blast's owner; it stands well away so that the
  // blast cannot reach it.
  hw::Role* driver = Stand(-20.f, 0.f, ETeam::TeamA);
  auto car = [&](float x, const hw::Character* by) {
    eng::GameObject* root = sandbox->engine().CreateObject("Car");
    root->transform().SetPosition({x, 1.f, 40.f});
    auto* vehicle = root->AddComponent<FakeVehicle>();
    vehicle->owner = by;
    // Three colliders under one root: a blast that hurt once per collider would count 3 hits.
    for (float dz : {-1.f, 0.f, 1.f}) {
      eng::GameObject* part = Box("Part", {x, 1.f, 40.f + dz}, {1.f, 1.f, 0.8f}, "Vehicle");
      part->transform().SetParent(&root->transform());
    }
    return vehicle;
  };
  FakeVehicle* friendly = car(40.f, driver);
  FakeVehicle* enemy = car(44.f, nullptr);
  sandbox->Step();
  // Both cars are about 2 m from the centre of a 4 m blast, where fall-off would take roughly
  // half. The friendly one takes 30 % of 100 and the one without an owner takes it in full.
  MakeBlast()->CastDamage(*owner, {42.f, 0.5f, 40.f}, 100.f, 4.f, hw::EGrade::None);
  EXPECT_EQ(friendly->hits, 1);
  EXPECT_EQ(enemy->hits, 1);
  EXPECT_NEAR(friendly->taken, 30.f, 1e-3f);
  EXPECT_NEAR(enemy->taken, 100.f, 1e-3f);
}

TEST_F(BlastTest, ACrowdLargerThanTheBufferHasOnlyTenHurt) {
  std::vector<hw::Role*> crowd;
  // A ring of 1.5 m radius puts all 14 well inside the 5 m blast, with steps of 0.45 rad that do
  // not come round to the start again.
  for (int i = 0; i < 14; ++i)
    crowd.push_back(Stand(40.f + std::cos(i * 0.45f) * 1.5f, 40.f + std::sin(i * 0.45f) * 1.5f));
  sandbox->Step();
  std::vector<float> before;
  for (hw::Role* r : crowd) before.push_back(Health(*r));
  MakeBlast()->CastDamage(*owner, {40.f, 0.f, 40.f}, 40.f, 5.f, hw::EGrade::None);
  int hurt = 0;
  for (std::size_t i = 0; i < crowd.size(); ++i) hurt += Health(*crowd[i]) < before[i] ? 1 : 0;
  // The overlap buffer sets the limit. The test counts the hurt without naming them, as which ones
  // fill the buffer is not fixed.
  EXPECT_EQ(hurt, static_cast<int>(hw::Explosion::kOverlapCapacity));
}

TEST_F(BlastTest, AnInvincibleOrDeadCharacterIsSkippedAndAKillOfAVisibleOneFallsAsARagdoll) {
  hw::Role* shielded = Stand(40.f, 40.f);
  hw::Role* frail = Stand(41.f, 40.f, ETeam::TeamB, 1.f);
  shielded->m_pInvincibleClock.StartFor(5.f);
  sandbox->Step();
  // Set by hand because the ragdoll is meant for a kill that can be seen.
  frail->m_bIsVisable = true;
  const float before = Health(*shielded);
  RecordingBlast* blast = MakeBlast();
  blast->CastDamage(*owner, {40.f, 0.f, 40.f}, 40.f, 5.f, hw::EGrade::None);
  EXPECT_EQ(Health(*shielded), before);
  EXPECT_TRUE(frail->IsDie());
  // The invincible role is left out of the push as well as the damage, so the single entry belongs
  // to the frail one.
  ASSERT_EQ(blast->pushes.size(), 1u);
  EXPECT_TRUE(frail->ActivePuppetGO()) << "the ragdoll is on";
  EXPECT_EQ(frail->m_eRagdollHitKind, hw::RagdollHitKind::WholeBody);
  EXPECT_EQ(frail->m_vWholeBodyHitForce, blast->pushes[0].second) << "the body is pushed by the blast's force";
  // Dead now: a second blast passes it by.
  RecordingBlast* again = MakeBlast();
  // No time has passed since the first blast, so the other role is still invincible and the list
  // can only stay empty if the dead one is skipped.
  again->CastDamage(*owner, {40.f, 0.f, 40.f}, 40.f, 5.f, hw::EGrade::None);
  EXPECT_TRUE(again->pushes.empty());
}

TEST_F(BlastTest, ABlastFarBehindTheCameraReturnsAtOnceUnheardAndOneInViewPlays) {
  hw::StaticInfo::FOV = 60.f;
  // The same blast is set off 30 m behind and 30 m in front of the camera, so the side is the one
  // difference.
  for (const float z : {-30.f, 30.f}) {
    hw::Explosion* blast = hw::TakeExplosion(hw::ExplosionPool::Explosion);
    ASSERT_NE(blast, nullptr);
    blast->CastDamage(*owner, {0.f, 1.f, z}, 10.f, 1.f, hw::EGrade::None);
    eng::AudioSource* source = blast->m_pAudioSource.Get();
    ASSERT_NE(source, nullptr);
    SCOPED_TRACE(z);
    // Behind the camera the unit is back in its pool by the time CastDamage returns, so just the
    // one in front is left to collect.
    EXPECT_EQ(blast->m_bActiveGo, z > 0.f);
    EXPECT_EQ(source->isPlaying(), z > 0.f);
    if (z > 0.f) blast->Collect();
  }
}

TEST_F(BlastTest, ThePushBombPushesTheBodyAwayAndNotADriversVehicleAndTheAbsorbBombPullsIn) {
  hw::Role* walker = Stand(40.f, 40.f);
  hw::Role* driver = Stand(40.f, 60.f);
  hw::Role* pulled = Stand(40.f, 80.f);
  driver->m_pDrivable = sandbox->engine().CreateObject("Seat")->AddComponent<FakeSeat>();
  sandbox->Step();
  // An attack of 0 leaves the push as the blast's sole effect. Each centre lies 2 m to the -x side
  // of its target, so a push points to +x and a pull to -x.
  auto* push = MakeBlast<hw::PushBombHit>();
  push->CastDamage(*owner, Feet(*walker) - eng::Vector3(2.f, 0.f, 0.f), 0.f, 5.f, hw::EGrade::None);
  push->CastDamage(*owner, Feet(*driver) - eng::Vector3(2.f, 0.f, 0.f), 0.f, 5.f, hw::EGrade::None);
  auto* pull = MakeBlast<hw::AbsorbBombHit>();
  pull->CastDamage(*owner, Feet(*pulled) - eng::Vector3(2.f, 0.f, 0.f), 0.f, 5.f, hw::EGrade::None);
  EXPECT_TRUE(walker->LoseControl());
  // While this clock runs the character is moved by its rigidbody, which is why the kinematic flag
  // is off too.
  EXPECT_FALSE(walker->m_pActiveCharacterControllerClock.IsUp());
  EXPECT_FALSE(walker->m_bIsKinematicCharacterController);
  EXPECT_FALSE(driver->LoseControl());
  EXPECT_TRUE(pulled->LoseControl());
  // The push reaches the body's velocity in a step, so it is read after one.
  sandbox->Step();
  EXPECT_GT(walker->m_pCharacterController.Get()->velocity().x, 0.f);
  EXPECT_LT(pulled->m_pCharacterController.Get()->velocity().x, 0.f);
}

// Places the owner at the centre of its own blast, where its hit has no fall-off: an attack of 5
// costs it 5 * 10 = 50.
class SelfBlastTest : public BlastTest {
 protected:
  // A self explosion through the cast interface, as the cast road starts it.
  void Detonate(float attack) {
    auto* blast = dynamic_cast<hw::SelfExplosion*>(hw::TakeExplosion(hw::ExplosionPool::SelfExplosion));
    // The assertion leaves just this function; the test that called it goes on.
    ASSERT_NE(blast, nullptr);
    hw::MagicCastArgs args;
    args.caster = owner;
    args.position = Feet(*owner);
    args.amount = attack;
    args.radius = 5.f;
    static_cast<hw::IMagicUnit*>(blast)->CastDamage(args);
  }
  void PlaceOwner(float health) {
    owner->transform().SetPosition({40.f, 0.f, 40.f});
    owner->m_pCurrentData->SetHealth(health);
  }
};

TEST_F(SelfBlastTest, MatesAreSparedTheOwnerTakesTenfoldAndThreeKillsHealItToFull) {
  PlaceOwner(owner->MaxHealth());
  hw::Role* mate = Stand(41.f, 40.f, ETeam::TeamA);
  // With 1 health each and 1 m from the centre, they die from a share of 0.8 * 5 = 4.
  std::vector<hw::Role*> rivals = {Stand(40.f, 41.f, ETeam::TeamB, 1.f), Stand(39.f, 40.f, ETeam::TeamB, 1.f),
                                   Stand(40.f, 39.f, ETeam::TeamB, 1.f)};
  hw::Role* shielded = Stand(41.f, 41.f);
  // Long enough to last beyond the 5.2 s of healing that follow.
  shielded->m_pInvincibleClock.StartFor(30.f);
  sandbox->Step();
  const float mateBefore = Health(*mate), shieldedBefore = Health(*shielded);
  const float max = owner->MaxHealth();
  // The owner must live through its own hit of 50, or there would be nobody to heal.
  ASSERT_GT(max, 60.f);
  Detonate(5.f);
  EXPECT_EQ(Health(*mate), mateBefore);
  EXPECT_EQ(Health(*shielded), shieldedBefore);
  for (hw::Role* r : rivals) EXPECT_TRUE(r->IsDie());
  // Tenfold on the caster, then set to 1 for its kills, and a heal of its whole health over 5 s.
  EXPECT_EQ(Health(*owner), 1.f);
  EXPECT_TRUE(owner->m_pPlayingBuffHashSet.contains(hw::BuffType::Heal));
  sandbox->StepSeconds(5.2f);
  // The heal adds the full maximum to a health of 1, so the result also shows that it stops at the
  // maximum.
  EXPECT_NEAR(Health(*owner), max, 1e-2f);
}

TEST_F(SelfBlastTest, OneKillHealsAThirdAndNoKillLeavesTheOwnerAsItIs) {
  PlaceOwner(owner->MaxHealth());
  Stand(40.f, 41.f, ETeam::TeamB, 1.f);
  sandbox->Step();
  const float max = owner->MaxHealth();
  Detonate(5.f);
  EXPECT_EQ(Health(*owner), 1.f);
  sandbox->StepSeconds(5.2f);
  // The heal is worth kills / 3 of the maximum, on top of the 1 health the kill leaves.
  EXPECT_NEAR(Health(*owner), 1.f + max / 3.f, 1e-2f);

  // Alone: its own tenfold hit only, no heal.
  PlaceOwner(max);
  sandbox->StepSeconds(0.2f);
  Detonate(5.f);
  // Without a kill the health is not set to 1, so the plain loss of 50 stays visible.
  EXPECT_NEAR(Health(*owner), max - 50.f, 1e-3f);
  EXPECT_FALSE(owner->m_pPlayingBuffHashSet.contains(hw::BuffType::Heal));
}

TEST_F(BlastTest, AFlashBlindsWhoSeesItLongerWhenLookingAndLongestForOthersAndNobodyBehindAWall) {
  hw::FlashExplosion* flash = hw::TakeFlashExplosion();
  ASSERT_NE(flash, nullptr);
  ASSERT_NE(flash->m_pMagic, nullptr);
  // The flash gets its own copy before the attack is changed, or the change would reach whoever
  // else shares that magic.
  flash->m_pMagic = std::make_shared<hw::Magic>(*flash->m_pMagic);
  // The flash reads the attack as seconds of blindness, not as damage.
  std::const_pointer_cast<hw::Magic>(flash->m_pMagic)->m_fAttack = 2.f;
  owner->transform().SetPosition({40.f, 0.f, 40.f});
  hw::Role* looking = Stand(44.f, 40.f);
  hw::Role* away = Stand(40.f, 36.f);
  hw::Role* hidden = Stand(40.f, 50.f);
  hw::Role* mate = Stand(38.f, 40.f, ETeam::TeamA);
  hw::Role* far = Stand(40.f, 60.f);
  // The wall at z = 46 crosses the line from the flash at z = 41 to the role at z = 50.
  Box("Wall", {40.f, 2.f, 46.f}, {10.f, 4.f, 0.5f}, "Ground");
  sandbox->Step();
  const eng::Vector3 at(41.f, 1.f, 41.f);
  flash->transform().SetPosition(at);
  owner->m_vLookAtPos = at;
  looking->m_vLookAtPos = at;
  // The flash's position mirrored through the head, so this role looks exactly the other way.
  away->m_vLookAtPos = away->OffsetHeadPos() - (at - away->OffsetHeadPos());
  flash->CastDamage(*owner);
  for (hw::Character* c : {static_cast<hw::Character*>(owner), static_cast<hw::Character*>(looking),
                           static_cast<hw::Character*>(away)})
    EXPECT_TRUE(c->m_pPlayingBuffHashSet.contains(hw::BuffType::Blindness));
  EXPECT_FALSE(hidden->m_pPlayingBuffHashSet.contains(hw::BuffType::Blindness)) << "behind the wall";
  EXPECT_FALSE(mate->m_pPlayingBuffHashSet.contains(hw::BuffType::Blindness)) << "the thrower's mates";
  EXPECT_FALSE(far->m_pPlayingBuffHashSet.contains(hw::BuffType::Blindness)) << "beyond 15 m";
  // Lifetimes: looking away 2 x 0.4 x 1.75 = 1.4 s; the thrower 2 s; another looking 3.5 s.
  sandbox->StepSeconds(1.3f);
  EXPECT_TRUE(away->m_pPlayingBuffHashSet.contains(hw::BuffType::Blindness));
  // The checks fall 1.3, 1.5, 2.1 and 3.6 s after the flash, so each lifetime is seen to end
  // within its own interval.
  sandbox->StepSeconds(0.2f);
  EXPECT_FALSE(away->m_pPlayingBuffHashSet.contains(hw::BuffType::Blindness));
  EXPECT_TRUE(owner->m_pPlayingBuffHashSet.contains(hw::BuffType::Blindness));
  sandbox->StepSeconds(0.6f);
  EXPECT_FALSE(owner->m_pPlayingBuffHashSet.contains(hw::BuffType::Blindness));
  EXPECT_TRUE(looking->m_pPlayingBuffHashSet.contains(hw::BuffType::Blindness));
  sandbox->StepSeconds(1.5f);
  EXPECT_FALSE(looking->m_pPlayingBuffHashSet.contains(hw::BuffType::Blindness));
  EXPECT_EQ(Health(*looking), 5000.f) << "the flash hurts nobody";
}

TEST_F(BlastTest, ABlindedPlayerSeesTheLensBlindnessAndHearsNothingForTheBuffsLifetime) {
  // The blind and muted times are static and outlive a test, so they are cleared before and after.
  hw::BuffPresentation::Reset();
  hw::Role* player = SpawnRole({40.f, 0.f, 40.f}, ETeam::TeamB, true);
  sandbox->Step();
  auto* buff = hw::TakeBuffFor<hw::BlindnessBuff>(*player, 3.f);
  ASSERT_NE(buff, nullptr);
  // Read with no step before the cast, so both end times can be compared with now + 3.
  const float now = hw::GameManager::m_fTime;
  buff->CastDamage(*player);
  EXPECT_NEAR(hw::BuffPresentation::s_fBlindUntil, now + 3.f, 1e-4f);
  EXPECT_NEAR(hw::BuffPresentation::s_fMutedUntil, now + 3.f, 1e-4f);
  // The refusal comes from the blindness already running on this player, so this must follow the
  // cast.
  EXPECT_EQ(hw::TakeBuffFor<hw::BlindnessBuff>(*player, 3.f), nullptr) << "one blindness at a time";
  hw::BuffPresentation::Reset();
}

}  // namespace

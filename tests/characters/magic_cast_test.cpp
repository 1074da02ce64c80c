// The cast table against the trigger and frame tables it stands for.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "characters/magic_cast.h"
#include "data/enums/magics.h"

namespace {

using hw::CastStage;
using hw::EMagicType;

TEST(MagicCastTable, EachKindHasOneRowWithItsStagePoolLifeAndClock) {
  // What one row must hold. `starts` is set for each kind, while `pool` may be null, as for
  // PhantomStep and Disarm. A kind that does not fire repeatedly has both firings and interval at
  // 0.
  struct Expect {
    EMagicType magic;
    CastStage stage;
    const char* starts;
    const char* pool;
    float life;
    int firings;
    float interval;
  };
  // EnergyShield and RopeBolt take their life from this shared constant, so the expectation
  // follows if the constant changes.
  const float dur = hw::kTemplateDuration;
  // Firings times interval gives the length of a volley: Barrage fires 80 times at 0.05 s, which
  // is 4 s, and TimeBomb 3 times at 0.5 s. Life is a separate value: MeteoriteFall's 1280 firings
  // span 64 s although its life is 4 s. The list covers 25 kinds, and the checks after the loop
  // cover the table as a whole.
  const Expect rows[] = {
      {EMagicType::HealCircle, CastStage::Trigger, "HealCircle", "HealCircle", 10.f, 0, 0.f},
      {EMagicType::FlashBack, CastStage::Trigger, "Role.FlashBack", "HealBuff", 2.f, 0, 0.f},
      {EMagicType::Jet, CastStage::Trigger, "Jet", "Jet", 6.f, 0, 0.f},
      {EMagicType::Barrage, CastStage::Trigger, "Role.FireTimedMissile", "Missile", 4.f, 80, 0.05f},
      {EMagicType::Propulsion, CastStage::Trigger, "Propulsion", "Propulsion", 4.f, 0, 0.f},
      {EMagicType::Nothingness, CastStage::Trigger, "Nothingness", "Nothingness", 4.f, 0, 0.f},
      {EMagicType::Flight, CastStage::Trigger, "Flight", "Flight", 20.f, 0, 0.f},
      {EMagicType::MeteoriteFall, CastStage::Trigger, "MeteorShowerStep.DropAt", "MeteoriteFallBolt", 4.f, 1280, 0.05f},
      {EMagicType::Meditate, CastStage::Trigger, "Meditate", "Meditate", 5.f, 0, 0.f},
      {EMagicType::PhantomStep, CastStage::Trigger, "Role.BlinkStep", nullptr, 0.f, 3, 1.f},
      {EMagicType::StunKnife, CastStage::Event, "StunKnife", "StunKnife", 5.f, 0, 0.f},
      {EMagicType::EnergyShield, CastStage::Event, "EnergyShield", "EnergyShield", dur, 0, 0.f},
      {EMagicType::SummonZombie, CastStage::Event, "Summon", "Summon", 0.f, 0, 0.f},
      {EMagicType::HealSelf, CastStage::Event, "HealBuff", "HealBuff", 2.f, 0, 0.f},
      {EMagicType::RopeBolt, CastStage::Event, "RopeBolt", "RopeBolt", dur, 0, 0.f},
      {EMagicType::Portal, CastStage::Event, "Portal", "Portal", 0.f, 0, 0.f},
      {EMagicType::ElectronicGuard, CastStage::Event, "ElectronicGuard", "ElectronicGuard", 35.f, 0, 0.f},
      {EMagicType::TimeBomb, CastStage::Event, "Role.ThrowTimedBomb", "TimeBomb", 5.f, 3, 0.5f},
      {EMagicType::DecelerationArea, CastStage::Event, "DecelerationArea", "DecelerationArea", 16.f, 0, 0.f},
      {EMagicType::KnockDownStone, CastStage::Event, "KnockDownStone", "KnockDownStone", 3.5f, 0, 0.f},
      {EMagicType::SwordEnergyWave, CastStage::Event, "SwordEnergyWave", "SwordEnergyWave", 40.f, 0, 0.f},
      {EMagicType::ThunderRolling, CastStage::Event, "Role.ThunderRolling", "ThunderRollingBolt", 4.f, 0, 0.f},
      {EMagicType::Disarm, CastStage::Event, "Role.Disarm", nullptr, 0.f, 0, 0.f},
      {EMagicType::StrikeAura, CastStage::Passive, "StrikeAura", "StrikeAura", 0.f, 0, 0.f},
      {EMagicType::BloodFrenzy, CastStage::Passive, "BloodFrenzy", "BloodFrenzy", 0.f, 0, 0.f},
  };
  for (const Expect& e : rows) {
    const hw::MagicCastRow* row = hw::FindMagicCastRow(e.magic);
    // Stops the test before a missing row is dereferenced, and prints the kind's number because
    // the enum has no text of its own here.
    ASSERT_NE(row, nullptr) << static_cast<int>(e.magic);
    EXPECT_EQ(row->stage, e.stage) << e.starts;
    // Wrapped in std::string to compare the text, since comparing two const char* values would
    // compare addresses.
    EXPECT_EQ(std::string(row->starts), e.starts);
    // A std::string must not be built from a null pointer, so a null pool becomes the same empty
    // text on both sides before the comparison.
    EXPECT_EQ(row->pool ? std::string(row->pool) : "", e.pool ? std::string(e.pool) : "") << e.starts;
    EXPECT_FLOAT_EQ(row->life, e.life) << e.starts;
    EXPECT_EQ(row->firings, e.firings) << e.starts;
    EXPECT_FLOAT_EQ(row->interval, e.interval) << e.starts;
  }
  // One row per kind; graded types and kinds without a row find none.
  std::set<EMagicType> seen;
  // insert reports false in `second` when the kind is already in the set, so a duplicate row fails
  // here.
  for (const hw::MagicCastRow& row : hw::MagicCastRows()) EXPECT_TRUE(seen.insert(row.magic).second);
  // With no duplicates the size of the set equals the number of rows, so adding or removing a kind
  // in the table means changing this number too.
  EXPECT_EQ(seen.size(), 51u);
  // Jet has a row while Jet_Red has none, so the lookup matches the exact value and does not fall
  // back from a graded type to its base kind.
  EXPECT_EQ(hw::FindMagicCastRow(EMagicType::Jet_Red), nullptr);
  EXPECT_EQ(hw::FindMagicCastRow(EMagicType::DashMove), nullptr);
}

}  // namespace

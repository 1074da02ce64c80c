// The cast table's rows and their look-ups.
#include "characters/magic_cast.h"

#include <array>

#include "data/asset_path_tool.h"

namespace hw {
namespace {

using M = EMagicType;
using P = CastPlace;

// Row for a cast that acts at the trigger. It has no clock, no distance ahead and no buff
// condition; Unless adds the last where needed.
constexpr MagicCastRow Trigger(M m, const char* starts, const char* pool, float life, P place) {
  // The values are positional and must follow the field order of MagicCastRow. Starts and pool
  // share a type, as do life, interval and ahead, so a swapped pair would still compile.
  return MagicCastRow{m, CastStage::Trigger, starts, pool, life, 0, 0.f, place, 0.f, false, BuffType::None};
}
// Row for a cast that acts at the animation's frame. The distance ahead may be left out, since
// only AheadShot rows give one: PushBomb passes 1, PinBall 2.
constexpr MagicCastRow Event(M m, const char* starts, const char* pool, float life, P place, float ahead = 0.f) {
  return MagicCastRow{m, CastStage::Event, starts, pool, life, 0, 0.f, place, ahead, false, BuffType::None};
}
// Row for a cast that fires repeatedly. The stage is a parameter because the clock may start at
// either moment: Barrage uses the trigger, TimeBomb the event. Firings times interval gives the
// rough span, so Barrage's 80 at 0.05 s take about 4 s.
constexpr MagicCastRow Timed(M m, CastStage stage, const char* starts, const char* pool, float life,
                             std::int32_t firings, float interval) {
  // The place is fixed to RoleStep, as timed rows start a step rather than one placed unit.
  return MagicCastRow{m, stage, starts, pool, life, firings, interval, P::RoleStep, 0.f, false, BuffType::None};
}
// Wraps a finished row and returns a changed copy, so it combines with Trigger and Event alike.
// Flag and buff are set together, because the buff has no meaning while the flag is false.
constexpr MagicCastRow Unless(MagicCastRow row, BuffType buff) {
  row.unlessBuff = true;
  row.buff = buff;
  return row;
}
// Row for a magic started at the grant. Its life of 0 is a plain zero, not kTemplateDuration,
// which is -1 and sends the reader to the template.
constexpr MagicCastRow Passive(M m, const char* starts, const char* pool) {
  return MagicCastRow{m, CastStage::Passive, starts, pool, 0.f, 0, 0.f, P::Caster, 0.f, false, BuffType::None};
}

// As the trigger and event tables list the kinds, the timed and passive ones among them.
constexpr std::array kRows = {
    Trigger(M::HealCircle, "HealCircle", "HealCircle", 10.f, P::CasterSlot),
    Event(M::StunKnife, "StunKnife", "StunKnife", 5.f, P::HipBolt),
    Event(M::EchoStomp, "EchoStomp", "EchoStomp", 10.f, P::CasterSlot),
    Trigger(M::FlashBack, "Role.FlashBack", "HealBuff", 2.f, P::RoleStep),
    Event(M::EnergyShield, "EnergyShield", "EnergyShield", kTemplateDuration, P::Caster),
    Event(M::Earthshatter, "Earthshatter", "Earthshatter", 4.f, P::ForwardShot),
    Trigger(M::Jet, "Jet", "Jet", 6.f, P::Caster),
    Event(M::ShieldingField, "ShieldingField", "ShieldingField", 5.f, P::Caster),
    Event(M::CeleritySpell, "CeleritySpell", "CeleritySpell", 5.f, P::CasterSlot),
    Event(M::PoisonedDagger, "PoisonedDagger", "PoisonedDagger", 5.f, P::Daggers),
    Event(M::SummonZombie, "Summon", "Summon", 0.f, P::Summon),
    Unless(Event(M::AssaultBuff, "AssaultBuff", "AssaultBuff", 10.f, P::Caster), BuffType::Assault),
    Event(M::PushBomb, "PushBomb", "PushBomb", 4.f, P::AheadShot, 1.f),
    Event(M::AbsorbBomb, "AbsorbBomb", "AbsorbBomb", 2.f, P::HipBolt),
    Unless(Event(M::HealSelf, "HealBuff", "HealBuff", 2.f, P::HealBuff), BuffType::Heal),
    Event(M::RopeBolt, "RopeBolt", "RopeBolt", kTemplateDuration, P::HipBolt),
    Event(M::SkillLandmine, "SkillLandmine", "SkillLandmine", 0.f, P::Landmine),
    Event(M::Stealth, "Stealth", "Stealth", 0.f, P::Caster),
    Event(M::SilenceSpell, "SilenceSpell", "Silence", 2.f, P::Caster),
    Event(M::SelfExplosion, "SelfExplosion", "SelfExplosion", 3.f, P::SelfExplosion),
    Event(M::ShieldBolt, "ShieldBolt", "ShieldBolt", 2.f, P::HipBolt),
    Timed(M::Barrage, CastStage::Trigger, "Role.FireTimedMissile", "Missile", 4.f, 80, 0.05f),
    Trigger(M::Propulsion, "Propulsion", "Propulsion", 4.f, P::Caster),
    Event(M::PinBall, "PinBall", "PinBall", 15.f, P::AheadShot, 2.f),
    Event(M::Portal, "Portal", "Portal", 0.f, P::Portal),
    Event(M::ElectronicGuard, "ElectronicGuard", "ElectronicGuard", 35.f, P::Guard),
    Timed(M::TimeBomb, CastStage::Event, "Role.ThrowTimedBomb", "TimeBomb", 5.f, 3, 0.5f),
    Trigger(M::SupportTeleportation, "Role.SupportTeleportation", "SupportTeleportation", 3.f, P::RoleStep),
    Event(M::HealBall, "HealBall", "HealBall", 3.5f, P::HipBolt),
    Event(M::SkillFlashbang, "SkillFlashbang", "SkillFlashbang", 0.f, P::CasterSlot),
    Unless(Trigger(M::Nothingness, "Nothingness", "Nothingness", 4.f, P::Caster), BuffType::Nothingness),
    Event(M::Clone, "Clone", "Clone", 0.f, P::Clone),
    Event(M::SkillMortar, "SkillMortar", "SkillMortar", 15.f, P::MortarShot),
    Trigger(M::Flight, "Flight", "Flight", 20.f, P::Caster),
    Event(M::IceWall, "IceWallBolt", "IceWallBolt", 15.f, P::AheadShot, 2.f),
    Passive(M::StrikeAura, "StrikeAura", "StrikeAura"),
    Trigger(M::Meditate, "Meditate", "Meditate", 5.f, P::Caster),
    Event(M::StealCoin, "StealCoin", "StealCoin", 2.f, P::Caster),
    Event(M::TrackHeal, "TrackHeal", "TrackHeal", 0.f, P::TrackHeal),
    Event(M::DecelerationArea, "DecelerationArea", "DecelerationArea", 16.f, P::Ahead5),
    Event(M::Disarm, "Role.Disarm", nullptr, 0.f, P::RoleStep),
    Event(M::KnockDownStone, "KnockDownStone", "KnockDownStone", 3.5f, P::Stone),
    Event(M::Taunt, "TauntSpell", "TauntSpell", 1.f, P::Caster),
    Timed(M::MeteoriteFall, CastStage::Trigger, "MeteorShowerStep.DropAt", "MeteoriteFallBolt", 4.f, 1280, 0.05f),
    Event(M::ThunderRolling, "Role.ThunderRolling", "ThunderRollingBolt", 4.f, P::RoleStep),
    Event(M::DogMagic, "DogMagicBolt", "DogMagicBolt", 3.5f, P::HipBolt),
    Passive(M::FasterAttack, "FasterAttack", "FasterAttack"),
    Passive(M::AmmoRecovery, "AmmoRecovery", "AmmoRecovery"),
    Event(M::SwordEnergyWave, "SwordEnergyWave", "SwordEnergyWave", 40.f, P::AheadShot, 2.f),
    Passive(M::BloodFrenzy, "BloodFrenzy", "BloodFrenzy"),
    Timed(M::PhantomStep, CastStage::Trigger, "Role.BlinkStep", nullptr, 0.f, 3, 1.f),
};

}  // namespace

// The span views a constant table with static storage, so it may be kept for the whole run of the
// program.
std::span<const MagicCastRow> MagicCastRows() { return kRows; }

// Looks a row up by the asset magic type. The pointer leads into the constant table, so it stays
// valid and must not be freed.
const MagicCastRow* FindMagicCastRow(EMagicType assetType) {
  // A linear scan in which the first match wins, so a second row for the same kind would never be
  // found.
  for (const MagicCastRow& row : kRows)
    if (row.magic == assetType) return &row;
  // A kind without a row, such as None, ends here, so callers must test for null.
  return nullptr;
}

// Takes the row's pool, not its starts name, as the two can differ: SilenceSpell draws from the
// pool Silence, and Role.FlashBack from HealBuff.
std::string MagicPoolPath(const char* poolName) {
  // Disarm and PhantomStep have a null pool. They get an empty path, which callers must read as no
  // pool.
  return poolName ? AssetPathTool::GetProjectilePath(poolName) : std::string();
}

}  // namespace hw

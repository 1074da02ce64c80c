#pragma once
// The small enumerations of characters: stealth, squad command bits, skill groups, the attack
// charge and the kind of a pending ragdoll hit. The action states, whose names the animator
// carries, are an enumeration table (data/enums/character_states.txt).

#include <cstdint>

#include "data/enums/character_states.h"

namespace hw {

enum class StealthState : std::int32_t { None = 0, Translucent = 1, Disappear = 2 };

// Bits of a character's command mask.
namespace SquadCommand {
inline constexpr std::int32_t None = 0, Assault = 1, FollowMe = 2, Stand = 4, Gather = 16, StopAssault = 32,
                              Cure = 64, CutTree = 128, MineOre = 256, Square = 512, Line = 1024,
                              VFormation = 2048, End = 2049;
}  // namespace SquadCommand

enum class ESkillGroup : std::int32_t {
  None = 0,
  SkillV1 = 1,
  SkillV2 = 2,
  SkillV3 = 3,
  SkillV4 = 4,
  SkillV5 = 5,
  HealCircle = 6,
  StunKnife_PushBomb_PinBall = 7,
  EchoStomp = 8,
  DashMove = 9,
  FlashBack = 10,
  EnergyShield_RopeBolt_AbsorbBomb = 11,
  Earthshatter_SkillLandmine_SilenceSpell = 12,
  Jet = 13,
  Summon = 14,
  ShieldingField = 15,
  CeleritySpell = 16,
  PoisonedDagger = 17,
  Pounce = 18,
  AssaultBuff_Clone = 19,
  HealSelf = 20,
  Stealth = 21,
  SelfExplosion = 22,
  ShieldBolt_HealBall_SkillFlashbang = 23,
  SupportTeleportation = 24,
  Nothingness = 25,
  Portal = 26,
  ElectronicGuard = 27,
  TimeBomb = 28,
  SlideShovel = 29,
  Meditate = 30,
  StealCoin = 31,
  RightKick = 32,
  End = 33
};

enum class EChargeState : std::int32_t { None = 0, Start = 1, Charging = 2, Damage = 3, End = 4 };

enum class RagdollHitKind : std::int32_t { None = 0, Muscle = 1, WholeBody = 2, Item = 3 };

}  // namespace hw

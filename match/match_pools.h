#pragma once
// The table of the match's pools: one pool per kind of pooled unit, each with its field name,
// its unit kind, how its template path is found and whether the match empties its free stack when
// the scene ends. The one list below drives the pools' creation, their clearing and the runner's
// dump. A kind whose class does not exist yet pools plain pooled units (the class column) until
// its class lands; the arrow, rocket, beam and flame pools hold base projectiles until theirs do.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "combat/items/treasure_box.h"
#include "combat/projectiles/impact_effect.h"
#include "combat/projectiles/projectile.h"
#include "foundation/pool/pool_units.h"
#include "foundation/pool/pools.h"

namespace hw {

// X(name, unit kind, class pooled now, fixed path or "" for the projectile path, cleared at end).
// The field is "m_p<name>Pool"; a projectile path is AssetPathTool::GetProjectilePath(name).
#define HW_MATCH_POOLS(X)                                                          \
  X(Noise, "Noise", PoolUnitBase, "Common/Noise", false)                          \
  X(Blood, "Blood", PoolUnitBase, "Impact/Blood", true)                           \
  X(HeadBlood, "HeadBlood", PoolUnitBase, "Impact/HeadBlood", true)               \
  X(ImpactConcrete, "ImpactEffect", ImpactEffect, "Impact/Concrete", true)        \
  X(Explosion, "Explosion", PoolUnitBase, "Explosion/Explosion", true)            \
  X(FlashExplosion, "FlashExplosion", PoolUnitBase, "Explosion/FlashExplosion", false) \
  X(PoisonGas, "PoisonGas", PoolUnitBase, "Explosion/PoisonGas", true)            \
  X(BigCasing, "Casing", PoolUnitBase, "Casing/BigCasing", true)                  \
  X(TreasureBox, "TreasureBox", TreasureBox, "Common/TreasureBox", true)          \
  X(AudioSourcePoolUnit, "AudioSourcePoolUnit", AudioSourcePoolUnit, "Audio/AudioSourcePoolUnit", false) \
  X(Arrow, "Arrow", Projectile, "Projectile/Arrow", true)                       \
  X(Bullet, "Bullet", Bullet, "Projectile/Bullet", true)                    \
  X(Rocket, "Rocket", Projectile, "Projectile/Rocket", true)                    \
  X(EnergyBullet, "Bullet", Bullet, "", true)                               \
  X(GammaBullet, "Bullet", Bullet, "", true)                                \
  X(EnergyRocket, "Rocket", Projectile, "", true)                               \
  X(Beam, "Beam", Projectile, "", true)                                         \
  X(BeamImpact, "BeamImpact", PoolUnitBase, "", true)                             \
  X(Missile, "Missile", PoolUnitBase, "", true)                                   \
  X(MeteoriteFallBolt, "MeteoriteFallBolt", PoolUnitBase, "", false)              \
  X(MeteoriteFallImpact, "PoolUnitBase", PoolUnitBase, "", false)                 \
  X(ThunderRollingBolt, "ThunderRollingBolt", PoolUnitBase, "", false)            \
  X(ThunderRollingImpact, "ThunderRollingImpact", PoolUnitBase, "", false)        \
  X(LevelUp, "LevelUp", PoolUnitBase, "", true)                                   \
  X(FireBall, "FireBall", PoolUnitBase, "", true)                                 \
  X(HealCircle, "HealCircle", PoolUnitBase, "", true)                             \
  X(StunKnife, "StunKnife", PoolUnitBase, "", true)                               \
  X(EchoStomp, "EchoStomp", PoolUnitBase, "", true)                               \
  X(FlashBack, "ParticlePoolUnit", ParticlePoolUnit, "", true)                    \
  X(EnergyShield, "EnergyShield", PoolUnitBase, "", true)                         \
  X(Earthshatter, "Earthshatter", PoolUnitBase, "", true)                         \
  X(Jet, "Jet", PoolUnitBase, "", true)                                           \
  X(ShieldingField, "ShieldingField", PoolUnitBase, "", true)                     \
  X(Summon, "Summon", PoolUnitBase, "", true)                                     \
  X(Clone, "Clone", PoolUnitBase, "", false)                                      \
  X(SkillMortar, "SkillMortar", PoolUnitBase, "", false)                          \
  X(CeleritySpell, "CeleritySpell", PoolUnitBase, "", true)                       \
  X(HealBall, "HealBall", PoolUnitBase, "", true)                                 \
  X(PoisonedDagger, "PoisonedDagger", PoolUnitBase, "", true)                     \
  X(PushBomb, "PushBomb", PoolUnitBase, "", true)                                 \
  X(PushBombHit, "PushBombHit", PoolUnitBase, "", true)                           \
  X(AbsorbBomb, "AbsorbBomb", PoolUnitBase, "", true)                             \
  X(RopeBolt, "RopeBolt", PoolUnitBase, "", true)                                 \
  X(SkillLandmine, "SkillLandmine", PoolUnitBase, "", true)                       \
  X(SkillFlashbang, "SkillFlashbang", PoolUnitBase, "", true)                     \
  X(Stealth, "Stealth", PoolUnitBase, "", true)                                   \
  X(Silence, "SilenceSpell", PoolUnitBase, "", true)                              \
  X(ShieldBolt, "ShieldBolt", PoolUnitBase, "", true)                             \
  X(ShieldBoltImpact, "ParticlePoolUnit", ParticlePoolUnit, "", true)             \
  X(SelfExplosion, "SelfExplosion", PoolUnitBase, "", true)                       \
  X(SacreBall, "SacreBall", PoolUnitBase, "", true)                               \
  X(SupportTeleportation, "ParticlePoolUnit", ParticlePoolUnit, "", true)         \
  X(Propulsion, "Propulsion", PoolUnitBase, "", true)                             \
  X(TrackBall, "TrackBall", PoolUnitBase, "", true)                               \
  X(PinBall, "PinBall", PoolUnitBase, "", true)                                   \
  X(Portal, "Portal", PoolUnitBase, "", true)                                     \
  X(ElectronicGuard, "ElectronicGuard", PoolUnitBase, "", true)                   \
  X(FlameThrower, "ComplexProjectile", Projectile, "", true)                    \
  X(Flight, "Flight", PoolUnitBase, "", true)                                     \
  X(TimeBomb, "TimeBomb", PoolUnitBase, "", true)                                 \
  X(TimeBombImpact, "Explosion", PoolUnitBase, "", true)                          \
  X(TauntSpell, "TauntSpell", PoolUnitBase, "", true)                             \
  X(DogMagicBolt, "DogMagicBolt", PoolUnitBase, "", false)                        \
  X(Smoke, "ParticlePoolUnit", ParticlePoolUnit, "", false)                       \
  X(IceWall, "PoolUnitBase", PoolUnitBase, "", false)                             \
  X(IceWallBolt, "IceWallBolt", PoolUnitBase, "", false)                          \
  X(StrikeAura, "StrikeAura", PoolUnitBase, "", false)                            \
  X(Meditate, "Meditate", PoolUnitBase, "", false)                                \
  X(DecelerationArea, "DecelerationArea", PoolUnitBase, "", false)                \
  X(StealCoin, "StealCoin", PoolUnitBase, "", false)                              \
  X(TrackHeal, "TrackHeal", PoolUnitBase, "", false)                              \
  X(KnockDownStone, "KnockDownStone", PoolUnitBase, "", false)                    \
  X(SwordEnergyWave, "SwordEnergyWave", PoolUnitBase, "", false)                  \
  X(FasterAttack, "FasterAttack", PoolUnitBase, "", false)                        \
  X(AmmoRecovery, "AmmoRecovery", PoolUnitBase, "", false)                        \
  X(BloodFrenzy, "BloodFrenzy", PoolUnitBase, "", false)                          \
  X(HealBuff, "HealBuff", PoolUnitBase, "", true)                                 \
  X(CelerityBuff, "CelerityBuff", PoolUnitBase, "", true)                         \
  X(PoisonBuff, "PoisonBuff", PoolUnitBase, "", true)                             \
  X(StunStar, "StunStar", PoolUnitBase, "", true)                                 \
  X(SilenceBuff, "SilenceBuff", PoolUnitBase, "", true)                           \
  X(ShieldBuff, "ShieldBuff", PoolUnitBase, "", true)                             \
  X(AssaultBuff, "AssaultBuff", PoolUnitBase, "", true)                           \
  X(Nothingness, "Nothingness", PoolUnitBase, "", true)                           \
  X(BlindnessBuff, "BlindnessBuff", PoolUnitBase, "", true)                       \
  X(TauntBuff, "TauntBuff", PoolUnitBase, "", false)                              \
  X(DogMagicBuff, "DogMagicBuff", PoolUnitBase, "", false)                        \
  X(StrikeAuraBuff, "StrikeAuraBuff", PoolUnitBase, "", false)                    \
  X(DecelerationAreaBuff, "DecelerationAreaBuff", PoolUnitBase, "", false)

// The info-label pools: X(name, unit kind, fixed path); none is cleared at the scene's end.
#define HW_MATCH_LABEL_POOLS(X)                   \
  X(InfoUITown, "InfoUITown", "UI/InfoUITown")    \
  X(InfoUIProp, "InfoUIProp", "UI/InfoUIProp")    \
  X(InfoUIBuild, "InfoUIBuild", "UI/InfoUIBuild")

enum class MatchPoolId : std::uint8_t {
#define HW_POOL_ID(name, kind, type, path, cleared) name,
  HW_MATCH_POOLS(HW_POOL_ID)
#undef HW_POOL_ID
};
enum class MatchLabelPoolId : std::uint8_t {
#define HW_LABEL_ID(name, kind, path) name,
  HW_MATCH_LABEL_POOLS(HW_LABEL_ID)
#undef HW_LABEL_ID
};

struct MatchPoolEntry {
  std::string_view name;   // the field is "m_p<name>Pool"
  std::string_view kind;   // the unit kind it pools
  std::string_view fixedPath;  // empty: the projectile path of the name
  bool clearedAtSceneEnd = false;
};

inline constexpr std::array kMatchPools = {
#define HW_POOL_SPEC(name, kind, type, path, cleared) MatchPoolEntry{#name, kind, path, cleared},
    HW_MATCH_POOLS(HW_POOL_SPEC)
#undef HW_POOL_SPEC
};
inline constexpr std::array kMatchLabelPools = {
#define HW_LABEL_SPEC(name, kind, path) MatchPoolEntry{#name, kind, path, false},
    HW_MATCH_LABEL_POOLS(HW_LABEL_SPEC)
#undef HW_LABEL_SPEC
};

// "m_p<name>Pool".
std::string PoolFieldName(const MatchPoolEntry& entry);
// The fixed path, or the projectile path of the name.
std::string PoolPath(const MatchPoolEntry& entry);

// One pool of the table, whatever class it pools.
class MatchPool {
 public:
  virtual ~MatchPool() = default;
  virtual const std::string& path() const = 0;
  virtual std::size_t freeCount() const = 0;
  // Hands out a unit of the pool, whatever its class; none when the template loads nothing.
  virtual PoolUnitBase* TakeUnit(float lifetime) = 0;
  // Forgets the free stack; its objects stay where they are, switched off, and go with the scene.
  virtual void ClearFree() = 0;
};

template <class T>
class TypedMatchPool final : public MatchPool {
 public:
  explicit TypedMatchPool(std::string path) : pool(std::move(path)) {}
  const std::string& path() const override { return pool.path(); }
  std::size_t freeCount() const override { return pool.freeCount(); }
  PoolUnitBase* TakeUnit(float lifetime) override { return pool.Get(lifetime); }
  void ClearFree() override { pool.ForgetFree(); }
  UnitPool<T> pool;
};

// Binds the projectile pools, the impact effects' pool and the drop-thing set of the running
// match for the combat classes, which cannot see the match.
void BindCombatPools();

}  // namespace hw

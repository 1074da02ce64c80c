#pragma once
// The cast table: one row per magic kind (the asset magic type) saying when a cast acts (at the
// cast trigger, at the cast animation's frame, or never, for auras and passives started at the
// grant), what it starts (a unit class or a step of the role), the match pool it takes from, the
// lifetime it is taken with, the timed clock of the timed kinds and how its arguments are placed.
// Every unit a cast starts is handed those arguments through one interface, IMagicUnit.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/enums/buff_types.h"
#include "data/enums/forward.h"
#include "data/enums/magics.h"
#include "engine/core/math.h"

namespace hw {

class Character;
class Magic;
class PoolUnitBase;

enum class CastStage : std::uint8_t { Trigger, Event, Passive };

// What the row hands its unit, and how the points are found.
enum class CastPlace : std::uint8_t {
  RoleStep,        // acts inside the role; no unit of its own (or several, said by the step)
  Caster,          // (caster)
  CasterSlot,      // (caster, slot)
  HealBuff,        // (caster, interval, ticks, template heal, shown always)
  HipBolt,         // shot from the hip toward the look-at point
  AheadShot,       // shot from hip + `ahead` x forward, direction from the hip to the look-at point
  ForwardShot,     // shot from the position along the forward
  Daggers,         // five shots from the raised head point, fanned about the vertical axis
  MortarShot,      // shot from hip + forward, forward turned 45 degrees up
  Summon,          // (caster, slot, Zombie)
  Clone,           // (caster, slot, template unit limit)
  Landmine,        // (caster, slot, point ahead, ground normal)
  Portal,          // the slot's portals back first; a pair ahead and at the aimed ground point
  Guard,           // (caster, slot, the aimed point within 8 m)
  Ahead5,          // (caster, slot, position + 5 x forward, rotation)
  Stone,           // (caster, head + 2 up, direction to the look-at point, slot)
  SelfExplosion,   // placed at the caster: (caster, position, slot attack, 5, grade None)
  TrackHeal,       // (caster, the nearest mate within 10 m, slot)
};

// The row's lifetime is the template's m_fDuration.
inline constexpr float kTemplateDuration = -1.f;

struct MagicCastRow {
  EMagicType magic = EMagicType::None;  // the asset magic type
  CastStage stage = CastStage::Event;
  const char* starts = "";  // the unit class, or "Role.<Step>"
  const char* pool = nullptr;  // the match pool's name, or none
  float life = 0.f;            // seconds, or kTemplateDuration
  std::int32_t firings = 0;    // timed rows: firings of the clock and their spacing
  float interval = 0.f;
  CastPlace place = CastPlace::RoleStep;
  float ahead = 0.f;  // AheadShot: metres ahead of the hip
  bool unlessBuff = false;  // started only while no buff of `buff` plays on the caster
  BuffType buff{};
};

// Every row, in the order of the magic kinds.
std::span<const MagicCastRow> MagicCastRows();
// The row of an asset magic type, or none.
const MagicCastRow* FindMagicCastRow(EMagicType assetType);
// The template path of a row's pool (the projectile path of the pool's name).
std::string MagicPoolPath(const char* poolName);

// What a cast hands its unit; each kind reads the members its row names.
struct MagicCastArgs {
  Character* caster = nullptr;
  std::shared_ptr<Magic> slot;  // the caster's slot record: its values and its unit list
  eng::Vector3 position{0.f};
  eng::Vector3 direction{0.f, 0.f, 1.f};
  eng::Vector3 normal{0.f, 1.f, 0.f};
  eng::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
  PoolUnitBase* pair = nullptr;   // the other portal of a pair
  Character* target = nullptr;    // the mate of a track heal
  ECharacterType summon{};        // the summoned kind
  std::int32_t count = 0;         // clones, heal ticks
  float interval = 0.f, amount = 0.f;  // heal ticks' spacing and amount
  float radius = 0.f;             // self-explosion radius
  bool shownAlways = false;       // a heal buff's effect shows at every distance
};

// The start of every magic unit, buff and projectile a cast takes from a pool. The unit was
// taken from its pool just before, with the row's lifetime.
class IMagicUnit {
 public:
  virtual ~IMagicUnit() = default;
  virtual void CastDamage(const MagicCastArgs& args) = 0;
};

}  // namespace hw

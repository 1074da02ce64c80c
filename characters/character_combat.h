#pragma once
// What the hit road of characters needs of the combat subsystem above it: the item in hand and
// its weapon facts, and the pooled units a hit or a level-up starts (heal buff, stun star,
// level-up effect, blood). Combat binds these when it registers; unbound, a character holds no
// item and a unit taken from a pool is left as it came. The HUD's hit marker and the camera
// shake are presentation calls of the same road.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace hw {

class Character;
class Item;
class PoolUnitBase;

// The sound kind of a blood effect.
enum class EHitKind : std::int32_t { None = 0, Bullet = 1, Melee = 2 };

// Template paths of the pools the hit road takes from.
namespace HitPools {
inline constexpr const char* kBlood = "Impact/Blood";
inline constexpr const char* kHeadBlood = "Impact/HeadBlood";
}  // namespace HitPools

struct CharacterCombatHooks {
  // ---- Items (none until the items exist) ---------------------------------------------------
  // The item in the character's hand, or none.
  std::function<Item*(Character&)> activeItem;
  // Ends the item's running skill and stops its delay clock (a hit interrupts it).
  std::function<void(Item&)> endSkillOnHit;
  // An item of the melee family (a kill with it counts as a melee kill).
  std::function<bool(const Item&)> isMeleeFamily;
  // A melee weapon that is not a bare hand (its blood sounds as a blade).
  std::function<bool(const Item&)> isBladeWeapon;
  // The item's stiffness: the item table's value times its current attack's rate.
  std::function<float(const Item&)> stiffOf;

  // ---- Units taken from the match's pools ---------------------------------------------------
  std::function<void(PoolUnitBase& unit, Character& owner, float interval, std::int32_t ticks, float amount,
                     bool alwaysShown)>
      castHeal;
  std::function<void(PoolUnitBase& unit, Character& owner)> castStunStar;
  std::function<void(PoolUnitBase& unit, Character& owner)> castLevelUp;
  std::function<void(PoolUnitBase& blood, EHitKind kind)> bloodPlayAudio;
  // The template path of a buff or effect unit's pool, by its class name ("HealBuff").
  std::function<std::string(std::string_view name)> unitPath;

  // ---- Presentation ------------------------------------------------------------------------
  // Shows the HUD's head-hit marker for 2 s.
  std::function<void()> showHeadHitMarker;
  // The camera's shake forces (rotation, depth) and its shake clock.
  std::function<void(float rotation, float depth)> setCameraShake;
  std::function<void(float seconds)> startCameraShakeClock;
};

struct CharacterCombat {
  static inline CharacterCombatHooks s_hooks;
  // The unit pool's template path for a unit name: the hook's answer, else the name itself.
  static std::string UnitPath(std::string_view name);
};

}  // namespace hw

#pragma once
// The held items that hurt by touch: swords, spears, daggers, katanas, cudgels, hammers and the
// hands, claws and jaws of zombies and monsters. A weapon rides the item's charge cycle: while
// its owner's charge state is Damage it sweeps a box along the path its blade travelled since the
// last frame, and the first collider met decides what happens (a shield blocks, a character is
// hurt, a vehicle, building or prop takes damage). The kinds below only choose the attack
// direction (which picks the attack animation and its parameters) or add an effect to a hit.
//
// The role's trigger hook and animation events drive a swing through the item's entry points:
// OnChargeStart (the swing starts), OnChargeEnd (the button is released), SkillEndAEvent (the
// attack animation ends; the role sets the charge state End).

#include <cstdint>
#include <functional>

#include "combat/items/item.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class WeaponTrail;
struct RaycastHit;
}  // namespace eng

namespace hw {

class Character;
class Role;

// What blades need of the subsystems that land beside them; unbound parts fall back as noted.
struct MeleeHooks {
  // The item is a shield that blocks on the item layer. Unbound: an item whose record is of the
  // shield class.
  std::function<bool(const Item&)> isShield;
  // The character's worn shield. Unbound: the item its shield handle names.
  std::function<Item*(const Character&)> activeShield;
  // The shield takes the blow (its health falls by the damage). Unbound: the blow is stopped and
  // the shield takes nothing.
  std::function<void(Item& shield, float damage, Character* attacker)> blockShield;
  // Plays an impact effect taken from the match's concrete-impact pool, with its kind. Unbound:
  // the effect stands placed for its lifetime.
  std::function<void(PoolUnitBase& effect, std::int32_t kind)> playImpactEffect;
  // The role draws another item (its switch step). Unbound: nothing.
  std::function<void(Role&)> switchItem;
};

// What a direction rule reads of the owner, so that the rules are plain functions.
enum class MountKind : std::uint8_t { OnFoot, Animal, Other };
struct DirectionInput {
  MountKind mount = MountKind::OnFoot;
  float mountX = 0.f;  // the mount's movement x
  float mx = 0.f, mz = 0.f;  // the owner's movement input
  std::int32_t current = -1;  // the owner's attack direction
  std::int32_t allowed = 0;  // the record's allowed attack directions (EAttackDirection bits)
  std::int32_t attackCount = 0;  // swings started before this one
};
struct DirectionChoice {
  enum class Kind : std::uint8_t {
    None,  // no direction is chosen
    Keep,  // the current direction is set again; the aim kind stays
    Set,  // `direction` with `aim`
    FourOrFive,  // 4 or 5 drawn uniformly, aim None
  };
  Kind kind = Kind::None;
  std::int32_t direction = 0;
  EAimType aim = EAimType::None;
  friend bool operator==(const DirectionChoice&, const DirectionChoice&) = default;
};

class MeleeWeapon : public Item {
 public:
  MeleeWeapon();

  // ---- Overrides of the item ------------------------------------------------------------------
  // The template's sweep origin and size become the defaults of attacks without parameters.
  void OnNewGameObject() override;
  void DetachFromOwner() override;
  void SkillEndAEvent() override;
  void OnChargeEnd() override;
  void OnAim() override;
  // The swing start; the kinds choose their direction first, then call this.
  void OnChargeStart() override;
  void BePickUp(Role& role, StackItem& slot, bool keepInOwnerlessSet) override;
  // Runs the after-animation step.
  void OnLateUpdate() override;

  // ---- New virtual operations, in slot order --------------------------------------------------
  // The attack motion, then the blade sweep while the owner's charge state is Damage.
  virtual void AfterAnimationUpdate();
  // One debris effect at the hit, turned onto its normal, for a visible owner; the kind is unused.
  virtual void PlayImpactEffect(const eng::RaycastHit& hit, std::int32_t kind);
  // A kind's extra effect on a character it hurt; nothing here.
  virtual void HitAdditionalAffect(Character& /*target*/, float /*damage*/) {}

  // ---- Non-virtual operations -----------------------------------------------------------------
  // What the first collider of a sweep frame gets; `step` is the blade's step back along its path.
  void ApplyBladeHit(const eng::RaycastHit& hit, const eng::Vector3& step);
  // The owner's swing is stopped by the shield, which takes the blow.
  void OnBlockedByShield(Item& shield);
  // The generic direction choice (monster hands, complex weapons, staffs).
  void ChooseAttackDirection();

  // The charge-speed factor's input: the squared relative speed, height counted at 0.75.
  static float ChargeSpeedSquared(const eng::Vector3& target, const eng::Vector3& attacker);
  // The damage after the charge-speed step (k 4 for a spear, else 1.75).
  static float ChargeSpeedDamage(float damage, float speedSquared, bool spear);
  // The velocity of what a character moves with: its mount when riding one, the vehicle's body
  // when driving one, else its own; each body's source follows its own kinematic flag.
  static eng::Vector3 MovingBodyVelocity(const Character& character);

  // ---- Fields, in declaration order -----------------------------------------------------------
  eng::Handle<eng::WeaponTrail> m_pWeaponTrail;
  std::int32_t m_iAttackCount = 0;
  eng::Vector3 m_vLastCastPosition;
  eng::Vector3 m_vCastStep;
  bool m_bSwingAudioPending = false;
  std::int32_t m_iPenetrateCount = 0;
  static inline std::int32_t m_iCommonLayer = 0;
  static inline std::int32_t m_iCharacterLayer = 0;
  eng::Vector3 m_vAttackInputDir;

  static inline MeleeHooks s_hooks;

  // The masks the static data's start-up gives the sweeps.
  static void InitStaticLayers();

  static void Reflect(eng::FieldTable& t);

 protected:
  // Whether the owner's swing may sweep now (charge state Damage, no ragdoll, not blocked).
  bool OwnerSweeps() const;
  // One box cast from the origin's present position back to `last` (updated), with the step
  // stored in `step`; `skip` makes this frame's step zero. True with a hit that was applied.
  bool SweepOrigin(const eng::GameObject& origin, eng::Vector3& last, eng::Vector3& step, bool skip);
  DirectionInput DirectionInputOf() const;
  void ApplyDirection(const DirectionChoice& choice);
  void SetTrail(bool on);
};

// ---- The direction rules of the kinds, as plain functions of what they read --------------------
DirectionChoice SlashDirection(const DirectionInput& in);
DirectionChoice SwordDirection(const DirectionInput& in);
DirectionChoice KatanaDirection(const DirectionInput& in);
DirectionChoice SpearDirection(const DirectionInput& in);
DirectionChoice CudgelDirection(const DirectionInput& in);
// The local player's stick on foot: x < -0.9 → 0, ..., x ≥ 0.9 → 1; a released stick gives 5.
std::int32_t StickDirection(const eng::Vector3& normalisedInput);

}  // namespace hw

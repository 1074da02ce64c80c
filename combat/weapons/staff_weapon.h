#pragma once
// Staffs: melee-class items that cast instead of striking. A staff takes the melee swing start
// (direction choice, attack parameters, stamina, attack motion) but never sweeps its blade; at
// the damaging moment of the attack animation it sends projectiles from the match's pools toward
// the point its owner looks at. Each staff class only says what it casts, from where and in which
// fan (its CastPlan); the base aims and shoots.

#include <cstdint>
#include <span>
#include <string_view>

#include "combat/weapons/melee_weapon.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng

namespace hw {

class OptimizeGroup;
class Projectile;

// The pools staffs cast from.
enum class StaffPool : std::uint8_t {
  TrackBall,
  FireBall,
  HealBall,
  SacreBall,
  PoisonedDagger,
  EnergyBullet,
  EnergyRocket,
  Beam,
  FlameThrower,
};
std::string_view StaffPoolName(StaffPool pool);

// One cast: a projectile of the pool for each angle of the fan (degrees about the world up axis,
// turned by Euler angles (0, angle, 0)), from the staff itself or from its cast start; a turned
// projectile is placed at the start along its direction before its shot.
struct StaffPlan {
  StaffPool pool = StaffPool::FireBall;
  float lifetime = 0.f;
  bool fromCastStart = false;
  bool turned = false;
  std::span<const float> angles;
};

class StaffWeapon : public MeleeWeapon {
 public:
  // The melee swing start with the generic direction choice; a staff has no swing sound.
  void OnChargeStart() override;
  // Only the attack motion: a staff never hurts by touch.
  void AfterAnimationUpdate() override;
  // The normal crosshair, never the aim one.
  void OnAim() override;
  // The record's attack alone.
  float Attack() const override;
  // The damage step, wear and the cast sound (visible owner within 40 m), then the cast.
  void OnDamage() override;
  bool IsStaff() const override { return true; }

  // What the staff casts for the owner's attack direction; nothing for the base.
  virtual StaffPlan CastPlan(std::int32_t /*attackDirection*/) const { return {}; }

  // The start and direction of a cast from `start`: toward the owner's look-at point, or along
  // the owner's forward when that point is (almost) at the start.
  eng::Vector3 AimDirection(const eng::Vector3& start) const;
  // Runs the plan from the owner's attack direction; how many projectiles were shot.
  std::int32_t Cast();

  // The cast sound is heard from a visible owner within this squared camera distance.
  static constexpr float kCastSoundSqrDistance = 1600.f;

  static void Reflect(eng::FieldTable& t);

 protected:
  // Done once a cast's start and direction are known, before the projectiles leave.
  virtual void BeforeCast(const eng::Vector3& /*start*/, const eng::Vector3& /*direction*/) {}
};

// One projectile class of the staffs' table each.
class GuardStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class PrayerStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class Scythe final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class ArchangelStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class SkeletonMageStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class ShortWoodenStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class GrandMasterStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class CureMageStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class SkilledStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class WizardGirlStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class PoisonousSnakeStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class ConfessorStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class UndeadStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class ThreePhaseStaff final : public StaffWeapon {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};

// The staffs with a muzzle effect: the group's first particle system leaves the staff at
// creation and is moved to the muzzle at every cast.
class MuzzleStaff : public StaffWeapon {
 public:
  void OnNewGameObject() override;
  // The muzzle effect's object (the transform of the group's first system).
  eng::Handle<eng::GameObject> m_pMuzzleEffectTransform;
  eng::Handle<OptimizeGroup> m_pMuzzleflashOptimizeGroup;
  static void Reflect(eng::FieldTable& t);

 protected:
  void BeforeCast(const eng::Vector3& start, const eng::Vector3& direction) override;
};
class AzureStaff final : public MuzzleStaff {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};
class GemStaff final : public MuzzleStaff {
 public:
  StaffPlan CastPlan(std::int32_t direction) const override;
};

// Names the staff classes for content files.
void RegisterStaffWeapons();
// The staff class of a record's template by its asset type; empty for records of no staff class.
std::string_view StaffClassOf(EItemType assetType);

}  // namespace hw

#pragma once
// Held firearms: rifles, pistols, shotguns, machine guns, launchers, flame and beam guns. A press
// of the owner's button A is one trigger pull; holding it repeats the pull for automatic guns,
// paced by the arm kick of the recoil modifier. A pull takes one round from the magazine, plays
// the shot, kicks the arms (and the local player's camera), throws a casing, lights the muzzle,
// and schedules the volley: the record's bullet count of projectiles from the match's pool of the
// gun's bullet type, each scattered by the record's scatter. The owner reloads; the gun only
// refuses while a reload runs and asks for one when the magazine is empty.

#include <cstdint>
#include <functional>
#include <limits>

#include "combat/items/item.h"
#include "combat/projectiles/projectile_pools.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/clock.h"

namespace eng {
class FieldTable;
class Light;
class Recoil;
class Transform;
}  // namespace eng

namespace hw {

class OptimizeGroup;

enum class EBulletType : std::int32_t {
  None = 0,
  NATO = 1,
  ACP = 2,
  Rocket = 3,
  Arrow = 4,
  EnergyBullet = 5,
  EnergyRocket = 6,
  GammaBullet = 7,
  FlameThrower = 8,
  Beam = 9,
};

enum class ECasingType : std::int32_t { None = 0, Big = 1 };

// What a shot needs of the presentation above; unbound parts do nothing.
struct GunHooks {
  // The HUD's info slot of the backpack slot (the magazine count shown).
  std::function<void(StackItem& slot, std::int32_t index)> refreshInfoSlot;
  // Lowers the camera's pitch value by the degrees (the kick of the local player's view).
  std::function<void(float degrees)> kickCameraPitch;
  // Plays a casing just taken from the big-casing pool.
  std::function<void(PoolUnitBase& casing)> playCasing;
};

class GunWeapon : public Item {
 public:
  GunWeapon();

  // ---- What the role asks of a gun --------------------------------------------------------------
  bool IsGun() const override { return true; }
  bool SingleShellLoad() const override { return m_bSingleShellLoad; }
  // The record's reload time with the owner's additional time.
  float MaxReloadTime() const override;

  // ---- Overrides of the item ------------------------------------------------------------------
  // The creation hook: the light and the recoil modifier, the focus IK, the flame and beam
  // guns' muzzle effect.
  void OnNewGameObject() override;
  // A due volley, then the item's hook and the attack's timed forces.
  void OnUpdate() override;
  void OnPush() override;
  void OnCharging() override;
  void DetachFromOwner() override;
  // A release ends nothing.
  void OnChargeEnd() override {}
  void OnChargePrepare() override;
  void OnSwitch(bool toHand) override;
  void OnChargeStart() override;
  void BePickUp(Role& role, StackItem& slot, bool keepInOwnerlessSet) override;

  // ---- New virtual operations, in slot order --------------------------------------------------
  // One trigger pull; its volley leaves `delay` seconds from now.
  virtual void FireOnce(float delay);
  virtual void InitMuzzleLightAndRecoil();
  virtual void VMOnSwitch(bool on);
  virtual void ReleaseRecoil();
  virtual void VMBePickUp();

  // ---- Non-virtual operations -----------------------------------------------------------------
  // One volley now; nothing without a living owner.
  void SpawnBullets();
  bool EnabledMuzzleflashLightState() const { return m_bEnabledMuzzleflashLight; }
  void EnabledMuzzleflashLight(bool on);
  bool EnabledRecoilState() const { return m_bEnabledRecoil; }
  void EnabledRecoil(bool on);
  // The recoil modifier has no kick running (none counts as finished).
  bool RecoilFinished() const;

  // The pool and lifetime a bullet type's projectiles come from.
  static ProjectilePool PoolOfBullet(EBulletType type);
  static float LifetimeOfBullet(EBulletType type);
  // Whether a projectile leaving `start` along `direction` passes the player at `player` close
  // enough to be heard. The direction is the scattered one, not normalised again.
  static bool PassesByPlayer(const eng::Vector3& start, const eng::Vector3& direction, const eng::Vector3& player);
  // The muzzle light's range for a quality level.
  static float MuzzleLightRange(std::int32_t qualityLevel);

  // ---- Fields, in declaration order -----------------------------------------------------------
  bool m_bAuto = true;
  bool m_bSingleShellLoad = false;
  eng::Handle<OptimizeGroup> m_pMuzzleflashOptimizeGroup;
  eng::Handle<eng::Light> m_pMuzzleflashLight;
  eng::Handle<eng::GameObject> m_pCasingSpawnPoint;
  eng::Handle<eng::GameObject> m_pBulletSpawnPoint;
  eng::Handle<eng::Recoil> m_pRecoil;
  float m_fPendingShotTime = std::numeric_limits<float>::max();
  EBulletType m_eBulletType = EBulletType::NATO;
  bool m_bIgnoreFlySound = false;
  eng::Handle<eng::GameObject> m_pMuzzleEffectTransform;
  ECasingType m_eCasingType = ECasingType::Big;
  bool m_bEnabledMuzzleflashLight = false, m_bEnabledRecoil = true;

  static inline GunHooks s_hooks;

  static void Reflect(eng::FieldTable& t);

 protected:
  // The empty magazine: the local player's owner reloads when the backpack holds the ammunition,
  // else hears which is missing; others get nothing.
  void OnEmptyMagazine(Role& owner);
  // The start of a pull: empty magazine's road, the refusal while reloading, one round out.
  bool TakeRound(Role& owner);
  // The local player's view kicks: HUD slot, camera shake, pitch.
  void KickLocalView();
  // The local player's camera shake of a shot (clock, rotation by the attack, depth by recoil).
  void ShakeLocalCamera();
  // A visible owner's full-body IK is woken for the shot.
  static void WakeShotIK(Role& owner);
};

// Three-round bursts while the button is held, 0.192 s apart.
class M16 : public GunWeapon {
 public:
  void OnChargeStart() override;
  void OnCharging() override;
  Clock m_pFireDelayClock{0.2f};
  std::int32_t m_iBurstShotCount = 0;
  static constexpr float kBurstPause = 0.192f;
};

// Spins up before the first round: 0.5 s for the local player, 0.01 s for others.
class GatlingGun : public GunWeapon {
 public:
  void OnChargeStart() override;
  void OnCharging() override;
  Clock m_pFireDelayClock{0.5f};
};

// Fires one bolt per pull; never from the saddle.
class Crossbow : public GunWeapon {
 public:
  void FireOnce(float delay) override;
  float Attack() const override;
  void OnUpdate() override;
  void InitMuzzleLightAndRecoil() override;
};

class RocketLauncher : public GunWeapon {
 public:
  eng::Handle<eng::GameObject> m_pRocketModel;  // the rocket shown on the launcher
  static void Reflect(eng::FieldTable& t);
};

class MutantHand : public RocketLauncher {};

// The detach of a weapon held in the hand: a living owner's aim lets go of it (and, with
// `resetAim`, the item's aim kind returns to its own), the item leaves, and that owner draws
// again. `beforeDetach` runs first.
void DetachHeldWeapon(Item& item, bool resetAim, const std::function<void()>& beforeDetach);

}  // namespace hw

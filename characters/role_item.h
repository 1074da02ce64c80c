#pragma once
// What a role's buttons and movement ask of the item in its hand. The items implement it; the
// weapon kinds that land later answer the gun, reload and building questions.

#include <cstdint>

namespace hw {

class ItemInitial;

class IRoleItem {
 public:
  // The idle value of a reload timer: no reload has run.
  static constexpr float kIdleReloadTime = -10000.f;

  virtual ~IRoleItem() = default;
  virtual const ItemInitial* RoleItemInitial() const = 0;
  virtual void OnChargePrepare() = 0;
  virtual void OnCharging() = 0;
  virtual void OnChargeEnd() = 0;
  virtual bool PlaysFullBodyAnimation() const = 0;
  // Seconds of reload left; above 0 while reloading, kIdleReloadTime when no reload has run.
  virtual float CurrentReloadTime() const { return kIdleReloadTime; }
  virtual bool IsGun() const { return false; }
  virtual bool IsMountedWeapon() const { return false; }
  virtual bool IsDeployedMountedWeapon() const { return false; }
  virtual bool IsBuilding() const { return false; }
  virtual void SetCurrentReloadTime(float /*seconds*/) {}
  virtual float MaxReloadTime() const { return 0.f; }
  virtual bool SingleShellLoad() const { return false; }
  virtual int MagazineSize() const { return 0; }
  virtual int MagazineAmmo() const { return 0; }
  // Worn pieces put their bonuses on the owner and take exactly those off again; every other
  // item does nothing.
  virtual void Equip() {}
  virtual void UnEquip() {}
};

}  // namespace hw

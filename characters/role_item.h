#pragma once
// What a role's buttons and movement ask of the item in its hand. The items implement it; the
// weapon kinds that land later answer the gun, reload and building questions.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/enums/item_classes.h"

namespace eng {
class AnimatorOverrideController;
class GameObject;
}  // namespace eng

namespace hw {

class ItemInitial;
class Role;
class StackItem;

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

  // ---- Switching, equipment and reload ----------------------------------------------------
  // Into the hand (true) or back to the body.
  virtual void OnSwitch(bool /*toHand*/) {}
  // The owner's camera switched.
  virtual void OnAim() {}
  virtual void Equip() {}
  virtual void UnEquip() {}
  virtual void Optimize(bool /*visible*/) {}
  // Takes n from its slot (-1: all of it) and goes back to its pool.
  virtual void CollectBeThrow(std::int32_t /*count*/) {}
  // The backpack slot it belongs to; none on the ground.
  virtual StackItem* RoleItemSlot() const { return nullptr; }
  // Bows and other bolt weapons shoot from the backpack and never load a magazine.
  virtual bool IsBoltWeapon() const { return false; }
  virtual void SetMagazineAmmo(int /*count*/) {}
  virtual EGrade AmmoGrade() const { return EGrade::None; }
  virtual void SetAmmoGrade(EGrade /*grade*/) {}
  // 1: aims from its own aim point, 2: from the holder's head, 0: does not aim.
  virtual int AimType() const { return 0; }
  virtual eng::GameObject* AimPoint() const { return nullptr; }
  virtual eng::GameObject* LeftHandIkPoint() const { return nullptr; }
  // The controller the holder's animator takes while it is in hand; none keeps the model's own.
  virtual std::shared_ptr<const eng::AnimatorOverrideController> OverrideController() const { return nullptr; }
};

// What the role's switching and equipment need that only the items layer can do; it binds them.
struct RoleItemLinks {
  // Makes the slot's live item: one from the match's pool of the slot's type, initialised with a
  // new unique id for the role and the slot (it becomes the slot's item); none when none is
  // pooled. Unbound: none.
  static inline std::function<IRoleItem*(Role&, StackItem&)> createLiveItem;
  // Whether the slot just filled should be worn (the slot lists' rule). Unbound: never.
  static inline std::function<bool(const std::vector<StackItem>&, const StackItem&, bool sameFamilyOnly)>
      shouldAutoEquip;
};

}  // namespace hw

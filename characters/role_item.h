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

  // ---- What the role's action triggers and animation events ask ----------------------------
  // The charge start the attack's trigger calls, the hit frame's blow, throw or shot, the
  // attack's end.
  virtual void OnChargeStart() {}
  virtual void OnDamage() {}
  virtual void SkillEndAEvent() {}
  // The attack value a blow of the item deals.
  virtual float Attack() const { return 0.f; }
  virtual void PlayReloadAudio() {}
  // The aim the item was made with and the one it uses now: 0 none, 1 from its own aim point,
  // 2 from the head.
  virtual std::int32_t AimTypeValue() const { return 0; }
  virtual std::int32_t CurrentAimTypeValue() const { return 0; }
  // The focus IK follows the look-at point while the item is in hand.
  virtual bool FocusIK() const { return false; }
  // The backpack slot the item stands for, or none.
  virtual StackItem* RoleItemSlot() const { return nullptr; }
  // A medicine's use on its owner (onSelf) or on the character its owner treats.
  virtual void OnMedicineEvent(bool /*onSelf*/) {}
  // A melee weapon's swing frame: its sound when heard, and the units it hit may be hit again.
  virtual void OnSwingFrame(bool /*audible*/) {}

  // ---- An item a role picks up --------------------------------------------------------------
  // It lies in the world: no owner and active.
  virtual bool LiesLoose() const { return false; }
  // Whether the item is a treasure box, its slots, and its check that collects it once empty.
  virtual bool IsTreasureBox() const { return false; }
  virtual std::vector<StackItem>* BoxSlots() { return nullptr; }
  virtual void CheckCollectBox() {}
  // The owner died: a body part used as a weapon goes with it; other items are left as they are.
  virtual void DeactivateHandWeapon() {}
  // A picked-up item that is used at once instead of drawn.
  virtual bool UsedImmediately() const { return false; }
  // The picked-up item became the slot's live item.
  virtual void BePickUp(Role& /*role*/, StackItem& /*slot*/, bool /*keepInOwnerlessSet*/) {}
  // The picked-up item merged into a slot that has its own live item: it is used up and returns
  // to its pool.
  virtual void UsedUpOnPickUp() {}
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
  // Bows and other bolt weapons shoot from the backpack and never load a magazine.
  virtual bool IsBoltWeapon() const { return false; }
  // Staffs cast from the holder's mana instead of a magazine.
  virtual bool IsStaff() const { return false; }
  // A bolt weapon's draw takes one of its ammunition from the owner's backpack.
  virtual void AutoConsume() {}
  virtual void SetMagazineAmmo(int /*count*/) {}
  virtual EGrade AmmoGrade() const { return EGrade::None; }
  virtual void SetAmmoGrade(EGrade /*grade*/) {}
  virtual eng::GameObject* AimPoint() const { return nullptr; }
  virtual eng::GameObject* LeftHandIkPoint() const { return nullptr; }
  // The controller the holder's animator takes while it is in hand; none keeps the model's own.
  virtual std::shared_ptr<const eng::AnimatorOverrideController> OverrideController() const { return nullptr; }
};


}  // namespace hw

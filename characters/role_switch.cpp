// The role's items in hand, its equipment calls, the shield kept off for two-handed weapons, the
// aiming camera, the reloads and the backpack questions weapons and AI conditions ask.
#include <limits>

#include "characters/camera_rigs.h"
#include "characters/character_services.h"
#include "characters/drivable.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/game_util_builders.h"
#include "data/game_util_slots.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/rig/ik.h"
#include "foundation/game_manager.h"

namespace hw {

namespace {

// The level-of-detail distance while not aiming, squared metres.
constexpr float kNormalFarLODSqrDistance = 7000.f;
// A cached animator value no real value equals, so the next set always sends.
constexpr std::int32_t kUnsentAnimatorValue = std::numeric_limits<std::int32_t>::min();
// Lies far below the -9999 floor that UpdateReloadTimer tests, so an idle timer neither counts
// down nor fires again.
constexpr float kIdleReloadTime = -std::numeric_limits<float>::max();

// The live item a handle points at, as the role sees it; none when gone.
IRoleItem* RoleItemOf(const eng::Handle<Item>& handle) {
  // The cast also gives null for a live item that does not implement IRoleItem, so callers test
  // one pointer for both cases.
  return dynamic_cast<IRoleItem*>(eng::Handles().Resolve(handle.id()));
}

const ItemInitial* RecordOf(const IRoleItem* item) { return item ? item->RoleItemInitial() : nullptr; }

// The slot's type is tested before its record, so an emptied slot counts as None whatever record
// pointer it still holds.
EEquipType EquipTypeOf(const StackItem& slot) {
  return slot.ItemType() != EItemType::None && slot.m_pItemInitial ? slot.m_pItemInitial->m_eEquipType
                                                                     : EEquipType::None;
}

// The asset type of the ammunition the item loads; None for an item that consumes nothing.
EItemType ConsumeTypeOf(const IRoleItem& item) {
  const ItemInitial* record = item.RoleItemInitial();
  return record ? record->m_eConsumeItemType : EItemType::None;
}

// Compares the record's asset type and not the slot's own item type, so several kinds of
// ammunition can fit one weapon.
bool HoldsAssetType(const StackItem& slot, EItemType assetType) {
  return slot.ItemType() != EItemType::None && slot.m_pItemInitial && slot.m_pItemInitial->m_eAssetItemType == assetType;
}

}  // namespace

// ---- Switching --------------------------------------------------------------------------------

namespace {

// The animator takes the controller. A swap resets every parameter to the controller's defaults,
// so the role's own flags go back and its caches start again from what the animator now holds.
void TakeController(Role& role, const std::shared_ptr<const eng::AnimatorOverrideController>& controller) {
  eng::Animator* animator = role.m_pAnimator.Get();
  // Taking the controller already in place would reset its parameters for nothing, so that case
  // returns early.
  if (!animator || !controller || animator->controller() == controller.get()) return;
  animator->SetController(controller);
  // The flags are sent after SetController; sent before it, the swap would wipe them.
  animator->SetBool(StaticInfo::CrouchHash, role.Crouch());
  animator->SetBool(StaticInfo::Ride, role.m_bSetRideAnimator);
  role.m_iPressAAnimator = role.m_iPressAAnimatorInit;
  role.m_iPressBAnimator = role.m_iPressBAnimatorInit;
  role.m_bGroundedAnimator = role.m_bGroundedAnimatorInit;
  // The animation speed travels in the attack-press value, whose default stands for speed 1.
  role.m_fAnimationSpeedValue = 1.f;
  role.m_iEmotionIndexAnimator = kUnsentAnimatorValue;
  role.m_iMagicDirectionAnimator = kUnsentAnimatorValue;
  role.m_iAttackDirectionAnimator = kUnsentAnimatorValue;
  role.m_iHitForceAnimator = kUnsentAnimatorValue;
}

void SetLeftHandTarget(Role& role, eng::GameObject* target) {
  if (eng::FullBodyIK* ik = role.m_pFullBodyBipedIK.Get()) ik->leftHandEffector.target = target;
}

void SetAimTransform(Role& role, eng::GameObject* aim) {
  if (eng::AimIK* ik = role.m_pAimIK.Get()) ik->aimTransform = aim;
}

}  // namespace

// Each call does one half of a switch: with an item in hand it puts it away, with empty hands it
// draws the wanted slot. Going from slot 3 to slot 5, the first call empties the hands and keeps 5
// as the wish; the second draws slot 5 and clears the wish.
void Role::SwitchItem() {
  IRoleItem* active = RoleItemOf(m_pAcitveItem);
  // A switch animation runs two steps; when the first drew into empty hands, nothing is wanted any
  // more and the second leaves the item in hand.
  if (active && m_iDesireSlotIndex == kNoWantedSlot) return;
  if (active) {
    const StackItem* slot = active->RoleItemSlot();
    // Switching to the slot in hand puts it away.
    if (slot && slot->m_iIndex == m_iDesireSlotIndex) {
      // With the wish cleared, no draw step is left to change the controller, so the default one
      // is taken here. When another slot is wanted, the old controller stays until the draw.
      m_iDesireSlotIndex = kNoWantedSlot;
      TakeController(*this, m_pDefaultAOT);
    }
    // The handle is copied before the reset below, and OnSwitch(false) runs while m_pAcitveItem
    // still names the item.
    m_pPreAcitveItem = m_pAcitveItem;
    active->OnSwitch(false);
    m_pAcitveItem.Reset();
    SetLeftHandTarget(*this, nullptr);
    m_bStartFocusIK = false;
  } else {
    const std::int32_t desired = m_iDesireSlotIndex;
    // A negative index or one past the end of the backpack draws nothing and ends in the
    // empty-hands branch below.
    if (desired >= 0 && static_cast<std::size_t>(desired) < m_pBackPackDataList.size()) {
      StackItem& slot = m_pBackPackDataList[static_cast<std::size_t>(desired)];
      if (slot.ItemType() != EItemType::None && slot.m_iCount > 0) {
        // Runs before the draw. A shield handed to the callback goes through UnloadShield, which
        // remembers it in m_pPreShield so that ReloadPreShield can put it back with a later
        // weapon.
        GameUtil::UnloadShieldsForTwoHanded(slot.m_pItemInitial, &m_pBackPackDataList,
                                            [this](StackItem& s) { UnloadShield(s); });
        IRoleItem* item = MakeLiveItem(slot);
        if (item) {
          // The item becomes the active one before ReloadPreShield runs, because that method
          // judges the shield against the item in hand.
          m_pAcitveItem = slot.m_pItem;
          item->OnSwitch(true);
          ReloadPreShield();
        }
      }
    }
    // The wish is cleared whether or not the draw worked, so a slot that could not be drawn is not
    // tried again.
    m_iDesireSlotIndex = kNoWantedSlot;
    m_eChargeState = EChargeState::End;
    // The handle is read again instead of reusing the drawn item, so a draw that failed at any
    // step above falls into the branch that resets aim, controller and layer weight.
    if (IRoleItem* inHand = RoleItemOf(m_pAcitveItem)) {
      SetLeftHandTarget(*this, inHand->LeftHandIkPoint());
      if (!m_bAnimal) {
        // Type 2 aims from the head, preferring the separate head aim node when there is one; type
        // 1 aims from the item's own point. Other values leave the aim transform as it was.
        if (inHand->AimTypeValue() == 2) SetAimTransform(*this, m_pHeadAim ? m_pHeadAim.Get() : m_pHead.Get());
        else if (inHand->AimTypeValue() == 1) SetAimTransform(*this, inHand->AimPoint());
      }
      // An item without a controller of its own plays on the role's default one.
      TakeController(*this, inHand->OverrideController() ? inHand->OverrideController() : m_pDefaultAOT);
      SetLayerWeightFullBodyAnimator(inHand->PlaysFullBodyAnimation() ? 1 : 0);
    } else {
      if (!m_bAnimal) SetAimTransform(*this, nullptr);
      TakeController(*this, m_pDefaultAOT);
      SetLayerWeightFullBodyAnimator(0);
    }
  }
  if (IsLocalPlayer() && s_hudButtonSprites) s_hudButtonSprites(*this);
}

// Sends the same trigger that SwitchSMReceiver sends for the next wanted slot, here with the slot
// given by the caller.
void Role::ReloadSlot(std::int32_t slot) { SynchronizeTriggerToOthers(CharacterState::Switch, 2, slot); }

// ---- Equipment and the kept shield ------------------------------------------------------------

bool Role::EquipItem(StackItem& slot, bool keepOthers) {
  // The caller marks slot.m_bEquip first; this method turns the mark into a worn item and refuses
  // a slot that is not marked.
  const EEquipType equipType = EquipTypeOf(slot);
  if (equipType == EEquipType::None) return false;
  // The live item is made before the mark is tested, so an unmarked piece of equipment goes
  // through MakeLiveItem as well.
  IRoleItem* item = MakeLiveItem(slot);
  if (!slot.m_bEquip) return false;
  if (!keepOthers) {
    for (StackItem& other : m_pBackPackDataList) {
      // One slot per equip type stays worn: a second helmet, say, takes off the first but leaves a
      // shield alone. The slot being equipped is recognised by its address, since two slots can
      // hold the same item type.
      if (&other == &slot || !other.m_bEquip || EquipTypeOf(other) != equipType) continue;
      if (IRoleItem* worn = RoleItemOf(other.m_pItem)) worn->UnEquip();
      other.m_bEquip = false;
    }
  }
  // Without a live item nothing can be worn.
  if (!item) return false;
  item->Equip();
  return true;
}

// Leaves slot.m_bEquip to the caller, unlike UnloadShield. The result says that the slot holds
// equipment, not that a live item was taken off.
bool Role::UnEquipItem(StackItem& slot) {
  if (EquipTypeOf(slot) == EEquipType::None) return false;
  if (IRoleItem* item = RoleItemOf(slot.m_pItem)) item->UnEquip();
  return true;
}

// Acts only on a shield that is both marked as equipped and live, so m_pPreShield keeps its
// earlier value when there is nothing to take off.
bool Role::UnloadShield(StackItem& slot) {
  IRoleItem* shield = RoleItemOf(slot.m_pItem);
  if (!slot.m_bEquip || EquipTypeOf(slot) != EEquipType::Shield || !shield) return false;
  shield->UnEquip();
  slot.m_bEquip = false;
  m_pPreShield = slot.m_pItem;
  if (IsLocalPlayer()) RefreshHudInfo();
  return true;
}

// Puts back the shield that UnloadShield remembered, if the item now in hand allows it. The handle
// stays set afterwards; a repeated call stops at the slot's equip mark.
void Role::ReloadPreShield() {
  IRoleItem* shield = RoleItemOf(m_pPreShield);
  // The shield names its own slot, and the address test below accepts it only inside this role's
  // backpack. Emptiness is tested first because front and back need an element.
  StackItem* slot = shield ? shield->RoleItemSlot() : nullptr;
  // A pooled shield may have found another owner since.
  if (!slot || m_pBackPackDataList.empty() || slot < &m_pBackPackDataList.front() || slot > &m_pBackPackDataList.back())
    return;
  // Without the s_shouldAutoEquip hook nothing is put back, and the hook can also refuse this
  // slot.
  if (slot->m_bEquip || !s_shouldAutoEquip || !s_shouldAutoEquip(m_pBackPackDataList, *slot, false))
    return;
  // The rules take the record of the item in hand, null for empty hands, and whether the role is
  // on a drivable.
  const GameUtil::ShieldRole rules{RecordOf(ActiveRoleItem()), m_pDrivable.Get() != nullptr};
  if (!GameUtil::CanEquipShield(slot->m_pItemInitial, &rules)) return;
  // Marked first, because EquipItem returns false for a slot whose m_bEquip is not set.
  slot->m_bEquip = true;
  EquipItem(*slot, false);
  if (IsLocalPlayer()) RefreshHudInfo();
}

// ---- The aiming camera -----------------------------------------------------------------------

void Role::SwitchCMV(bool forceNormal) {
  // The cameras, the crosshairs and the static FarLODSqrDistance serve one view, so other roles
  // must not touch them. For the local player, forceNormal ends aiming, a vehicle takes its own
  // camera, and otherwise an item in hand toggles between normal and aiming.
  if (!IsLocalPlayer()) return;
  ICameraRigs* rigs = ICameraRigs::Instance();
  IRoleItem* item = ActiveRoleItem();
  const IDrivable* drivable = Drivable();
  if (forceNormal) {
    m_bAim = false;
    if (rigs) {
      rigs->SetNormalCameraActive(true);
      rigs->SetAimCameraActive(false);
      rigs->SetVehicleCameraActive(false);
    }
  } else if (drivable && drivable->Kind() != DrivableKind::AnimalDrivable &&
             drivable->Kind() != DrivableKind::MountedWeapon) {
    if (rigs) {
      rigs->SetNormalCameraActive(false);
      rigs->SetAimCameraActive(false);
      rigs->SetVehicleCameraActive(true);
    }
    // A vehicle ends aiming. Animals and mounted weapons are excluded by the condition above and
    // go on to the item's toggle.
    m_bAim = false;
  } else if (item) {
    if (rigs) {
      // Both cameras are flipped and m_bAim is then read back from the normal one: normal on turns
      // off, so the role aims; the next call turns it on again and aiming ends.
      rigs->SetNormalCameraActive(!rigs->NormalCameraActive());
      rigs->SetAimCameraActive(!rigs->AimCameraActive());
      m_bAim = !rigs->NormalCameraActive();
    } else {
      // Without cameras the view still toggles, so aiming works the same.
      m_bAim = !m_bAim;
    }
    if (m_bAim && rigs)
      if (const ItemInitial* record = item->RoleItemInitial()) rigs->SetAimCameraFieldOfView(record->m_fFieldOfView);
  }
  // While aiming, no finite squared distance exceeds the limit, so far targets keep their detail.
  // Otherwise it returns to 7000, about 84 metres.
  StaticInfo::FarLODSqrDistance = m_bAim ? std::numeric_limits<float>::max() : kNormalFarLODSqrDistance;
  // Comes after m_bAim is settled, so OnAim sees the new state. With empty hands both crosshairs
  // are hidden through hooks that may be unset.
  if (item) {
    item->OnAim();
  } else {
    const CharacterUIHooks& ui = CharacterServices::s_ui;
    if (ui.activeAimCrosshair) ui.activeAimCrosshair(false);
    if (ui.activeNormalCrosshair) ui.activeNormalCrosshair(false);
  }
}

// ---- Reload ----------------------------------------------------------------------------------

float Role::MaxReloadTime() {
  // With empty hands only the role's additional time remains.
  const ItemInitial* record = RecordOf(ActiveRoleItem());
  return (record ? record->m_fReloadTime : 0.f) + m_fAdditionalReloadTime;
}

void Role::UpdateReloadTimer() {
  IRoleItem* item = ActiveRoleItem();
  if (!item) return;
  // The timer has three ranges: above zero it counts down, from zero down to -9999 it has just run
  // out, and below that it is idle. With 0.01 s left and a frame of 0.016 s it reaches -0.006 and
  // reloads in the same frame.
  float left = item->CurrentReloadTime();
  if (left > 0.f) {
    left -= GameManager::m_fDeltaTime;
    item->SetCurrentReloadTime(left);
  }
  if (left <= 0.f && left > -9999.f) {
    // The idle value replaces the spent time, so one countdown gives one reload.
    item->SetCurrentReloadTime(kIdleReloadTime);
    ReloadFromBackPack(*item, false);
  }
}

void Role::ReloadFromBackPack(IRoleItem& item, bool fillCompletely) {
  if (item.IsBoltWeapon()) return;
  const EItemType consume = ConsumeTypeOf(item);
  const int size = item.MagazineSize();
  // An item that consumes nothing is filled to its magazine size without touching the backpack.
  if (consume == EItemType::None) {
    item.SetMagazineAmmo(size);
  } else {
    // The ammunition kind is the last slot's that fits.
    const StackItem* kind = nullptr;
    // Searching from the back fixes one item type, and the loading loop below then takes from that
    // type alone, even if other kinds fit the weapon too.
    for (auto it = m_pBackPackDataList.rbegin(); it != m_pBackPackDataList.rend() && !kind; ++it)
      if (HoldsAssetType(*it, consume)) kind = &*it;
    if (!kind) return;
    const EItemType ammoType = kind->ItemType();
    const EGrade grade = kind->m_pItemInitial->m_eGrade;
    // The magazine holds one grade at a time, so rounds of another grade are dropped before the
    // new grade is recorded.
    if (grade != item.AmmoGrade()) item.SetMagazineAmmo(0);
    item.SetAmmoGrade(grade);

    // A single-shell weapon gains one round per call; fillCompletely makes it load like a
    // magazine.
    const bool oneShell = item.SingleShellLoad() && !fillCompletely;
    for (auto it = m_pBackPackDataList.rbegin(); it != m_pBackPackDataList.rend(); ++it) {
      StackItem& slot = *it;
      if (slot.ItemType() != ammoType) continue;
      const int magazine = item.MagazineAmmo();
      if (oneShell) {
        if (slot.m_iCount <= 0) continue;
        if (magazine < size) {
          item.SetMagazineAmmo(magazine + 1);
          if (--slot.m_iCount <= 0) slot.SetItemType(EItemType::None);
        } else {
          // A full magazine ends the chain: SingleShellReload finds the flag down and clears its
          // clock instead of starting another shell.
          m_bSingleShellReloading = false;
        }
        break;
      }
      // Slots are drained from the back until the magazine is full. With size 30, 5 rounds loaded
      // and slots of 10 and then 40, the first brings it to 15 and is emptied, and the second
      // gives 15 and keeps 25.
      const int missing = size - magazine;
      if (slot.m_iCount >= missing) {
        slot.m_iCount -= missing;
        if (slot.m_iCount <= 0) slot.SetItemType(EItemType::None);
        item.SetMagazineAmmo(size);
        break;
      }
      item.SetMagazineAmmo(magazine + slot.m_iCount);
      slot.SetItemType(EItemType::None);
    }
  }
  if (IsLocalPlayer()) RefreshHudInfo();
}

// Starts the next shell while the chain flag is up and fitting ammunition remains. A visible role
// goes through the SkillC trigger; a hidden one sets the timer directly, and UpdateReloadTimer
// loads the shell when it runs out.
void Role::SingleShellReload() {
  IRoleItem* item = ActiveRoleItem();
  if (m_bSingleShellReloading && item && BackPackHaveConsumeItemType(*item)) {
    if (m_bIsVisable)
      SynchronizeTriggerToOthers(CharacterState::SkillC, 2);
    else
      item->SetCurrentReloadTime(MaxReloadTime());
    return;
  }
  if (m_pSingleShellReloadClock) m_pSingleShellReloadClock->Clear();
}

// ---- Backpack questions ---------------------------------------------------------------------

bool Role::BackPackHaveConsumeItemType(const IRoleItem& item) const {
  return BackPackHaveConsumeRecordType(item.RoleItemInitial());
}

bool Role::BackPackHaveConsumeRecordType(const ItemInitial* record) const {
  // A missing record is treated like an item that consumes nothing, and both answer true.
  const EItemType consume = record ? record->m_eConsumeItemType : EItemType::None;
  if (consume == EItemType::None) return true;
  for (const StackItem& slot : m_pBackPackDataList)
    if (HoldsAssetType(slot, consume)) return true;
  return false;
}

// Searches from the back like ReloadFromBackPack, so ammoType names the kind a reload would take.
// It is left untouched when the item consumes nothing or nothing fits, so the result alone does
// not prove it was set.
bool Role::BackPackHaveConsumeItemType(const IRoleItem& item, EItemType& ammoType) const {
  const EItemType consume = ConsumeTypeOf(item);
  if (consume == EItemType::None) return true;
  for (auto it = m_pBackPackDataList.rbegin(); it != m_pBackPackDataList.rend(); ++it)
    if (HoldsAssetType(*it, consume)) {
      ammoType = it->ItemType();
      return true;
    }
  return false;
}

// The reverse question: whether some item in the backpack loads this ammunition. None answers
// true, and a type without a record answers false.
bool Role::BackPackConsumeHaveOwnerItemType(EItemType ammo) const {
  if (ammo == EItemType::None) return true;
  const ItemInitial* record = FindItemInitial(ammo);
  if (!record) return false;
  for (const StackItem& slot : m_pBackPackDataList)
    if (slot.ItemType() != EItemType::None && slot.m_pItemInitial &&
        slot.m_pItemInitial->m_eConsumeItemType == record->m_eAssetItemType)
      return true;
  return false;
}

std::int32_t Role::BackPackHaveRootItemTypeCount(ERootItemType rootType) const {
  // Sums the stacks' counts, not the slots: two matching slots of 3 and 5 give 8.
  std::int32_t count = 0;
  for (const StackItem& slot : m_pBackPackDataList)
    if (slot.ItemType() != EItemType::None && slot.m_pItemInitial &&
        GameUtil::HasRootItemType(slot.m_pItemInitial->m_iRootItemType, rootType))
      count += slot.m_iCount;
  return count;
}

std::int32_t Role::BackPackHaveItemTypeCount(EItemType itemType) const {
  std::int32_t count = 0;
  for (const StackItem& slot : m_pBackPackDataList)
    if (slot.ItemType() == itemType) count += slot.m_iCount;
  return count;
}

// ---- The whole backpack ---------------------------------------------------------------------

void Role::UnLoadAllItem() {
  for (StackItem& slot : m_pBackPackDataList)
    if (IRoleItem* item = RoleItemOf(slot.m_pItem)) item->CollectBeThrow(-1);
  // Both handles are dropped after the loop, so neither SwitchItem nor ReloadPreShield acts on an
  // item that was just thrown.
  m_pAcitveItem.Reset();
  m_pPreShield.Reset();
}

void Role::Optimize(bool visible) {
  Character::Optimize(visible);
  // Live items follow the role's visibility, including those not in hand; slots without one are
  // skipped.
  for (StackItem& slot : m_pBackPackDataList)
    if (IRoleItem* item = RoleItemOf(slot.m_pItem)) item->Optimize(visible);
}

}  // namespace hw

// What every drivable does to its driver on the way in and out.
#include "characters/drivable.h"

#include "characters/role.h"
#include "characters/role_item.h"
#include "data/stack_item.h"

namespace hw {
namespace {

std::int32_t SlotInHand(Role& role) {
  const IRoleItem* item = role.ActiveRoleItem();
  const StackItem* slot = item ? item->RoleItemSlot() : nullptr;
  return slot ? slot->m_iIndex : Character::kNoWantedSlot;
}

void ShowExitButton(const Role& role, bool shown) {
  if (role.IsLocalPlayer() && Role::s_hud.showExitButton) Role::s_hud.showExitButton(shown);
}

}  // namespace

void DriverDuties(Character& driver, eng::Component& drivable, DriverStep step, std::int32_t* heldSlot) {
  auto* role = dynamic_cast<Role*>(&driver);
  if (step == DriverStep::Enter) {
    driver.m_pDrivable = &drivable;
    driver.m_bRun = false;
    if (!role) return;
    ShowExitButton(*role, true);
    if (!heldSlot) return;
    *heldSlot = SlotInHand(*role);
    // Switching to the slot in hand puts the item away.
    if (*heldSlot != Character::kNoWantedSlot) {
      role->m_iDesireSlotIndex = *heldSlot;
      role->SwitchItem();
    }
    role->m_iDesireSlotIndex = Character::kNoWantedSlot;
    return;
  }
  if (role) {
    if (heldSlot && !role->IsDie()) {
      role->m_pAcitveItem.Reset();
      role->m_iDesireSlotIndex = *heldSlot;
      role->SwitchItem();
    }
    ShowExitButton(*role, false);
  }
  driver.m_pDrivable.Reset();
}

}  // namespace hw

// The ammunition conditionals and their registration.
#include "ai/conditionals/ammo_conditionals.h"

#include "characters/role.h"
#include "characters/role_item.h"
#include "data/character_initial.h"
#include "engine/bt/task_registry.h"

namespace hw {

// The item kinds are tested in order, so a bolt weapon never reaches the mana or magazine test.
TaskStatus IsMagAmmoUseUp::OnUpdate() {
  Role* r = role();
  const IRoleItem* item = r ? r->ActiveRoleItem() : nullptr;
  if (!item) return TaskStatus::Failure;
  bool usedUp = false;
  if (item->IsBoltWeapon()) {
    usedUp = !r->BackPackHaveConsumeItemType(*item);
  } else if (item->IsStaff()) {
    // Missing data counts as zero mana. With 80 of 100 the staff is used up; without initial data,
    // 0 < 0 is false and it is not.
    const float mana = r->m_pCurrentData ? r->m_pCurrentData->m_fMana : 0.f;
    const float full = r->m_pInitialData ? r->m_pInitialData->m_fMana : 0.f;
    usedUp = mana < full;
  } else {
    usedUp = item->MagazineAmmo() <= 0;
  }
  return usedUp ? TaskStatus::Success : TaskStatus::Failure;
}

void RegisterAmmoConditionals() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  // A repeated call returns here, leaving the first registration in place.
  if (r.Find("IsMagAmmoUseUp")) return;
  r.Register<IsMagAmmoUseUp>("IsMagAmmoUseUp");
}

}  // namespace hw

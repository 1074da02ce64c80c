// The deployable building's least form.
#include "combat/items/build.h"

#include "characters/role.h"
#include "engine/core/field_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

void Build::DoInteract(Role& role) {
  if (s_interactBuild) s_interactBuild(*this, role);
}

void Build::BeHit(Role& attacker, float damage) {
  if (attacker.IsLocalPlayer())
    if (UIManager* ui = UIManager::Instance()) ui->ShowBeHitFlowText(damage);
  m_pCurrentData->m_fHealth -= damage;
  if (m_pCurrentData->m_fHealth > 0.f) return;
  m_bInteractable = false;
  RemoveFromGenerator();
  Collect();
}

void Build::Reflect(eng::FieldTable& t) {
  Item::Reflect(t);
  t.Add("m_bInteractable", &Build::m_bInteractable);
}

bool IsBuildingBlock(EItemType type) { return type >= EItemType::AdvancedWoodWall1A1 && type <= EItemType::WoodWindow2A2; }

}  // namespace hw

// The deployable building's least form.
#include "combat/items/build.h"

#include <algorithm>

#include "characters/character_services.h"
#include "characters/role.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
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

namespace {

// Copies of the slots (same index, type, count and wear), or `space` empty slots without them.
void AppendSlots(std::vector<StackItem>& into, const std::vector<StackItem>* from, std::int32_t space) {
  if (from) {
    for (const StackItem& s : *from) into.emplace_back(s.m_iIndex, s.m_eItemType, s.m_iCount, s.m_iEndure);
    return;
  }
  for (std::int32_t i = 0; i < space; ++i) into.emplace_back(i);
}

}  // namespace

void Build::BuildInit(const std::vector<StackItem>* queue, const std::vector<StackItem>* stacks, float makeTime,
                      EItemType productType) {
  const std::int32_t space = m_pInitialData ? m_pInitialData->m_iSpace : 0;
  AppendSlots(m_pQueueItemList, queue, space);
  if (space != 0) {
    m_pStackItemList = {};
    m_pStackItemList.reserve(static_cast<std::size_t>(std::max(0, space)));
  }
  AppendSlots(m_pStackItemList, stacks, space);
  m_fMakeTime = makeTime;
  m_eProductType = productType;
}

void Build::DoDeploy() {
  if (m_bIsDeployed) return;
  m_bIsDeployed = true;
  if (Owner()) {
    InViewBeThrow(eng::vec3::zero, -1);
  } else {
    // A saved building being restored.
    SetToInactive();
  }
  if (IMatch* match = IMatch::Instance()) match->m_pAllNoOwnerItemHashSet.Remove(eng::Handle<Item>(this));
  if (s_joinRegistry) s_joinRegistry(*this);
  m_vDeployPos = transform().position();
  gameObject().SetLayer(StaticInfo::PropLayer);
  // A plain building needs no frames once placed; the kinds that do switch themselves on again.
  SetEnabled(false);
}

void Build::Reflect(eng::FieldTable& t) {
  Item::Reflect(t);
  t.Add("m_bInteractable", &Build::m_bInteractable);
}

bool IsBuildingBlock(EItemType type) { return type >= EItemType::AdvancedWoodWall1A1 && type <= EItemType::WoodWindow2A2; }

}  // namespace hw

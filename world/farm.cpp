/*
 * Takes a plant from seedling through harvests to removal, timed by played-time stamps.
 * FarmCrop::OnUpdate waits for the stamp and calls Ripen, which takes the grown plant from the
 * pool, deploys it on the same spot and collects the seedling. The grown plant then wears with
 * each harvest in ProduceTick until it is collected too.
 */
#include "world/farm.h"

#include <vector>

#include "characters/role.h"
#include "combat/items/item_templates.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

namespace {

float Now() { return GameManager::m_fPlayedTime; }

}  // namespace

// ---- Seedlings -------------------------------------------------------------------------------

void FarmCrop::DoDeploy() {
  Build::DoDeploy();
  SetEnabled(true);
  // Looked up at deploy for Ripen to use; it stays null without initial data, and Ripen then takes
  // its warning path.
  m_pProductInitial = m_pInitialData ? FindItemInitial(m_pInitialData->m_eSubTypeOrProduct) : nullptr;
}

void FarmCrop::DoInteract(Role& role) { Build::DoInteract(role); }

bool FarmCrop::DeployConditionCheck() {
  std::vector<Build*> builds;
  if (s_world.allBuilds) s_world.allBuilds(builds);
  const eng::Vector3 at = transform().position();
  for (Build* b : builds) {
    // The plant being placed and buildings not yet deployed do not block a cell.
    if (!b || b == this || !b->m_bIsDeployed) continue;
    if (!dynamic_cast<FarmCrop*>(b) && !dynamic_cast<FarmCropMaturity*>(b)) continue;
    const eng::Vector3 d = b->m_vDeployPos - at;
    // Neighbouring cells are 1 metre apart, a squared distance of 1, and pass; a plant on the same
    // cell gives about 0 and refuses. Height counts as well.
    if (glm::dot(d, d) >= kSameCellSqr) continue;
    // Only the local player is told why, but the refusal holds for every owner.
    if (Role* owner = Owner(); owner && owner->IsLocalPlayer())
      if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(TextTable::Text_AnotherPlantHere());
    return false;
  }
  return true;
}

void FarmCrop::OnUpdate() {
  Build::OnUpdate();
  if (m_bIsDeployed && m_fMakeTime != kIdleMakeTime && Now() >= m_fMakeTime) Ripen();
}

void FarmCrop::Ripen() {
  const EItemType plantType = m_pProductInitial ? m_pProductInitial->m_eItemType : EItemType::None;
  auto* plant = plantType == EItemType::None ? nullptr : dynamic_cast<Build*>(TakeItemFromPool(plantType));
  if (!plant) {
    // Content without a grown plant: the seedling stays as it is rather than vanish.
    eng::Log::Warning("FarmCrop: ", EnumName(m_eItemType), " has no grown plant to ripen into");
    // The idle stamp stops OnUpdate from trying again and logging the warning on every frame.
    m_fMakeTime = kIdleMakeTime;
    return;
  }
  // A plant was found, so m_pProductInitial cannot be null here. Ripening at 100 with a make time
  // of 30 hands the plant the stamp 130.
  const float grown = Now() + m_pProductInitial->m_fMakeTime;
  m_fMakeTime = grown;
  if (eng::Component* label = m_pInfoUIBuild.Get())
    if (s_world.returnLabel) s_world.returnLabel(*label);
  // Cleared so that the seedling no longer points at a label it has given back.
  m_pInfoUIBuild = {};
  plant->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  plant->Init(GameUtil::NextUniqueId(), plantType, nullptr, nullptr);
  plant->BuildInit(nullptr, nullptr, grown, EItemType::None);
  plant->DoDeploy();
  Trace("ripen");
  // Collected last, since the plant's place is read from this transform above.
  Collect();
  m_iRipenCount += 1;
  if (m_iRipenCount % 3 == 0 && s_world.staticBatch) s_world.staticBatch();
}

// ---- Grown plants ----------------------------------------------------------------------------

void FarmCropMaturity::ProduceTick() {
  if (!Due()) return;
  MakeOne();
  const float interval = m_pProductInitial ? m_pProductInitial->m_fMakeTime : 0.f;
  // The unit is made before the wear is charged. A make time of 30 costs 3 health, so a plant with
  // 5 goes to 2 and then to -1, and is collected after its second harvest; at exactly 0 it stays
  // for one more.
  m_pCurrentData->m_fHealth -= kWearPerSecond * interval;
  if (m_pCurrentData->m_fHealth >= 0.f) return;
  // What is left in its slots goes with it.
  Trace("worn out");
  Collect();
}

std::string_view FarmCropMaturity::WaitingFormat() const { return TextTable::Text_SecondsUntilMaturityFormat(); }

// ---- Withered plants -------------------------------------------------------------------------

void Wilt::DoDeploy() {
  Build::DoDeploy();
  SetEnabled(true);
}

void Wilt::DoInteract(Role& role) {
  Build::DoInteract(role);
  Collect();
}

void RegisterFarmComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<FarmCrop>("FarmCrop");
  r.Register<FarmCropMaturity>("FarmCropMaturity");
  r.Register<FarmTree>("FarmTree");
  r.Register<Wilt>("Wilt");
}

}  // namespace hw

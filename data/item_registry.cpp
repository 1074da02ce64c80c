/*
 * Fills, reads and finishes the one dictionary in StaticInfo that maps an item type to its record.
 * The finishing pass overwrites the stored ranges in place, so it may run once only: 2 becomes 4,
 * and a second run would make it 16.
 */
#include "data/item_registry.h"

#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/core/log.h"

namespace hw {

bool RegisterItemInitial(std::shared_ptr<ItemInitial> record) {
  if (!record) return false;
  // Read before the call below, whose arguments also move the record away.
  const EItemType type = record->m_eItemType;
  if (!StaticInfo::Instance().m_pItemInitialData.Add(type, std::move(record))) {
    eng::Log::Error("Item registry: ", EnumName(type), " is already registered");
    return false;
  }
  return true;
}

const ItemInitial* FindItemInitial(EItemType type) {
  const auto* found = StaticInfo::Instance().m_pItemInitialData.Find(type);
  if (!found) {
    eng::Log::Debug("Item registry: no record for ", EnumName(type));
    return nullptr;
  }
  return found->get();
}

float FinalSqrRange(float range) {
  const float squared = range * range;
  return squared < 1.5f ? 1.5f : squared;
}

void FinishItemRegistry() {
  for (auto& [type, record] : StaticInfo::Instance().m_pItemInitialData) {
    ItemInitial& r = *record;
    r.m_fSqrRange = FinalSqrRange(r.m_fSqrRange);
    if (r.m_ustPickUpCount == 0) r.m_ustPickUpCount = 1;
    if (r.m_iPrice > StaticInfo::MaxItemPrice) StaticInfo::MaxItemPrice = r.m_iPrice;
  }
}

}  // namespace hw

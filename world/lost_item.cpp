// The lost-item container: its slots, its filling and its minimap blip.
#include "world/lost_item.h"

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/text/text_table.h"

namespace hw {

// Fills a container's slots from a list and keeps its minimap label in step with it. OnCreate
// numbers the slots by position, OnStart asks the factory for the label, and Init writes the
// contents and the place.
void LostItem::OnCreate() {
  Prop::OnCreate();
  while (m_pStackItemList.size() < kSlots) m_pStackItemList.emplace_back(static_cast<std::int32_t>(m_pStackItemList.size()));
}

void LostItem::OnStart() {
  Prop::OnStart();
  // One label per container: a further start keeps the one it has, and with no factory set the
  // container simply goes unmarked.
  if (m_pTextBlip || !s_createUnitTextBlip) return;
  m_pTextBlip = s_createUnitTextBlip(*this, TextTable::Text_LostItem(), kBlipFontSize);
}

void LostItem::OnDisable() {
  Prop::OnDisable();
  if (eng::Component* blip = m_pTextBlip.Get()) blip->gameObject().SetActive(false);
}

void LostItem::Init(std::int32_t id, const std::vector<StackItem>& items, const eng::Vector3& position) {
  m_iId = id;
  m_eCollectState = ECollectState::Active;
  m_iSearchIndex = -1;
  while (m_pStackItemList.size() < items.size()) m_pStackItemList.emplace_back(static_cast<std::int32_t>(m_pStackItemList.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    // An empty source slot is skipped, not copied: from {A, None, B} slots 0 and 2 are written and
    // slot 1 keeps what it held.
    if (items[i].ItemType() == EItemType::None) continue;
    StackItem& slot = m_pStackItemList[i];
    slot.m_iCount = items[i].m_iCount;
    slot.m_iEndure = items[i].m_iEndure;
    slot.SetItemType(items[i].ItemType());
  }
  transform().SetPosition(position);
  m_vLocalPosCache = position;
}

void RegisterLostItemComponent() { eng::ComponentRegistry::Instance().Register<LostItem>("LostItem"); }

}  // namespace hw

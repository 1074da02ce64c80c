/*
 * Fills a pooled item with loot slots and gives it back once it is empty or its time is over. Both
 * Init overloads grow the slot list as needed, write the slots and end in Place, which also
 * enables the box so that OnUpdate can watch its lifetime. OnUpdate and CheckCollect both end in
 * Collect, and OnPush wipes slots, search index and id for the next use. That wipe matters to the
 * random fills: they pass over types the box already holds, so leftovers would block new loot.
 */
#include "combat/items/treasure_box.h"

#include <algorithm>

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/items/item_initial_table.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/trace.h"

namespace hw {

void TreasureBox::OnNewGameObject() {
  Item::OnNewGameObject();
  GrowTo(kSlots);
  m_pInitialData = ItemInitialTable::Instance().m_pEmptyItemInitial.get();
  AddToOwnerlessSet();
}

void TreasureBox::OnPop() {
  Item::OnPop();
  AddToOwnerlessSet();
}

void TreasureBox::OnUpdate() {
  // The box still lives at exactly its collect time and ends on the first frame past it.
  if (m_fCollectTime >= GameManager::m_fTime) return;
  // A box the pool made ahead and never dropped has no id and is nobody's loot.
  if (TraceOn(TraceKind::Items) && m_iId != 0) TraceLine("box-end").Key("box", m_iId).Key("why", "lifetime");
  Collect();
}

void TreasureBox::OnPush() {
  Item::OnPush();
  for (StackItem& slot : m_pStackItemList) {
    slot.SetItemType(EItemType::None);
    slot.m_iCount = 0;
    slot.m_iEndure = 0;
  }
  m_iSearchIndex = -1;
  m_iId = 0;  // back in the pool it is no one's loot until it is dropped again
}

void TreasureBox::GrowTo(std::size_t size) {
  while (m_pStackItemList.size() < size) m_pStackItemList.emplace_back(static_cast<std::int32_t>(m_pStackItemList.size()));
}

bool TreasureBox::Holds(EItemType type) const {
  return std::any_of(m_pStackItemList.begin(), m_pStackItemList.end(),
                     [type](const StackItem& slot) { return slot.m_eItemType == type; });
}

void TreasureBox::FillStandard(StackItem& slot, EItemType type) {
  const ItemInitial* record = FindItemInitial(type);
  // A type without a record still gives one unit.
  slot.m_iCount = record ? record->m_ustPickUpCount : 1;
  slot.m_iEndure = StackItem::MaxEndureOf(record);
  slot.SetItemType(type);
}

void TreasureBox::Place(const eng::Vector3& position) {
  transform().SetPosition(position);
  m_vLocalPosCache = position;
  // Its lifetime is counted by its own frame.
  SetEnabled(true);
}

void TreasureBox::Init(std::int32_t id, const std::vector<StackItem>& items, const eng::Vector3& position, float rate) {
  m_iId = id;
  m_eCollectState = ECollectState::Active;
  m_iSearchIndex = -1;
  GrowTo(items.size());
  // A copy keeps positions, gaps included: source slot 4 lands in box slot 4. Box slots past the
  // end of the source are not written.
  if (rate < 0.f) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      StackItem& slot = m_pStackItemList[i];
      const EItemType type = items[i].ItemType();
      slot.m_iCount = items[i].m_iCount;
      // The box holds fresh goods: the source's wear is not carried over.
      slot.m_iEndure = type == EItemType::None ? 0 : StackItem::MaxEndureOf(FindItemInitial(type));
      slot.SetItemType(type);
    }
  } else {
    eng::Random& random = eng::GetEngine().random();
    std::size_t write = 0;
    for (const StackItem& source : items) {
      const EItemType type = source.ItemType();
      if (type == EItemType::None) continue;
      // At a rate of 0.3 a draw of 0.2 takes the slot and 0.45 leaves it; at 1 nothing is left out
      // by the draw. Empty sources were skipped before and use up no draw.
      if (rate < random.Range(0.f, 1.f)) continue;
      if (Holds(type)) continue;
      // Taken types are packed from the front, so `write` cannot pass the source size the list was
      // grown to.
      FillStandard(m_pStackItemList[write++], type);
    }
  }
  Place(position);
}

void TreasureBox::Init(std::int32_t id, std::int32_t count, const std::vector<EItemType>& typeList,
                       const eng::Vector3& position) {
  m_iId = id;
  m_eCollectState = ECollectState::Active;
  GrowTo(static_cast<std::size_t>(std::max(0, count)));
  eng::Random& random = eng::GetEngine().random();
  std::size_t write = 0;
  // `count` limits the draws, not the slots filled: a None or a repeated type uses up its draw, so
  // 5 draws may fill only 3 slots. A count of 0 or below draws nothing, yet the box is still
  // placed.
  for (std::int32_t i = 0; i < count && !typeList.empty(); ++i) {
    const EItemType type = typeList[static_cast<std::size_t>(random.Range(0, static_cast<int>(typeList.size())))];
    if (type == EItemType::None || Holds(type)) continue;
    // Each fill takes a slot the draws before have not; the list holds `count` at least.
    if (write >= m_pStackItemList.size()) break;
    FillStandard(m_pStackItemList[write++], type);
  }
  Place(position);
}

void TreasureBox::CheckCollect() {
  const bool empty = std::none_of(m_pStackItemList.begin(), m_pStackItemList.end(),
                                  [](const StackItem& slot) { return slot.m_eItemType != EItemType::None; });
  if (!empty) return;
  if (TraceOn(TraceKind::Items) && m_iId != 0) TraceLine("box-end").Key("box", m_iId).Key("why", "empty");
  Collect();
}

}  // namespace hw

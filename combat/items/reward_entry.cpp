/*
 * Keeps a loot entry's types and their records in step. Each setter stores the new type, then
 * takes shared ownership of the record found in StaticInfo, or drops the old one when there is
 * none.
 */
#include "combat/items/reward_entry.h"

#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/static_info.h"

namespace hw {

RewardEntry::RewardEntry(EItemType itemType, std::int32_t count) : m_eKind(RewardEntryKind::Item), m_iCount(count) {
  SetItemType(itemType);
}

void RewardEntry::SetItemType(EItemType itemType) {
  // The type starts as None, so constructing with None returns here with the record still null.
  if (itemType == m_eItemType) return;
  m_eItemType = itemType;
  const auto* record = itemType == EItemType::None ? nullptr : StaticInfo::Instance().m_pItemInitialData.Find(itemType);
  m_pItemInitial = record ? *record : nullptr;
}

void RewardEntry::SetCharacterType(ECharacterType characterType) {
  if (characterType == m_eCharacterType) return;
  m_eCharacterType = characterType;
  const auto* record =
      characterType == ECharacterType::None ? nullptr : StaticInfo::Instance().m_pCharacterInitialData.Find(characterType);
  m_pCharacterInitial = record ? *record : nullptr;
}

}  // namespace hw

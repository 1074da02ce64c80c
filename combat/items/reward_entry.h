#pragma once
// One entry of a loot list: an item, a character, coins or an advert reward, with its count and
// the records its types name, kept up to date by the setters.

#include <cstdint>
#include <memory>

#include "data/enums/character_types.h"
#include "data/enums/item_types.h"

namespace hw {

class CharacterInitial;
class ItemInitial;

enum class RewardEntryKind : std::uint8_t { None, AD, Coin, Item, Character, CoinOrAD };

// Where a short-lived loot grid stands on the screen.
enum class ELootMessagePosition : std::uint8_t { None, Top, Bottom };

class RewardEntry {
 public:
  RewardEntry() = default;
  // An item entry of the type and count.
  RewardEntry(EItemType itemType, std::int32_t count);

  // Store the type and look its record up (none for None or a type without a record); setting
  // the type it has does nothing.
  void SetItemType(EItemType itemType);
  void SetCharacterType(ECharacterType characterType);
  EItemType ItemType() const { return m_eItemType; }
  ECharacterType CharacterType() const { return m_eCharacterType; }
  const ItemInitial* ItemRecord() const { return m_pItemInitial.get(); }
  const CharacterInitial* CharacterRecord() const { return m_pCharacterInitial.get(); }

  float m_fIconScale = 1.f;  // loot cells scale their icon by it when it is not 1
  RewardEntryKind m_eKind = RewardEntryKind::None;
  std::int32_t m_iCount = 0;

 private:
  EItemType m_eItemType = EItemType::None;
  std::shared_ptr<const ItemInitial> m_pItemInitial;
  ECharacterType m_eCharacterType = ECharacterType::None;
  std::shared_ptr<const CharacterInitial> m_pCharacterInitial;
};

}  // namespace hw

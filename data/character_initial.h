#pragma once
// The character records: CharacterData, the values a character has now, and CharacterInitial,
// the static record of one character type (its start values, loadout lists and the rest), which
// the character table builds at start-up and every character of the type shares afterwards.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/enums/armies_towns.h"
#include "data/enums/forward.h"
#include "data/enums/item_classes.h"
#include "data/enums/item_types.h"
#include "data/weighted_tables.h"

namespace hw {

struct TalkEntry;
class ShopItemData;

class CharacterData {
 public:
  ECharacterType m_eCharacterType{};
  float m_fSpeed = 0.f;  // metres per second
  std::int32_t m_iBackPackCount = 0;  // base number of backpack slots
  float m_fStamina = 8.f;
  float m_fMana = 0.f;
  float m_fHealth = 0.f;  // write it through SetHealth
  float m_fAttack = 0.f;
  float m_fAgility = 0.f;
  std::int32_t m_iIntellect = 0;
  std::int32_t m_iGlamour = 0;
  std::int32_t m_iFortune = 0;
  float m_fMight = 0.f;
  float m_fJumpForce = 0.f;
  float m_fCloseness = 0.f;
  float m_fHunger = 0.f;
  float m_fThirst = 0.f;

  float Health() const { return m_fHealth; }
  // Health never goes below 0 (a not-a-number reads as 0 as well).
  void SetHealth(float value) {
    m_fHealth = std::max(0.f, value);
    if (m_deathLink.dead) *m_deathLink.dead = !(m_fHealth > 0.f);
  }

  // The death flag of the one unit that follows this record (foundation/unit.h), written with
  // every change of health. Copies of a record do not carry it, and a record that goes away
  // tells its unit, whose next read links the record it has then.
  struct DeathLink {
    bool* dead = nullptr;
    CharacterData** record = nullptr;
    DeathLink() = default;
    DeathLink(const DeathLink&) {}
    // The record's other values are assigned before this last member: a whole-record
    // assignment is a change of health too.
    DeathLink& operator=(const DeathLink&) {
      if (dead && record && *record) *dead = !((*record)->m_fHealth > 0.f);
      return *this;
    }
    ~DeathLink() {
      if (record) *record = nullptr;
      if (dead) *dead = true;
    }
    void Clear() { dead = nullptr, record = nullptr; }
  };
  DeathLink m_deathLink;
};

using ItemTypeList = std::optional<std::vector<EItemType>>;  // none until the first append

class CharacterInitial : public CharacterData {
 public:
  // The loadouts, one per slot letter (the slot each letter stands for is the characters'
  // business). A list exists once something was appended to it.
  ItemTypeList m_pItemZList, m_pItemYList, m_pItemXList, m_pItemWList, m_pItemVList, m_pItemUList, m_pItemTList,
      m_pItemSList, m_pItemRList, m_pItemQList, m_pItemPList, m_pItemOList, m_pItemKList;
  std::string m_sName;  // in the language active at start-up
  std::string m_sDescription;
  float m_fAcceleration = 0.f;  // metres per second squared
  float m_fRadius = 0.f;  // body radius, metres
  float m_fHeight = 0.f;  // metres
  std::int32_t m_iExp = 0;
  float m_fAngleSpeed = 0.f;  // degrees per second
  std::uint8_t m_byPriority = 0;
  float m_fMass = 0.f;  // kilograms; 0 lets the body take its default
  EGrade m_eGrade = EGrade::None;
  // The type whose object template, pool and images the character uses; None: it has none.
  ECharacterType m_eAssetCharacterType{};
  std::int32_t m_iPrice = 0;  // coins
  std::optional<std::vector<std::shared_ptr<TalkEntry>>> m_pTalkList;
  std::optional<std::vector<std::shared_ptr<ShopItemData>>> m_pShopItemDataList;
  std::optional<std::vector<ItemWeight>> m_pItemWeightList;
  ItemTypeList m_pDropItemTypeList;
  ItemTypeList m_pWorkTableItemTypeList;
  std::uint16_t m_ustDropCount = 0;
  float m_fKnockdownRate = 1.f;
  float m_fStiffRate = 1.f;  // flinch factor
  std::optional<std::vector<EMagicType>> m_pMagicList;
  float m_fSuckBlood = 0.f;  // life-steal rate
  float m_fSelfHeal = 0.f;
  EArmyType m_eArmyType = EArmyType::None;
  ESpecialCharacter m_eSpecialCharacter{};
  std::int32_t m_iCanUseTrunkItemType = 0;  // mask over ETrunkItemType
  EProfessionType m_eProfessionType{};
  float m_fCaptureRate = 0.5f;
  ERarity m_eRarity{};
  std::uint8_t m_byTalentTypeIndex = 0;  // index into StaticInfo::m_pTalentGrowWeightList
  std::string m_sBehaviorTree;
  float m_fRollForce = 0.f;
};

}  // namespace hw

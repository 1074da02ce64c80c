#pragma once
// The static record of one item type: name, price, grade, classes, combat and equipment values,
// crafting recipe and attack parameters. The item table builds one per registered type at
// start-up; afterwards every part of the game only reads it, through the registry.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/enums/forward.h"
#include "data/enums/item_classes.h"
#include "data/enums/item_types.h"
#include "data/stack_item.h"
#include "foundation/ordered_dict.h"

namespace hw {

class ComplexParam;

// Attack parameters by attack index: skill group plus attack direction (keys below 32).
using ComplexParamDict = OrderedDict<EMagicType, std::shared_ptr<ComplexParam>>;

class ItemData {
 public:
  EItemType m_eItemType = EItemType::None;  // the registry key
  // Durability of shields and blocks; health bonus of armour (negative: a penalty); for medicine
  // the amount or fraction healed; 1 for weapons.
  float m_fHealth = 0.f;
  std::int32_t m_iMagAmmo = 0;  // magazine size; 1 for melee weapons, shields and throwables
  // Projectile speed; for shields, armour, clothing and shoes the change of move speed.
  float m_fBoltFlySpeed = 0.f;
  // Reload time of guns, seconds; for gas masks, shoes and gloves the change of reload time.
  float m_fReloadTime = 0.f;
};

class ItemInitial : public ItemData {
 public:
  std::string m_sName;  // in the language active at start-up
  std::int32_t m_iEndure = 0;  // wear value; a new stack given no wear takes it
  std::int32_t m_iTotalAmmo = 0;  // ammunition that comes with the weapon
  float m_fAttack = 0.f;  // damage; attack bonus of armour and backpacks
  float m_fFrequency = 0.f;  // attack interval value
  float m_fRecoilY = 0.f;
  float m_fRecoilZ = 0.f;
  std::uint16_t m_iBulletCount = 0;  // projectiles per shot
  float m_fBulletScatter = 0.f;
  float m_fFieldOfView = 0.f;  // degrees, while aiming
  std::int32_t m_iPrice = 0;  // coins
  std::string m_sDescription;
  std::int32_t m_iRootItemType = 0;   // mask over ERootItemType, bit n for class n
  std::int32_t m_iTrunkItemType = 0;  // mask over ETrunkItemType, bit n for family n
  std::int32_t m_iStackLimit = 0;  // largest count of one backpack stack
  EItemType m_eConsumeItemType = EItemType::None;  // the ammunition used
  std::uint16_t m_ustPickUpCount = 0;  // count taken by one pick-up; at least 1 after the final pass
  EEquipType m_eEquipType = EEquipType::None;
  EGrade m_eGrade = EGrade::None;
  EItemType m_eAssetItemType = EItemType::None;  // the type whose template and images show the item
  float m_fArmor = 0.f;
  float m_fSecondOrMaxHealRate = 0.f;  // bandages: health fraction healed up to; syringes: seconds per tick
  std::int32_t m_iHealOrInjuryCout = 0;  // ticks of syringes and painkillers
  BuffType m_eBuffType{};
  std::int32_t m_iSpace = 0;  // backpack slots a bag adds
  float m_fHealOrLossRate = 0.f;
  float m_fJumpForce = 0.f;
  std::uint8_t m_byPreCreateCount = 0;  // objects a match creates in advance
  std::uint8_t m_byMakeFailureRate = 0;
  std::uint8_t m_byPenetrate = 0;  // penetration count of each projectile fired
  std::optional<ComplexParamDict> m_pComplexParamDict;  // none when the type has no parameters
  std::optional<std::vector<StackItem>> m_pFormulaItemTypeList;  // recipe; none when not craftable
  float m_fMakeTime = 5.f;  // crafting time, seconds
  std::optional<std::vector<EItemType>> m_pWorkTableItemTypeList;
  float m_fKnockdown = 0.f;
  float m_fStiff = 0.f;  // hit-stun value
  EItemType m_eSubTypeOrProduct = EItemType::None;
  std::int32_t m_iDirectionCount = 0;  // parameters under keys 0 to 7
  ECharacterType m_eDriveCharacterType{};
  std::int32_t m_iAllowedAttackDirection = 0;  // mask over EAttackDirection
  float m_fSqrRange = 0.f;  // the table writes the plain range; the final pass squares it
  std::int32_t m_iStaminaSP = 0;  // ability points the wielder needs
  std::int32_t m_iManaSP = 0;
  std::int32_t m_iIntellectSP = 0;
  std::int32_t m_iGlamourSP = 0;
  std::int32_t m_iFortuneSP = 0;
  std::optional<std::vector<EMagicType>> m_pMagicList;  // magics the item grants
  float m_fStamina = 1.f;  // stamina cost of one use
  float m_fMana = 0.f;  // mana cost of one use
  float m_fHunger = 0.f;
  float m_fThirst = 0.f;
};

}  // namespace hw

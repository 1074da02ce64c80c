#pragma once
// What a character holds: the role's own active item by item type, asset type, root class or
// weapon family, its shield, whether its weapon still has ammunition or mana, and what the
// nearest character, the one that looks at the role or a referenced one holds. Type lists
// become masks or sets once, on awake.

#include <cstdint>
#include <set>
#include <vector>

#include "ai/conditionals/base_conditional.h"
#include "ai/conditionals/distance_conditionals.h"
#include "data/enums/item_classes.h"
#include "data/enums/item_types.h"

namespace hw {

class IRoleItem;
class ItemInitial;

// The item in the character's hand as the role layer sees it; none.
IRoleItem* ItemInHand(Character& character);

// A member that tests the record of the role's active item; fails with empty hands.
template <class Self>
class ActiveItemConditional : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsActiveItemEmpty : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsActiveItemTypeIn : public ActiveItemConditional<IsActiveItemTypeIn> {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  bool Holds(const ItemInitial& record) const;
  std::vector<EItemType> m_pItemTypesList;  // as the file names them; dropped on awake
  std::vector<EItemType> m_pItemTypeList;
};

class IsActiveAssetItemTypeIn : public ActiveItemConditional<IsActiveAssetItemTypeIn> {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  bool Holds(const ItemInitial& record) const;
  std::vector<EItemType> m_pItemTypesList;
  std::vector<EItemType> m_pItemTypeList;
};

// With empty hands it holds for None only.
class IsActiveItemRootType : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ERootItemType m_eRootItemType = ERootItemType::None;
};

class IsActiveItemRootTypeIn : public ActiveItemConditional<IsActiveItemRootTypeIn> {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  bool Holds(const ItemInitial& record) const;
  std::vector<ERootItemType> m_pRootItemTypeList;
  std::int32_t m_iRootItemMask = 0;
};

class IsActiveItemTrunkType : public ActiveItemConditional<IsActiveItemTrunkType> {
 public:
  static void Describe(eng::bt::ParamTable& t);
  bool Holds(const ItemInitial& record) const;
  ETrunkItemType m_eTrunkItemType = ETrunkItemType::None;
};

class IsActiveItemTrunkTypeIn : public ActiveItemConditional<IsActiveItemTrunkTypeIn> {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  bool Holds(const ItemInitial& record) const;
  std::vector<ETrunkItemType> m_pTrunkItemTypeList;
  std::int32_t m_iTrunkItemMask = 0;
};

// The five weapon-family shorthands.
template <ETrunkItemType Family>
class ActiveItemFamily : public ActiveItemConditional<ActiveItemFamily<Family>> {
 public:
  bool Holds(const ItemInitial& record) const;
};
using IsActiveItemSniper = ActiveItemFamily<ETrunkItemType::Sniper>;
using IsActiveItemShotgun = ActiveItemFamily<ETrunkItemType::Shotgun>;
using IsActiveItemMounted = ActiveItemFamily<ETrunkItemType::Mounted>;
using IsActiveItemHeal = ActiveItemFamily<ETrunkItemType::Heal>;
using IsActiveItemStaff = ActiveItemFamily<ETrunkItemType::Staff>;

// The active item is a deployed mounted weapon of the deploy type (0 none, 1 carried and set up
// in the hand, 2 standing in the map).
class IsActiveItemMountDeployed : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  std::int32_t m_eMountedDeployType = 0;
};

// Empty hands, or an item that deals no damage.
class IsActiveItemNoHaveDamage : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsHaveActiveShield : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

// ---- Another character's active item ----

// A root-type test of another character's item: with empty hands it holds only when the
// member's types name None.
class OtherItemRootTest {
 public:
  bool Holds(Character* other, std::int32_t mask, bool noneCounts) const;
};

class IsNearestActiveItemRootType : public BaseConditional, OtherItemRootTest {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ERootItemType m_eRootItemType = ERootItemType::None;
  bool m_bMate = false;
};

class IsNearestActiveItemRootTypeIn : public BaseConditional, OtherItemRootTest {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  std::vector<ERootItemType> m_pRootItemTypeList;
  bool m_bMate = false;
  std::int32_t m_iRootItemMask = 0;
};

class IsOtherLookAtActiveItemRootType : public BaseConditional, OtherItemRootTest {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ERootItemType m_eRootItemType = ERootItemType::None;
  bool m_bMate = false;
};

class IsOtherLookAtActiveItemRootTypeIn : public BaseConditional, OtherItemRootTest {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  std::vector<ERootItemType> m_pRootItemTypeList;
  bool m_bMate = false;
  std::int32_t m_iRootItemMask = 0;
};

class IsRefActiveItemRootTypeIn : public BaseConditional, OtherItemRootTest {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  std::vector<ERootItemType> m_pRootItemTypeList;
  BaseConditional* m_pBaseConditional = nullptr;
  std::int32_t m_iRootItemMask = 0;
};

// Empty hands fail.
class IsRefActiveAssetItemTypeIn : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  std::set<EItemType> m_pAssetItemTypeHashSet;
  std::vector<EItemType> m_pItemTypeList;  // as the file names them; dropped on awake
  BaseConditional* m_pBaseConditional = nullptr;
};

// ---- Ammunition and mana ----

// Empty hands or a staff fail; else no ammunition in the backpack and an empty magazine.
class IsTotalAmmoUseUp : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

// Empty hands or a staff fail; else no ammunition in the backpack.
class IsBackPackAmmoUseUp : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

// The backpack's ammunition for the active item reaches the item's full supply.
class IsBackPackAmmoFull : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

// The nearest character of the side has used up what its own item shoots: empty hands count as
// used up; a bolt weapon without ammunition in its backpack, a staff with less mana than one use
// takes, any other item with an empty magazine.
class IsRivalAmmoUseUp : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  bool m_bMate = false;
};

void RegisterItemConditionals();

}  // namespace hw

#pragma once
// What the role carries: free backpack slots, counts by root class, whether any usable damage
// item is left, and a referenced character's count of a root class.

#include <cstdint>
#include <vector>

#include "ai/conditionals/base_conditional.h"
#include "data/enums/item_classes.h"

namespace hw {

class ItemInitial;
class StackItem;

// Whether the slots hold ammunition for the record's weapon (it needs none, or a filled slot
// counts as that ammunition).
bool SlotsHaveAmmoFor(const std::vector<StackItem>& slots, const ItemInitial& weapon);

class IsBackPackHaveSpaceSlot : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsBackPackSpaceCount : public GreaterLessSelfIntConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsRootItemTypeCount : public GreaterLessSelfIntConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ERootItemType m_eRootItemType = ERootItemType::None;
};

class IsRootItemTypeCountNoZero : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ERootItemType m_eRootItemType = ERootItemType::None;
};

class IsRootItemTypeCountIsZero : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ERootItemType m_eRootItemType = ERootItemType::None;
};

// No filled slot holds a gun the backpack has ammunition for, nor a melee or thrown weapon.
class IsRootItemTypeCountNoHaveDamage : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsRefBackPackSubTypeCount : public GreaterLessSelfIntConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ERootItemType m_eRootItemType = ERootItemType::None;
  BaseConditional* m_pBaseConditional = nullptr;
};

// Members without a working test: the runtime's default, success.
class IsNearestItemNoPicked : public BaseConditional {
 public:
  std::vector<eng::Handle<Unit>> m_pResultItemList;
};
class IsNearestItemRootTypeNoInElectricZone : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  ERootItemType m_pRootItemType = ERootItemType::None;
};

void RegisterBackpackConditionals();

}  // namespace hw

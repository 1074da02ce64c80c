#pragma once
// The distance members whose targets are world objects above the AI (props, towns, flags, magic
// units, vehicles, mounts, mounted weapons, chairs, house entrances, cover and advantage points,
// units to defend, noises, damage units), found through WorldQuery (ai/world_query.h), and the
// item members that filter by root type or by the ammunition of the item in hand. Props, chairs
// and house entrances are measured less their squared radius (D1); the rest by D0.

#include <string>
#include <vector>

#include "ai/conditionals/base_conditional.h"
#include "data/enums/item_classes.h"
#include "data/enums/magics.h"
#include "data/enums/props.h"

namespace hw {

class Item;

// The timed task cache of a prop, chair or house-entrance search: the found object is the
// stored result as well.
class QuietUnitCache {
 public:
  eng::Handle<Unit> m_pCached;
  float m_fNearestPropCacheTime = 0.f;
};

class IsDistanceFromTown : public GreaterLessSqrAllConditional {
 public:
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override { return m_pTown.Get(); }
  eng::Handle<Unit> m_pTown;
};

class IsDistanceFromFlag : public GreaterLessSqrAllConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsDistanceFromNearestMagic : public GreaterLessSqrAllConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override { return m_pUnit.Get(); }
  std::string m_sSkillGroup;
  EMagicType m_eSkillGroup = EMagicType::None;
  eng::Handle<Unit> m_pUnit;
};

class IsDistanceFromGrenade : public GreaterLessRadiusSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsDistanceFromNoise : public GreaterLessRadiusSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsDistanceFromNearestDefendUnit : public GreaterLessSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsDistanceFromCoverPoint : public GreaterLessSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override { return m_pCoverPoint.Get(); }
  eng::Handle<Unit> m_pCoverPoint;
};

class IsDistanceFromAdvantagePoint : public GreaterLessSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override { return m_pAdvantagePoint.Get(); }
  eng::Handle<Unit> m_pAdvantagePoint;
};

// Keeps measuring to the point a move task chose, even when another is nearer.
class IsDistanceFromRangeAdvantagePoint : public GreaterLessSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsDistanceFromNoOwnerItemRootType : public GreaterLessSqrFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ERootItemType m_pRootItemType = ERootItemType::None;
  // Refilled in place each tick.
  std::vector<eng::Handle<Item>> m_pResultItemHashSet;
};

class IsDistanceFromPrimaryAmmo : public GreaterLessSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
  std::vector<eng::Handle<Item>> m_pResultItemHashSet;
};

// Props of one kind (every prop for None).
class IsDistanceFromProp : public GreaterLessSqrFloatConditional, public QuietUnitCache {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override { return m_pCached.Get(); }
  std::string m_sPropType;
  EPropType m_ePropType = EPropType::None;
};

// The trees, gathered from their kinds' lists when the cache has run out.
class IsDistanceFromCutTree : public GreaterLessSqrFloatConditional, public QuietUnitCache {
 public:
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override { return m_pCached.Get(); }
  std::vector<eng::Handle<Unit>> m_pGathered;
};

// The quarries, gathered like the trees.
class IsDistanceFromMineOre : public GreaterLessSqrFloatConditional, public QuietUnitCache {
 public:
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override { return m_pCached.Get(); }
  std::vector<eng::Handle<Unit>> m_pGathered;
};

class IsDistanceFromNearestChair : public GreaterLessSqrFloatConditional, public QuietUnitCache {
 public:
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override { return m_pCached.Get(); }
};

// With `m_bMate` the entrances of the role's own character type, otherwise those of every other.
class IsDistanceFromHouseEntrance : public GreaterLessSqrFloatConditional, public QuietUnitCache {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override { return m_pCached.Get(); }
  bool m_bMate = false;
};

class IsDistanceFromNearestEmptyVehicle : public GreaterLessSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsDistanceFromNearestEmptyAnimalDrivable : public GreaterLessSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsDistanceFromNearestEmptyMountedWeapon : public GreaterLessSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

// Its band is not used: D1 against the item in hand's squared range.
class IsNearestPropInAttackRange : public GreaterLessSqrFloatConditional, public QuietUnitCache {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override { return m_pCached.Get(); }
  std::string m_sPropType;
  EPropType m_ePropType = EPropType::None;
  float m_fSqrOffset = 2.f;
};

// The nearest prop of the kind can be gathered: neither a quarry nor a tree, and workable.
class IsNearestPropGather : public BaseConditional, public QuietUnitCache {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override { return m_pCached.Get(); }
  std::string m_sPropType;
  EPropType m_ePropType = EPropType::None;
};

class IsRefPropGather : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  BaseConditional* m_pBaseConditional = nullptr;
};

// Whether the nearest prop that is neither a quarry nor a tree lies nearer than the nearest
// ownerless item (the role's shared item slot).
class IsPropNearerThanFromNoOwnerItem : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
  eng::Handle<Unit> m_pProp;
  float m_fNearestPropCacheTime = 0.f;
  std::vector<eng::Handle<Unit>> m_pGathered;
};

void RegisterWorldConditionalTasks();

}  // namespace hw

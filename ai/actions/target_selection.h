#pragma once
// The unit selections of the focus and move members. A focus member and its move twin select
// the same way, so each selection is written once, as a selector that both derive from; the
// task runs it on each start (Select) and, where it parses or draws something once, on awake.
// A selector stores the run's result in `result` where the member reports one and leaves it
// alone where the member reports nothing.

#include <string>
#include <vector>

#include "data/enums/character_types.h"
#include "data/enums/item_classes.h"
#include "data/enums/item_types.h"
#include "data/enums/props.h"
#include "data/enums/relation_types.h"
#include "engine/bt/shared_variable.h"
#include "engine/bt/task.h"
#include "engine/core/handle.h"

namespace eng::bt {
class ParamTable;
}

namespace hw {

class BaseConditional;
class Character;
class Item;
class Role;
class Unit;

using eng::bt::TaskStatus;

struct Selector {
  void Awake(Role* /*role*/) {}
  template <class C>
  static void DescribeFor(eng::bt::ParamTable& /*t*/) {}
};

// Selects nothing, logs its line as an error and succeeds.
Unit* LogErrorLine(const char* line, TaskStatus& result);
template <const char* kLine>
struct ErrorLineSelector : Selector {
  Unit* Select(Role&, bool, TaskStatus& result) { return LogErrorLine(kLine, result); }
};

// ---- Characters ----

struct NearestCharacterSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct FarthestCharacterSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
// The character of the side whose own look points most directly at the role.
struct OtherLookAtCharacterSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct MightSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
// The nearest of the side; also logs its name as an error, as the member always has.
struct DestPosSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
// The first character of the type; a type left None is parsed from the text at each start.
struct CharacterTypeSelector : Selector {
  template <class C>
  static void DescribeFor(eng::bt::ParamTable& t);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  eng::bt::SharedString CharacterType;
  ECharacterType m_eCharacterType = ECharacterType::None;
};
struct LeaderSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct PlayerSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
// The role's own attacker of the relation; refused when none, dead or (for the focus member)
// the role itself.
struct HostilitySelector : Selector {
  template <class C>
  static void DescribeFor(eng::bt::ParamTable& t);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  ERelationType m_eRelationType = ERelationType::None;
  bool m_bRefuseSelf = true;
};
// The attacker of the role's nearest mate, whatever side the task searches.
struct MateHostilitySelector : Selector {
  template <class C>
  static void DescribeFor(eng::bt::ParamTable& t);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  ERelationType m_eRelationType = ERelationType::None;
};
struct HealthRateLessSelector : Selector {
  template <class C>
  static void DescribeFor(eng::bt::ParamTable& t);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  float m_fHealthRate = 0.5f;
};

// ---- Units of the registry ----

struct GrenadeSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
// Reports nothing.
struct NoiseSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct DefendUnitSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct VehicleSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct EmptyVehicleSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct EmptyAnimalDrivableSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct EmptyMountedWeaponSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct FlagSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct TownSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct HouseEntranceSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  eng::Handle<Unit> m_pHouseEntrance;
  float m_fNearestPropCacheTime = 0.f;
};
struct PropSelector : Selector {
  template <class C>
  static void DescribeFor(eng::bt::ParamTable& t);
  void Awake(Role* role);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  std::string m_sPropType;
  EPropType m_ePropType = EPropType::None;
  eng::Handle<Unit> m_pProp;
  float m_fNearestPropCacheTime = 0.f;
};
struct RefSelector : Selector {
  template <class C>
  static void DescribeFor(eng::bt::ParamTable& t);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  BaseConditional* m_pBaseConditional = nullptr;
};

// ---- Ownerless items ----

// The candidates of an item type (every ownerless item for None); the nearest is kept in the
// role's shared item slot, so the first search after a clear decides for every item search.
struct NoOwnerItemSelector : Selector {
  template <class C>
  static void DescribeFor(eng::bt::ParamTable& t);
  void Awake(Role* role);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  std::string m_sItemType;
  EItemType m_eItemType = EItemType::None;
  std::vector<eng::Handle<Item>> m_pResultItemHashSet;
};
struct FarthestNoOwnerItemSelector : NoOwnerItemSelector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct NoOwnerItemRootTypeSelector : Selector {
  template <class C>
  static void DescribeFor(eng::bt::ParamTable& t);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  ERootItemType m_pRootItemType = ERootItemType::None;
  std::vector<eng::Handle<Item>> m_pResultItemHashSet;
};
// The ammunition of the weapon in hand; the candidates are refilled only when the role's
// ammunition cache is due.
struct PrimaryAmmoSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  std::vector<eng::Handle<Item>> m_pResultItemHashSet;
};

// ---- Move-only selections ----

struct DropThingSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct PhysicsPointSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct CoverPointSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct FarthestCoverPointSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct NearestCharacterFarthestCoverPointSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
// Drawn once, on awake.
struct RandomCoverPointSelector : Selector {
  void Awake(Role* role);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  eng::Handle<Unit> m_pCoverPoint;
};
// The role keeps its advantage point until it returns to its pool.
struct RangeAdvantagePointSelector : Selector {
  template <class C>
  static void DescribeFor(eng::bt::ParamTable& t);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  float m_fDistance = 0.f;
};
// A character of the side drawn from those in range (any of the side when none is); the pick
// answers the role's nearest-character searches of that side while the cache holds.
struct RangeCharacterSelector : Selector {
  template <class C>
  static void DescribeFor(eng::bt::ParamTable& t);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  float m_fDistance = 100.f;
};
struct PathPointSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
// Chosen once, on awake.
struct MovePointSelector : Selector {
  void Awake(Role* role);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  eng::Handle<Unit> m_pMovePoint;
};
struct RandomMineOreSelector : Selector {
  void Awake(Role* role);
  void RandomSelect();
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  eng::Handle<Unit> m_pProp;
  std::vector<eng::Handle<Unit>> m_pQuarryList;  // refilled by each draw
};
struct ChairSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  eng::Handle<Unit> m_pChair;
  float m_fNearestPropCacheTime = 0.f;
};
struct PlayerQuestUnitSelector : Selector {
  Unit* Select(Role& role, bool mate, TaskStatus& result);
};
struct ActiveAssetItemTypeSelector : Selector {
  template <class C>
  static void DescribeFor(eng::bt::ParamTable& t);
  void Awake(Role* role);
  Unit* Select(Role& role, bool mate, TaskStatus& result);
  std::vector<std::string> m_pItemTypesList;
  std::vector<EItemType> m_pItemTypeList;
};

// A focus or move base with one selector: the task's start selects through it.
template <class Base, class S>
class Selecting : public Base, public S {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override {
    Base::OnAwake();
    S::Awake(this->role());
  }
  Unit* SelectUnit() override {
    Role* r = this->role();
    return r ? S::Select(*r, this->m_bMate, this->m_eResult) : nullptr;
  }
};

}  // namespace hw

// The parameters of the selectors and the registration of every focus and move action.
#include "ai/actions/focus_actions.h"
#include "ai/actions/move_actions.h"
#include "ai/actions/other_actions.h"
#include "ai/conditionals/base_conditional.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"

namespace hw {

// `C` is the finished task class the table describes, while the field belongs to the selector it
// inherits. Naming both template arguments lets the member pointer convert from the selector to
// `C`; deduced from the pointer alone, the class would be the selector. The bodies of these
// templates stand in this source file, so another source file cannot instantiate them by itself.
template <class C>
void CharacterTypeSelector::DescribeFor(eng::bt::ParamTable& t) {
  t.Add<C, eng::bt::SharedString>("CharacterType", &CharacterTypeSelector::CharacterType);
  // The enum goes first: `CharacterTypeSelector::Select` reads the text only while this field is
  // None.
  t.Add<C, ECharacterType>("m_eCharacterType", &CharacterTypeSelector::m_eCharacterType);
}
// `Select` passes this relation to `HostilityOf` together with the role itself.
template <class C>
void HostilitySelector::DescribeFor(eng::bt::ParamTable& t) {
  t.Add<C, ERelationType>("m_eRelationType", &HostilitySelector::m_eRelationType);
}
// The key is the same as for `HostilitySelector`, but here the relation is asked of the nearest
// mate, not of the role.
template <class C>
void MateHostilitySelector::DescribeFor(eng::bt::ParamTable& t) {
  t.Add<C, ERelationType>("m_eRelationType", &MateHostilitySelector::m_eRelationType);
}
// A share of the maximum health, compared strictly: with 0.5 and a maximum of 200, a character at
// 99 qualifies and one at 100 does not.
template <class C>
void HealthRateLessSelector::DescribeFor(eng::bt::ParamTable& t) {
  t.Add<C, float>("m_fHealthRate", &HealthRateLessSelector::m_fHealthRate);
}
// The table holds the text. `PropSelector::Awake` turns it into `m_ePropType`, which the search
// uses, so a later change of the text has no effect until `Awake` runs again.
template <class C>
void PropSelector::DescribeFor(eng::bt::ParamTable& t) {
  t.Add<C, std::string>("m_sPropType", &PropSelector::m_sPropType);
}
// Points to another task of the tree. It may be null: the selector then finds no unit but still
// reports Success.
template <class C>
void RefSelector::DescribeFor(eng::bt::ParamTable& t) {
  t.Add<C, BaseConditional*>("m_pBaseConditional", &RefSelector::m_pBaseConditional);
}
// `Awake` parses this name into `m_eItemType`. An empty name leaves that field as it is, and None
// there lets every live ownerless item through.
template <class C>
void NoOwnerItemSelector::DescribeFor(eng::bt::ParamTable& t) {
  t.Add<C, std::string>("m_sItemType", &NoOwnerItemSelector::m_sItemType);
}
// Besides filtering the items, this value decides which cache of the role is used: Primary, Melee
// and Medicine have their own, the other values share one.
template <class C>
void NoOwnerItemRootTypeSelector::DescribeFor(eng::bt::ParamTable& t) {
  t.Add<C, ERootItemType>("m_pRootItemType", &NoOwnerItemRootTypeSelector::m_pRootItemType);
}
// The radius is squared before use, so its sign has no effect, and a point exactly at that
// distance is outside.
template <class C>
void RangeAdvantagePointSelector::DescribeFor(eng::bt::ParamTable& t) {
  t.Add<C, float>("m_fDistance", &RangeAdvantagePointSelector::m_fDistance);
}
// Not a hard limit: when nobody of the side is within the radius, the draw is made from the whole
// side.
template <class C>
void RangeCharacterSelector::DescribeFor(eng::bt::ParamTable& t) {
  t.Add<C, float>("m_fDistance", &RangeCharacterSelector::m_fDistance);
}
// `Awake` turns the names into item types and drops those that name no value. A character
// qualifies when its active item has one of the types.
template <class C>
void ActiveAssetItemTypeSelector::DescribeFor(eng::bt::ParamTable& t) {
  t.Add<C, std::vector<std::string>>("m_pItemTypesList", &ActiveAssetItemTypeSelector::m_pItemTypesList);
}

// The base adds its parameters first and the selector then adds its own to the same table. The
// joined class is passed as `C`, since it inherits the selector's fields. The word `template` is
// required because `S` is a dependent type; without it the `<` would be read as less-than.
template <class Base, class S>
void Selecting<Base, S>::Describe(eng::bt::ParamTable& t) {
  Base::Describe(t);
  S::template DescribeFor<Selecting<Base, S>>(t);
}

void MoveToRefOffset::Describe(eng::bt::ParamTable& t) {
  // The `Describe` of this class hides the inherited one, so it has to be called by name;
  // otherwise the parameters of the move base and of the selector would be missing.
  Selecting::Describe(t);
  t.Add("m_fOffsetDistance", &MoveToRefOffset::m_fOffsetDistance);
  t.Add("m_fOffsetAngle", &MoveToRefOffset::m_fOffsetAngle);
}

// Ties each task name to its class. The string is the key that `Find` looks up and is written by
// hand, so renaming a class does not change it, while changing the string makes the old name
// unknown.
void RegisterActionTasks() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  // `FocusAction` stands for the whole set, so a second call stops here. It has to stay registered
  // below for this check to work.
  if (r.Find("FocusAction")) return;
  r.Register<FocusAction>("FocusAction");
  r.Register<FocusQuiet>("FocusQuiet");
  r.Register<FocusToMoveDir>("FocusToMoveDir");
  r.Register<FocusSameCloneMother>("FocusSameCloneMother");
  r.Register<FocusToNearestCharacter>("FocusToNearestCharacter");
  r.Register<FocusToFarthestCharacter>("FocusToFarthestCharacter");
  r.Register<FocusToOtherLookAtCharacter>("FocusToOtherLookAtCharacter");
  r.Register<FocusToMight>("FocusToMight");
  r.Register<FocusToDestPos>("FocusToDestPos");
  r.Register<FocusToCharacter>("FocusToCharacter");
  r.Register<FocusToLeader>("FocusToLeader");
  r.Register<FocusToPlayer>("FocusToPlayer");
  r.Register<FocusToHostility>("FocusToHostility");
  r.Register<FocusToMateHostility>("FocusToMateHostility");
  r.Register<FocusToNearestHealthRateLessCharacter>("FocusToNearestHealthRateLessCharacter");
  r.Register<FocusToNearestGrenade>("FocusToNearestGrenade");
  r.Register<FocusToNearestNoise>("FocusToNearestNoise");
  r.Register<FocusToNearestDefendUnit>("FocusToNearestDefendUnit");
  r.Register<FocusToNearestVehicle>("FocusToNearestVehicle");
  r.Register<FocusToNearestEmptyVehicle>("FocusToNearestEmptyVehicle");
  r.Register<FocusToNearestEmptyAnimalDrivable>("FocusToNearestEmptyAnimalDrivable");
  r.Register<FocusToNearestEmptyMountedWeapon>("FocusToNearestEmptyMountedWeapon");
  r.Register<FocusToNearestFlag>("FocusToNearestFlag");
  r.Register<FocusToTown>("FocusToTown");
  r.Register<FocusToHouseEntrance>("FocusToHouseEntrance");
  r.Register<FocusToProp>("FocusToProp");
  r.Register<FocusToNearestNoOwnerItem>("FocusToNearestNoOwnerItem");
  r.Register<FocusToFarthestNoOwnerItem>("FocusToFarthestNoOwnerItem");
  r.Register<FocusToNearestNoOwnerItemRootType>("FocusToNearestNoOwnerItemRootType");
  r.Register<FocusToNearestPrimaryAmmo>("FocusToNearestPrimaryAmmo");
  r.Register<FocusToRef>("FocusToRef");
  r.Register<FocusToNearestSafeArea>("FocusToNearestSafeArea");
  r.Register<FocusToNearestNextLevelPortal>("FocusToNearestNextLevelPortal");
  r.Register<FocusToCarryingGolem>("FocusToCarryingGolem");
  r.Register<FocusToElectricCenter>("FocusToElectricCenter");
  r.Register<FocusToNearestFallenCharacter>("FocusToNearestFallenCharacter");

  r.Register<MoveAction>("MoveAction");
  r.Register<MoveQuiet>("MoveQuiet");
  r.Register<MoveToPos>("MoveToPos");
  r.Register<MoveToDir>("MoveToDir");
  r.Register<MoveToSquareArea>("MoveToSquareArea");
  r.Register<MoveToCircleArea>("MoveToCircleArea");
  r.Register<MoveToGenerator>("MoveToGenerator");
  r.Register<MoveSameCloneMother>("MoveSameCloneMother");
  r.Register<MoveToMateBackPos>("MoveToMateBackPos");
  r.Register<MoveToRef>("MoveToRef");
  r.Register<MoveToRefOffset>("MoveToRefOffset");
  r.Register<MoveToHostility>("MoveToHostility");
  r.Register<MoveToMateHostility>("MoveToMateHostility");
  r.Register<MoveToNearestCharacter>("MoveToNearestCharacter");
  r.Register<MoveToFarthestCharacter>("MoveToFarthestCharacter");
  r.Register<MoveToMight>("MoveToMight");
  r.Register<MoveToCharacter>("MoveToCharacter");
  r.Register<MoveToLeader>("MoveToLeader");
  r.Register<MoveToPlayer>("MoveToPlayer");
  r.Register<MoveToNearestHealthRateLessCharacter>("MoveToNearestHealthRateLessCharacter");
  r.Register<MoveToNearestGrenade>("MoveToNearestGrenade");
  r.Register<MoveToNearestNoise>("MoveToNearestNoise");
  r.Register<MoveToNearestDefendUnit>("MoveToNearestDefendUnit");
  r.Register<MoveToNearestEmptyVehicle>("MoveToNearestEmptyVehicle");
  r.Register<MoveToNearestEmptyAnimalDrivable>("MoveToNearestEmptyAnimalDrivable");
  r.Register<MoveToNearestEmptyMountedWeapon>("MoveToNearestEmptyMountedWeapon");
  r.Register<MoveToTown>("MoveToTown");
  r.Register<MoveToHouseEntrance>("MoveToHouseEntrance");
  r.Register<MoveToProp>("MoveToProp");
  r.Register<MoveToNearestNoOwnerItem>("MoveToNearestNoOwnerItem");
  r.Register<MoveToFarthestNoOwnerItem>("MoveToFarthestNoOwnerItem");
  r.Register<MoveToNearestNoOwnerItemRootType>("MoveToNearestNoOwnerItemRootType");
  r.Register<MoveToNearestPrimaryAmmo>("MoveToNearestPrimaryAmmo");
  r.Register<MoveToFlagPos>("MoveToFlagPos");
  r.Register<MoveToNearestDropThing>("MoveToNearestDropThing");
  r.Register<MoveToPhysicsPoint>("MoveToPhysicsPoint");
  r.Register<MoveToCoverPoint>("MoveToCoverPoint");
  r.Register<MoveToFarthestCoverPoint>("MoveToFarthestCoverPoint");
  r.Register<MoveToNearestCharacterFarthestCoverPoint>("MoveToNearestCharacterFarthestCoverPoint");
  r.Register<MoveToRandomCoverPoint>("MoveToRandomCoverPoint");
  r.Register<MoveToRangeAdvantagePoint>("MoveToRangeAdvantagePoint");
  r.Register<MoveToRangeCharacter>("MoveToRangeCharacter");
  r.Register<MoveToPathPoint>("MoveToPathPoint");
  r.Register<MoveToMovePoint>("MoveToMovePoint");
  r.Register<MoveToRandomMineOre>("MoveToRandomMineOre");
  r.Register<MoveToNearestChair>("MoveToNearestChair");
  r.Register<MoveToPlayerQuestUnit>("MoveToPlayerQuestUnit");
  r.Register<MoveToActiveAssetItemTypeInCharacter>("MoveToActiveAssetItemTypeInCharacter");
  r.Register<MoveToNearestSafeArea>("MoveToNearestSafeArea");
  r.Register<MoveToNearestNextLevelPortal>("MoveToNearestNextLevelPortal");
  r.Register<MoveToCarryingGolem>("MoveToCarryingGolem");
  r.Register<MoveToElectricCenter>("MoveToElectricCenter");
  r.Register<MoveToNearestFallenCharacter>("MoveToNearestFallenCharacter");
  r.Register<MoveToNearestEggOwner>("MoveToNearestEggOwner");
  r.Register<MoveToNearestGoal>("MoveToNearestGoal");
  r.Register<MoveToNearestSoccerOwner>("MoveToNearestSoccerOwner");
  r.Register<MoveToNearestBall>("MoveToNearestBall");
  r.Register<MoveToNearestEgg>("MoveToNearestEgg");
  r.Register<MoveToNearestGoalBetweenBall>("MoveToNearestGoalBetweenBall");
  r.Register<MoveToGoalNearestBall>("MoveToGoalNearestBall");
  r.Register<MoveToFakeBoxDoor>("MoveToFakeBoxDoor");
  r.Register<MoveToRangeMagnetUnit>("MoveToRangeMagnetUnit");
  // This call has its own check on another name, so it adds nothing if those tasks are already
  // registered. It is not reached when the check above returns early.
  RegisterOtherActions();
}

}  // namespace hw

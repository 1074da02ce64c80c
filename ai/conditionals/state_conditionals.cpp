// The role's states, what it drives, its clone mother, charge states, the members without a
// test, and the registration of the sense and state members.
#include "ai/conditionals/state_conditionals.h"

#include "ai/conditionals/angle_conditionals.h"
#include "ai/conditionals/backpack_conditionals.h"
#include "ai/conditionals/distance_conditionals.h"
#include "ai/conditionals/item_conditionals.h"
#include "ai/conditionals/match_conditionals.h"
#include "ai/conditionals/ray_conditionals.h"
#include "ai/conditionals/view_conditionals.h"
#include "ai/world_query.h"
#include "characters/character.h"
#include "characters/drivable.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"

namespace hw {
namespace {

// A role that drives nothing matches no kind, so the members built on this fail for it.
bool DrivesKind(const Role& r, DrivableKind kind) {
  const IDrivable* drivable = r.Drivable();
  return drivable && drivable->Kind() == kind;
}

}  // namespace

// The Holds functions need no null test: RoleStateConditional calls them only with a role at hand.
bool IsAi::Holds(const Role& r) { return r.m_bIsAi; }
bool IsLocalPlayer::Holds(const Role& r) { return r.IsLocalPlayer(); }
// A member of its own rather than an inverted IsLocalPlayer, because a missing role must fail in
// both.
bool IsNoLocalPlayer::Holds(const Role& r) { return !r.IsLocalPlayer(); }
bool IsDeath::Holds(const Role& r) { return r.IsDie(); }
bool IsCrouch::Holds(const Role& r) { return r.m_bIsCrouch; }
bool IsHyper::Holds(const Role& r) { return r.m_bHyper; }
bool IsNoStealth::Holds(const Role& r) { return r.m_eStealthState == StealthState::None; }
bool IsInConsole::Holds(const Role& r) { return r.m_bIsInConsole; }
bool IsInJumpTrigger::Holds(const Role& r) { return r.m_bInJumpTrigger; }
bool IsInWaitTrigger::Holds(const Role& r) { return r.m_bInWaitTrigger; }
bool IsHearKnockDoor::Holds(const Role& r) { return r.m_bHearKnockDoor; }
// Any drivable counts, whatever its kind. A role on a chair or in a house entrance passes this as
// well as IsSitChair or IsInHouse.
bool IsDrive::Holds(const Role& r) { return r.Drivable() != nullptr; }
bool IsDriveAnimalDrivable::Holds(const Role& r) { return DrivesKind(r, DrivableKind::AnimalDrivable); }
bool IsSitChair::Holds(const Role& r) { return DrivesKind(r, DrivableKind::Chair); }
// Being in a house is read from the drivable too: the role holds one of the HouseEntrance kind. It
// tells nothing about who owns the house, which IsHaveHouse asks.
bool IsInHouse::Holds(const Role& r) { return DrivesKind(r, DrivableKind::HouseEntrance); }
bool IsHaveHouse::Holds(const Role& r) {
  const WorldQuery* query = WorldQuery::Instance();
  // Ownership is looked up by character type, so two roles of the same type get the same answer.
  // Without a world query nobody owns a house.
  return query && query->IsHouseOwner(r.m_eCharacterType);
}
bool IsTalkCharacter::Holds(const Role& r) {
  DialogueQuery* dialogue = DialogueQuery::Instance();
  // Compares addresses: only the very role the dialogue holds passes, not another of the same
  // type. Without a dialogue query the answer is no.
  return dialogue && dialogue->TalkRole() == &r;
}
bool IsCloneMotherPressA::Holds(const Role& r) {
  // A role without a clone mother fails, just like one whose mother is not pressing.
  const Character* mother = r.m_pCloneMother.Get();
  return mother && mother->m_bPressA;
}
bool IsCloneMotherReload::Holds(const Role& r) {
  Character* mother = r.m_pCloneMother.Get();
  // The order matters: the mother is tested before she is dereferenced, and the hook before it is
  // called, since it may be unset. Either one missing gives no item, and so no reload.
  const IRoleItem* item = mother && Role::s_itemInHand ? Role::s_itemInHand(*mother) : nullptr;
  // Strictly above zero, so an item whose reload time stands at 0 counts as not reloading.
  return item && item->CurrentReloadTime() > 0.f;
}

void IsCharacterType::Describe(eng::bt::ParamTable& t) {
  t.Add("m_eCharacterType", &IsCharacterType::m_eCharacterType);
}
TaskStatus IsCharacterType::OnUpdate() {
  const Role* r = role();
  // An exact match with no wildcard: a task left at None passes only for a role whose type is
  // None.
  return PassOrFail(r && r->m_eCharacterType == m_eCharacterType);
}

TaskStatus IsAILevel::OnUpdate() {
  const Role* r = role();
  // The level is a float and is set against the band inherited from GreaterLessFloatConditional.
  return PassOrFail(r && InBand(r->m_fAILevel));
}

void IsBeBlockClock::Describe(eng::bt::ParamTable& t) { t.Add("m_bTrueDone", &IsBeBlockClock::m_bTrueDone); }
TaskStatus IsBeBlockClock::OnUpdate() {
  const Role* r = role();
  // With m_bTrueDone false, the default, this passes while the clock is still running and fails
  // once it is up; with true it is the other way round. A missing role fails under both settings.
  return PassOrFail(r && r->m_pBeBlockClock.IsUp() == m_bTrueDone);
}

void IsDriveVehicle::Describe(eng::bt::ParamTable& t) { t.Add("m_eVehicleType", &IsDriveVehicle::m_eVehicleType); }
TaskStatus IsDriveVehicle::OnUpdate() {
  const Role* r = role();
  const IDrivable* drivable = r ? r->Drivable() : nullptr;
  // The vehicle type is asked only after the kind is known to be Vehicle. A role on an animal or a
  // chair fails here before its type could be compared.
  return PassOrFail(drivable && drivable->Kind() == DrivableKind::Vehicle && drivable->VehicleType() == m_eVehicleType);
}

void IsNearestChargeStateDamage::Describe(eng::bt::ParamTable& t) {
  t.Add("m_bMate", &IsNearestChargeStateDamage::m_bMate);
}
TaskStatus IsNearestChargeStateDamage::OnUpdate() {
  Role* r = role();
  // Only the nearest character of the side is judged. If it is at End the task fails, even when
  // one farther away is in the middle of a charge. No character on that side fails too.
  const Character* other = r ? NearestSideCharacter(*r, m_bMate) : nullptr;
  return PassOrFail(other && other->m_eChargeState != EChargeState::End);
}

void IsRefChargeStateDamage::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pBaseConditional", &IsRefChargeStateDamage::m_pBaseConditional);
}
TaskStatus IsRefChargeStateDamage::OnUpdate() {
  // The other character comes from the referenced conditional's result instead of a search of its
  // own. A missing reference or result fails, so a failure does not prove that a charge has ended.
  const Character* other = m_pBaseConditional ? m_pBaseConditional->GetResult<Character>() : nullptr;
  return PassOrFail(other && other->m_eChargeState != EChargeState::End);
}

void IsInElectricZone::Describe(eng::bt::ParamTable& t) {
  t.Add("m_fDistanceOffset", &IsInElectricZone::m_fDistanceOffset);
}
void IsHaveFallen::Describe(eng::bt::ParamTable& t) { t.Add("m_bMate", &IsHaveFallen::m_bMate); }
void IsDotBallAndRivalGoal::Describe(eng::bt::ParamTable& t) {
  t.Add("m_fDotGreater", &IsDotBallAndRivalGoal::m_fDotGreater);
  t.Add("m_fDotLess", &IsDotBallAndRivalGoal::m_fDotLess);
  t.Add("m_bMateBall", &IsDotBallAndRivalGoal::m_bMateBall);
}

// The members without a test are registered along with the rest, so their names can be found as
// well. A new HW_ROLE_STATE member needs a line here besides its Holds.
void RegisterStateConditionals() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  r.Register<IsAi>("IsAi");
  r.Register<IsLocalPlayer>("IsLocalPlayer");
  r.Register<IsNoLocalPlayer>("IsNoLocalPlayer");
  r.Register<IsCharacterType>("IsCharacterType");
  r.Register<IsAILevel>("IsAILevel");
  r.Register<IsDeath>("IsDeath");
  r.Register<IsCrouch>("IsCrouch");
  r.Register<IsHyper>("IsHyper");
  r.Register<IsNoStealth>("IsNoStealth");
  r.Register<IsInConsole>("IsInConsole");
  r.Register<IsInJumpTrigger>("IsInJumpTrigger");
  r.Register<IsInWaitTrigger>("IsInWaitTrigger");
  r.Register<IsHearKnockDoor>("IsHearKnockDoor");
  r.Register<IsBeBlockClock>("IsBeBlockClock");
  r.Register<IsDrive>("IsDrive");
  r.Register<IsDriveVehicle>("IsDriveVehicle");
  r.Register<IsDriveAnimalDrivable>("IsDriveAnimalDrivable");
  r.Register<IsSitChair>("IsSitChair");
  r.Register<IsInHouse>("IsInHouse");
  r.Register<IsHaveHouse>("IsHaveHouse");
  r.Register<IsTalkCharacter>("IsTalkCharacter");
  r.Register<IsCloneMotherPressA>("IsCloneMotherPressA");
  r.Register<IsCloneMotherReload>("IsCloneMotherReload");
  r.Register<IsNearestChargeStateDamage>("IsNearestChargeStateDamage");
  r.Register<IsRefChargeStateDamage>("IsRefChargeStateDamage");
  r.Register<IsInElectricZone>("IsInElectricZone");
  r.Register<IsElectricZoneRadius>("IsElectricZoneRadius");
  r.Register<IsSafeAreaTime>("IsSafeAreaTime");
  r.Register<IsNextLevelPortalTime>("IsNextLevelPortalTime");
  r.Register<IsFallenCount>("IsFallenCount");
  r.Register<IsHaveFallen>("IsHaveFallen");
  r.Register<IsDotBallAndRivalGoal>("IsDotBallAndRivalGoal");
  r.Register<IsPlayerInput>("IsPlayerInput");
  r.Register<IsUpToPar>("IsUpToPar");
  r.Register<IsEggOwner>("IsEggOwner");
  r.Register<IsRangeAdvantagePointNoInElectricZone>("IsRangeAdvantagePointNoInElectricZone");
}

void RegisterSenseAndStateConditionals() {
  // One name stands for the whole set: if it is found, nothing below runs, so a repeated call does
  // no harm. This works only while one of the calls below registers that very name; if it is
  // renamed there, it must be renamed here. The squad conditionals are not part of this set and
  // have their own RegisterSquadConditionals.
  if (eng::bt::TaskRegistry::Instance().Find("IsAngleFromLookAtCharacter")) return;
  RegisterAngleConditionals();
  RegisterViewConditionals();
  RegisterRayConditionals();
  RegisterItemConditionals();
  RegisterBackpackConditionals();
  RegisterStateConditionals();
  RegisterMatchConditionals();
}

}  // namespace hw

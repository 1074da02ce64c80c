// The registry's answers to the AI's world queries.
#include "match/match_world_query.h"
#include "world/move_objects.h"

#include <algorithm>

#include "characters/animal_drivable.h"
#include "match/flag.h"
#include "match/match.h"
#include "match/quest_manager.h"
#include "world/house_entrance.h"
#include "world/markers.h"
#include "world/mounted_weapon.h"
#include "world/prop.h"
#include "world/town.h"
#include "world/vehicle.h"

namespace hw {

// Answers the AI's questions about the world from the match's registry. Most list queries pass a
// registry list, refreshed first where it depends on team or use, through Answer, which drops dead
// handles. Those answers share the single buffer result_, so a returned reference holds only until
// the next such query; a caller that needs two at once must copy the first. The rest look up one
// object, read one value or edit the noise list.
template <class List>
const WorldQuery::UnitList& MatchWorldQuery::Answer(const List& list) {
  result_.clear();
  for (const auto& h : list)
    if (Unit* unit = h.Get()) result_.emplace_back(unit);
  return result_;
}

const WorldQuery::UnitList& MatchWorldQuery::Props(EPropType kind) { return Answer(match_.RefreshPropList(kind)); }

const WorldQuery::UnitList& MatchWorldQuery::Flags(ETeam team, bool mate) {
  result_.clear();
  // mate selects the side: true keeps flags of the given team, false keeps all others, including
  // flags that belong to no team.
  for (const eng::Handle<Flag>& h : match_.m_pAllFlagList)
    if (Flag* flag = h.Get(); flag && (flag->m_eTeam == team) == mate) result_.emplace_back(flag);
  return result_;
}

const WorldQuery::UnitList& MatchWorldQuery::Towns(ETeam team, bool own) {
  return Answer(match_.RefreshUsableTownList(team, own));
}

const WorldQuery::UnitList& MatchWorldQuery::MagicUnits(ETeam team, EMagicType magic, bool own) {
  // Passes on the match's own list without Answer, so dead handles are not filtered here and
  // result_ stays untouched.
  return match_.RefreshMagicList(team, magic, own);
}

const WorldQuery::UnitList& MatchWorldQuery::DamageUnits() { return Answer(match_.m_pAllDamageUnitHashSet); }
const WorldQuery::UnitList& MatchWorldQuery::Noises() { return Answer(match_.m_pAllNoiseList); }
const WorldQuery::UnitList& MatchWorldQuery::CoverPoints() { return Answer(match_.m_pAllCoverPointList); }
const WorldQuery::UnitList& MatchWorldQuery::AdvantagePoints() { return Answer(match_.m_pAllAdvantagePointList); }
const WorldQuery::UnitList& MatchWorldQuery::DefendUnits() { return Answer(match_.m_pAllDefendUnitList); }
const WorldQuery::UnitList& MatchWorldQuery::Chairs() { return Answer(match_.m_pAllChairList); }
const WorldQuery::UnitList& MatchWorldQuery::PhysicsPoints() { return Answer(match_.m_pAllPhysicsPointList); }
const WorldQuery::UnitList& MatchWorldQuery::NotUsedMovePoints() { return Answer(match_.m_pNotUsedMovePointList); }

const WorldQuery::UnitList& MatchWorldQuery::DropThings() {
  // The drop list is static and may not be set; the answer is then the emptied buffer rather than
  // the previous query's units.
  if (Match::m_pAllDropThingList) return Answer(*Match::m_pAllDropThingList);
  result_.clear();
  return result_;
}

void MatchWorldQuery::AddNoise(Unit& noise) {
  const eng::Handle<Unit> h(&noise);
  // Searching first keeps each noise in the list once, at the cost of a linear scan.
  if (std::find(match_.m_pAllNoiseList.begin(), match_.m_pAllNoiseList.end(), h) == match_.m_pAllNoiseList.end())
    match_.m_pAllNoiseList.push_back(h);
}

// Removing a noise that isn't listed changes nothing.
void MatchWorldQuery::RemoveNoise(Unit& noise) { std::erase(match_.m_pAllNoiseList, eng::Handle<Unit>(&noise)); }

Unit* MatchWorldQuery::MovePointOf(ECharacterType type) {
  // find is used so that asking for an unknown type adds no entry; a listed point that has been
  // destroyed also answers null.
  const auto it = match_.m_pAllMovePointDict.find(type);
  return it == match_.m_pAllMovePointDict.end() ? nullptr : it->second.Get();
}

void MatchWorldQuery::StartMovePoint(Unit& point, float speed) {
  // Units that aren't move points are ignored without a message.
  if (auto* movePoint = dynamic_cast<MovePoint*>(&point)) movePoint->Init(speed);
}

const WorldQuery::UnitList& MatchWorldQuery::HouseEntrances(ECharacterType type, bool own) {
  return Answer(match_.RefreshUsableHouseEntranceList(type, own));
}

const WorldQuery::UnitList& MatchWorldQuery::EmptyVehicles(const Unit* exclude) {
  // The flag passed with ETeam::None is false here but true for mounts and mounted weapons below;
  // each Refresh method reads it its own way, so don't align them by looks.
  return Answer(match_.RefreshUsableVehicleList(ETeam::None, false, exclude));
}

const WorldQuery::UnitList& MatchWorldQuery::Vehicles(ETeam team, bool mate, const Unit* exclude) {
  return Answer(match_.RefreshUsableVehicleList(team, mate, exclude));
}

const WorldQuery::UnitList& MatchWorldQuery::EmptyMounts() {
  return Answer(match_.RefreshUsableAnimalDrivableList(ETeam::None, true));
}

const WorldQuery::UnitList& MatchWorldQuery::EmptyMountedWeapons() {
  return Answer(match_.RefreshUsableMountedWeaponList(ETeam::None, true));
}

// The cast also accepts classes derived from Prop, such as a prop subtype.
bool MatchWorldQuery::IsProp(const Unit& unit) const { return dynamic_cast<const Prop*>(&unit) != nullptr; }

float MatchWorldQuery::HyperTime() const { return match_.m_fHyperTime; }

bool MatchWorldQuery::RoundSecondsPlayed(float& seconds) const {
  // The time left only counts down from the length, so the seconds played are never negative.
  seconds = std::max(0.f, match_.m_fRoundLength - match_.m_fRoundEndTime);
  return true;
}

bool MatchWorldQuery::IsHouseOwner(ECharacterType type) const { return match_.m_pAllHouseOwnerHashSet.contains(type); }

bool MatchWorldQuery::IsMountDeployed(const Unit& item, std::int32_t deployType) const {
  // A unit that isn't an Item arrives as null, so IsMountDeployed has to accept null. The number
  // is cast to the enum without a range check.
  return MountedWeapon::IsMountDeployed(dynamic_cast<const Item*>(&item), static_cast<EMountedDeployType>(deployType));
}

Unit* MatchWorldQuery::LastQuestTarget() {
  QuestManager* quests = QuestManager::Instance();
  // The target belongs to the quest manager; null means there is no manager or it has no target to
  // give.
  return quests ? quests->LastQuestTarget() : nullptr;
}

float MatchWorldQuery::PathPointRadius(const Unit& point) const {
  const auto* path = dynamic_cast<const PathPoint*>(&point);
  // Any unit that isn't a path point has radius 0, so callers need no type test of their own.
  return path ? path->m_fRadius : 0.f;
}

}  // namespace hw

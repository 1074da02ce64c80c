// The registry's answers to the AI's world queries.
#include "match/match_world_query.h"

#include "characters/animal_drivable.h"
#include "match/flag.h"
#include "match/match_base.h"
#include "world/house_entrance.h"
#include "world/mounted_weapon.h"
#include "world/prop.h"
#include "world/town.h"
#include "world/vehicle.h"

namespace hw {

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
  for (const eng::Handle<Flag>& h : match_.m_pAllFlagList)
    if (Flag* flag = h.Get(); flag && (flag->m_eTeam == team) == mate) result_.emplace_back(flag);
  return result_;
}

const WorldQuery::UnitList& MatchWorldQuery::Towns(ETeam team, bool own) {
  return Answer(match_.RefreshUsableTownList(team, own));
}

const WorldQuery::UnitList& MatchWorldQuery::MagicUnits(ETeam team, EMagicType magic, bool own) {
  return match_.RefreshMagicList(team, magic, own);
}

const WorldQuery::UnitList& MatchWorldQuery::HouseEntrances(ECharacterType type, bool own) {
  return Answer(match_.RefreshUsableHouseEntranceList(type, own));
}

const WorldQuery::UnitList& MatchWorldQuery::EmptyVehicles(const Unit* exclude) {
  return Answer(match_.RefreshUsableVehicleList(ETeam::None, false, exclude));
}

const WorldQuery::UnitList& MatchWorldQuery::EmptyMounts() {
  return Answer(match_.RefreshUsableAnimalDrivableList(ETeam::None, true));
}

const WorldQuery::UnitList& MatchWorldQuery::EmptyMountedWeapons() {
  return Answer(match_.RefreshUsableMountedWeaponList(ETeam::None, true));
}

bool MatchWorldQuery::IsProp(const Unit& unit) const { return dynamic_cast<const Prop*>(&unit) != nullptr; }

}  // namespace hw

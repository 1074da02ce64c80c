#pragma once
// What the AI asks of the world objects that live above it: props, towns, flags, magic units,
// vehicles, mounts, mounted weapons, chairs, house entrances, cover, advantage and physics points,
// units to defend, noises, damage units, dropped things, move and path points and the last quest's
// target. The running match answers (it sets itself as the
// instance); a kind it does not hold yet answers none. Each list query refills a list the
// answerer keeps, so the caller reads it at once, never keeps it and asks nothing else meanwhile;
// asking allocates nothing once warm. Lists hold handles: a destroyed object reads as none.

#include <cstdint>
#include <vector>

#include "data/enums/forward.h"
#include "engine/core/handle.h"
#include "foundation/team.h"

namespace hw {

class Clock;
class TownPersist;
class Unit;

class WorldQuery {
 public:
  using UnitList = std::vector<eng::Handle<Unit>>;

  virtual ~WorldQuery() = default;
  // Null when nothing answers; then every query is none.
  static WorldQuery* Instance() { return s_pInstance; }
  static void SetInstance(WorldQuery* query) { s_pInstance = query; }
  // The instance's answer to the list question, or none when nothing answers.
  template <class Question>
  static const UnitList& Ask(Question&& ask) {
    return s_pInstance ? ask(*s_pInstance) : None();
  }

  // Props of the kind; every prop for None.
  virtual const UnitList& Props(EPropType /*kind*/) { return None(); }
  // The flags of the team (mate) or of every other team.
  virtual const UnitList& Flags(ETeam /*team*/, bool /*mate*/) { return None(); }
  // The towns of the team (own) or of every team whose country the team's country is at war with.
  virtual const UnitList& Towns(ETeam /*team*/, bool /*own*/) { return None(); }
  // The live units a magic left in the world, cast by the team (own) or by every other team.
  virtual const UnitList& MagicUnits(ETeam /*team*/, EMagicType /*magic*/, bool /*own*/) { return None(); }
  // Live grenades and the like.
  virtual const UnitList& DamageUnits() { return None(); }
  virtual const UnitList& Noises() { return None(); }
  virtual const UnitList& CoverPoints() { return None(); }
  virtual const UnitList& AdvantagePoints() { return None(); }
  virtual const UnitList& DefendUnits() { return None(); }
  virtual const UnitList& Chairs() { return None(); }
  // The entrances that belong to the character type (own) or to every other type.
  virtual const UnitList& HouseEntrances(ECharacterType /*type*/, bool /*own*/) { return None(); }
  // Vehicles of no team, without `exclude` (the asker's own drivable).
  virtual const UnitList& EmptyVehicles(const Unit* /*exclude*/) { return None(); }
  // Vehicles driven by the team (mate) or by every other team, without `exclude`.
  virtual const UnitList& Vehicles(ETeam /*team*/, bool /*mate*/, const Unit* /*exclude*/) { return None(); }
  // Mounts of no team (the mounts are characters).
  virtual const UnitList& EmptyMounts() { return None(); }
  virtual const UnitList& EmptyMountedWeapons() { return None(); }
  // Armed things dropped into the world, still falling.
  virtual const UnitList& DropThings() { return None(); }
  virtual const UnitList& PhysicsPoints() { return None(); }
  // The move points no character type has claimed.
  virtual const UnitList& NotUsedMovePoints() { return None(); }

  // The move point claimed by the character type, or none.
  virtual Unit* MovePointOf(ECharacterType /*type*/) { return nullptr; }
  // Starts a move point off at the speed of the character that patrols from it.
  virtual void StartMovePoint(Unit& /*point*/, float /*speed*/) {}
  // A noise marker joins the world's noise list when its pool hands it out and leaves it when it
  // is handed back; joining twice keeps one entry.
  virtual void AddNoise(Unit& /*noise*/) {}
  virtual void RemoveNoise(Unit& /*noise*/) {}
  // The target of the last quest given, or none.
  virtual Unit* LastQuestTarget() { return nullptr; }

  // The saved record of a town; none for a unit that is no town or a town without a record.
  virtual const TownPersist* TownRecord(const Unit& /*town*/) { return nullptr; }

  // Whether the unit is a prop.
  virtual bool IsProp(const Unit& /*unit*/) const { return false; }
  // A prop's kind (None, the value 0, when unknown).
  virtual EPropType PropKind(const Unit& /*prop*/) const { return EPropType{}; }
  // The squared radius a prop, chair or house entrance takes off the squared distance.
  virtual float SqrRadius(const Unit& /*target*/) const { return 0.f; }
  // The interaction time of a prop's record; negative for a prop that cannot be worked.
  virtual float PropInteractTime(const Unit& /*prop*/) const { return kCannotWork; }
  // The radius, metres, within which a role counts as having reached the path point.
  virtual float PathPointRadius(const Unit& /*point*/) const { return 0.f; }

  // The match's hyper time: hyper lasts while it is later than the game time (0: none).
  virtual float HyperTime() const { return 0.f; }
  // The seconds played in the round: the round length of the scene record the match started from
  // less the round time left; false when no round runs.
  virtual bool RoundSecondsPlayed(float& /*seconds*/) const { return false; }
  // Whether the character type owns a house of the map.
  virtual bool IsHouseOwner(ECharacterType /*type*/) const { return false; }
  // Whether the unit is a mounted weapon of the deploy type (its value) that is deployed.
  virtual bool IsMountDeployed(const Unit& /*item*/, std::int32_t /*deployType*/) const { return false; }
  // A town's siege action clock; none for a town without one (it counts as idle).
  virtual const Clock* TownSiegeClock(const Unit& /*town*/) const { return nullptr; }

  static constexpr float kCannotWork = -9999.f;

 protected:
  static const UnitList& None();

 private:
  static inline WorldQuery* s_pInstance = nullptr;
};

}  // namespace hw

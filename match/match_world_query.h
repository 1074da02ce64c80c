#pragma once
// The AI's world queries answered from the running match's registry: props, flags, towns, magic
// units, house entrances, vehicles, the free mounts and mounted weapons, damage units, noises,
// cover, advantage and physics points, units to defend, chairs, dropped things and move points.
// What the match does not hold yet (move points that start
// off, the props' kind, radius and record) answers none.

#include "ai/world_query.h"

namespace hw {

class Match;

class MatchWorldQuery final : public WorldQuery {
 public:
  explicit MatchWorldQuery(Match& match) : match_(match) {}

  const UnitList& Props(EPropType kind) override;
  const UnitList& Flags(ETeam team, bool mate) override;
  const UnitList& Towns(ETeam team, bool own) override;
  const UnitList& MagicUnits(ETeam team, EMagicType magic, bool own) override;
  const UnitList& DamageUnits() override;
  const UnitList& Noises() override;
  const UnitList& CoverPoints() override;
  const UnitList& AdvantagePoints() override;
  const UnitList& DefendUnits() override;
  const UnitList& Chairs() override;
  const UnitList& HouseEntrances(ECharacterType type, bool own) override;
  const UnitList& EmptyVehicles(const Unit* exclude) override;
  const UnitList& Vehicles(ETeam team, bool mate, const Unit* exclude) override;
  const UnitList& EmptyMounts() override;
  const UnitList& EmptyMountedWeapons() override;
  const UnitList& DropThings() override;
  const UnitList& PhysicsPoints() override;
  const UnitList& NotUsedMovePoints() override;
  Unit* MovePointOf(ECharacterType type) override;
  void StartMovePoint(Unit& point, float speed) override;
  bool IsProp(const Unit& unit) const override;
  void AddNoise(Unit& noise) override;
  void RemoveNoise(Unit& noise) override;
  float HyperTime() const override;
  bool RoundSecondsPlayed(float& seconds) const override;
  bool IsHouseOwner(ECharacterType type) const override;
  bool IsMountDeployed(const Unit& item, std::int32_t deployType) const override;
  // The quest manager's quest added last, its target.
  Unit* LastQuestTarget() override;
  float PathPointRadius(const Unit& point) const override;

 private:
  template <class List>
  const UnitList& Answer(const List& list);

  Match& match_;
  UnitList result_;  // refilled by each query
};

}  // namespace hw

#pragma once
// The AI's world queries answered from the match's registry: props, flags, towns, magic units,
// house entrances and the free vehicles, mounts and mounted weapons. The kinds the registry does
// not hold yet (noises, damage units, cover and advantage points, units to defend, chairs) and the
// facts props do not carry yet (kind, radius, record) answer none.

#include "ai/world_query.h"

namespace hw {

class MatchBase;

class MatchWorldQuery final : public WorldQuery {
 public:
  explicit MatchWorldQuery(MatchBase& match) : match_(match) {}

  const UnitList& Props(EPropType kind) override;
  const UnitList& Flags(ETeam team, bool mate) override;
  const UnitList& Towns(ETeam team, bool own) override;
  const UnitList& MagicUnits(ETeam team, EMagicType magic, bool own) override;
  const UnitList& HouseEntrances(ECharacterType type, bool own) override;
  const UnitList& EmptyVehicles(const Unit* exclude) override;
  const UnitList& EmptyMounts() override;
  const UnitList& EmptyMountedWeapons() override;
  bool IsProp(const Unit& unit) const override;

 private:
  template <class List>
  const UnitList& Answer(const List& list);

  MatchBase& match_;
  UnitList result_;  // refilled by each query
};

}  // namespace hw

#pragma once
// Vehicles enter a map through a generator: its weighted types expand into a pick list at
// creation, and each spawn takes a type from it, in order or at random, at a random one of its
// places. Singleton generators spawn each type at most once per match between them all.

#include <set>
#include <string_view>
#include <vector>

#include "characters/unit_generator.h"
#include "data/weighted_tables.h"

namespace hw {

class VehicleGenerator : public UnitGenerator {
 public:
  std::vector<EVehicleType> m_pVehicleTypeList;    // the pick list, built on creation
  std::vector<VehicleWeight> m_pVehicleWeightList;  // designer entries; emptied once built

  // The types singleton vehicle generators have spawned this match.
  static std::set<EVehicleType>& SingletonVehicleHashSet();

  void OnCreate() override;
  void SpawnOne() override;
  std::string_view KindName() const override { return "VehicleGenerator"; }
  std::string WhatOf(Unit& unit) const override;

  static void Reflect(eng::FieldTable& t);

 private:
  std::set<EVehicleType> m_pWarnedTypes;  // types already logged as loading nothing
};

}  // namespace hw

#pragma once
// The generators that lay loose items on the ground: weapons, ammunition and medicine of a level,
// on shelves and in loot spots. A spawn takes an item of a weighted pick from the match's item
// pools and lays it, ownerless, at a spawn point lifted by the item's own offset (a gun comes
// with a full magazine). Without an activation distance the generator hides its items beyond
// 50 m of the player, checking on one frame in 11; after its lifetime it takes its items back one
// a frame while the player is farther than 30 m.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "characters/unit_generator.h"
#include "data/weighted_tables.h"
#include "foundation/clock.h"

namespace hw {

class ItemGenerator : public UnitGenerator {
 public:
  static constexpr float kVisableInterval = 7.f;       // seconds between two near checks
  static constexpr float kHideSqrDistance = 2500.f;    // 50 m
  static constexpr float kCollectSqrDistance = 900.f;  // 30 m

  std::vector<EItemType> m_pItemTypeList;    // the pick list, built on creation
  std::vector<ItemWeight> m_pItemWeightList;  // designer entries; emptied once built
  // The name of an item table asset whose entries come before the designer entries; empty: none.
  std::string m_sItemTable;
  Clock m_pVisableClock{kVisableInterval};

  // The types singleton item generators have spawned this match.
  static std::set<EItemType>& SingletonItemHashSet();

  // The base's steps, the persistence flag, the pick list and the visibility slot.
  void OnCreate() override;
  // Clears the pick list and builds it from the named table's weights and its own, which it then
  // drops. A table that cannot be loaded is logged and adds nothing.
  virtual void BuildTypeList();
  void SpawnOne() override;
  void IsVisableCheck() override;
  void DestoryCollectUnit() override;
  void DistanceCollectUnit() override;
  // A generated item taken by a role writes the generator's flag when its rule asks for it.
  void RemoveGeneratedUnit(Unit& unit) override;
  std::string_view KindName() const override { return "ItemGenerator"; }
  std::string WhatOf(Unit& unit) const override;

  static void Reflect(eng::FieldTable& t);
};

// Placed by the ladder levels; it builds its pick list as the plain kind does.
class ItemLadderGenerator : public ItemGenerator {
 public:
  std::string_view KindName() const override { return "ItemLadderGenerator"; }
};

// Names the item generator classes for content files.
void RegisterItemGeneratorComponents();

}  // namespace hw

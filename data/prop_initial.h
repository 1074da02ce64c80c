#pragma once
// The behaviour record of a prop type: how a prop of the type reacts to hits, gathering and
// searching. The prop table builds them at start-up; the types of one group share one record.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/enums/item_types.h"
#include "data/enums/props.h"
#include "data/weighted_tables.h"

namespace hw {

class PropInitial {
 public:
  explicit PropInitial(EPropTag tag) : m_fInteractTime(tag == EPropTag::Search ? 0.f : -9999.f), m_ePropTag(tag) {}

  // Seconds: below 0 no interaction, 0 an instant search, above 0 a gathering time.
  float m_fInteractTime;
  float m_fMaxHealth = 1.f;  // start health and the full health bar
  std::optional<std::vector<ItemWeight>> m_pItemWeightList;  // not read
  std::optional<std::vector<EItemType>> m_pItemTypeList;  // handed out, one picked per item
  std::uint16_t m_ustItemCount = 0;  // items handed out (a search: a random count up to it)
  EPropTag m_ePropTag;
  bool m_bKeepObject = false;  // a used-up prop keeps its object and only its prop part goes
  bool m_bUnusedFlag = false;
  std::int32_t m_iUnusedValue = 0;
  std::int32_t m_iRefreshInterval = 0;  // seconds until a used-up prop comes back; 0: never
  std::uint16_t m_ustPower = 0;  // push force when knocked loose (0: 500), explosion damage (0: 100)
  std::uint8_t m_byMass = 0;  // rigid-body mass when not 0
  std::uint8_t m_byExplosionRadius = 0;  // metres; 0: 5
  std::uint8_t m_byAbsentChance = 0;  // percent chance that the prop removes itself at start
};

}  // namespace hw

// The farm: a potato seedling grows into a potato plant, which yields potatoes until it is worn
// out. The types are goods of the item list that had no record of their own.

#include "data/items/item_rows.h"
#include "foundation/text/text_table.h"

namespace hw::item_rows {
namespace {

using E = EItemType;
using K = FarmKind;
using T = TextTable;

// Columns: type, name, kind, product, make time, health, price, stack limit, slots. A plant of health 1
// and a harvest every 5 s loses 0.5 per unit, so it yields three potatoes and is gone.
constexpr FarmRow kFarm[] = {
    {E::Potato, &T::Text_Potato, K::Harvest, E::None, 5.f, 0.f, 2, 30, 0},
    {E::Soil, &T::Text_PotatoSeedling, K::Seedling, E::Pot, 10.f, 50.f, 5, 20, 0},
    {E::Pot, &T::Text_PotatoPlant, K::Plant, E::Potato, 5.f, 1.f, 10, 1, 2},
};

}  // namespace

std::span<const FarmRow> FarmRows() { return kFarm; }

const FarmRow* FindFarmRow(EItemType type) {
  for (const FarmRow& row : kFarm)
    if (row.type == type) return &row;
  return nullptr;
}

}  // namespace hw::item_rows

#pragma once
// The item registry: StaticInfo's dictionary from item type to its record, filled by the item
// table at start-up in registration order and only read afterwards. Records are shared: a stack,
// an item object or a panel points at the registered record and never copies it.

#include <memory>

#include "data/enums/item_types.h"

namespace hw {

class ItemInitial;

// Adds the record under its own type. A type that is already registered is refused (false,
// logged) and the first record stays.
bool RegisterItemInitial(std::shared_ptr<ItemInitial> record);

// The record of the type, or null when the type has none.
const ItemInitial* FindItemInitial(EItemType type);

// The squared range the final pass makes of a stored plain range: its square, at least 1.5 (so
// an unset range reaches about 1.22 m).
float FinalSqrRange(float range);

// The pass after the last record is registered, over all records in registration order: the
// stored range becomes its square, at least 1.5; a pick-up count of 0 becomes 1; and
// StaticInfo::MaxItemPrice is raised to the highest price.
void FinishItemRegistry();

}  // namespace hw

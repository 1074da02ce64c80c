// The empty answer of every kind nothing holds.
#include "ai/world_query.h"

namespace hw {

const WorldQuery::UnitList& WorldQuery::None() {
  static const UnitList none;
  return none;
}

}  // namespace hw

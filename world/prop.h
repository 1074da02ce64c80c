#pragma once
// A world prop (quarries, trees, crates, searchable boxes), filed by its kind; its gathering,
// loot and hits come with the props. What is here already: the slots a searchable prop holds and
// the last slot the search panel looked at.

#include <cstdint>
#include <vector>

#include "data/stack_item.h"
#include "foundation/unit.h"

namespace hw {

class Prop : public Unit {
 public:
  std::vector<StackItem> m_pStackItemList;
  std::int32_t m_iSearchIndex = -1;
};

}  // namespace hw

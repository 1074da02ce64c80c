#pragma once
// The units of one item type across a slot list, whatever stacks they lie in.

#include <cstdint>
#include <vector>

#include "data/stack_item.h"

namespace testing_support {

inline std::int32_t UnitsOf(const std::vector<hw::StackItem>& slots, hw::EItemType type) {
  std::int32_t n = 0;
  for (const hw::StackItem& s : slots)
    if (s.m_eItemType == type) n += s.m_iCount;
  return n;
}

}  // namespace testing_support

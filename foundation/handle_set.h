#pragma once
// A set of handles that walks in insertion order, so that every query over it breaks ties the
// same way in every run. The registry's sets are small (tens to a few hundred members) and walked
// far more often than changed, so a flat vector with a linear membership test serves them best.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/handle.h"

namespace hw {

template <class T>
class HandleSet {
 public:
  // False when the member is there already (it keeps its place).
  bool Add(const eng::Handle<T>& member) {
    if (Contains(member)) return false;
    members_.push_back(member);
    return true;
  }
  // The members after it keep their order.
  bool Remove(const eng::Handle<T>& member) {
    const auto it = std::find(members_.begin(), members_.end(), member);
    if (it == members_.end()) return false;
    members_.erase(it);
    return true;
  }
  bool Contains(const eng::Handle<T>& member) const {
    return std::find(members_.begin(), members_.end(), member) != members_.end();
  }
  void clear() { members_.clear(); }
  std::size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  auto begin() const { return members_.begin(); }
  auto end() const { return members_.end(); }

 private:
  std::vector<eng::Handle<T>> members_;
};

}  // namespace hw

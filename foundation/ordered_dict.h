#pragma once
// A dictionary that keeps its entries in insertion order: walking it sees the entries in the order
// they were added, as the game's tables rely on. A key is added once; adding it again is refused
// and leaves the first entry. Lookups answer null for a missing key. Values live in a vector, so
// a pointer to a value stays valid only until the next Add; tables that hand out references to
// their records hold them by pointer (for example std::shared_ptr) as the value.

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hw {

template <class K, class V, class Hash = std::hash<K>>
class OrderedDict {
 public:
  using Entry = std::pair<K, V>;

  // False, and nothing changes, when the key is already present.
  bool Add(const K& key, V value) {
    auto [it, inserted] = index_.try_emplace(key, entries_.size());
    if (!inserted) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
  }

  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  // False when the key is absent. The entries after it keep their order.
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }

  // Insertion order.
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace hw

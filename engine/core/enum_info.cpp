/*
 * Looks up enumeration names and values in a list of pairs, indexing directly when the values run
 * 0, 1, 2 in order and scanning the list otherwise.
 */
#include "engine/core/enum_info.h"

namespace eng {

EnumInfo::EnumInfo(std::vector<std::pair<std::string, std::int64_t>> values) : values_(std::move(values)) {
  // Values 0, 1, 2 keep the flag set; 0, 2 clears it, because 2 sits at index 1.
  for (std::size_t i = 0; i < values_.size(); ++i) sequential_ = sequential_ && values_[i].second == static_cast<std::int64_t>(i);
}

bool EnumInfo::Contains(std::int64_t value) const { return NameOf(value) != nullptr; }

const std::string* EnumInfo::NameOf(std::int64_t value) const {
  if (sequential_) {
    if (value < 0 || value >= static_cast<std::int64_t>(values_.size())) return nullptr;
    return &values_[static_cast<std::size_t>(value)].first;
  }
  for (const auto& [name, v] : values_)
    if (v == value) return &name;
  return nullptr;
}

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name) const {
  for (const auto& [n, v] : values_)
    if (n == name) return v;
  return std::nullopt;
}

}  // namespace eng

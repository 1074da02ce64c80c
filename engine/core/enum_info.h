#pragma once
// Names of enumeration values, registered once at start-up. Content files may name a value
// instead of giving its number, and readers of stored records use the table to tell a value the
// game knows from one it does not.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class EnumInfo {
 public:
  explicit EnumInfo(std::vector<std::pair<std::string, std::int64_t>> values);

  const std::vector<std::pair<std::string, std::int64_t>>& values() const { return values_; }
  bool Contains(std::int64_t value) const;
  // Null when the value has no name.
  const std::string* NameOf(std::int64_t value) const;
  std::optional<std::int64_t> ValueOf(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, std::int64_t>> values_;
  bool sequential_ = true;  // values are 0, 1, 2, ... in order: tests are a range check
};

template <class E>
struct EnumRegistration {
  static inline std::unique_ptr<EnumInfo> info;
};

// Names in declaration order of an enumeration whose values run 0, 1, 2, ...
template <class E>
void RegisterEnum(const std::vector<std::string>& namesInOrder) {
  std::vector<std::pair<std::string, std::int64_t>> values;
  values.reserve(namesInOrder.size());
  for (std::size_t i = 0; i < namesInOrder.size(); ++i) values.emplace_back(namesInOrder[i], static_cast<std::int64_t>(i));
  EnumRegistration<E>::info = std::make_unique<EnumInfo>(std::move(values));
}
// Names with their values, for enumerations with gaps.
template <class E>
void RegisterEnum(std::vector<std::pair<std::string, std::int64_t>> values) {
  EnumRegistration<E>::info = std::make_unique<EnumInfo>(std::move(values));
}
// Null until the enumeration was registered.
template <class E>
const EnumInfo* EnumInfoOf() {
  return EnumRegistration<E>::info.get();
}

}  // namespace eng

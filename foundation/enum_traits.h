#pragma once
// Names of enumeration values. An enumeration takes part by specialising EnumTraits with the list
// of its declared values and names (the enumeration tables under data/enums/ generate these).
// Lookups never fail: an undeclared name answers nullopt, an undeclared value an empty name.
//
// "The values" of an enumeration are its declared values sorted by their value read as an
// unsigned number of the underlying width, so a negative value sorts after every positive one.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/enum_info.h"

namespace hw {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// Specialised per enumeration: `static std::span<const EnumEntry<E>> Entries();` (declaration
// order) and `static constexpr std::string_view kTypeName`.
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  { EnumTraits<E>::Entries() } -> std::convertible_to<std::span<const EnumEntry<E>>>;
  { EnumTraits<E>::kTypeName } -> std::convertible_to<std::string_view>;
};

namespace enum_detail {

template <class E>
std::uint64_t UnsignedValue(E v) {
  using U = std::make_unsigned_t<std::underlying_type_t<E>>;
  return static_cast<U>(static_cast<std::underlying_type_t<E>>(v));
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Both orders are built once, on first use (thread-safe static initialisation).
template <class E>
struct Index {
  std::vector<EnumEntry<E>> byValue;  // unsigned value order, stable for equal values
  std::vector<EnumEntry<E>> byName;   // byte order of the names
};

template <class E>
const Index<E>& IndexOf() {
  static const Index<E> index = [] {
    Index<E> ix;
    const auto entries = EnumTraits<E>::Entries();
    ix.byValue.assign(entries.begin(), entries.end());
    std::stable_sort(ix.byValue.begin(), ix.byValue.end(),
                     [](const EnumEntry<E>& a, const EnumEntry<E>& b) { return UnsignedValue(a.value) < UnsignedValue(b.value); });
    ix.byName.assign(entries.begin(), entries.end());
    std::sort(ix.byName.begin(), ix.byName.end(),
              [](const EnumEntry<E>& a, const EnumEntry<E>& b) { return a.name < b.name; });
    return ix;
  }();
  return index;
}

}  // namespace enum_detail

// The declared values in unsigned value order.
template <NamedEnum E>
std::span<const EnumEntry<E>> EnumValues() {
  return enum_detail::IndexOf<E>().byValue;
}

// The value declared under exactly that name (case-sensitive), or nullopt.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  const auto& byName = enum_detail::IndexOf<E>().byName;
  auto it = std::lower_bound(byName.begin(), byName.end(), name,
                             [](const EnumEntry<E>& e, std::string_view n) { return e.name < n; });
  if (it == byName.end() || it->name != name) return std::nullopt;
  return it->value;
}

// The first value (in unsigned value order) whose name equals the text ignoring ASCII case.
template <NamedEnum E>
std::optional<E> EnumFromNameIgnoreCase(std::string_view name) {
  for (const auto& e : EnumValues<E>())
    if (enum_detail::EqualsIgnoreCase(e.name, name)) return e.value;
  return std::nullopt;
}

// Position of the value among the values, or -1 when it is not declared.
template <NamedEnum E>
int EnumPosition(E value) {
  const auto& byValue = enum_detail::IndexOf<E>().byValue;
  const std::uint64_t key = enum_detail::UnsignedValue(value);
  auto it = std::lower_bound(byValue.begin(), byValue.end(), key,
                             [](const EnumEntry<E>& e, std::uint64_t k) { return enum_detail::UnsignedValue(e.value) < k; });
  if (it == byValue.end() || it->value != value) return -1;
  return static_cast<int>(it - byValue.begin());
}

// The declared name of the value; empty for an undeclared value.
template <NamedEnum E>
std::string_view EnumName(E value) {
  const int i = EnumPosition(value);
  return i < 0 ? std::string_view{} : EnumValues<E>()[static_cast<std::size_t>(i)].name;
}

template <NamedEnum E>
bool IsDeclared(E value) {
  return EnumPosition(value) >= 0;
}

}  // namespace hw

// The engine's content loader and record reader know every named enumeration of the game.
template <hw::NamedEnum E>
struct eng::EnumNames<E> {
  static std::optional<std::int64_t> ValueOf(std::string_view name) {
    const std::optional<E> v = hw::EnumFromName<E>(name);
    if (!v) return std::nullopt;
    return static_cast<std::int64_t>(*v);
  }
  static std::string_view NameOf(std::int64_t value) { return hw::EnumName(static_cast<E>(value)); }
};

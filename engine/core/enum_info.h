#pragma once
// Names of enumeration values as the engine sees them. Content files may name a value instead
// of giving its number, and readers of stored records tell a value the game declares from one
// it does not. An enumeration takes part by specialising EnumNames (the game's enumeration
// tables do so for every table, in foundation/enum_traits.h):
//
//   template <> struct eng::EnumNames<ETeam> {
//     static std::optional<std::int64_t> ValueOf(std::string_view name);  // nullopt: no such name
//     static std::string_view NameOf(std::int64_t value);                  // empty: not declared
//   };
//
// An enumeration without names is read by number only, and any number that fits it is taken.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

template <class E>
struct EnumNames;

template <class E>
concept HasEnumNames = requires(std::string_view name, std::int64_t value) {
  { EnumNames<E>::ValueOf(name) } -> std::same_as<std::optional<std::int64_t>>;
  { EnumNames<E>::NameOf(value) } -> std::convertible_to<std::string_view>;
};

}  // namespace eng

#pragma once
// The game utility's operations over any named enumeration: parse by name, the base of a graded
// name, the next value and the index among the values. Names from saves, scene objects and
// content files are outside input: an undeclared name answers "not found" (nullopt or the zero
// value, with a log line), never a failure of the caller.

#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "foundation/enum_traits.h"

namespace hw::GameUtil {

// A name split at every underscore: the number of parts and the first two of them. Graded
// kinds have exactly two parts (<Base>_<Grade>).
struct NameSplit {
  int count = 1;
  std::string_view first;
  std::string_view second;
};

inline NameSplit SplitName(std::string_view name) {
  NameSplit s;
  const auto u = name.find('_');
  if (u == std::string_view::npos) {
    s.first = name;
    return s;
  }
  s.first = name.substr(0, u);
  const std::string_view rest = name.substr(u + 1);
  const auto u2 = rest.find('_');
  s.second = rest.substr(0, u2);
  s.count = 2;
  for (auto p = u2; p != std::string_view::npos; p = rest.find('_', p + 1)) ++s.count;
  return s;
}

template <NamedEnum E>
void LogUnknownName(std::string_view name) {
  eng::Log::Warning(EnumTraits<E>::kTypeName, " has no value named '", name, "'");
}

// The value named by the text, case-sensitive; an empty text parses "None".
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
  if (text.empty()) text = "None";
  auto v = EnumFromName<E>(text);
  if (!v) LogUnknownName<E>(text);
  return v;
}

// The value named by the part before the underscore of a graded name (<Base>_<Grade>), else the
// value itself; the zero value when that name is not declared.
template <NamedEnum E>
E BaseEnumValue(E value) {
  const std::string_view name = EnumName(value);
  const NameSplit s = SplitName(name);
  const std::string_view wanted = s.count == 2 ? s.first : name;
  if (auto v = EnumFromName<E>(wanted)) return *v;
  LogUnknownName<E>(wanted);
  return E{};
}

// The value after this one among the values. An undeclared value gives the first value; the last
// value gives itself.
template <NamedEnum E>
E NextEnumValue(E value) {
  const auto values = EnumValues<E>();
  const auto i = static_cast<std::size_t>(EnumPosition(value) + 1);
  return i < values.size() ? values[i].value : value;
}

// Index among the values, -1 for an undeclared value.
template <NamedEnum E>
int EnumIndexOf(E value) {
  return EnumPosition(value);
}

}  // namespace hw::GameUtil

#pragma once
// What the dump verbs share to print the game's records: singles as their shortest decimal,
// vectors as arrays, enumeration values by name, attack parameters with their force steps, and
// the language names the --lang options accept.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "foundation/enum_traits.h"

namespace hw {
class ComplexParam;
enum class Language : int;
}

namespace app {

using Json = nlohmann::ordered_json;

int CurrentTextLanguage();
void SetTextLanguage(int languageValue);

// The shortest decimal that reads back as the same single, so 0.02f prints as 0.02.
double Tidy(float f);
Json Vec(const eng::Vector3& v);
Json Vec(const eng::Vector4& v);

// The value's name; the number for a value the enumeration does not declare.
template <hw::NamedEnum E>
Json EnumJson(E value) {
  const std::string_view name = hw::EnumName(value);
  if (name.empty()) return static_cast<long long>(value);
  return std::string(name);
}

// Enumerations whose tables are still to come print their value.
template <class E>
  requires std::is_enum_v<E>
Json ValueJson(E value) {
  return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}

// Each element shown by each(element); null for a list that does not exist.
template <class List, class Fn>
Json ListJson(const std::optional<List>& list, Fn each) {
  if (!list) return nullptr;
  Json j = Json::array();
  for (const auto& value : *list) j.push_back(each(value));
  return j;
}

// The names of a list's values (null for a list that does not exist).
template <hw::NamedEnum E>
Json EnumListJson(const std::optional<std::vector<E>>& list) {
  return ListJson(list, [](E v) { return EnumJson(v); });
}
template <hw::NamedEnum E>
Json EnumListJson(const std::vector<E>& list) {
  Json j = Json::array();
  for (E v : list) j.push_back(EnumJson(v));
  return j;
}

// Every field under its name in the code, the force steps in the order they act.
Json ComplexParamJson(const hw::ComplexParam& param);

// Chinese ... Turkish, as the --lang options take them.
std::vector<std::string> LanguageNames();
// The language a --lang option names (checked against LanguageNames), or when it is empty the
// one the device would start in.
hw::Language LanguageOrDevice(const std::string& name);
// Runs build() with the text table in the language, so that records built by it hold their
// texts in it; the language before is restored afterwards.
template <class Build>
auto BuildInLanguage(hw::Language language, Build&& build) {
  struct Restore {
    int before;
    ~Restore() { SetTextLanguage(before); }
  } restore{CurrentTextLanguage()};
  SetTextLanguage(static_cast<int>(language));
  return build();
}

}  // namespace app

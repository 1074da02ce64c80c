#pragma once
// The start-up self-test of the names the tables use: every name the static state and the
// grade operations build or look up must be declared, so that no table meets "not found" at
// run time. Problems are answered as text (empty when all is well); StaticInfo::Init logs them.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/enum_traits.h"

namespace hw {

// Appends a problem for every name that E does not declare.
template <NamedEnum E>
void CheckNamesParse(std::span<const std::string_view> names, std::vector<std::string>& problems) {
  for (std::string_view n : names)
    if (!EnumFromName<E>(n)) problems.push_back(std::string(EnumTraits<E>::kTypeName) + " has no value named '" + std::string(n) + "'");
}

// Layer names resolve to their numbers; every graded item, magic and character family has all
// seven grades; "None" parses in every enumeration of the data tables.
std::vector<std::string> CheckTableNames();

}  // namespace hw

#pragma once
// What every table builder does the same way: a table is built once into its dictionary of the
// static state (a second build adds nothing and says so), and a record is added under a key
// only once (a key met again keeps its first record and is reported).

#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "foundation/enum_traits.h"

namespace hw {

// Runs build(dict) when the dictionary is empty; otherwise logs and answers false.
template <class Dict, class Build>
bool BuildOnce(Dict& dict, std::string_view table, Build&& build) {
  if (!dict.empty()) {
    eng::Log::Error(table, ": already built (", dict.size(), " records); nothing is added");
    return false;
  }
  std::forward<Build>(build)(dict);
  return true;
}

// Adds the record under the key; a key already present keeps its record (logged).
template <class Dict, class Key, class Value>
bool AddRecord(Dict& dict, const Key& key, Value value, std::string_view table) {
  if (dict.Add(key, std::move(value))) return true;
  if constexpr (NamedEnum<Key>)
    eng::Log::Error(table, ": ", EnumName(key), " is already registered");
  else
    eng::Log::Error(table, ": '", key, "' is already registered");
  return false;
}

}  // namespace hw

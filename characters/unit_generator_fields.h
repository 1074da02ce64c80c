#pragma once
// Weight entries as content fields of the generators: an entry is an object
// {"m_sCharacterType": "Horse", "m_fWeight": 2} (or "m_sAnyType" for the any-object generator;
// "m_fWidth" is read and kept, the logic never uses it). Include this, after
// engine/core/field_table.h, in the .cpp that defines a generator's Reflect.

#include <string>

#include <nlohmann/json.hpp>

#include "data/weighted_tables.h"
#include "engine/core/field_table.h"

namespace eng::fields {

template <class W, std::string W::*Name, class Key>
struct WeightCodec {
  static constexpr FieldType type = FieldType::String;
  static bool Check(const json& v, std::string& where, std::string& problem) {
    if (!v.is_object()) {
      problem = "expected a weight entry (an object)";
      return false;
    }
    for (const auto& [key, value] : v.items()) {
      if (key == "m_fWeight" || key == "m_fWidth") {
        if (!value.is_number()) {
          where = "/" + key;
          problem = "expected a number";
          return false;
        }
      } else if (key != Key::name) {
        where = "/" + key;
        problem = std::string("unknown field (a weight entry has ") + Key::name + ", m_fWeight and m_fWidth)";
        return false;
      } else if (!value.is_string()) {
        where = "/" + key;
        problem = "expected a text";
        return false;
      }
    }
    return true;
  }
  static void Set(W& m, const json& v, const FieldContext&) {
    for (const auto& [key, value] : v.items()) {
      if (key == "m_fWeight")
        m.m_fWeight = value.template get<float>();
      else if (key == "m_fWidth")
        m.m_fWidth = value.template get<float>();
      else if (key == Key::name)
        m.*Name = value.template get<std::string>();
    }
  }
  static json Get(const W& m, const GameObject*) {
    return json{{Key::name, m.*Name}, {"m_fWeight", m.m_fWeight}, {"m_fWidth", m.m_fWidth}};
  }
};

struct CharacterWeightKey {
  static constexpr const char* name = "m_sCharacterType";
};
struct AnyWeightKey {
  static constexpr const char* name = "m_sAnyType";
};
struct VehicleWeightKey {
  static constexpr const char* name = "m_sVehicleType";
};

template <>
struct Codec<hw::CharacterWeight>
    : WeightCodec<hw::CharacterWeight, &hw::CharacterWeight::m_sCharacterType, CharacterWeightKey> {};
template <>
struct Codec<hw::AnyWeight> : WeightCodec<hw::AnyWeight, &hw::AnyWeight::m_sAnyType, AnyWeightKey> {};
template <>
struct Codec<hw::VehicleWeight>
    : WeightCodec<hw::VehicleWeight, &hw::VehicleWeight::m_sVehicleType, VehicleWeightKey> {};

}  // namespace eng::fields

#pragma once
// Sprites as content fields: a sprite is named in a content file ("m_pCoinSprite": "Coin"), and
// a list of sprites is a list of names. The empty name is no sprite. Include this, after
// engine/core/field_table.h, in the .cpp that defines a component's Reflect.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/field_table.h"
#include "engine/ui/graphic.h"

namespace eng::fields {

template <>
struct Codec<ui::SpriteRef> {
  static constexpr FieldType type = FieldType::String;
  static bool Check(const json& v, std::string&, std::string& problem) {
    if (v.is_string()) return true;
    problem = "expected a sprite name";
    return false;
  }
  static void Set(ui::SpriteRef& m, const json& v, const FieldContext&) {
    const std::string& name = v.get_ref<const std::string&>();
    m = name.empty() ? nullptr : ui::Sprite::Create(name);
  }
  static json Get(const ui::SpriteRef& m, const GameObject*) { return m ? m->name() : std::string(); }
};

}  // namespace eng::fields

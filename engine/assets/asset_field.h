#pragma once
// Content fields that hold an asset by resource path (a clip of a sound source, the clips of a
// pooled sound): `std::shared_ptr<const T>` with T an Asset kind. Include this beside
// engine/core/field_table.h in the .cpp that defines the component's Reflect.
//
//   t.Add("m_pAudioClipNormal", &BGM::m_pAudioClipNormal);   // "Sound/MenuTheme", or "" for none
//
// The path is checked when the content is read; the asset loads when the field is set. A path
// that loads nothing (or another kind) leaves the field empty and is logged.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/asset.h"
#include "engine/assets/resources.h"
#include "engine/core/field_table.h"

namespace eng::fields {

void WarnMissingAsset(const GameObject* self, const std::string& path, std::string_view wanted);

template <class T>
  requires std::is_base_of_v<Asset, T>
struct Codec<std::shared_ptr<const T>> {
  static constexpr FieldType type = FieldType::Asset;
  static bool Check(const json& v, std::string&, std::string& problem) {
    if (!v.is_string()) {
      problem = "expected a resource path (\"\" for none)";
      return false;
    }
    const std::string& path = v.get_ref<const std::string&>();
    if (!path.empty() && !Resources::IsValidPath(path)) {
      problem = "'" + path + "' is not a resource path";
      return false;
    }
    return true;
  }
  static void Set(std::shared_ptr<const T>& m, const json& v, const FieldContext& ctx) {
    const std::string& path = v.get_ref<const std::string&>();
    m.reset();
    if (path.empty()) return;
    if (Resources* resources = Resources::Current()) m = resources->Load<T>(path);
    if (!m) WarnMissingAsset(ctx.self, path, T::kKind);
  }
  static json Get(const std::shared_ptr<const T>& m, const GameObject*) { return m ? m->path() : std::string(); }
};

}  // namespace eng::fields

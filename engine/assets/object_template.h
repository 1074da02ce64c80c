#pragma once
// An object template: the checked description of an object tree that a resource path names,
// from a file content/templates/<path>.json (one object, as in scene files, without "survive")
// or from a factory in code. Instantiating builds a fresh live copy.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/asset.h"
#include "engine/core/math.h"

namespace eng {

struct ContentError;
struct ObjectDesc;
class GameObject;
class Transform;

class ObjectTemplate final : public Asset {
 public:
  static constexpr std::string_view kKind = "template";

  // Checks the JSON of one object; `source` names where it came from in errors (a file, or the
  // factory). The root's name defaults to the last part of the path. Null on failure.
  static std::shared_ptr<const ObjectTemplate> FromJson(std::string path, const nlohmann::json& object,
                                                        const std::string& source, ContentError& error);
  ~ObjectTemplate() override;

  std::string_view kind() const override { return kKind; }
  const std::string& name() const;
  // Whether instances start switched on.
  bool active() const;

  // A live copy, as active as the template, with the template's local pose (under `parent`
  // when given). Null when no engine runs or the copy destroyed itself while it was created.
  GameObject* Instantiate(Transform* parent = nullptr) const;
  // The same at a world position and rotation.
  GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const;

 private:
  ObjectTemplate(std::string path, std::unique_ptr<ObjectDesc> root);
  std::unique_ptr<ObjectDesc> root_;
};

}  // namespace eng

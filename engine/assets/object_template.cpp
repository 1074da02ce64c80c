/*
 * Turns the JSON of one object into a checked description and builds live copies from it. FromJson
 * does the checking once; both Instantiate overloads then hand the same stored tree to BuildObject
 * and differ only in the pose they pass. Instantiating leaves the stored tree unchanged.
 */
#include "engine/assets/object_template.h"

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/object_desc.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

ObjectTemplate::ObjectTemplate(std::string path, std::unique_ptr<ObjectDesc> root)
    : Asset(std::move(path)), root_(std::move(root)) {}
// Defined here because the header only forward-declares ObjectDesc, and unique_ptr needs the full
// type to delete it.
ObjectTemplate::~ObjectTemplate() = default;

std::shared_ptr<const ObjectTemplate> ObjectTemplate::FromJson(std::string path, const nlohmann::json& object,
                                                               const std::string& source, ContentError& err) {
  auto root = std::make_unique<ObjectDesc>();
  const std::string_view view(path);
  const auto slash = view.rfind('/');
  // Set before reading, since members the JSON leaves out keep their value: the path
  // Projectile/Bullet gives Bullet unless the object has a name of its own.
  root->name = std::string(slash == std::string_view::npos ? view : view.substr(slash + 1));
  err.file = source;
  if (!ReadObjectDesc(object, "", false, *root, err)) {
    if (err.where.empty()) err.where.push_back('/');  // the root; GCC 12 -O3 misreads = "/"
    return nullptr;
  }
  // The view above points into path, so path is moved only here, after its last use.
  return std::shared_ptr<const ObjectTemplate>(new ObjectTemplate(std::move(path), std::move(root)));
}

const std::string& ObjectTemplate::name() const { return root_->name; }
bool ObjectTemplate::active() const { return root_->active; }

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
  if (!Engine::HasCurrent()) {
    Log::Error("template '", path(), "' instantiated with no engine running");
    return nullptr;
  }
  return BuildObject(Engine::Current(), *root_, parent, nullptr);
}

GameObject* ObjectTemplate::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
  if (!Engine::HasCurrent()) {
    Log::Error("template '", path(), "' instantiated with no engine running");
    return nullptr;
  }
  const WorldPose pose{position, rotation};
  return BuildObject(Engine::Current(), *root_, parent, &pose);
}

}  // namespace eng

/*
 * Reads scene files and the build list into scene builders, checking the content while loading so
 * that nothing is built from a file that failed. LoadBuildList calls LoadSceneFile for the listed
 * scenes that have a file and hands the results to the engine at the end. Live objects appear only
 * when a builder runs.
 */
#include "engine/assets/scene_file.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/content_file.h"
#include "engine/assets/object_desc.h"
#include "engine/core/engine.h"

namespace eng {

using nlohmann::json;

bool LoadSceneFile(const std::filesystem::path& file, SceneBuilder& builder, ContentError& err) {
  json j;
  if (!ReadContentFile(file, j, err)) return false;
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    err.where = "/objects";
    err.problem = "a scene file needs an \"objects\" array";
    return false;
  }
  auto objects = std::make_shared<std::vector<ObjectDesc>>(j["objects"].size());
  // The builder is assigned only after this loop, so a bad object leaves the caller's builder
  // untouched. The third object is read with the pointer /objects/2.
  for (std::size_t i = 0; i < objects->size(); ++i)
    if (!ReadObjectDesc(j["objects"][i], "/objects/" + std::to_string(i), true, (*objects)[i], err)) return false;
  // The lambda shares ownership of the descriptions, so they outlive this call. The engine is
  // looked up when the builder runs, not when the file is read.
  builder = [objects](Scene&) {
    Engine& engine = Engine::Current();
    for (const ObjectDesc& d : *objects) BuildObject(engine, d, nullptr, nullptr);
  };
  return true;
}

bool LoadBuildList(Engine& engine, const std::filesystem::path& contentDir, ContentError& err) {
  json j;
  if (!ReadContentFile(contentDir / "build.json", j, err)) return false;
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    err.where = "/scenes";
    err.problem = "expected a \"scenes\" array of scene names";
    return false;
  }
  const json& scenes = j["scenes"];
  // All or nothing: a bad file leaves the build as it was.
  std::vector<std::pair<std::string, SceneBuilder>> build;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (!scenes[i].is_string()) {
      err.where = "/scenes/" + std::to_string(i);
      err.problem = "expected a scene name";
      return false;
    }
    const std::string name = scenes[i].get<std::string>();
    const std::filesystem::path file = contentDir / "scenes" / (name + ".json");
    SceneBuilder builder;
    // Without a file the builder stays default-constructed and the scene is still added, which
    // keeps its place in the build order.
    if (std::filesystem::exists(file)) {
      if (!LoadSceneFile(file, builder, err)) return false;
    }
    build.emplace_back(name, std::move(builder));
  }
  for (auto& [name, builder] : build) engine.scenes().AddToBuild(std::move(name), std::move(builder));
  return true;
}

}  // namespace eng

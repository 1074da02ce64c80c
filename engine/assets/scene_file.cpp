#include "engine/assets/scene_file.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"

namespace eng {
namespace {

using nlohmann::json;

// A checked, immutable description of one object; building from it cannot fail.
struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool survive = false;
  Vector3 position{0.f}, rotation{0.f}, scale{1.f};
  std::vector<const ComponentClass*> components;
  std::vector<ObjectDesc> children;
};

bool ReadVec3(const json& j, const char* key, Vector3& out, const std::string& where, ContentError& err) {
  if (!j.contains(key)) return true;
  const json& v = j[key];
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
    err.where = where + "/" + key;
    err.problem = "expected an array of three numbers";
    return false;
  }
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

bool ReadObject(const json& j, const std::string& where, ObjectDesc& out, ContentError& err) {
  if (!j.is_object()) {
    err.where = where;
    err.problem = "expected an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    static const char* kKnown[] = {"name", "tag", "layer", "active", "survive", "position",
                                   "rotation", "scale", "components", "children"};
    bool known = false;
    for (const char* k : kKnown) known = known || it.key() == k;
    if (!known) {
      err.where = where + "/" + it.key();
      err.problem = "unknown member";
      return false;
    }
  }
  auto str = [&](const char* key, std::string& dst) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
      err.where = where + "/" + key;
      err.problem = "expected a string";
      return false;
    }
    dst = j[key].get<std::string>();
    return true;
  };
  auto boolean = [&](const char* key, bool& dst) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) {
      err.where = where + "/" + key;
      err.problem = "expected true or false";
      return false;
    }
    dst = j[key].get<bool>();
    return true;
  };
  out.name = "GameObject";
  if (!str("name", out.name) || !str("tag", out.tag) || !boolean("active", out.active) ||
      !boolean("survive", out.survive))
    return false;
  if (j.contains("layer")) {
    if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 || j["layer"].get<int>() > 31) {
      err.where = where + "/layer";
      err.problem = "expected a layer number from 0 to 31";
      return false;
    }
    out.layer = j["layer"].get<int>();
  }
  if (!ReadVec3(j, "position", out.position, where, err) || !ReadVec3(j, "rotation", out.rotation, where, err) ||
      !ReadVec3(j, "scale", out.scale, where, err))
    return false;
  if (j.contains("components")) {
    const json& cs = j["components"];
    if (!cs.is_array()) {
      err.where = where + "/components";
      err.problem = "expected an array";
      return false;
    }
    for (std::size_t i = 0; i < cs.size(); ++i) {
      const std::string cw = where + "/components/" + std::to_string(i);
      if (!cs[i].is_object() || !cs[i].contains("type") || !cs[i]["type"].is_string()) {
        err.where = cw;
        err.problem = "a component needs a \"type\" text";
        return false;
      }
      const std::string type = cs[i]["type"].get<std::string>();
      const ComponentClass* cls = ComponentRegistry::Instance().Find(type);
      if (!cls) {
        err.where = cw + "/type";
        err.problem = "unknown component '" + type + "'";
        return false;
      }
      out.components.push_back(cls);
    }
  }
  if (j.contains("children")) {
    const json& ch = j["children"];
    if (!ch.is_array()) {
      err.where = where + "/children";
      err.problem = "expected an array";
      return false;
    }
    out.children.resize(ch.size());
    for (std::size_t i = 0; i < ch.size(); ++i)
      if (!ReadObject(ch[i], where + "/children/" + std::to_string(i), out.children[i], err)) return false;
  }
  return true;
}

GameObject* Build(Engine& engine, const ObjectDesc& d, Transform* parent) {
  GameObject* o = engine.CreateObject(d.name);
  // Inactive objects are switched off before their components exist, so nothing is created.
  if (!d.active) o->SetActive(false);
  o->SetTag(d.tag);
  o->SetLayer(d.layer);
  if (parent) o->transform().SetParent(parent, false);
  o->transform().SetLocalPosition(d.position);
  o->transform().SetLocalRotation(Euler(d.rotation));
  o->transform().SetLocalScale(d.scale);
  if (d.survive && !parent) engine.DontDestroyOnLoad(o);
  for (const ComponentClass* cls : d.components) {
    cls->add(*o);
    if (!o->IsAlive()) return nullptr;
  }
  for (const ObjectDesc& c : d.children) Build(engine, c, &o->transform());
  return o;
}

bool ParseFile(const std::filesystem::path& file, json& out, ContentError& err) {
  err.file = file.string();
  std::ifstream in(file);
  if (!in) {
    err.where = "-";
    err.problem = "cannot be read";
    return false;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  try {
    out = json::parse(buf.str());
  } catch (const json::parse_error& e) {
    // nlohmann reports a byte offset; turn it into a line for people.
    const std::string text = buf.str();
    std::size_t line = 1;
    for (std::size_t i = 0; i < e.byte && i < text.size(); ++i) line += text[i] == '\n';
    err.where = "line " + std::to_string(line);
    err.problem = e.what();
    return false;
  }
  return true;
}

}  // namespace

bool LoadSceneFile(const std::filesystem::path& file, SceneBuilder& builder, ContentError& err) {
  json j;
  if (!ParseFile(file, j, err)) return false;
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    err.where = "/objects";
    err.problem = "a scene file needs an \"objects\" array";
    return false;
  }
  auto objects = std::make_shared<std::vector<ObjectDesc>>(j["objects"].size());
  for (std::size_t i = 0; i < objects->size(); ++i)
    if (!ReadObject(j["objects"][i], "/objects/" + std::to_string(i), (*objects)[i], err)) return false;
  builder = [objects](Scene&) {
    Engine& engine = Engine::Current();
    for (const ObjectDesc& d : *objects) Build(engine, d, nullptr);
  };
  return true;
}

bool LoadBuildList(Engine& engine, const std::filesystem::path& contentDir, ContentError& err) {
  json j;
  if (!ParseFile(contentDir / "build.json", j, err)) return false;
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    err.where = "/scenes";
    err.problem = "expected a \"scenes\" array of scene names";
    return false;
  }
  const json& scenes = j["scenes"];
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    if (!scenes[i].is_string()) {
      err.where = "/scenes/" + std::to_string(i);
      err.problem = "expected a scene name";
      return false;
    }
    const std::string name = scenes[i].get<std::string>();
    const std::filesystem::path file = contentDir / "scenes" / (name + ".json");
    SceneBuilder builder;
    if (std::filesystem::exists(file)) {
      if (!LoadSceneFile(file, builder, err)) return false;
    }
    engine.scenes().AddToBuild(name, std::move(builder));
  }
  return true;
}

}  // namespace eng

/*
 * Turns a JSON object tree into descriptions, then builds live objects from them. Reading checks
 * member names, component types, field values and reference paths, so that a bad description fails
 * before any object exists; the first problem ends the read and leaves the output half filled.
 * Building goes in passes: the whole tree is created under an inactive root, then component fields
 * are set, then the root is placed and activated. Field values stay as JSON in the description
 * until that second pass, which needs them already checked.
 */
#include "engine/assets/object_desc.h"

#include "engine/assets/content_error.h"
#include "engine/assets/content_file.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/serial/json_record.h"

namespace eng {
namespace {

using nlohmann::json;
using serial::PointerToken;

// Returns false so that a reader can fail in one statement. It leaves err.file alone; that is for
// whoever opened the file.
bool Fail(ContentError& err, std::string where, std::string problem) {
  err.where = std::move(where);
  err.problem = std::move(problem);
  return false;
}

// An absent key leaves `out` at its default and counts as success. Check has to run before Set,
// which may take the JSON type for granted.
template <class T>
bool ReadWith(const json& j, const char* key, T& out, const std::string& where, ContentError& err) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  std::string sub, problem;
  if (!fields::Codec<T>::Check(*it, sub, problem)) return Fail(err, where + "/" + key + sub, problem);
  fields::Codec<T>::Set(out, *it, FieldContext{});
  return true;
}

// The description a child path names, below `self`; null when there is none.
const ObjectDesc* FindBelow(const ObjectDesc& self, std::string_view path) {
  // An empty path names `self`. For "Hips/Spine" the first pass takes "Hips" and steps into that
  // child, the second finds no slash, takes "Spine" and stops. Among children of the same name the
  // first one wins.
  const ObjectDesc* d = &self;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const ObjectDesc* next = nullptr;
    for (const ObjectDesc& c : d->children)
      if (c.name == part) {
        next = &c;
        break;
      }
    if (!next) return nullptr;
    d = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return d;
}

// Reference fields must name objects of the tree, so that a broken path fails at load.
bool CheckReferences(const ObjectDesc& d, const std::string& where, ContentError& err) {
  for (std::size_t ci = 0; ci < d.components.size(); ++ci)
    for (const auto& [field, value] : d.components[ci].fields) {
      if (field->type != FieldType::Reference) continue;
      const std::string fw = where + "/components/" + std::to_string(ci) + "/" + PointerToken(field->name);
      auto check = [&](const json& path, const std::string& w) {
        // Paths start at the object that holds the component, so a reference reaches that object
        // or its descendants, not a parent or sibling.
        if (FindBelow(d, path.get_ref<const std::string&>())) return true;
        return Fail(err, w, "no child object at '" + path.get<std::string>() + "'");
      };
      if (!field->list) {
        if (!check(value, fw)) return false;
      } else {
        for (std::size_t i = 0; i < value.size(); ++i)
          if (!check(value[i], fw + "/" + std::to_string(i))) return false;
      }
    }
  return true;
}

bool ReadComponent(const json& j, const std::string& cw, ComponentDesc& out, ContentError& err) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    return Fail(err, cw, "a component needs a \"type\" text");
  const std::string& type = j["type"].get_ref<const std::string&>();
  out.cls = ComponentRegistry::Instance().Find(type);
  if (!out.cls) return Fail(err, cw + "/type", "unknown component '" + type + "'");
  // nlohmann::json iterates keys in sorted order, so fields are stored, and later set, by name and
  // not in the order of the file.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "type") continue;
    const std::string fw = cw + "/" + PointerToken(it.key());
    const FieldInfo* field = out.cls->FindField(it.key());
    if (!field) return Fail(err, fw, "unknown field '" + it.key() + "' of component '" + type + "'");
    std::string sub, problem;
    if (!field->check(it.value(), sub, problem))
      return Fail(err, fw + sub, problem + " (field '" + field->name + "' of '" + type + "')");
    out.fields.emplace_back(field, it.value());
  }
  return true;
}

// Pairs a new component with its description until the fields are set. `desc` points into the
// ObjectDesc tree, which must stay unchanged for the whole build.
struct Made {
  Component* component;
  const ComponentDesc* desc;
};

GameObject* CreateTree(Engine& engine, const ObjectDesc& d, Transform* parent, std::vector<Made>& made) {
  GameObject* o = engine.CreateObject(d.name);
  // The root stays off until everything exists; an inner object is off only when described so,
  // and since its root is off, nothing is created yet either way.
  if (!parent || !d.active) o->SetActive(false);
  o->SetTag(d.tag);
  o->SetLayer(d.layer);
  if (parent) o->transform().SetParent(parent, false);
  o->transform().SetLocalPosition(d.position);
  o->transform().SetLocalRotation(d.rotation);
  o->transform().SetLocalScale(d.scale);
  // Parents come before children in `made`, so field setting follows the same order.
  for (const ComponentDesc& cd : d.components)
    made.push_back({o->AddComponentInstance(cd.cls->create(), cd.cls->callbacks), &cd});
  for (const ObjectDesc& c : d.children) CreateTree(engine, c, &o->transform(), made);
  return o;
}

}  // namespace

bool ReadObjectDesc(const json& j, const std::string& where, bool allowSurvive, ObjectDesc& out, ContentError& err) {
  if (!j.is_object()) return Fail(err, where, "expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    static constexpr std::string_view kKnown[] = {"name",     "tag",   "layer",      "active",  "survive",
                                                  "position", "rotation", "scale", "components", "children"};
    bool known = false;
    for (std::string_view k : kKnown) known = known || it.key() == k;
    // "survive" is refused in children, since the recursion below passes allowSurvive as false.
    if (!known || (it.key() == "survive" && !allowSurvive))
      return Fail(err, where + "/" + PointerToken(it.key()), "unknown member");
  }
  if (!ReadWith(j, "name", out.name, where, err) || !ReadWith(j, "tag", out.tag, where, err) ||
      !ReadWith(j, "active", out.active, where, err) || !ReadWith(j, "survive", out.survive, where, err) ||
      !ReadWith(j, "position", out.position, where, err) || !ReadWith(j, "rotation", out.rotation, where, err) ||
      !ReadWith(j, "scale", out.scale, where, err))
    return false;
  if (const auto it = j.find("layer"); it != j.end()) {
    // The range is tested on 64 bits before narrowing: 4294967299 is refused here, where a plain
    // int could wrap to layer 3.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 31)
      return Fail(err, where + "/layer", "expected a layer number from 0 to 31");
    out.layer = it->get<int>();
  }
  if (const auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) return Fail(err, where + "/components", "expected an array");
    out.components.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i)
      if (!ReadComponent((*it)[i], where + "/components/" + std::to_string(i), out.components[i], err)) return false;
  }
  if (const auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) return Fail(err, where + "/children", "expected an array");
    out.children.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i)
      if (!ReadObjectDesc((*it)[i], where + "/children/" + std::to_string(i), false, out.children[i], err))
        return false;
  }
  // This must follow the children, because the search walks out.children. Nested objects have
  // already checked their own references in their recursive calls.
  return CheckReferences(out, where, err);
}

GameObject* BuildObject(Engine& engine, const ObjectDesc& d, Transform* parent, const WorldPose* pose) {
  std::vector<Made> made;
  GameObject* root = CreateTree(engine, d, nullptr, made);
  // Fields wait until the whole tree exists, so that a reference can find a child created after
  // the component holding it.
  for (const Made& m : made) {
    const FieldContext ctx{&m.component->gameObject()};
    for (const auto& [field, value] : m.desc->fields) field->set(*m.component, value, ctx);
  }
  if (parent) root->transform().SetParent(parent, false);
  // The pose is in world space, so it is applied after parenting and overrides the described
  // position and rotation; scale stays as described.
  if (pose) root->transform().SetPositionAndRotation(pose->position, pose->rotation);
  if (d.survive && !parent) engine.DontDestroyOnLoad(root);
  if (d.active) root->SetActive(true);
  // Activation can run component code that destroys the object, so callers must expect null.
  return root->IsAlive() ? root : nullptr;
}

}  // namespace eng

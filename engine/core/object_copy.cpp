/*
 * Duplicates a live object tree in two passes. CopyTree creates the objects and components and
 * records each original with its counterpart; CopyObject then moves the field values across as
 * JSON, through the getters and setters of the component's class. The copy is placed and switched
 * on last, so its components have their fields by then.
 */
#include "engine/core/object_copy.h"

#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {
namespace {

struct Made {
  const Component* from;
  Component* to;
  const ComponentClass* cls;
};

// Builds the object tree first and sets the fields after, so that references find the copied
// children; the root stays off until everything exists.
GameObject* CopyTree(Engine& engine, const GameObject& from, Transform* parent, std::vector<Made>& made) {
  GameObject* o = engine.CreateObject(from.name());
  if (!parent || !from.activeSelf()) o->SetActive(false);
  o->SetTag(from.tag());
  o->SetLayer(from.layer());
  o->SetStatic(from.isStatic());
  // Parenting comes before the local pose, so the values below are relative to the new parent and
  // have the last word.
  if (parent) o->transform().SetParent(parent, false);
  o->transform().SetLocalPosition(from.transform().localPosition());
  o->transform().SetLocalRotation(from.transform().localRotation());
  o->transform().SetLocalScale(from.transform().localScale());
  for (const auto& c : from.components()) {
    if (!c->IsAlive()) continue;
    const ComponentClass* cls = ComponentRegistry::Instance().Find(std::type_index(typeid(*c)));
    if (!cls) {
      Log::Warning("copy of '", from.name(), "' leaves out a component of a class with no registered name");
      continue;
    }
    made.push_back({c.get(), o->AddComponentInstance(cls->create(), cls->callbacks), cls});
  }
  for (Transform* child : from.transform().children()) CopyTree(engine, child->gameObject(), &o->transform(), made);
  return o;
}

}  // namespace

GameObject* CopyObject(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                       Transform* parent) {
  if (!original.IsAlive()) return nullptr;
  Engine& engine = original.engine();
  std::vector<Made> made;
  GameObject* root = CopyTree(engine, original, nullptr, made);
  for (const Made& m : made) {
    // Paths resolve from the copied component's own object, which is what turns a reference inside
    // the original into one inside the copy.
    const FieldContext ctx{&m.to->gameObject()};
    for (const FieldInfo& f : m.cls->fields) {
      const nlohmann::json value = f.get(*m.from);
      if (f.type == FieldType::Reference && value.is_null()) continue;  // outside the tree
      if (f.type == FieldType::Reference && f.list) {
        nlohmann::json inside = nlohmann::json::array();
        // Null entries stand for targets outside the tree and are dropped, so the list closes up:
        // ["A", null, "B"] becomes ["A", "B"].
        for (const auto& v : value)
          if (v.is_string()) inside.push_back(v);
        f.set(*m.to, inside, ctx);
        continue;
      }
      f.set(*m.to, value, ctx);
    }
  }
  if (parent) root->transform().SetParent(parent, false);
  // Runs after parenting because position and rotation are in world space; the scale stays the
  // original's local scale.
  root->transform().SetPositionAndRotation(position, rotation);
  if (original.activeSelf()) root->SetActive(true);
  return root->IsAlive() ? root : nullptr;
}

}  // namespace eng

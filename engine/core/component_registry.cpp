/*
 * Keeps component classes under their names, with a second index from C++ type to name that leads
 * back into the first. Pointers returned by Find stay valid when a name is registered again,
 * because the replaced entry is kept.
 */
#include "engine/core/component_registry.h"

#include "engine/core/log.h"

namespace eng {

const FieldInfo* ComponentClass::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry r;
  return r;
}

void ComponentRegistry::Add(ComponentClass cls) {
  auto& slot = classes_[cls.name];
  if (slot) {
    // An entry without a type (void) can't be shown to be the same class, so it replaces the old
    // one.
    if (slot->type == cls.type && cls.type != typeid(void)) return;
    Log::Warning("component class '", cls.name, "' registered again with another class");
    replaced_.push_back(std::move(slot));
  }
  // This must come before cls is moved from below.
  if (cls.type != typeid(void)) nameOfType_.try_emplace(cls.type, cls.name);
  slot = std::make_unique<ComponentClass>(std::move(cls));
}

const ComponentClass* ComponentRegistry::Find(std::string_view name) const {
  auto it = classes_.find(std::string(name));
  return it == classes_.end() ? nullptr : it->second.get();
}

const ComponentClass* ComponentRegistry::Find(std::type_index type) const {
  const auto it = nameOfType_.find(type);
  if (it == nameOfType_.end()) return nullptr;
  const ComponentClass* cls = Find(it->second);
  // Another class may have taken over the name since, in which case the type finds nothing.
  return cls && cls->type == type ? cls : nullptr;
}

}  // namespace eng

#include "engine/core/component_registry.h"

namespace eng {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry r;
  return r;
}

void ComponentRegistry::Add(ComponentClass cls) {
  std::string key = cls.name;
  classes_[std::move(key)] = std::move(cls);
}

const ComponentClass* ComponentRegistry::Find(std::string_view name) const {
  auto it = classes_.find(std::string(name));
  return it == classes_.end() ? nullptr : &it->second;
}

}  // namespace eng

#pragma once
// Component classes by name, so that content files can name them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {

struct ComponentClass {
  std::string name;
  std::function<Component*(GameObject&)> add;  // adds a default-constructed instance
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  void Register(std::string name) {
    Add({name, [](GameObject& o) -> Component* { return o.AddComponent<T>(); }});
  }
  void Add(ComponentClass cls);
  const ComponentClass* Find(std::string_view name) const;

 private:
  std::unordered_map<std::string, ComponentClass> classes_;
};

}  // namespace eng

#pragma once
// Component classes by name, so that content files can name them, with their editable fields
// (reflection.h). A class that declares `static void Reflect(eng::FieldTable&)` has its fields
// listed when it is registered:
//
//   eng::ComponentRegistry::Instance().Register<Projectile>("Projectile");

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace eng {

struct ComponentClass {
  std::string name;
  std::function<Component*(GameObject&)> add;  // adds a default-constructed instance
  // A default-constructed instance not yet on an object, with the per-frame lists its class
  // needs, for the content loader (fields are set before the component is created).
  std::function<std::unique_ptr<Component>()> create;
  std::uint32_t callbacks = 0;
  std::type_index type = typeid(void);
  std::vector<FieldInfo> fields;

  const FieldInfo* FindField(std::string_view field) const;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  void Register(std::string name) {
    ComponentClass cls;
    cls.name = std::move(name);
    cls.add = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
    cls.create = [] { return std::unique_ptr<Component>(new T()); };
    cls.callbacks = CallbackMaskOf<T>();
    cls.type = typeid(T);
    if constexpr (requires(FieldTable& t) { T::Reflect(t); }) {
      FieldTable table(cls.fields);
      T::Reflect(table);
    }
    Add(std::move(cls));
  }
  // Registering a name again with the same class keeps the first registration; with another
  // class it replaces it (descriptions already made keep the old one alive).
  void Add(ComponentClass cls);
  const ComponentClass* Find(std::string_view name) const;
  // The class registered for a C++ type (the first name given to it); null when none is.
  const ComponentClass* Find(std::type_index type) const;

 private:
  std::unordered_map<std::string, std::unique_ptr<ComponentClass>> classes_;
  std::vector<std::unique_ptr<ComponentClass>> replaced_;
  std::unordered_map<std::type_index, std::string> nameOfType_;
};

}  // namespace eng

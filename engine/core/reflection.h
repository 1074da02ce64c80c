#pragma once
// The editable fields of a component class, as content files and tools see them: a name, a type
// and the member it stands for. A class lists its fields once, in a static member
//
//   static void Reflect(eng::FieldTable& t);   // defined in the class's .cpp, see field_table.h
//
// which ComponentRegistry::Register<T> finds and calls. Derived classes call their base's Reflect
// first, so a class inherits the fields of its bases.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Component;
class GameObject;

// Asset fields name a resource path (engine/assets/asset_field.h).
enum class FieldType : std::uint8_t { Bool, Int, Float, String, Vector3, Quaternion, Enum, Reference, Asset };
const char* FieldTypeName(FieldType type);

// Reference fields name an object by its path of child names below the object that holds the
// component ("" is that object itself, "Muzzle/Flash" a grandchild).
struct FieldContext {
  GameObject* self = nullptr;
  GameObject* Resolve(std::string_view path) const;
};

struct FieldInfo {
  std::string name;
  FieldType type = FieldType::Int;
  bool list = false;  // a list of values of `type`
  // Checks a content value. On failure `where` gets the JSON pointer below the value ("" for the
  // value itself) and `problem` the reason.
  std::function<bool(const nlohmann::json& value, std::string& where, std::string& problem)> check;
  // Stores a checked value into the component.
  std::function<void(Component&, const nlohmann::json& value, const FieldContext&)> set;
  // The current value in content form.
  std::function<nlohmann::json(const Component&)> get;
};

class FieldTable {
 public:
  explicit FieldTable(std::vector<FieldInfo>& fields) : fields_(fields) {}
  // Defined in field_table.h. C may be a base of the class being registered.
  template <class C, class M>
  void Add(std::string name, M C::*member);

 private:
  void Push(FieldInfo field);
  std::vector<FieldInfo>& fields_;
};

}  // namespace eng

#pragma once
// Shared variables: named values of one tree instance (float, int, bool, string, vector) that
// the tree file declares and that tasks and the tree's owner read and set by name. A task
// parameter of a shared kind either holds a value of its own or is bound to a variable of its
// tree; reads and writes go through the binding.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/math.h"

namespace eng::bt {

enum class VariableType : std::uint8_t { Float, Int, Bool, String, Vector };
const char* VariableTypeName(VariableType type);
// False for a name that is none of "float", "int", "bool", "string", "vector".
bool ParseVariableType(std::string_view name, VariableType& out);

template <class T>
constexpr bool kIsVariableValue = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                                  std::is_same_v<T, std::string> || std::is_same_v<T, Vector3>;

template <class T>
constexpr VariableType VariableTypeOf() {
  static_assert(kIsVariableValue<T>, "shared variables are float, int, bool, std::string or Vector3");
  if constexpr (std::is_same_v<T, float>) return VariableType::Float;
  else if constexpr (std::is_same_v<T, int>) return VariableType::Int;
  else if constexpr (std::is_same_v<T, bool>) return VariableType::Bool;
  else if constexpr (std::is_same_v<T, std::string>) return VariableType::String;
  else return VariableType::Vector;
}

struct Variable {
  std::string name;
  VariableType type = VariableType::Float;
  float f = 0.f;
  int i = 0;
  bool b = false;
  std::string s;
  Vector3 v{0.f};

  template <class T>
  T& Ref() {
    if constexpr (std::is_same_v<T, float>) return f;
    else if constexpr (std::is_same_v<T, int>) return i;
    else if constexpr (std::is_same_v<T, bool>) return b;
    else if constexpr (std::is_same_v<T, std::string>) return s;
    else return v;
  }
  template <class T>
  const T& Ref() const {
    return const_cast<Variable*>(this)->Ref<T>();
  }
};

// A task parameter that may be bound to a shared variable of the tree.
template <class T>
class Shared {
 public:
  Shared() = default;
  explicit Shared(T value) : value_(std::move(value)) {}

  const T& Value() const { return bound_ ? bound_->Ref<T>() : value_; }
  void SetValue(const T& value) {
    if (bound_) bound_->Ref<T>() = value;
    else value_ = value;
  }
  // The variable it is bound to; null when it holds its own value.
  const Variable* variable() const { return bound_; }

  void Bind(Variable* variable) { bound_ = variable; }

 private:
  T value_{};
  Variable* bound_ = nullptr;
};

using SharedFloat = Shared<float>;
using SharedInt = Shared<int>;
using SharedBool = Shared<bool>;
using SharedString = Shared<std::string>;
using SharedVector3 = Shared<Vector3>;

}  // namespace eng::bt

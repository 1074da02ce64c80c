#pragma once
// The parameters of a task class, as tree files and tools see them: a name, a type and the
// member it stands for. A class lists them once, in a static member
//
//   static void Describe(eng::bt::ParamTable& t) {
//     BaseAction::Describe(t);                          // a derived class lists its base's first
//     t.Add("m_fWaitTime", &WaitByAILevel::m_fWaitTime);  // float
//     t.Add("ConvertRate", &AILevelConvertToValue::ConvertRate);  // eng::bt::SharedFloat
//     t.Add("m_pIsTimeInterrupt", &TimeInterrupt::m_pIsTimeInterrupt);  // std::vector<IsTimeInterrupt*>
//   }
//
// which TaskRegistry::Register<T> finds and calls; include this header only in the file that
// defines Describe. Types: bool, integers, float, std::string, Vector3, Vector4, enumerations
// (by name when the enumeration has names, engine/core/enum_info.h), lists of integers, strings
// and enumerations, LayerMask, the shared kinds of shared_variable.h, and references to tasks
// of the same tree (T* or std::vector<T*>, T a task class). A tree file gives a literal, an
// enumeration name, {"var": "Name"} for a shared kind, {"ref": id} or [{"ref": id}, ...].

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bt/param_types.h"
#include "engine/bt/shared_variable.h"
#include "engine/bt/task.h"
#include "engine/core/enum_info.h"
#include "engine/core/field_table.h"

namespace eng::bt {

// What binding a parameter may look up: the tree's variables and its tasks by id.
class ParamBinder {
 public:
  virtual Variable* FindVariable(std::string_view name) = 0;
  virtual Task* FindTask(int id) = 0;

 protected:
  ~ParamBinder() = default;
};

struct ParamInfo {
  std::string name;
  std::string type;  // "float", "int list", "shared float", "task", ...
  // Checks the file's value and stores it into the task; on failure fills `problem`.
  std::function<bool(Task&, const nlohmann::json& value, ParamBinder&, std::string& problem)> bind;
  // The value the task holds, in the file's form (a reference reads null, a list of them []).
  std::function<nlohmann::json(const Task&)> get;
};

namespace params {

using nlohmann::json;

template <class M>
struct Codec;

// Plain values: the engine's content codecs read them.
template <class M>
struct PlainCodec {
  static bool Bind(M& m, const json& v, ParamBinder&, std::string& problem) {
    std::string where;
    if (!fields::Codec<M>::Check(v, where, problem)) {
      if (!where.empty()) problem = "at " + where + ": " + problem;
      return false;
    }
    fields::Codec<M>::Set(m, v, FieldContext{});
    return true;
  }
  static json Get(const M& m) { return fields::Codec<M>::Get(m, nullptr); }
};

template <>
struct Codec<bool> : PlainCodec<bool> {
  static std::string Type() { return "bool"; }
};
template <class M>
  requires(std::is_integral_v<M> && !std::is_same_v<M, bool>)
struct Codec<M> : PlainCodec<M> {
  static std::string Type() { return "int"; }
};
template <>
struct Codec<float> : PlainCodec<float> {
  static std::string Type() { return "float"; }
};
template <>
struct Codec<std::string> : PlainCodec<std::string> {
  static std::string Type() { return "string"; }
};
template <>
struct Codec<Vector3> : PlainCodec<Vector3> {
  static std::string Type() { return "vector3"; }
};
template <class M>
  requires std::is_enum_v<M>
struct Codec<M> : PlainCodec<M> {
  static std::string Type() { return "enumeration"; }
};

template <>
struct Codec<Vector4> {
  static std::string Type() { return "vector4"; }
  static bool Bind(Vector4& m, const json& v, ParamBinder&, std::string& problem);
  static json Get(const Vector4& m) { return json::array({m.x, m.y, m.z, m.w}); }
};

template <>
struct Codec<LayerMask> {
  static std::string Type() { return "layer mask"; }
  static bool Bind(LayerMask& m, const json& v, ParamBinder&, std::string& problem);
  static json Get(const LayerMask& m) { return m.value; }
};

// Lists of plain values (integers, strings, enumerations).
template <class E>
  requires(!std::is_pointer_v<E>)
struct Codec<std::vector<E>> : PlainCodec<std::vector<E>> {
  static_assert(std::is_integral_v<E> || std::is_enum_v<E> || std::is_same_v<E, std::string>,
                "lists hold integers, strings or enumerations");
  static std::string Type() { return Codec<E>::Type() + " list"; }
};

// Finds the variable a {"var": "Name"} names and checks its type.
Variable* BindVariable(const json& v, VariableType type, ParamBinder& binder, std::string& problem);
bool IsVariableBinding(const json& v);

template <class T>
struct Codec<Shared<T>> {
  static std::string Type() { return std::string("shared ") + VariableTypeName(VariableTypeOf<T>()); }
  static bool Bind(Shared<T>& m, const json& v, ParamBinder& binder, std::string& problem) {
    if (IsVariableBinding(v)) {
      Variable* variable = BindVariable(v, VariableTypeOf<T>(), binder, problem);
      m.Bind(variable);
      return variable != nullptr;
    }
    T value{};
    if (!Codec<T>::Bind(value, v, binder, problem)) return false;
    m = Shared<T>(std::move(value));
    return true;
  }
  static json Get(const Shared<T>& m) { return Codec<T>::Get(m.Value()); }
};

// The task a {"ref": id} names; null with a problem when the id names no task.
Task* FindReference(const json& v, ParamBinder& binder, std::string& problem);
std::string NotOfTheKind(const Task& task);

template <class T>
struct Codec<T*> {
  static_assert(std::is_base_of_v<Task, T>, "references name tasks of the same tree");
  static std::string Type() { return "task"; }
  static bool Bind(T*& m, const json& v, ParamBinder& binder, std::string& problem) {
    Task* task = FindReference(v, binder, problem);
    if (!task) return false;
    m = dynamic_cast<T*>(task);
    if (!m) problem = NotOfTheKind(*task);
    return m != nullptr;
  }
  static json Get(T* const&) { return nullptr; }
};

template <class T>
struct Codec<std::vector<T*>> {
  static std::string Type() { return "task list"; }
  static bool Bind(std::vector<T*>& m, const json& v, ParamBinder& binder, std::string& problem) {
    if (!v.is_array()) {
      problem = "expected a list of {\"ref\": id}";
      return false;
    }
    m.clear();
    m.reserve(v.size());
    for (const json& e : v) {
      T* task = nullptr;
      if (!Codec<T*>::Bind(task, e, binder, problem)) return false;
      m.push_back(task);
    }
    return true;
  }
  static json Get(const std::vector<T*>&) { return json::array(); }
};

}  // namespace params

class ParamTable {
 public:
  explicit ParamTable(std::vector<ParamInfo>& params) : params_(params) {}
  // C may be a base of the class being registered.
  template <class C, class M>
  void Add(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<Task, C>, "parameters belong to task classes");
    using Codec = params::Codec<M>;
    ParamInfo p;
    p.name = std::move(name);
    p.type = Codec::Type();
    p.bind = [member](Task& task, const nlohmann::json& v, ParamBinder& binder, std::string& problem) {
      return Codec::Bind(static_cast<C&>(task).*member, v, binder, problem);
    };
    p.get = [member](const Task& task) { return Codec::Get(static_cast<const C&>(task).*member); };
    Push(std::move(p));
  }
  // A text parameter (std::string or SharedString) that names a value of E, parsed by the task
  // itself: a literal that names none fails the load. An empty text and a variable binding are
  // taken as they are.
  template <class E, class C, class M>
    requires HasEnumNames<E>
  void AddEnumName(std::string name, M C::*member) {
    Add(name, member);
    ParamInfo& p = Find(name);
    p.bind = [bind = std::move(p.bind)](Task& task, const nlohmann::json& v, ParamBinder& binder,
                                         std::string& problem) {
      if (!bind(task, v, binder, problem)) return false;
      if (!v.is_string()) return true;
      const std::string& text = v.get_ref<const std::string&>();
      if (text.empty() || EnumNames<E>::ValueOf(text)) return true;
      problem = "unknown enumeration name '" + text + "'";
      return false;
    };
  }

 private:
  void Push(ParamInfo param);
  ParamInfo& Find(const std::string& name);
  std::vector<ParamInfo>& params_;
};

}  // namespace eng::bt

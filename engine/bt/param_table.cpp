// Reading task parameters from tree files: the kinds that the engine's content codecs do not
// cover, shared-variable bindings and task references.

#include "engine/bt/param_table.h"

#include "engine/assets/resources.h"
#include "engine/core/layers.h"

namespace eng::bt {

// Keeps names unique. A repeated name is replaced in place, so it keeps the base's position in the
// list.
void ParamTable::Push(ParamInfo param) {
  for (ParamInfo& p : params_)
    if (p.name == param.name) {  // a derived class lists a base's parameter again: it takes it over
      p = std::move(param);
      return;
    }
  params_.push_back(std::move(param));
}

// Searches by name because a parameter that replaced a base's is not the last entry. The reference
// holds only until the list next grows.
ParamInfo& ParamTable::Find(const std::string& name) {
  for (ParamInfo& p : params_)
    if (p.name == name) return p;
  return params_.back();  // not reached: Add has just listed it
}

namespace params {

bool LoadAssetParam(const json& v, std::shared_ptr<const Asset>& asset, std::string& problem) {
  // Cleared up front, so a failed bind leaves null rather than the previous asset.
  asset.reset();
  if (!v.is_string()) {
    problem = "expected a resource path (\"\" for none)";
    return false;
  }
  const std::string& path = v.get_ref<const std::string&>();
  if (path.empty()) return true;
  if (!Resources::IsValidPath(path)) {
    problem = "'" + path + "' is not a resource path";
    return false;
  }
  Resources* resources = Resources::Current();
  // With no resource system the path is checked for form only; the bind succeeds and the asset
  // stays null.
  if (!resources) return true;
  asset = resources->Load(path);
  if (!asset) problem = "'" + path + "' loads no asset";
  return asset != nullptr;
}

bool Codec<Vector4>::Bind(Vector4& m, const json& v, ParamBinder&, std::string& problem) {
  // The count and kind are checked first because the reads below index four elements and convert
  // them without checks.
  if (!fields::CheckNumbers(v, 4, 4, problem)) return false;
  m = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
  return true;
}

bool Codec<LayerMask>::Bind(LayerMask& m, const json& v, ParamBinder&, std::string& problem) {
  if (v.is_number_integer()) {
    const std::int64_t bits = v.get<std::int64_t>();
    // Accepts both the signed and the unsigned spelling of 32 bits: -1 and 4294967295 both set
    // every bit.
    if (bits < INT32_MIN || bits > UINT32_MAX) {
      problem = "a layer mask holds 32 bits";
      return false;
    }
    m.value = static_cast<int>(static_cast<std::uint32_t>(bits));
    return true;
  }
  if (!v.is_array()) {
    problem = "expected a mask number or a list of layer names";
    return false;
  }
  // Gathered in a local so that a bad name leaves the mask untouched. Layers 3 and 5 give 8 | 32 =
  // 40; an empty list gives 0.
  int bits = 0;
  for (const json& e : v) {
    if (!e.is_string()) {
      problem = "expected a list of layer names";
      return false;
    }
    const int layer = Layers::NameToLayer(e.get_ref<const std::string&>());
    if (layer < 0) {
      problem = "unknown layer name '" + e.get<std::string>() + "'";
      return false;
    }
    bits |= Layers::Bit(layer);
  }
  m.value = bits;
  return true;
}

// Extra keys still count as a binding, so BindVariable can report the malformed object instead of
// it being read as a literal.
bool IsVariableBinding(const json& v) { return v.is_object() && v.contains("var"); }

Variable* BindVariable(const json& v, VariableType type, ParamBinder& binder, std::string& problem) {
  // Requires IsVariableBinding(v) to have held: indexing a const json object needs the key to be
  // present.
  const json& name = v["var"];
  if (v.size() != 1 || !name.is_string()) {
    problem = "a variable binding is {\"var\": \"Name\"}";
    return nullptr;
  }
  Variable* variable = binder.FindVariable(name.get_ref<const std::string&>());
  if (!variable) {
    problem = "unknown variable '" + name.get<std::string>() + "'";
    return nullptr;
  }
  // The types must match exactly, with no int to float conversion, because Shared<T> reads the
  // variable's member for T and the others hold unrelated values.
  if (variable->type != type) {
    problem = "variable '" + variable->name + "' is a " + VariableTypeName(variable->type) +
              ", the parameter takes a " + VariableTypeName(type);
    return nullptr;
  }
  return variable;
}

Task* FindReference(const json& v, ParamBinder& binder, std::string& problem) {
  if (!v.is_object() || v.size() != 1 || !v.contains("ref") || !v["ref"].is_number_integer()) {
    problem = "a task reference is {\"ref\": id}";
    return nullptr;
  }
  const std::int64_t id = v["ref"].get<std::int64_t>();
  // The range is checked before narrowing; otherwise 4294967297 would wrap to 1 and could find the
  // wrong task.
  Task* task = id >= INT32_MIN && id <= INT32_MAX ? binder.FindTask(static_cast<int>(id)) : nullptr;
  if (!task) problem = "reference to no task: no node has id " + std::to_string(id);
  return task;
}

// Used when the id was found but the dynamic_cast to the parameter's class failed, so the message
// names the node and its actual class.
std::string NotOfTheKind(const Task& task) {
  return "node " + std::to_string(task.id()) + " (" + std::string(task.className()) +
         ") is not of the task class the parameter takes";
}

}  // namespace params
}  // namespace eng::bt

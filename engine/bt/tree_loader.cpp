// Reading tree files: the structure is checked here (classes, ids, members, child counts), the
// parameters by building one instance of the tree, with the same binding every owner's
// instance goes through, so a file that loads always instantiates.

#include <limits>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/bt/tree_asset.h"
#include "engine/bt/tree_instance.h"

namespace eng::bt {
namespace {

using nlohmann::json;

// Reads the variables and nodes of one tree file. Use a fresh reader for each file, because the
// ids seen so far stay in it. Every check returns at the first failure, so the error names the
// first problem met: by path for variables, and by "node 7" once a node's id is known.
class TreeReader {
 public:
  explicit TreeReader(ContentError& error) : error_(error) {}

  // A missing list is valid and leaves `out` as it was. On failure `out` keeps the variables read
  // before the bad one, and ReadTree then discards them all.
  bool Variables(const json& file, std::vector<Variable>& out) {
    const auto it = file.find("variables");
    if (it == file.end()) return true;
    if (!it->is_array()) return Fail("/variables", "expected a list of {\"name\", \"type\", \"value\"}");
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& v = (*it)[i];
      const std::string where = "/variables/" + std::to_string(i);
      if (!v.is_object()) return Fail(where, "expected {\"name\", \"type\", \"value\"}");
      // Refusing unknown members catches misspellings: a "valeu" that was ignored would silently
      // leave the variable at its default.
      for (const auto& [key, value] : v.items())
        if (key != "name" && key != "type" && key != "value") return Fail(where, "unknown member '" + key + "'");
      Variable var;
      if (!v.contains("name") || !v["name"].is_string() || v["name"].get_ref<const std::string&>().empty())
        return Fail(where, "a variable needs a \"name\" text");
      var.name = v["name"].get<std::string>();
      // Instances look variables up by name, so a name must be unique. The comparison is exact:
      // "Speed" and "speed" are two variables.
      if (!names.insert(var.name).second) return Fail(where, "duplicate variable '" + var.name + "'");
      if (!v.contains("type") || !v["type"].is_string() || !ParseVariableType(v["type"].get<std::string>(), var.type))
        return Fail(where, "variable '" + var.name + "' needs a \"type\": float, int, bool, string or vector");
      // This has to follow the type check, since Value picks its conversion by `var.type`. Without
      // a "value" the variable keeps the default it was constructed with.
      if (v.contains("value") && !Value(v["value"], var)) return Fail(where + "/value", problem_);
      out.push_back(std::move(var));
    }
    return true;
  }

  // Fills `node` and, by recursion, everything below it, parent before children. `count` grows by
  // one per node, disabled ones included. `pointer` (such as "/root/children/2") only serves
  // errors raised before the id is known.
  bool Node(const json& j, const std::string& pointer, TreeNode& node, int& count) {
    if (!j.is_object()) return Fail(pointer, "a node is an object with \"task\" and \"id\"");
    if (!j.contains("id") || !j["id"].is_number_integer() || j["id"].get<std::int64_t>() < INT32_MIN ||
        j["id"].get<std::int64_t>() > INT32_MAX)
      return Fail(pointer, "a node needs a whole-number \"id\"");
    node.id = j["id"].get<int>();
    const std::string where = "node " + std::to_string(node.id);
    // The set belongs to the reader, not to one level of the recursion, so ids are unique across
    // the whole tree.
    if (!ids_.insert(node.id).second) return Fail(where, "duplicate id " + std::to_string(node.id));
    ++count;
    for (const auto& [key, value] : j.items())
      if (key != "task" && key != "id" && key != "abort" && key != "disabled" && key != "params" && key != "children")
        return Fail(where, "unknown member '" + key + "'");
    if (!j.contains("task") || !j["task"].is_string()) return Fail(where, "a node needs a \"task\" class name");
    const std::string& name = j["task"].get_ref<const std::string&>();
    node.taskClass = TaskRegistry::Instance().Share(name);
    if (!node.taskClass) return Fail(where, "unknown task class '" + name + "'");
    const TaskClass& cls = *node.taskClass;
    if (const auto a = j.find("abort"); a != j.end()) {
      if (!a->is_string() || !ParseAbortType(a->get<std::string>(), node.abort))
        return Fail(where, "unknown abort type " + a->dump() + ": None, Self, LowerPriority or Both");
      // The parsed value is tested, not the presence of the member, so an action with "abort":
      // "None" still loads.
      if (node.abort != AbortType::None && cls.kind != TaskKind::Composite)
        return Fail(where, "only composites take an abort type; " + cls.name + " is a " + TaskKindName(cls.kind));
    }
    if (const auto d = j.find("disabled"); d != j.end()) {
      if (!d->is_boolean()) return Fail(where, "\"disabled\" is true or false");
      node.disabled = d->get<bool>();
    }
    if (const auto p = j.find("params"); p != j.end()) {
      if (!p->is_object()) return Fail(where, "\"params\" is an object of parameter values");
      // Only the names are checked here; the values are tested when ReadTree builds its trial
      // instance.
      for (const auto& [key, value] : p->items())
        if (!cls.FindParam(key)) return Fail(where, "unknown parameter '" + key + "' of " + cls.name);
      // The node takes its own copy, because the asset lives on after the parsed file is gone.
      node.params = std::make_shared<const json>(*p);
    }
    const json* children = nullptr;
    if (const auto c = j.find("children"); c != j.end()) {
      if (!c->is_array()) return Fail(where, "\"children\" is a list of nodes");
      // Points into `j`, which outlives this call, so the subtree is not copied.
      children = &*c;
    }
    const std::size_t n = children ? children->size() : 0;
    // Checked before the recursion, so a wrong number of children is reported on the parent ahead
    // of any problem inside a child.
    if (!ChildCountFits(cls, n, where)) return false;
    // Sized once up front: each child is filled in place, and the recursion only resizes the
    // child's own list.
    node.children.resize(n);
    for (std::size_t i = 0; i < n; ++i)
      if (!Node((*children)[i], pointer + "/children/" + std::to_string(i), node.children[i], count)) return false;
    return true;
  }

  // Always returns false, so a check can report and leave in one statement. It is public because
  // ReadTree reports file-level problems through it.
  bool Fail(std::string where, std::string problem) {
    error_.where = std::move(where);
    error_.problem = std::move(problem);
    return false;
  }

 private:
  // A missing "children" list arrives here as 0: fine for actions and conditionals, refused for
  // decorators and composites.
  bool ChildCountFits(const TaskClass& cls, std::size_t n, const std::string& where) {
    const std::string has = std::to_string(n) + (n == 1 ? " child" : " children");
    switch (cls.kind) {
      case TaskKind::Action:
      case TaskKind::Conditional:
        if (n == 0) return true;
        return Fail(where, cls.name + " is " + (cls.kind == TaskKind::Action ? "an action" : "a conditional") +
                               " and takes no children; it has " + has);
      case TaskKind::Decorator:
        if (n == 1) return true;
        return Fail(where, cls.name + " is a decorator and takes one child; it has " + has);
      case TaskKind::Composite:
        if (n >= 1) return true;
        return Fail(where, cls.name + " is a composite and needs at least one child");
    }
    return true;
  }

  // Each case runs Check before `get`, because the JSON library throws on a type mismatch while
  // Check leaves a message in `problem_`. The local `where` is dropped; the caller reports
  // "/variables/2/value" or the like instead.
  bool Value(const json& v, Variable& var) {
    std::string where;
    switch (var.type) {
      case VariableType::Float:
        if (!fields::Codec<float>::Check(v, where, problem_)) return false;
        var.f = v.get<float>();
        return true;
      case VariableType::Int:
        if (!fields::Codec<int>::Check(v, where, problem_)) return false;
        var.i = v.get<int>();
        return true;
      case VariableType::Bool:
        if (!fields::Codec<bool>::Check(v, where, problem_)) return false;
        var.b = v.get<bool>();
        return true;
      case VariableType::String:
        if (!fields::Codec<std::string>::Check(v, where, problem_)) return false;
        var.s = v.get<std::string>();
        return true;
      case VariableType::Vector:
        if (!fields::Codec<Vector3>::Check(v, where, problem_)) return false;
        fields::Codec<Vector3>::Set(var.v, v, FieldContext{});
        return true;
    }
    return true;
  }

  ContentError& error_;
  std::set<int> ids_;
  // Meaningful only right after Value has returned false.
  std::string problem_;
};

}  // namespace

// Returns null with `error` filled on the first problem. The order is cheap to costly: top-level
// members, variables, nodes, then a trial instance.
std::shared_ptr<const TreeAsset> ReadTree(const std::string& path, const json& file, ContentError& error) {
  TreeReader reader(error);
  if (!file.is_object()) {
    reader.Fail("/", "a tree file is an object");
    return nullptr;
  }
  // Runs before the kind check, so a file of another kind may be refused for an unfamiliar member
  // first.
  for (const auto& [key, value] : file.items())
    if (key != "kind" && key != "format" && key != "restartWhenComplete" && key != "variables" && key != "root") {
      reader.Fail("/" + key, "unknown member '" + key + "'");
      return nullptr;
    }
  if (!file.contains("kind") || file["kind"] != TreeAsset::kKind) {
    reader.Fail("/kind", "a tree file's kind is \"BehaviorTree\"");
    return nullptr;
  }
  // The integer test matters: the JSON library compares numbers by value, so 1.0 would otherwise
  // equal 1 and pass.
  if (!file.contains("format") || !file["format"].is_number_integer() || file["format"] != TreeAsset::kFormat) {
    reader.Fail("/format", "a tree file needs \"format\": 1 (the only format this build reads)");
    return nullptr;
  }
  // A file that doesn't say restarts its tree on completion.
  bool restart = true;
  if (const auto r = file.find("restartWhenComplete"); r != file.end()) {
    if (!r->is_boolean()) {
      reader.Fail("/restartWhenComplete", "expected true or false");
      return nullptr;
    }
    restart = r->get<bool>();
  }
  std::vector<Variable> variables;
  if (!reader.Variables(file, variables)) return nullptr;
  if (!file.contains("root")) {
    reader.Fail("/root", "a tree file needs a \"root\" node");
    return nullptr;
  }
  TreeNode root;
  int count = 0;
  if (!reader.Node(file["root"], "/root", root, count)) return nullptr;
  auto asset = std::make_shared<const TreeAsset>(path, restart, std::move(variables), std::move(root), count);
  // Parameters, variable bindings and references: checked by binding them once.
  if (!TreeInstance::Create(asset, nullptr, &error)) return nullptr;
  // The trial instance was a temporary and is already destroyed; the asset itself is unchanged,
  // being const.
  return asset;
}

// The native tasks are registered first, because Node refuses any class the registry doesn't know
// when a file is read.
void RegisterTreeAssets(Resources& resources) {
  RegisterNativeTasks();
  resources.AddAssetKind(std::string(TreeAsset::kKind),
                         [](const std::string& path, const json& file, ContentError& error)
                             -> std::shared_ptr<const Asset> { return ReadTree(path, file, error); });
}

}  // namespace eng::bt

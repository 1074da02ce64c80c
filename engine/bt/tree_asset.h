#pragma once
// A tree file as loaded: data asset "BehaviorTree/<Name>", content/assets/BehaviorTree/<Name>.json:
//
//   {"kind": "BehaviorTree", "format": 1, "restartWhenComplete": true,
//    "variables": [{"name": "Target", "type": "vector", "value": [0, 0, 0]}, ...],
//    "root": NODE}
//   NODE: {"task": "<class>", "id": <int>, "abort": "None|Self|LowerPriority|Both",
//          "disabled": false, "params": {...}, "children": [NODE, ...]}
//
// "kind", "format", "root" and a node's "task" and "id" are required. A parameter is a literal,
// an enumeration name, {"var": "Name"} or {"ref": id} / [{"ref": id}, ...] (param_table.h). A
// file with an unknown class, member, parameter, variable or enumeration name, a wrong type, a
// duplicate id, a dangling reference or a wrong child count is refused, naming the node and the
// problem. The asset is immutable; each owner runs its own TreeInstance of it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/asset.h"
#include "engine/bt/shared_variable.h"
#include "engine/bt/task.h"

namespace eng {
class Resources;
struct ContentError;
}  // namespace eng

namespace eng::bt {

struct TaskClass;

struct TreeNode {
  std::shared_ptr<const TaskClass> taskClass;
  int id = 0;
  AbortType abort = AbortType::None;
  bool disabled = false;
  std::shared_ptr<const nlohmann::json> params;  // an object; null when the node sets none
  std::vector<TreeNode> children;
};

class TreeAsset final : public Asset {
 public:
  static constexpr std::string_view kKind = "BehaviorTree";
  static constexpr int kFormat = 1;

  TreeAsset(std::string path, bool restartWhenComplete, std::vector<Variable> variables, TreeNode root, int nodeCount);

  std::string_view kind() const override { return kKind; }
  // When the root completes, the next tick starts it again; otherwise the tree stays done.
  bool restartWhenComplete() const { return restartWhenComplete_; }
  // The declared variables with their initial values.
  const std::vector<Variable>& variables() const { return variables_; }
  const TreeNode& root() const { return root_; }
  int nodeCount() const { return nodeCount_; }

 private:
  bool restartWhenComplete_;
  std::vector<Variable> variables_;
  TreeNode root_;
  int nodeCount_;
};

// Reads a tree file's JSON; null with `error`'s where (the node) and problem filled when bad.
std::shared_ptr<const TreeAsset> ReadTree(const std::string& path, const nlohmann::json& file, ContentError& error);
// Makes the resources read "BehaviorTree" files, and registers the native tasks.
void RegisterTreeAssets(Resources& resources);
// The tree in its file's form, every optional member written out.
nlohmann::ordered_json TreeToJson(const TreeAsset& tree);

}  // namespace eng::bt

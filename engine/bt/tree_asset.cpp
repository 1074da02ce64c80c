// The loaded tree asset and its file form.

#include "engine/bt/tree_asset.h"

#include <nlohmann/json.hpp>

#include "engine/bt/task_registry.h"

namespace eng::bt {

// Holds a loaded tree and writes it back in the file's form. TreeToJson writes the header members
// and variables, then NodeJson descends from the root, keeping the children's order. The ordered
// JSON type keeps members in the order they are added, so the statement order here is the output
// order.
TreeAsset::TreeAsset(std::string path, bool restartWhenComplete, std::vector<Variable> variables, TreeNode root,
                     int nodeCount)
    : Asset(std::move(path)),
      restartWhenComplete_(restartWhenComplete),
      variables_(std::move(variables)),
      root_(std::move(root)),
      nodeCount_(nodeCount) {}

namespace {

using Json = nlohmann::ordered_json;

Json ValueJson(const Variable& v) {
  switch (v.type) {
    case VariableType::Float: return static_cast<double>(v.f);
    case VariableType::Int: return v.i;
    case VariableType::Bool: return v.b;
    case VariableType::String: return v.s;
    case VariableType::Vector: return Json::array({v.v.x, v.v.y, v.v.z});
  }
  return nullptr;
}

Json NodeJson(const TreeNode& node) {
  Json j;
  j["task"] = node.taskClass->name;
  j["id"] = node.id;
  j["abort"] = AbortTypeName(node.abort);
  j["disabled"] = node.disabled;
  // The parameters are held in the sorted JSON type, so they pass through text to become the
  // ordered one; a node without any gets an empty object.
  j["params"] = node.params ? Json::parse(node.params->dump()) : Json::object();
  j["children"] = Json::array();
  for (const TreeNode& child : node.children) j["children"].push_back(NodeJson(child));
  return j;
}

}  // namespace

Json TreeToJson(const TreeAsset& tree) {
  Json j;
  j["kind"] = TreeAsset::kKind;
  j["format"] = TreeAsset::kFormat;
  j["restartWhenComplete"] = tree.restartWhenComplete();
  j["variables"] = Json::array();
  for (const Variable& v : tree.variables())
    j["variables"].push_back({{"name", v.name}, {"type", VariableTypeName(v.type)}, {"value", ValueJson(v)}});
  j["root"] = NodeJson(tree.root());
  return j;
}

}  // namespace eng::bt

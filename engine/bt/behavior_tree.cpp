// The behaviour-tree component: its tree and its running state.
#include "engine/bt/behavior_tree.h"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"

namespace eng {

void BehaviorTree::SetExternalBehavior(std::shared_ptr<const BehaviorTreeAsset> tree) {
  tree_ = std::move(tree);
  paused_ = !isActiveAndEnabled();
}

TreeStatus BehaviorTree::status() const {
  if (!tree_) return TreeStatus::None;
  return paused_ ? TreeStatus::Paused : TreeStatus::Running;
}

void BehaviorTree::OnEnable() { paused_ = false; }
void BehaviorTree::OnDisable() { paused_ = true; }

void RegisterBehaviorTreeComponents() { ComponentRegistry::Instance().Register<BehaviorTree>("BehaviorTree"); }

void RegisterBehaviorTreeAssets(Resources& resources) {
  resources.AddAssetKind(std::string(BehaviorTreeAsset::kKind),
                         [](const std::string& path, const nlohmann::json&, ContentError&)
                             -> std::shared_ptr<const Asset> { return std::make_shared<BehaviorTreeAsset>(path); });
}

}  // namespace eng

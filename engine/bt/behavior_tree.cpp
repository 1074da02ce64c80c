// The behaviour-tree component: its tree host and running state.
#include "engine/bt/behavior_tree.h"

#include "engine/bt/tree_asset.h"
#include "engine/bt/tree_host.h"
#include "engine/core/component_registry.h"

namespace eng {

BehaviorTree::BehaviorTree() = default;
// Defined here because destroying the unique_ptr needs the complete TreeHost, which the header
// only forward-declares.
BehaviorTree::~BehaviorTree() = default;

// Creates the host on first use and gives it the component's present enabled state, so a tree set
// on a disabled component starts out paused.
bt::TreeHost& BehaviorTree::host() {
  if (!host_) {
    host_ = std::make_unique<bt::TreeHost>(&gameObject());
    host_->SetEnabled(isActiveAndEnabled());
  }
  return *host_;
}

const bt::TreeAsset* BehaviorTree::externalBehavior() const { return host_ ? host_->asset() : nullptr; }

void BehaviorTree::SetExternalBehavior(std::shared_ptr<const bt::TreeAsset> tree) { host().SetAsset(std::move(tree)); }

TreeStatus BehaviorTree::status() const {
  if (!externalBehavior()) return TreeStatus::None;
  // A non-null asset can only have come from host_, so host_ exists here.
  return host_->enabled() ? TreeStatus::Running : TreeStatus::Paused;
}

void BehaviorTree::Tick() {
  if (host_) host_->Tick();
}

void BehaviorTree::OnEnable() { host().SetEnabled(true); }
void BehaviorTree::OnDisable() {
  // Does not create a host just to disable it; one made later picks up the state in host().
  if (host_) host_->SetEnabled(false);
}

void RegisterBehaviorTreeComponents() { ComponentRegistry::Instance().Register<BehaviorTree>("BehaviorTree"); }

}  // namespace eng

#pragma once
// The behaviour-tree component of a character: which tree asset it runs, and whether it runs.
// The tree runtime is not here yet: an enabled component with a tree counts as started, a
// disabled one as paused, and a component without a tree has no behaviour.

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/core/component.h"

namespace eng {

class FieldTable;
class Resources;

// A tree asset: content/assets/<path>.json with "kind": "behavior tree". Its tasks come with the
// runtime; for now it is known by its path.
class BehaviorTreeAsset final : public Asset {
 public:
  static constexpr std::string_view kKind = "behavior tree";
  explicit BehaviorTreeAsset(std::string path) : Asset(std::move(path)) {}
  std::string_view kind() const override { return kKind; }
};

enum class TreeStatus : std::uint8_t { None, Running, Paused };

class BehaviorTree final : public Component {
 public:
  const BehaviorTreeAsset* externalBehavior() const { return tree_.get(); }
  const std::shared_ptr<const BehaviorTreeAsset>& externalBehaviorShared() const { return tree_; }
  // A new tree starts at once when the component is enabled; none leaves it without behaviour.
  void SetExternalBehavior(std::shared_ptr<const BehaviorTreeAsset> tree);
  TreeStatus status() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<const BehaviorTreeAsset> tree_;
  bool paused_ = true;
};

void RegisterBehaviorTreeComponents();
// The "behavior tree" data-asset kind.
void RegisterBehaviorTreeAssets(Resources& resources);

}  // namespace eng

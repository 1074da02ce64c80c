#pragma once
// The behaviour-tree component of a character: the tree asset it thinks through, held by a
// tree host, and whether it runs. Enabled, a chosen tree counts as started and runs on each
// tick its owner asks for; disabled, it pauses with its running tasks as they are. A component
// without a tree has no behaviour.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"

namespace eng {

namespace bt {
class TreeAsset;
class TreeHost;
}  // namespace bt

enum class TreeStatus : std::uint8_t { None, Running, Paused };

class BehaviorTree final : public Component {
 public:
  BehaviorTree();
  ~BehaviorTree() override;

  const bt::TreeAsset* externalBehavior() const;
  // A new tree starts from its root; none leaves the component without behaviour.
  void SetExternalBehavior(std::shared_ptr<const bt::TreeAsset> tree);
  TreeStatus status() const;
  // One tick of the current tree, when enabled (the match's behaviour manager asks for it).
  void Tick();
  bt::TreeHost& host();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<bt::TreeHost> host_;
};

void RegisterBehaviorTreeComponents();

}  // namespace eng

#pragma once
// What an owner keeps to think through trees: one instance per tree asset for the owner's
// life (reused when that asset comes back, so that whatever its tasks handed out stays
// valid), the current one, and an enabled flag. Enabled, the current tree runs on each tick
// asked for; disabled, it pauses with its running tasks as they are. Choosing another asset
// ends the running tasks of the current one first.

#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace eng {
class GameObject;
}

namespace eng::bt {

class TreeAsset;
class TreeInstance;

class TreeHost {
 public:
  explicit TreeHost(GameObject* owner = nullptr);
  ~TreeHost();
  TreeHost(const TreeHost&) = delete;
  TreeHost& operator=(const TreeHost&) = delete;

  // Makes `asset` the current tree (none: no behaviour). The same asset again changes nothing.
  // Returns the current instance; null for no asset, or one whose parameters cannot be bound.
  TreeInstance* SetAsset(std::shared_ptr<const TreeAsset> asset);
  TreeInstance* current() const { return current_; }
  const TreeAsset* asset() const;

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  // Ticks the current tree when enabled.
  void Tick();
  // Ends the current tree's running tasks; its next tick starts from the root.
  void Stop();
  // The current tree from its root again, as Stop.
  void Restart() { Stop(); }

  std::size_t instanceCount() const { return instances_.size(); }

 private:
  GameObject* owner() const;
  Handle<GameObject> owner_;
  std::vector<std::unique_ptr<TreeInstance>> instances_;
  TreeInstance* current_ = nullptr;
  bool enabled_ = true;
};

}  // namespace eng::bt

// An owner's trees: one instance per asset, the current one and the enabled flag.

#include "engine/bt/tree_host.h"

#include "engine/bt/tree_asset.h"
#include "engine/bt/tree_instance.h"
#include "engine/core/game_object.h"

namespace eng::bt {

// Keeps an owner's tree instances and passes ticks and stops to the current one. Instances are
// added and not removed, so returning to an earlier asset finds its instance again by the asset's
// address.
TreeHost::TreeHost(GameObject* owner) : owner_(owner) {}
TreeHost::~TreeHost() = default;

GameObject* TreeHost::owner() const { return owner_.Get(); }

const TreeAsset* TreeHost::asset() const { return current_ ? &current_->asset() : nullptr; }

TreeInstance* TreeHost::SetAsset(std::shared_ptr<const TreeAsset> asset) {
  if (current_ && asset && &current_->asset() == asset.get()) return current_;
  // If the current tree is in the middle of a tick, this only notes the stop, and its tasks end
  // when that tick unwinds.
  if (current_) current_->Stop();
  current_ = nullptr;
  if (!asset) return nullptr;
  for (const auto& instance : instances_)
    if (&instance->asset() == asset.get()) return current_ = instance.get();
  auto made = TreeInstance::Create(std::move(asset), owner());
  if (!made) return nullptr;
  current_ = made.get();
  instances_.push_back(std::move(made));
  return current_;
}

void TreeHost::Tick() {
  if (enabled_ && current_) current_->Tick();
}

void TreeHost::Stop() {
  if (current_) current_->Stop();
}

}  // namespace eng::bt

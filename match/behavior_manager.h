#pragma once
// The scene's behaviour manager: the roles' trees tick through it, one tree on each request.
// It sits beside the match controller in the map's scene and joins the match it finds on its
// own object (else the running one) when it wakes.

#include <cstdint>

#include "engine/core/component.h"

namespace eng {
class BehaviorTree;
}

namespace hw {

class BehaviorManager : public eng::Component {
 public:
  void OnCreate() override;
  void OnDestroy() override;
  // One tick of the tree, when its component is enabled.
  void Tick(eng::BehaviorTree& tree);
  // Ticks asked for so far.
  std::uint64_t tickCount() const { return tickCount_; }

 private:
  std::uint64_t tickCount_ = 0;
};

}  // namespace hw

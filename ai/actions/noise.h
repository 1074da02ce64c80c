#pragma once
// The noise marker: a pooled world object that the nearest-noise tasks look for. Whenever its
// pool hands it out (newly made or reused) it joins the world's noise list; handed back, it
// leaves it.

#include "foundation/pool/pooled.h"

namespace hw {

class Noise : public PoolUnitBase {
 public:
  void OnNewGameObject() override;
  void OnPop() override;
  void OnPush() override;
};

}  // namespace hw

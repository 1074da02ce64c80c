#pragma once
// A pooled lightning effect with nothing of its own: it lives its lifetime and returns.

#include "foundation/pool/pooled.h"

namespace hw {

class LightningChain final : public PoolUnitBase {};

}  // namespace hw

#pragma once
// A component without content that the tree assets' scenes may carry.

#include "engine/core/component.h"

namespace hw {

class BehaviorTreeConst : public eng::Component {};

}  // namespace hw

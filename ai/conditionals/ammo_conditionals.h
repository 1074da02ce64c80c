#pragma once
// Whether the weapon in the role's hand still has what it shoots: gun trees reload on it.

#include "ai/conditionals/base_conditional.h"

namespace hw {

// Fails with empty hands. A bow or other bolt weapon is used up without its ammunition in the
// backpack, a staff while the role's mana is below its full value (even with enough for a cast),
// any other item while its magazine is empty.
class IsMagAmmoUseUp : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

void RegisterAmmoConditionals();

}  // namespace hw

// The role's operations that the items call on their owner.
#include "characters/role.h"

namespace hw {

void Role::RequestState(CharacterState target, std::int32_t layer, std::int32_t argument, CharacterState current) {
  if (s_synchronizeTriggerToOthers) s_synchronizeTriggerToOthers(*this, target, layer, argument, current);
}

}  // namespace hw

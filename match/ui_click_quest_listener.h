#pragma once
// The presses a quest asks the player to try: the registered buttons and those pressed while the
// quest was current, each counted once.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "foundation/handle_set.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace hw {

class UIClickQuestListener {
 public:
  explicit UIClickQuestListener(std::int32_t requiredCount = 0) : m_iRequiredCount(requiredCount) {}

  std::int32_t m_iClickedCount = 0;
  std::int32_t m_iRequiredCount = 0;
  std::vector<eng::Handle<eng::GameObject>> m_pButtonList;  // each once
  HandleSet<eng::GameObject> m_pClickedSet;
};

}  // namespace hw

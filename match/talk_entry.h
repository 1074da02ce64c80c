#pragma once
// One entry of a character type's talk list: the graph it opens (a quest type's name adds that
// quest first), an optional test and an optional action run before the graph opens.

#include <memory>
#include <string>

#include "foundation/action/action_param.h"
#include "match/quest.h"

namespace hw {

struct TalkEntry {
  std::string m_sTalk;
  std::shared_ptr<QuestCondition<bool>> m_pCondition;  // none: always
  std::shared_ptr<ActionParam> m_pAction;               // none: nothing
};

}  // namespace hw

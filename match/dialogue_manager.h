#pragma once
// Dialogue, narration and talk. Its start-up step is empty in this version; the match resets its
// narration flags when it wakes.

#include "foundation/action/action_param.h"
#include "foundation/singleton.h"

namespace hw {

class DialogueManager : public SingletonComponent<DialogueManager> {
 public:
  void Init() {}

  bool m_bNarratIsFinish = true;   // the current narration has finished
  bool m_bKeepQuestMark = false;   // the quest mark stays after the narration
  // Run when the running talk or narration ends (the next one when none runs); a new binding
  // replaces the one waiting.
  ActionParamAction m_pDialogueFinishAction;
};

}  // namespace hw

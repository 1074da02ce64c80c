#pragma once
// Dialogue, narration and talk. Its start-up step is empty in this version.

#include "foundation/singleton.h"

namespace hw {

class DialogueManager : public SingletonComponent<DialogueManager> {
 public:
  void Init() {}
};

}  // namespace hw

#pragma once
// Prints what the talk and narration panels show as the player reads it, once per node:
//   talk: NAME: CONTENT        then "[A] choice" for each choice shown
//   narration: TEXT

#include <ostream>

namespace hw {
struct DialogueNodeData;
}

namespace app {

class DialogueEcho {
 public:
  void Check(std::ostream& out);

 private:
  const hw::DialogueNodeData* talk_ = nullptr;
  const hw::DialogueNodeData* narration_ = nullptr;
  bool talkUp_ = false, narrationUp_ = false;
};

}  // namespace app

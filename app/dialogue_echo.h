#pragma once
// Prints what the talk and narration panels show as the player reads it, once per node:
//   talk: NAME: CONTENT        then "[A] choice" for each choice shown
//   narration: TEXT
//   subtitle: LINE             each line as it comes up
//   conversation: NAME: TEXT   then "[A] answer" for each answer shown (no name: TEXT alone)
//   introduction: TEXT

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
  int subtitleLines_ = 0, conversations_ = 0, introductions_ = 0;
};

}  // namespace app

#pragma once
// The three tutorial quests, built once at start-up.

namespace hw {

class GuideQuests {
 public:
  static void Init() {}
};

}  // namespace hw

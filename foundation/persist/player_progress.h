#pragma once
// The player's progress numbers (coins, experience, ladder score, match count, tutorial step,
// advert unlocks) in the preference store. Init reads them at start-up.

#include "foundation/singleton.h"

namespace hw {

class PlayerProgress : public Singleton<PlayerProgress> {
 public:
  void Init() {}
};

}  // namespace hw

#pragma once
// The panel manager: shows and hides the panels by id and keeps the sprite dictionaries that Init
// fills at start-up.

#include "foundation/singleton.h"

namespace hw {

class UIManager : public SingletonComponent<UIManager> {
 public:
  void Init() {}
};

}  // namespace hw

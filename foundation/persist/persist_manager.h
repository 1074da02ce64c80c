#pragma once
// Owner of the save record: loads it or creates a new one at start-up and saves everything when
// a game action asks for it.

#include "foundation/singleton.h"

namespace hw {

class PersistManager : public SingletonComponent<PersistManager> {
 public:
  void Init() {}
  void SaveAll(bool /*showMessage*/) {}
};

}  // namespace hw

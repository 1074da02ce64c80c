#pragma once
// The scene table: display names and per-scene rosters of every map, built at start-up.

#include "foundation/singleton.h"

namespace hw {

class SceneDataManager : public SingletonComponent<SceneDataManager> {
 public:
  void Init() {}
};

}  // namespace hw

#pragma once
// The runtime's own action: Wait, running for `waitTime` seconds of game time from its start.

#include "engine/bt/task.h"

namespace eng::bt {

class ParamTable;

class Wait : public Action {
 public:
  static void Describe(ParamTable& t);
  void OnStart() override;
  TaskStatus OnUpdate() override;

  float waitTime = 1.f;  // seconds

 private:
  float startTime_ = 0.f;
};

}  // namespace eng::bt

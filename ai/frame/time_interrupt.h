#pragma once
// Interrupt conditionals: tests whose answer another task flips for a while. TimeInterrupt
// fires the ones it references; each member then answers the other way, for a random time or
// for the rest of the frame, and returns to its resting answer by itself.

#include <cstdint>
#include <vector>

#include "engine/bt/shared_variable.h"
#include "engine/bt/task.h"

namespace eng::bt {
class ParamTable;
}

namespace hw {

using eng::bt::TaskStatus;

class IsTimeInterrupt : public eng::bt::Conditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  // Copies the two durations.
  void OnAwake() override;
  virtual void DoInterrupt() {}

  eng::bt::SharedFloat MinRandomDurationTime{5.f};
  eng::bt::SharedFloat MaxRandomDurationTime{10.f};
  float m_fMinRandomDurationTime = 5.f;
  float m_fMaxRandomDurationTime = 10.f;
  float m_fDurationTime = 0.f;        // game time at which the interrupted state ends
  float m_fRandomDurationTime = 0.f;  // the last drawn duration
  TaskStatus m_eResult = TaskStatus::Inactive;

 protected:
  // Holds `interrupted` for a drawn duration; a later interrupt replaces the end time.
  void InterruptFor(TaskStatus interrupted);
  // The interrupted answer while it lasts, else the resting one (stored again).
  TaskStatus Answer(TaskStatus resting);
};

// Succeeds, and fails for a while after each interrupt.
class IsTimeInterruptSuccessToFailure : public IsTimeInterrupt {
 public:
  void OnAwake() override;
  TaskStatus OnUpdate() override { return Answer(TaskStatus::Success); }
  void DoInterrupt() override { InterruptFor(TaskStatus::Failure); }
};

// Fails, and succeeds for a while after each interrupt.
class IsTimeInterruptFailureToSuccess : public IsTimeInterrupt {
 public:
  void OnAwake() override;
  TaskStatus OnUpdate() override { return Answer(TaskStatus::Failure); }
  void DoInterrupt() override { InterruptFor(TaskStatus::Success); }
};

// Fails, and succeeds for the rest of the frame of an interrupt.
class IsInterruptFailureToSuccess : public IsTimeInterrupt {
 public:
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  void DoInterrupt() override;

  std::int32_t m_iTimeframeCount = -1;  // frame count of the last interrupt
};

// Interrupts each referenced conditional in order; succeeds.
class TimeInterrupt : public eng::bt::Action {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;

  std::vector<IsTimeInterrupt*> m_pIsTimeInterrupt;
};

}  // namespace hw

#pragma once
// Composites that choose among their children by a weighted draw. RandomPrioritySelector draws
// a child for every request and, when one fails, strikes it off for the rest of the run and
// draws among the others. The timed pair keeps its drawn child for a random time across runs:
// TimeRandomPrioritySelector falls back like the untimed one (a failure ends the keep time),
// TimeRandomPriorityComplete runs its child once and ends with that child's result.

#include <vector>

#include "engine/bt/task.h"

namespace eng::bt {
class ParamTable;
}

namespace hw {

using eng::bt::TaskStatus;

class RandomPriorityComposite : public eng::bt::Composite {
 public:
  // What RecursionChild answers when no child can be drawn.
  static constexpr int kNoChild = 9999;

  static void Describe(eng::bt::ParamTable& t);
  // Moves the weights out of the parameter, one per child: a missing weight counts 0, an extra
  // one is dropped, a negative one is 0.
  void OnAwake() override;
  // Restores the working weights when the last run struck a child off.
  void OnStart() override;
  void OnEnd() override { executionStatus = TaskStatus::Inactive; }
  void OnConditionalAbort(int) override { executionStatus = TaskStatus::Inactive; }
  int CurrentChildIndex() override { return RecursionChild(); }

  // The child to run: a weighted draw among the working weights, or kNoChild.
  virtual int RecursionChild();

  std::vector<int> m_pProbabilityList;          // parameter: one weight per child, emptied on awake
  std::vector<int> m_pProbabilityListGCAvoid;   // the full weights
  std::vector<int> m_pProbabilityTempList;      // this run's weights, failed children at 0
  int m_iProbabilitySum = 0;
  int m_iProbabilitySumTemp = 0;
  int m_iCurrentChildIndex = 0;
  TaskStatus executionStatus = TaskStatus::Inactive;

 protected:
  int Draw();
  void StrikeOff(int childIndex);
};

class RandomPrioritySelector : public RandomPriorityComposite {
 public:
  bool CanExecute() override;
  void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
};

// The keep time: while it runs, RecursionChild answers the child drawn last without a draw.
class TimedRandomPriorityComposite : public RandomPriorityComposite {
 public:
  static void Describe(eng::bt::ParamTable& t);
  int RecursionChild() override;

  float m_fMinRandomDurationTime = 5.f;
  float m_fMaxRandomDurationTime = 10.f;
  float m_fDurationTime = 0.f;        // game time until which the current child is kept
  float m_fRandomDurationTime = 0.f;  // the last drawn keep time
};

class TimeRandomPrioritySelector : public TimedRandomPriorityComposite {
 public:
  bool CanExecute() override;
  void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
};

class TimeRandomPriorityComplete : public TimedRandomPriorityComposite {
 public:
  bool CanExecute() override;
  void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
};

// Registers the three composites and the chance conditionals with the tree runtime.
void RegisterRandomSelectorTasks();

}  // namespace hw

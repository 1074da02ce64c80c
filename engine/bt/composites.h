#pragma once
// The runtime's own composites. Sequence runs its children in order until one fails; Selector
// until one succeeds; Parallel runs all at once and fails as soon as one fails, succeeding
// when all have succeeded. Disabled children are skipped.

#include "engine/bt/task.h"

namespace eng::bt {

class Sequence : public Composite {
 public:
  void OnStart() override;
  int CurrentChildIndex() override { return index_; }
  bool CanExecute() override;
  void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
  void OnConditionalAbort(int childIndex) override;
  TaskStatus OverrideStatus(TaskStatus) override { return result_; }

 private:
  int index_ = 0;
  TaskStatus result_ = TaskStatus::Success;  // an empty run succeeds
};

class Selector : public Composite {
 public:
  void OnStart() override;
  int CurrentChildIndex() override { return index_; }
  bool CanExecute() override;
  void OnChildExecuted(int childIndex, TaskStatus childStatus) override;
  void OnConditionalAbort(int childIndex) override;
  TaskStatus OverrideStatus(TaskStatus) override { return result_; }

 private:
  int index_ = 0;
  TaskStatus result_ = TaskStatus::Failure;  // an empty run fails
};

class Parallel : public Composite {
 public:
  bool RunsChildrenTogether() const override { return true; }
  int CurrentChildIndex() override { return 0; }
  bool CanExecute() override { return false; }
  void OnChildExecuted(int, TaskStatus) override {}
};

}  // namespace eng::bt

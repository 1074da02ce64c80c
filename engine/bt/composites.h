#pragma once
// The runtime's own composites. Sequence runs its children in order until one fails; Selector
// until one succeeds; Parallel runs all at once and fails as soon as one fails, succeeding
// when all have succeeded. Disabled children are skipped.

#include "engine/bt/task.h"

namespace eng::bt {

// Runs its children in order until one ends with `kStopsOn`; the result is the last child's
// status, or `kEmptyResult` when none ran. The rules are written here, final, so that the tree
// runs them without virtual calls.
template <TaskStatus kStopsOn, TaskStatus kEmptyResult>
class InOrderComposite : public Composite {
 public:
  void OnStart() final {
    index_ = 0;
    result_ = kEmptyResult;
  }
  int CurrentChildIndex() final { return index_; }
  bool CanExecute() final { return index_ < childCount() && result_ != kStopsOn; }
  void OnChildExecuted(int childIndex, TaskStatus childStatus) final {
    index_ = childIndex + 1;
    if (childStatus != TaskStatus::Inactive) result_ = childStatus;  // inactive: a skipped child
  }
  void OnConditionalAbort(int childIndex) override {
    index_ = childIndex;
    result_ = kEmptyResult;
  }
  TaskStatus OverrideStatus(TaskStatus) final { return result_; }

 private:
  int index_ = 0;
  TaskStatus result_ = kEmptyResult;
};

class Sequence final : public InOrderComposite<TaskStatus::Failure, TaskStatus::Success> {
 public:
  Sequence() { order_ = Order::Sequence; }
};

class Selector final : public InOrderComposite<TaskStatus::Success, TaskStatus::Failure> {
 public:
  Selector() { order_ = Order::Selector; }
};

class Parallel : public Composite {
 public:
  Parallel() { order_ = Order::Parallel; }
  int CurrentChildIndex() override { return 0; }
  bool CanExecute() override { return false; }
  void OnChildExecuted(int, TaskStatus) override {}
};

}  // namespace eng::bt

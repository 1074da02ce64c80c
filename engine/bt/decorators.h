#pragma once
// The runtime's own decorators. Inverter swaps success and failure; ReturnSuccess and
// ReturnFailure report a fixed result once the child ends; Repeater runs its child `count`
// times (or forever, or until it fails when `endOnFailure`) and reports its last result;
// UntilFailure runs its child until it fails and then succeeds. A repeating decorator starts
// its child at most once per tick.

#include "engine/bt/task.h"

namespace eng::bt {

class ParamTable;

// Runs the child once.
class SingleRunDecorator : public Decorator {
 public:
  void OnStart() override { ran_ = false; }
  bool CanExecute() override { return !ran_; }
  void OnChildExecuted(TaskStatus) override { ran_ = true; }
  bool Instant() const override { return true; }

 private:
  bool ran_ = false;
};

class Inverter : public SingleRunDecorator {
 public:
  TaskStatus Decorate(TaskStatus childStatus) override;
};

class ReturnSuccess : public SingleRunDecorator {
 public:
  TaskStatus Decorate(TaskStatus) override { return TaskStatus::Success; }
};

class ReturnFailure : public SingleRunDecorator {
 public:
  TaskStatus Decorate(TaskStatus) override { return TaskStatus::Failure; }
};

class Repeater : public Decorator {
 public:
  static void Describe(ParamTable& t);
  void OnStart() override;
  bool CanExecute() override;
  void OnChildExecuted(TaskStatus childStatus) override;

  int count = 1;
  bool repeatForever = false;
  bool endOnFailure = false;

 private:
  int done_ = 0;
  TaskStatus last_ = TaskStatus::Inactive;
};

class UntilFailure : public Decorator {
 public:
  void OnStart() override { failed_ = false; }
  bool CanExecute() override { return !failed_; }
  void OnChildExecuted(TaskStatus childStatus) override { failed_ = childStatus == TaskStatus::Failure; }
  TaskStatus Decorate(TaskStatus) override { return TaskStatus::Success; }

 private:
  bool failed_ = false;
};

}  // namespace eng::bt

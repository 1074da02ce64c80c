// The runtime's own decorators.

#include "engine/bt/decorators.h"

#include "engine/bt/param_table.h"

namespace eng::bt {

TaskStatus Inverter::Decorate(TaskStatus childStatus) {
  if (childStatus == TaskStatus::Success) return TaskStatus::Failure;
  if (childStatus == TaskStatus::Failure) return TaskStatus::Success;
  // Running and Inactive have no opposite and pass through.
  return childStatus;
}

void Repeater::Describe(ParamTable& t) {
  t.Add("count", &Repeater::count);
  t.Add("repeatForever", &Repeater::repeatForever);
  t.Add("endOnFailure", &Repeater::endOnFailure);
}

void Repeater::OnStart() {
  done_ = 0;
  // Clears a Failure left by an earlier run, which with endOnFailure would stop the new run before
  // its first child.
  last_ = TaskStatus::Inactive;
}

bool Repeater::CanExecute() {
  // Checked before repeatForever, so a failure ends even an endless repeat. Without either flag, a
  // count of 0 never runs the child.
  if (endOnFailure && last_ == TaskStatus::Failure) return false;
  return repeatForever || done_ < count;
}

void Repeater::OnChildExecuted(TaskStatus childStatus) {
  ++done_;
  last_ = childStatus;
}

}  // namespace eng::bt

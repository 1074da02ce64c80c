// The runtime's own composites.

#include "engine/bt/composites.h"

namespace eng::bt {

void Sequence::OnStart() {
  index_ = 0;
  result_ = TaskStatus::Success;
}

// Starting from Success lets the first child run, and makes a sequence with no children, or only
// skipped ones, succeed.
bool Sequence::CanExecute() { return index_ < childCount() && result_ != TaskStatus::Failure; }

void Sequence::OnChildExecuted(int childIndex, TaskStatus childStatus) {
  index_ = childIndex + 1;
  if (childStatus != TaskStatus::Inactive) result_ = childStatus;  // inactive: a skipped child
}

// Clearing the result matters as much as the index: a Failure kept from the earlier pass would
// make CanExecute refuse the child being returned to.
void Sequence::OnConditionalAbort(int childIndex) {
  index_ = childIndex;
  result_ = TaskStatus::Success;
}

void Selector::OnStart() {
  index_ = 0;
  result_ = TaskStatus::Failure;
}

bool Selector::CanExecute() { return index_ < childCount() && result_ != TaskStatus::Success; }

void Selector::OnChildExecuted(int childIndex, TaskStatus childStatus) {
  index_ = childIndex + 1;
  if (childStatus != TaskStatus::Inactive) result_ = childStatus;
}

void Selector::OnConditionalAbort(int childIndex) {
  index_ = childIndex;
  result_ = TaskStatus::Failure;
}

}  // namespace eng::bt

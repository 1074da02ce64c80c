/*
 * Swaps posted actions out under a lock and runs them after releasing it.
 */
#include "engine/platform/main_thread_queue.h"

#include <utility>

namespace eng {

void MainThreadQueue::Post(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}

void MainThreadQueue::OnFrameStart() {
  std::vector<std::function<void()>> run;
  {
    std::lock_guard lock(mutex_);
    // Running the actions outside the lock lets them call Post, which would otherwise deadlock on
    // the mutex.
    run.swap(actions_);
  }
  for (auto& action : run)
    if (action) action();
}

void MainThreadQueue::OnEngineShutdown() {
  std::lock_guard lock(mutex_);
  actions_.clear();
}

}  // namespace eng

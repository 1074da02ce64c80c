/*
 * Links each clock to the scheduler that holds it. Arm starts the countdown and enters the clock
 * in the running set, Step invokes the due ones, and FireStep counts down and either restarts the
 * clock or marks it for retirement. Both sets hold plain pointers, so a clock's destructor and the
 * scheduler's destructor each undo the link from their own side.
 */
#include "foundation/action/action_clock.h"

#include <algorithm>

#include "engine/core/log.h"

namespace hw {
namespace {
ActionClockScheduler* g_current = nullptr;
}

ActionClockBase::ActionClockBase(const eng::Object* owner) : Clock(0.f), owner_(owner), hasOwner_(owner != nullptr) {}

ActionClockBase::~ActionClockBase() {
  if (scheduler_) scheduler_->Forget(*this);
}

bool ActionClockBase::Arm(float interval, int count) {
  ActionClockScheduler* s = ActionClockScheduler::Current();
  if (!s) {
    eng::Log::Warning("an action clock was armed with no match running; ignored");
    return false;
  }
  count_ = count;
  StartFor(interval);
  s->Add(*this);
  return true;
}

void ActionClockBase::Clear() {
  ActionClockScheduler* s = ActionClockScheduler::Current();
  if (!s) {
    eng::Log::Warning("an action clock was cleared with no match running; ignored");
    return;
  }
  if (scheduler_ == s) s->Retire(*this);
}

// Armed with 3, the count goes to 2 and 1 with a restart each time, then to 0 and retirement:
// three firings. Armed with 0 it goes to -1 and retires after one.
bool ActionClockBase::FireStep() {
  if (!ownerAlive()) {
    if (scheduler_) scheduler_->Retire(*this);
    return false;
  }
  --count_;
  if (count_ <= 0) {
    if (scheduler_) scheduler_->Retire(*this);
  } else {
    // From this frame's time: a late frame is not made up.
    StartFor(interval());
  }
  return true;
}

void ActionClockBase::Invoke() { FireStep(); }

ActionClock::ActionClock(std::function<void()> callback, const eng::Object* owner) : ActionClockBase(owner) {
  actionParam.SetAction(std::move(callback));
}

void ActionClock::Invoke() {
  // The count and retirement are settled before the callback runs, so a callback that arms this
  // clock again has the last word; the other way round, its new count would be decremented at
  // once.
  if (FireStep()) actionParam.Invoke();
}

ActionClockScheduler::~ActionClockScheduler() {
  // Clocks may outlive the scheduler; unlinking them keeps their destructors from calling Forget
  // on a dead one.
  for (ActionClockBase* c : running_)
    if (c) {
      c->scheduler_ = nullptr;
      c->running_ = false;
      c->retiring_ = false;
    }
  if (g_current == this) g_current = nullptr;
}

ActionClockScheduler* ActionClockScheduler::Current() { return g_current; }
void ActionClockScheduler::MakeCurrent() { g_current = this; }

void ActionClockScheduler::Add(ActionClockBase& c) {
  if (c.scheduler_ == this) {
    c.retiring_ = false;  // re-armed before its retirement: it keeps running
    return;
  }
  if (c.scheduler_) c.scheduler_->Forget(c);  // still in the sets of an ending match
  c.scheduler_ = this;
  c.running_ = true;
  c.retiring_ = false;
  running_.push_back(&c);
}

void ActionClockScheduler::Retire(ActionClockBase& c) {
  if (c.scheduler_ != this || c.retiring_) return;
  c.retiring_ = true;
  cleanup_.push_back(&c);
}

void ActionClockScheduler::Forget(ActionClockBase& c) {
  // Nulled rather than erased, because Step may be walking the set by index and erasing would
  // shift later clocks past it. The flag holes_ has the next sweep remove the gaps.
  std::replace(running_.begin(), running_.end(), &c, static_cast<ActionClockBase*>(nullptr));
  std::replace(cleanup_.begin(), cleanup_.end(), &c, static_cast<ActionClockBase*>(nullptr));
  c.scheduler_ = nullptr;
  c.running_ = false;
  c.retiring_ = false;
  holes_ = true;
}

void ActionClockScheduler::Step() {
  // By index up to the length at the start: clocks armed by callbacks are appended and wait
  // for the next update; a clock destroyed meanwhile reads null.
  const std::size_t n = running_.size();
  for (std::size_t i = 0; i < n; ++i) {
    ActionClockBase* c = running_[i];
    if (!c) continue;
    if (!c->ownerAlive()) {
      Retire(*c);
      continue;
    }
    if (c->ConsumeUp()) c->Invoke();
  }
  if (cleanup_.empty() && !holes_) return;
  for (ActionClockBase* c : cleanup_) {
    // A clock retired, armed and retired again is listed twice; the first pass resets retiring_,
    // so the second skips it.
    if (!c || !c->retiring_) continue;  // destroyed, or armed again since it was retired
    c->retiring_ = false;
    c->running_ = false;
    c->scheduler_ = nullptr;
  }
  std::erase_if(running_, [](const ActionClockBase* c) { return !c || !c->running_; });
  cleanup_.clear();
  holes_ = false;
}

std::size_t ActionClockScheduler::runningCount() const {
  return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [](auto* c) { return c != nullptr; }));
}

}  // namespace hw

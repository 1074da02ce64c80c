#pragma once
// Action clocks: game-time countdowns that call a bound action each time they run out, a given
// number of times at a fixed interval. They do not tick themselves: the match's clock scheduler
// holds the running set, fires the due clocks once per frame while the match runs and retires
// the spent ones.
//
// Sound against the hazards of callbacks whose owners come and go:
//   - a clock made with an owner (a role, a panel, a town) does nothing once the owner is
//     destroyed, and the scheduler retires it; member callbacks bound with BindLive do nothing
//     either; a clock that is itself destroyed leaves the scheduler's sets at once;
//   - callbacks may arm and clear clocks during the walk: the walk reads the running set by
//     index up to its length at the start, clocks armed meanwhile join at the end (in arming
//     order) and first fire in the next update, and retirement happens after the walk;
//   - arming a clock takes it out of the clean-up set, so a clock cleared and re-armed before
//     the next update (or re-armed by its own last callback) keeps running;
//   - arming or clearing with no match running does nothing and logs.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "foundation/action/action_param.h"
#include "foundation/clock.h"

namespace hw {

class ActionClockScheduler;

class ActionClockBase : public Clock {
 public:
  // With an owner the clock lives only as long as the owner; without one, always.
  explicit ActionClockBase(const eng::Object* owner = nullptr);
  ~ActionClockBase() override;
  ActionClockBase(const ActionClockBase&) = delete;
  ActionClockBase& operator=(const ActionClockBase&) = delete;

  // Sets count and interval, starts the countdown from now and joins the current match's
  // running set (no change when already there; a running clock restarts). A count of 0 or less
  // fires once. False, logged, with no match running.
  bool Arm(float interval, int count);
  // Retires the clock at the end of the match's next update; the countdown is left as it is.
  void Clear();
  int RemainingCount() const { return count_; }
  // The fire step the scheduler calls when the clock is due.
  virtual void Invoke();

  bool ownerAlive() const { return !hasOwner_ || owner_.Get() != nullptr; }
  bool IsRunning() const { return running_; }

 protected:
  // Counts a firing down and re-arms or retires the clock; false (and retired) when the owner
  // is gone, and then the typed clocks call nothing.
  bool FireStep();

 private:
  friend class ActionClockScheduler;
  int count_ = 0;
  eng::Handle<eng::Object> owner_;
  bool hasOwner_ = false;
  ActionClockScheduler* scheduler_ = nullptr;  // whose running set holds it
  bool running_ = false;
  bool retiring_ = false;
};

class ActionClock : public ActionClockBase {
 public:
  explicit ActionClock(std::function<void()> callback, const eng::Object* owner = nullptr);
  template <class Owner>
  ActionClock(Owner* owner, void (Owner::*method)()) : ActionClock(BindLive(owner, method), owner) {}
  void Invoke() override;

  ActionParamAction actionParam;
};

template <class T>
class ActionClock1 : public ActionClockBase {
 public:
  explicit ActionClock1(std::function<void(T)> callback, const eng::Object* owner = nullptr)
      : ActionClockBase(owner) {
    actionParam.SetAction(std::move(callback));
  }
  template <class Owner>
  ActionClock1(Owner* owner, void (Owner::*method)(T)) : ActionClock1(BindLive(owner, method), owner) {}

  using ActionClockBase::Arm;
  bool Arm(float interval, int count, T value) {
    if (!ActionClockBase::Arm(interval, count)) return false;
    actionParam.SetArgs(std::move(value));
    return true;
  }
  void Invoke() override {
    if (FireStep()) actionParam.Invoke();
  }

  ActionParam1<T> actionParam;
};

template <class T, class K, class U>
class ActionClock3 : public ActionClockBase {
 public:
  using ActionClockBase::ActionClockBase;
  void Invoke() override {
    if (FireStep()) actionParam.Invoke();
  }
  ActionParam3<T, K, U> actionParam;
};

template <class T, class K, class U, class W>
class ActionClock4 : public ActionClockBase {
 public:
  using ActionClockBase::ActionClockBase;
  void Invoke() override {
    if (FireStep()) actionParam.Invoke();
  }
  ActionParam4<T, K, U, W> actionParam;
};

template <class T1, class T2, class T3, class T4, class T5, class T6>
class ActionClock6 : public ActionClockBase {
 public:
  explicit ActionClock6(std::function<void(T1, T2, T3, T4, T5, T6)> callback, const eng::Object* owner = nullptr)
      : ActionClockBase(owner) {
    actionParam.SetAction(std::move(callback));
  }

  using ActionClockBase::Arm;
  bool Arm(float interval, int count, T1 v1, T2 v2, T3 v3, T4 v4, T5 v5, T6 v6) {
    if (!ActionClockBase::Arm(interval, count)) return false;
    actionParam.SetArgs(std::move(v1), std::move(v2), std::move(v3), std::move(v4), std::move(v5), std::move(v6));
    return true;
  }
  void Invoke() override {
    if (FireStep()) actionParam.Invoke();
  }

  ActionParam6<T1, T2, T3, T4, T5, T6> actionParam;
};

// The match's running and clean-up sets of action clocks with their per-frame step. The match
// controller owns one and makes it current when it is created; its end ends both sets.
class ActionClockScheduler {
 public:
  ActionClockScheduler() = default;
  ~ActionClockScheduler();
  ActionClockScheduler(const ActionClockScheduler&) = delete;
  ActionClockScheduler& operator=(const ActionClockScheduler&) = delete;

  // The running match's scheduler; null outside a match.
  static ActionClockScheduler* Current();
  void MakeCurrent();

  // Once per frame while the match has started: (1) every clock of the running set, in arming
  // order, whose ConsumeUp holds is invoked; (2) the clean-up set leaves the running set;
  // (3) the clean-up set is emptied.
  void Step();

  std::size_t runningCount() const;

 private:
  friend class ActionClockBase;
  void Add(ActionClockBase& clock);
  void Retire(ActionClockBase& clock);
  void Forget(ActionClockBase& clock);

  std::vector<ActionClockBase*> running_;  // arming order; null where a clock was destroyed
  std::vector<ActionClockBase*> cleanup_;
  bool holes_ = false;
};

}  // namespace hw

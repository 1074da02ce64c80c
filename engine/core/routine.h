#pragma once
// Resumable routines: C++20 coroutines owned by a component and resumed by the engine once per
// frame, in the routine phase, until they finish.
//
//   eng::Routine Blink(Light* l) {
//     co_await eng::WaitSeconds{0.5f};   // game time
//     co_await eng::NextFrame{};
//     co_await eng::WaitUntil{[l] { return l->ready; }};
//     co_await eng::WaitOperation{op.get()};  // a background scene load
//     co_await Fade(l);                  // a child routine; resumes when it has finished
//   }
//   component->StartRoutine(Blink(light));
//
// Every awaitable is trivially destructible: GCC 12 destroys the temporary of a co_await
// expression twice, so nothing that owns a resource may be such a temporary. Wait conditions
// capture only pointers, references and plain values (checked at compile time).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace eng {

class AsyncOperation;
class RoutineScheduler;

using RoutineId = std::uint32_t;  // 0 names no routine

struct WaitSeconds { float seconds; };      // game (scaled) time
struct WaitRealSeconds { float seconds; };  // real time: runs while game time is stopped
struct WaitFrames { int frames; };          // resumes that many frames later (at least one)
struct NextFrame {};
template <class F>
struct WaitUntil {
  F condition;
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;
// The routine keeps the operation alive while it waits.
struct WaitOperation { AsyncOperation* operation; };

class Routine {
 public:
  enum class WaitKind : std::uint8_t { None, GameTime, RealTime, Frame, Until, Operation, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;  // time for GameTime/RealTime, frame for Frame
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
    RoutineId child = 0;
    RoutineScheduler* scheduler = nullptr;
    RoutineId self = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game logic reports no failures by exceptions: one escaping a routine is a defect.
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(WaitFrames w);
    std::suspend_always await_transform(NextFrame);
    template <class F>
    std::suspend_always await_transform(WaitUntil<F> w) {
      static_assert(std::is_trivially_destructible_v<F>,
                    "a wait condition may capture only pointers, references and plain values");
      wait = WaitKind::Until;
      condition = std::move(w.condition);
      return {};
    }
    std::suspend_always await_transform(WaitOperation w);
    // Takes the child by reference and empties it, so the temporary's extra destruction is a
    // no-op.
    std::suspend_always await_transform(Routine&& child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

}  // namespace eng

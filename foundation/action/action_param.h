#pragma once
// Bound actions: one callback together with the arguments it is to be called with, so that a
// deferred call can be handed to another object and made without knowing its argument types.
//
// Early-bound members freeze the argument values at SetAction; late-bound ones keep them in
// their fields value1 ... and pass whatever the fields hold when Invoke runs, so an owner binds
// once and only rewrites arguments (SetArgs) afterwards, without allocating.
//
// Callbacks into scene objects should reach them through BindLive, which holds a liveness-tested
// handle: once the target is destroyed the call does nothing instead of touching freed memory.
// A bound action is neither copied nor moved (late-bound callbacks read its own fields).

#include <functional>
#include <tuple>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace hw {

// A callable that calls `method` on `owner` while the owner lives, and does nothing afterwards.
template <class Owner, class... Args>
std::function<void(Args...)> BindLive(Owner* owner, void (Owner::*method)(Args...)) {
  return [h = eng::Handle<Owner>(owner), method](Args... args) {
    if (Owner* o = h.Get()) (o->*method)(std::forward<Args>(args)...);
  };
}

class ActionParam {
 public:
  ActionParam() = default;
  virtual ~ActionParam() = default;
  ActionParam(const ActionParam&) = delete;
  ActionParam& operator=(const ActionParam&) = delete;

  // Calls the held callback; an empty action (never set, or cleared) does nothing.
  void Invoke() {
    if (callback) callback();
  }
  bool HasAction() const { return static_cast<bool>(callback); }
  // Lets go of the callback and what it holds; argument fields keep their values.
  void Clear() { callback = nullptr; }

 protected:
  std::function<void()> callback;
};

class ActionParamAction : public ActionParam {
 public:
  void SetAction(std::function<void()> action) {
    callback = [a = std::move(action)] {
      if (a) a();
    };
  }
};

// The early-bound form shared by the members with arguments.
template <class... Args>
class ActionParamEarly : public ActionParam {
 public:
  void SetAction(std::function<void(Args...)> action, Args... args) {
    callback = [a = std::move(action), values = std::make_tuple(std::move(args)...)] {
      if (a) std::apply(a, values);
    };
  }
};

template <class T>
class ActionParam1 : public ActionParamEarly<T> {
 public:
  using ActionParamEarly<T>::SetAction;
  // Late-bound: each Invoke passes value1 as it is then.
  void SetAction(std::function<void(T)> action) {
    this->callback = [this, a = std::move(action)] {
      if (a) a(value1);
    };
  }
  void SetArgs(T t) { value1 = std::move(t); }

  T value1{};
};

template <class T, class K>
class ActionParam2 : public ActionParamEarly<T, K> {};

template <class T, class K, class U>
class ActionParam3 : public ActionParamEarly<T, K, U> {};

// Has argument fields but no way to bind a callback.
template <class T, class K, class U, class W>
class ActionParam4 : public ActionParam {
 public:
  T value1{};
  K value2{};
  U value3{};
  W value4{};
};

template <class T, class K, class U, class W, class X>
class ActionParam5 : public ActionParamEarly<T, K, U, W, X> {};

template <class T1, class T2, class T3, class T4, class T5, class T6>
class ActionParam6 : public ActionParam {
 public:
  // Late-bound: each Invoke passes value1 ... value6 as they are then (zero values until set).
  void SetAction(std::function<void(T1, T2, T3, T4, T5, T6)> action) {
    callback = [this, a = std::move(action)] {
      if (a) a(value1, value2, value3, value4, value5, value6);
    };
  }
  void SetArgs(T1 v1, T2 v2, T3 v3, T4 v4, T5 v5, T6 v6) {
    value1 = std::move(v1);
    value2 = std::move(v2);
    value3 = std::move(v3);
    value4 = std::move(v4);
    value5 = std::move(v5);
    value6 = std::move(v6);
  }

  T1 value1{};
  T2 value2{};
  T3 value3{};
  T4 value4{};
  T5 value5{};
  T6 value6{};
};

}  // namespace hw

#pragma once
// The two holders of the game's global objects.
//
// Singleton<T>: one instance of a plain class for the whole run, created by T's default
// constructor on first use. Creation is double-checked under a per-type lock with an atomic
// pointer, so concurrent first calls construct exactly once and every caller sees the finished
// object. The constructor only creates; table builds are separate start-up steps.
//
// SingletonComponent<T>: a scene singleton. The first component created registers itself; a later
// duplicate destroys its own object at once. The instance is a handle, so it reads none as soon as
// the registered component is destroyed, and a duplicate's destruction leaves it alone.

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace hw {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    T* p = instance_.load(std::memory_order_acquire);
    if (p) return *p;
    std::lock_guard lock(mutex_);
    p = instance_.load(std::memory_order_relaxed);
    if (!p) {
      // If the constructor throws, the lock is released and nothing is registered.
      p = new T();
      instance_.store(p, std::memory_order_release);
    }
    return *p;
  }
  static bool Exists() { return instance_.load(std::memory_order_acquire) != nullptr; }
  // Tests only: drops the instance so that the next use builds a fresh one. Never call while
  // another thread may hold the old instance.
  static void ResetForTests() {
    std::lock_guard lock(mutex_);
    delete instance_.exchange(nullptr, std::memory_order_acq_rel);
  }

 protected:
  Singleton() = default;

 private:
  static inline std::atomic<T*> instance_{nullptr};
  static inline std::mutex mutex_;
};

template <class T>
class SingletonComponent : public eng::Component {
 public:
  static T* Instance() { return instance_.Get(); }

  // Classes that override this call it first and stop when the component is gone afterwards.
  void OnCreate() override {
    if (instance_) {
      eng::GetEngine().DestroyImmediate(&gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
  }
  void OnDestroy() override {
    // Compare and clear: a duplicate that destroyed itself must not unregister the live one.
    if (instance_.Get() == this) instance_.Reset();
  }

 private:
  static inline eng::Handle<T> instance_;
};

}  // namespace hw

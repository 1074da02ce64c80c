#pragma once
// A widget event: a list of listeners that can be added and removed at any time.
//
//   button->onClick.AddListener(this, [this] { OnYes(); });   // dropped once `this` is gone
//   const auto id = slider->onValueChanged.AddListener([](float v) { ... });
//   slider->onValueChanged.RemoveListener(id);
//
// Invoking is safe against its listeners: one removed during the invocation (by itself or by
// another) is not called afterwards, and one added during it is first called by the next one.
// A listener bound to an owner component is skipped, and dropped, once the owner is destroyed,
// so a panel that dies before its buttons never gets a call into freed memory.

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "engine/core/component.h"

namespace eng::ui {

using ListenerId = std::uint32_t;  // 0 names no listener

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  ListenerId AddListener(Listener listener) { return Add(std::move(listener), nullptr); }
  ListenerId AddListener(const Component* owner, Listener listener) { return Add(std::move(listener), owner); }

  // True when the listener was there.
  bool RemoveListener(ListenerId id) {
    for (Entry& e : entries_)
      if (e.id == id && !e.removed) {
        Drop(e);
        return true;
      }
    return false;
  }
  void RemoveAllListeners() {
    // Marks them all first: sweeping while walking the entries would skip the ones behind.
    for (Entry& e : entries_) e.removed = true;
    swept_ = true;
    if (depth_ == 0) Sweep();
  }
  // Listeners that would still be called (owners alive).
  int listenerCount() const {
    int n = 0;
    for (const Entry& e : entries_)
      if (!e.removed && (!e.bound || e.owner)) ++n;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    // A deque keeps its elements in place when listeners are added during the walk.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Entry& e = entries_[i];
      if (e.removed) continue;
      if (e.bound && !e.owner) {
        Drop(e);
        continue;
      }
      e.listener(args...);
    }
    if (--depth_ == 0 && swept_) Sweep();
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
    Handle<Component> owner;
    bool bound;
    bool removed;
  };

  ListenerId Add(Listener listener, const Component* owner) {
    const ListenerId id = nextId_++;
    entries_.push_back({id, std::move(listener), Handle<Component>(owner), owner != nullptr, false});
    return id;
  }
  void Drop(Entry& e) {
    e.removed = true;
    swept_ = true;
    if (depth_ == 0) Sweep();
  }
  void Sweep() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    swept_ = false;
  }

  std::deque<Entry> entries_;
  ListenerId nextId_ = 1;
  int depth_ = 0;
  bool swept_ = false;
};

}  // namespace eng::ui

#pragma once
// Liveness-tested references. A handle is a slot index plus the generation the slot had when the
// handle was taken; a destroyed target bumps the generation, so every old handle reads as none.
// Resolving is two loads and a compare: cheap enough to test on every use, as the game does.

#include <cassert>
#include <cstdint>
#include <vector>

namespace eng {

class Object;

struct HandleId {
  std::uint32_t index = 0;  // 0 is never allocated: the empty handle
  std::uint32_t generation = 0;
  friend bool operator==(HandleId, HandleId) = default;
};

class HandleTable {
 public:
  constexpr HandleTable() = default;
  HandleId Allocate(Object* object);
  void Release(HandleId id);
  Object* Resolve(HandleId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  std::size_t LiveCount() const { return live_; }
  // Grows with every release. A reader that resolved a handle when it read N may keep the
  // result while the count still reads N: no target has gone since, and ids are never reused.
  std::uint64_t ReleaseCount() const { return releases_; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
  };
  std::vector<Slot> slots_;
  std::uint32_t freeHead_ = 0;
  std::size_t live_ = 0;
  std::uint64_t releases_ = 0;
};

// The one table of the process. Main thread only for allocation and release; jobs may resolve
// concurrently while nothing is created or destroyed. Inline: every handle read goes through it.
// Built at compile time, so no read tests a first-use guard and it outlives every dynamic static.
inline constinit HandleTable g_handleTable;
inline HandleTable& Handles() { return g_handleTable; }

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(const T* target);  // NOLINT: a raw pointer converts to its handle
  Handle(std::nullptr_t) {}

  T* Get() const { return static_cast<T*>(Handles().Resolve(id_)); }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferenced a handle whose target is gone");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { id_ = {}; }
  HandleId id() const { return id_; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

 private:
  HandleId id_;
};

}  // namespace eng

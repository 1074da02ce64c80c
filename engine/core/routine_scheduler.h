#pragma once
// Keeps the suspended routines and resumes each once per frame when its wait is over.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace eng {

class Component;
class Engine;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
  ~RoutineScheduler();

  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  // Engine frame phase.
  void ResumeAll();
  bool IsRunning(RoutineId id) const;
  std::size_t count() const { return entries_.size(); }

 private:
  friend struct Routine::promise_type;
  struct Entry {
    Routine::Handle handle;
    Handle<Component> owner;
    Component* ownerRaw;  // for counting; valid while the owner handle is
    RoutineId id;
    RoutineId parent;  // routine waiting for this one, 0 when none
    bool running = false;
    bool stopped = false;
    int startedFrame = 0;
  };
  RoutineId StartChild(RoutineId parent, Routine routine);
  Entry* FindEntry(RoutineId id);
  const Entry* FindEntry(RoutineId id) const;
  bool Ready(const Entry& e) const;
  // Resumes once; returns false when the routine has finished or was stopped meanwhile.
  void Resume(std::size_t index);
  void Finish(std::size_t index);
  void Compact();

  Engine& engine_;
  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  bool dirty_ = false;
};

}  // namespace eng

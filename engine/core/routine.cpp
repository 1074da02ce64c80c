/*
 * Runs coroutines in steps for the components that own them. Each co_await stores its wait in the
 * coroutine's promise through await_transform; once per frame ResumeAll asks Ready whether that
 * wait is over and resumes the routine. Finished entries only lose their handle and stay in
 * entries_ until Compact runs at the end of the pass, so indices remain valid while routines start
 * and stop one another.
 */
#include "engine/core/routine_scheduler.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

using Promise = Routine::promise_type;

std::suspend_always Promise::await_transform(WaitSeconds w) {
  wait = WaitKind::GameTime;
  until = static_cast<double>(scheduler->engine_.time().time) + w.seconds;
  return {};
}
std::suspend_always Promise::await_transform(WaitRealSeconds w) {
  wait = WaitKind::RealTime;
  until = static_cast<double>(scheduler->engine_.time().realtimeSinceStartup) + w.seconds;
  return {};
}
std::suspend_always Promise::await_transform(WaitFrames w) {
  wait = WaitKind::Frame;
  // At least one frame is added: on frame 10, a wait of 0 frames ends on frame 11, like a wait of
  // 1.
  until = scheduler->engine_.time().frameCount + (w.frames < 1 ? 1 : w.frames);
  return {};
}
std::suspend_always Promise::await_transform(NextFrame) { return await_transform(WaitFrames{1}); }
std::suspend_always Promise::await_transform(WaitOperation w) {
  wait = WaitKind::Operation;
  // Shared ownership keeps the operation alive during the wait, so it must already be held by a
  // shared_ptr. A null operation counts as done.
  operation = w.operation ? w.operation->shared_from_this() : nullptr;
  return {};
}
std::suspend_always Promise::await_transform(Routine&& childRoutine) {
  wait = WaitKind::Child;
  // The child runs to its first wait inside this call. If it ends there or could not start, the
  // parent goes on at its next turn in ResumeAll.
  child = scheduler->StartChild(self, std::move(childRoutine));
  return {};
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!owner.IsAlive() || !owner.gameObject().activeInHierarchy()) {
    Log::Warning("routine not started: '", owner.gameObject().name(), "' is inactive or destroyed");
    return 0;
  }
  // From here the entry owns the coroutine frame; on the early return above, the Routine parameter
  // still destroys it.
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  const RoutineId id = nextId_++;
  h.promise().scheduler = this;
  h.promise().self = id;
  entries_.push_back({h, Handle<Component>(&owner), &owner, id, 0, false, false, engine_.time().frameCount});
  // Counted before the first step, because a routine that finishes at once is subtracted again in
  // Finish.
  ++owner.routineCount_;
  Resume(entries_.size() - 1);
  return id;
}

RoutineId RoutineScheduler::StartChild(RoutineId parent, Routine routine) {
  const Entry* p = FindEntry(parent);
  Component* owner = p ? p->owner.Get() : nullptr;
  if (!owner) return 0;
  const RoutineId id = Start(*owner, std::move(routine));
  // Looked up afresh, since Start may have moved the entries or the child may already have
  // finished.
  if (Entry* c = FindEntry(id)) c->parent = parent;
  return id;
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(RoutineId id) {
  if (id == 0) return nullptr;
  for (Entry& e : entries_)
    if (e.id == id && e.handle) return &e;
  return nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::FindEntry(RoutineId id) const {
  return const_cast<RoutineScheduler*>(this)->FindEntry(id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const { return FindEntry(id) != nullptr; }

void RoutineScheduler::Resume(std::size_t index) {
  // The routine may start others, which grows entries_: never hold a reference across resume().
  Routine::Handle h = entries_[index].handle;
  entries_[index].running = true;
  h.promise().wait = Routine::WaitKind::None;
  h.resume();
  // Indexed again because entries_ may have been reallocated; the index itself still holds, as
  // nothing was erased.
  entries_[index].running = false;
  if (h.done() || entries_[index].stopped) Finish(index);
}

void RoutineScheduler::Finish(std::size_t index) {
  Entry& e = entries_[index];
  if (!e.handle) return;
  e.handle.destroy();
  e.handle = {};
  // ownerRaw may be followed only while the owner handle still holds.
  if (e.owner) --e.ownerRaw->routineCount_;
  dirty_ = true;
}

// Affects this entry alone: a child it waits for runs on, while a parent waiting for it is
// released, since Ready finds the child gone.
void RoutineScheduler::Stop(RoutineId id) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.id != id || !e.handle) continue;
    if (e.running) e.stopped = true;  // destroyed once it suspends
    else Finish(i);
    return;
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.handle || e.ownerRaw != &owner) continue;
    if (e.running) e.stopped = true;
    else Finish(i);
  }
}

bool RoutineScheduler::Ready(const Entry& e) const {
  const Promise& p = e.handle.promise();
  const Time& t = engine_.time();
  switch (p.wait) {
    case Routine::WaitKind::None: return true;
    case Routine::WaitKind::GameTime: return static_cast<double>(t.time) >= p.until;
    case Routine::WaitKind::RealTime: return static_cast<double>(t.realtimeSinceStartup) >= p.until;
    case Routine::WaitKind::Frame: return static_cast<double>(t.frameCount) >= p.until;
    case Routine::WaitKind::Until: return !p.condition || p.condition();
    case Routine::WaitKind::Operation: return !p.operation || p.operation->isDone();
    case Routine::WaitKind::Child: return !IsRunning(p.child);
  }
  return true;
}

void RoutineScheduler::ResumeAll() {
  // Routines started during this pass have already taken their first step and get their next turn
  // in a later pass. A child sits behind its parent in the list, so one that finishes here
  // releases the parent in the next pass.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!entries_[i].handle) continue;
    Component* owner = entries_[i].owner.Get();
    // An inactive owner ends its routines for good; they are not paused.
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      if (!owner) entries_[i].owner.Reset();  // the count died with the owner
      Finish(i);
      continue;
    }
    // Ready may run a condition that starts routines: copy nothing out of entries_ across it.
    if (Ready(entries_[i]) && entries_[i].handle) Resume(i);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (!dirty_) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
  dirty_ = false;
}

}  // namespace eng

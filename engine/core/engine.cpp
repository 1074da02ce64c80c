/*
 * Runs the frame and owns the life and death of scene objects. UpdateLive turns changes of state
 * into OnEnable and OnDisable calls, and sends a component to the start queue or, once started, to
 * the per-frame lists that Walk visits. Destruction runs callbacks first, then moves the memory to
 * graveyards that are emptied at the end of Step, so pointers still on the stack survive the
 * frame. Lists, queues and flags are shared by all these steps and carry no locks, so calls belong
 * on one thread.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
// Absorbs rounding in the summed times, so that a fixed step or delayed destruction due exactly
// now isn't put off by a frame.
constexpr double kStepEpsilon = 1e-7;
// The weight of the newest frame in the smoothed frame delta.
constexpr float kSmoothing = 0.2f;
}  // namespace

Engine::Engine(const EngineConfig& config) : config_(config), random_(config.seed) {
  assert(!g_current && "one engine at a time");
  // Set before the members below are built, so Current() already works in their constructors.
  g_current = this;
  time_.fixedDeltaTime = config.fixedDeltaTime;
  scenes_ = std::make_unique<SceneManager>(*this);
  routines_ = std::make_unique<RoutineScheduler>(*this);
}

// Objects go first, while systems, routines and scenes still exist for their callbacks to use.
// g_current is cleared last for the same reason.
Engine::~Engine() {
  inFrame_ = true;  // nothing may be freed while we walk the objects
  for (EngineSystem* s : systems_) s->OnEngineShutdown();
  if (Scene* s = scenes_->activeScene()) DestroySceneObjects(*s);
  DestroySceneObjects(scenes_->persistentScene());
  while (!objects_.empty()) DestroyNow(*objects_.back());
  FreeGraveyard();
  systems_.clear();
  while (!ownedSystems_.empty()) ownedSystems_.pop_back();  // newest first
  routines_.reset();
  scenes_.reset();
  g_current = nullptr;
}

Engine& Engine::Current() {
  // Code that needs the engine (its random generator, time, objects) and runs without one is a
  // fault of the host; it ends here with the reason instead of at a null engine.
  if (!g_current) {
    std::fputs("harlowin: no engine is running, but the engine (its random generator, time or objects) was asked "
               "for; start an engine before running game code\n",
               stderr);
    std::abort();
  }
  return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }
void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::AdoptSystem(const void* kind, std::unique_ptr<EngineSystem> system) {
  // systems_ holds plain pointers for the frame loops; ownedSystems_ keeps the system alive and
  // lets System<T>() find it by kind.
  systems_.push_back(system.get());
  ownedSystems_.push_back({kind, std::move(system)});
}

GameObject* Engine::CreateObject(std::string name) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scenes_->targetScene()));
  GameObject* raw = object.get();
  Register(std::move(object));
  return raw;
}

void Engine::Register(std::unique_ptr<GameObject> object) {
  // The stored index lets DestroyNow take the object out without a search.
  object->engineIndex_ = objects_.size();
  objects_.push_back(std::move(object));
}

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

// Compares the state the flags call for with live_ and acts only on a difference, so repeated
// calls do nothing. live_ is set before the callback, so a nested call from OnEnable or OnDisable
// sees the new state.
void Engine::UpdateLive(Component& c) {
  GameObject& o = *c.owner_;
  const bool live = c.IsAlive() && !c.destroying_ && c.created_ && c.enabled_ && o.activeInHierarchy_;
  if (live == c.live_) return;
  c.live_ = live;
  if (live) {
    // A component that has started rejoins its lists at once; a new one enters them only after
    // OnStart, in StartPhase.
    if (c.started_) AddToLists(c);
    else if (!c.queuedForStart_) {
      c.queuedForStart_ = true;
      startQueue_.emplace_back(&c);
    }
    c.OnEnable();
  } else {
    RemoveFromLists(c);
    c.OnDisable();
  }
}

void Engine::AddToLists(Component& c) {
  for (int l = 0; l < kCallbackListCount; ++l) {
    // Bit l of callbacks_ stands for list l: a mask of 5 joins lists 0 and 2. A slot of zero or
    // more means it is already listed.
    if (!(c.callbacks_ & (1u << l)) || c.listSlot_[l] >= 0) continue;
    c.listSlot_[l] = static_cast<std::int32_t>(lists_[l].size());
    lists_[l].push_back(&c);
  }
}

void Engine::RemoveFromLists(Component& c) {
  for (int l = 0; l < kCallbackListCount; ++l) {
    if (c.listSlot_[l] < 0) continue;
    // Clearing the entry instead of erasing it keeps the other components' slots and the index of
    // a running walk valid.
    lists_[l][static_cast<std::size_t>(c.listSlot_[l])] = nullptr;
    c.listSlot_[l] = -1;
    needsCompact_[l] = true;  // tombstones are swept before the next walk
  }
}

// Closes the gaps and keeps the order: [A, null, B] becomes [A, B], and B's slot goes from 2 to 1.
void Engine::Compact(int l) {
  if (!needsCompact_[l]) return;
  auto& list = lists_[l];
  std::size_t w = 0;
  for (std::size_t r = 0; r < list.size(); ++r) {
    Component* c = list[r];
    if (!c) continue;
    c->listSlot_[l] = static_cast<std::int32_t>(w);
    list[w++] = c;
  }
  list.resize(w);
  needsCompact_[l] = false;
}

template <int List>
void Engine::Walk() {
  Compact(List);
  walking_[List] = true;
  auto& list = lists_[List];
  // The count is fixed here so that components added by a callback wait for the next walk. Access
  // is by index because such an addition may reallocate the list.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    if constexpr (List == 0) c->OnFixedUpdate();
    else if constexpr (List == 1) c->OnUpdate();
    else c->OnLateUpdate();
  }
  walking_[List] = false;
}

void Engine::StartPhase() {
  // Components made in an OnStart start in the same phase; the bound only guards a loop that
  // keeps making components from OnStart.
  for (int pass = 0; pass < 64 && !startQueue_.empty(); ++pass) {
    // Two buffers swapped back and forth keep their capacity, so starting allocates nothing
    // once warm.
    std::vector<Handle<Component>>& batch = startBatch_;
    batch.clear();
    // The queue is empty from here on, so an OnStart can queue more components without disturbing
    // the loop over batch.
    batch.swap(startQueue_);
    for (const Handle<Component>& h : batch) {
      Component* c = h.Get();
      if (!c) continue;
      // Cleared even if the component is no longer live, so that enabling it later can queue it
      // again.
      c->queuedForStart_ = false;
      if (!c->live_ || c->started_) continue;
      c->started_ = true;
      c->OnStart();
      // OnStart may have disabled or destroyed the component. If it was switched off and on again
      // there, it is already listed and AddToLists skips it.
      if (c->IsAlive() && c->live_) AddToLists(*c);
    }
  }
}

void Engine::Step(float unscaledDelta) {
  if (unscaledDelta < 0.f) unscaledDelta = 0.f;
  inFrame_ = true;
  Time& t = time_;
  ++t.frameCount;
  // Only game time is capped and scaled. With a maximumDeltaTime of 0.1 and a timeScale of 0.5, a
  // 2 s hitch adds 0.05 s of game time but 2 s of unscaled time. A negative scale counts as zero.
  const double scaled = std::min<double>(unscaledDelta, t.maximumDeltaTime) * std::max(0.f, t.timeScale);
  // The running totals are doubles; the float fields are copies made each frame, so their rounding
  // doesn't build up.
  unscaledD_ += unscaledDelta;
  realD_ += unscaledDelta;
  timeD_ += scaled;
  t.unscaledDeltaTime = unscaledDelta;
  t.unscaledTime = static_cast<float>(unscaledD_);
  application_.SetUnscaledTime(unscaledD_);
  t.realtimeSinceStartup = static_cast<float>(realD_);
  t.deltaTime = static_cast<float>(scaled);
  // Moves a fifth of the way to the new delta: from 0.02, a frame of 0.03 gives 0.022.
  t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * kSmoothing;
  t.time = static_cast<float>(timeD_);

  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameStart();
  StartPhase();

  t.fixedStepsThisFrame = 0;
  if (t.fixedDeltaTime > 0.f) {
    // Time left over stays as the gap between fixedD_ and timeD_. From zero, a 0.05 s frame with
    // 0.02 s steps runs two and leaves 0.01 s for the next frame.
    while (fixedD_ + t.fixedDeltaTime <= timeD_ + kStepEpsilon) {
      fixedD_ += t.fixedDeltaTime;
      t.inFixedStep = true;
      // During a step, time and deltaTime show the fixed clock; the frame's values are put back
      // after the loop.
      t.time = static_cast<float>(fixedD_);
      t.fixedTime = t.time;
      t.deltaTime = t.fixedDeltaTime;
      Walk<0>();
      for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(t.fixedDeltaTime);
      ++t.fixedStepsThisFrame;
      StartPhase();
    }
    t.inFixedStep = false;
    t.time = static_cast<float>(timeD_);
    t.deltaTime = static_cast<float>(scaled);
  }

  StartPhase();
  routines_->ResumeAll();
  StartPhase();
  Walk<1>();
  Walk<2>();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd();
  ProcessDestroyQueue();
  scenes_->ProcessFrameEnd();
  inFrame_ = false;
  FreeGraveyard();
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object || !object->IsAlive()) return;
  // The due time is in scaled game time, so a delay doesn't run down while timeScale is zero.
  destroyQueue_.push_back({Handle<GameObject>(object), {}, timeD_ + std::max(0.f, delay)});
}

void Engine::Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  destroyQueue_.push_back({{}, Handle<Component>(component), timeD_});
}

// The memory of an immediately destroyed object lives until the end of the next frame, so a
// caller still on its stack (a duplicate singleton in its own OnCreate) stays safe.
void Engine::DestroyImmediate(GameObject* object) {
  if (object) DestroyNow(*object);
}

void Engine::DestroyImmediate(Component* component) {
  if (component) DestroyNow(*component);
}

void Engine::ProcessDestroyQueue() {
  if (destroyQueue_.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (PendingDestroy& p : destroyQueue_) (p.at <= timeD_ + kStepEpsilon ? due : later).push_back(p);
  // Done before any callback runs, so a Destroy call made from OnDestroy lands in the new queue
  // and waits for the next frame's end. An object queued twice reads as null the second time.
  destroyQueue_.swap(later);
  for (const PendingDestroy& p : due) {
    if (GameObject* o = p.object.Get()) DestroyNow(*o);
    if (Component* c = p.component.Get()) DestroyNow(*c);
  }
}

void Engine::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform_.children()) CollectSubtree(child->gameObject(), out);
}

void Engine::MoveToScene(GameObject& root, Scene* scene) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* o : subtree) o->scene_ = scene;
}

void Engine::DestroyNow(GameObject& root) {
  // A nested call for any object of the subtree returns here, since all are marked before the
  // first callback; the outer call finishes them.
  if (!root.IsAlive() || root.destroying_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // Disabled calls for the whole subtree first, then destroyed calls, both parent before child.
  for (GameObject* o : subtree) o->destroying_ = true;
  for (GameObject* o : subtree)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // With this set, UpdateLive finds the component not live, so OnDisable runs just for those
      // that were.
      c.destroying_ = true;
      UpdateLive(c);
    }
  for (GameObject* o : subtree)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.IsAlive()) continue;
      routines_->StopAll(c);
      if (c.created_) c.OnDestroy();
    }
  root.transform_.DetachAll();
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      RemoveFromLists(*c);
      c->Kill();
    }
    o->Kill();
    // Swap-remove from the object list; the memory waits in the graveyard until frame end.
    const std::size_t idx = o->engineIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
    // When the object is itself the last, its entry has just been emptied and there is nothing to
    // move into the gap.
    if (idx + 1 != objects_.size()) {
      objects_[idx] = std::move(objects_.back());
      objects_[idx]->engineIndex_ = idx;
    }
    objects_.pop_back();
    graveyard_.push_back(std::move(owned));
  }
}

void Engine::DestroyNow(Component& c) {
  if (!c.IsAlive() || c.destroying_) return;
  c.destroying_ = true;
  UpdateLive(c);
  routines_->StopAll(c);
  if (c.created_) c.OnDestroy();
  RemoveFromLists(c);
  c.Kill();
  auto& comps = c.owner_->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == &c) {
      // The memory is kept because the component's own method may be what called for its
      // destruction.
      componentGraveyard_.push_back(std::move(*it));
      comps.erase(it);
      break;
    }
}

void Engine::FreeGraveyard() {
  // Freeing may not run callbacks (everything here is already torn down).
  graveyard_.clear();
  componentGraveyard_.clear();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  MoveToScene(object->transform().root().gameObject(), &scenes_->persistentScene());
}

void Engine::DestroySceneObjects(Scene& scene) {
  // Roots are gathered first because DestroyNow reorders objects_. Handles are used since one
  // root's callbacks may destroy another.
  std::vector<Handle<GameObject>> roots;
  for (const auto& o : objects_)
    if (o->scene_ == &scene && !o->transform_.parent()) roots.emplace_back(o.get());
  for (const Handle<GameObject>& h : roots)
    if (GameObject* o = h.Get()) DestroyNow(*o);
}

}  // namespace eng

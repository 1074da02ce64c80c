#pragma once
// The host engine: owns every scene object, the scenes, time, the random generator and the
// device services, and runs the frame.
//
// One frame, in order:
//   1. time advances (frame count, scaled and unscaled time and deltas)
//   2. systems' frame start (input)
//   3. start phase: OnStart of components that became live since the last start phase
//   4. fixed steps for the elapsed scaled time: OnFixedUpdate walk, then each system's step
//      (physics, contacts)
//   5. start phase, routines (resumed once each), start phase
//   6. OnUpdate walk, OnLateUpdate walk
//   7. deferred destruction (Destroy calls and expired delays)
//   8. scene switches and activations
// Walks visit the components that were in their list when the walk began; removals during a
// walk are skipped, additions wait for the next walk.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace eng {

class RoutineScheduler;

// A part of the host engine that takes part in the frame (physics, input, audio).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnFrameStart() {}
  virtual void OnFixedStep(float /*fixedDelta*/) {}
  virtual void OnFrameEnd() {}
  // The engine is being destroyed: its objects go next, and no game code should run any more.
  virtual void OnEngineShutdown() {}
};

struct EngineConfig {
  std::uint32_t seed = 0;
  float fixedDeltaTime = 0.02f;
  float frameDelta = 1.f / 30.f;  // the headless frame length used by Step()
};

class Engine {
 public:
  explicit Engine(const EngineConfig& config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; one exists at a time. Without one, the process ends with a message
  // saying so (in every build).
  static Engine& Current();
  static bool HasCurrent();

  // Runs one frame of the given length (seconds of unscaled, real time).
  void Step(float unscaledDelta);
  void Step() { Step(config_.frameDelta); }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  float frameDelta() const { return config_.frameDelta; }
  void SetFrameDelta(float delta) { config_.frameDelta = delta; }
  bool inFrame() const { return inFrame_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  SceneManager& scenes() { return *scenes_; }
  Application& application() { return application_; }
  RoutineScheduler& routines() { return *routines_; }

  // A new, active object at the origin, in the scene being built or the active scene.
  GameObject* CreateObject(std::string name = "GameObject");
  // Destroys at the end of this frame (or after `delay` seconds of game time).
  void Destroy(GameObject* object, float delay = 0.f);
  void Destroy(Component* component);
  // Destroys now: callbacks run and handles read none at once; memory is freed at frame end.
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);
  // Moves the object's root into the persistent scene, which no load replaces.
  void DontDestroyOnLoad(GameObject* object);

  // Every live object (creation order, except that destruction moves the last one into the gap).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  GameObject* Find(std::string_view name) const;  // first active object with the name
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (includeInactive || o->activeInHierarchy())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // The engine's own system of kind T (input, the UI event system), made on first use as
  // T(Engine&) and added to the frame; it lives until after the last scene object is gone, so
  // components may reach it from their disabled and destroyed calls.
  template <class T>
  T& System() {
    static_assert(std::is_base_of_v<EngineSystem, T>);
    for (const OwnedSystem& s : ownedSystems_)
      if (s.kind == &SystemKind<T>::id) return static_cast<T&>(*s.system);
    auto made = std::make_unique<T>(*this);
    T& raw = *made;
    AdoptSystem(&SystemKind<T>::id, std::move(made));
    return raw;
  }

  // Internal, for the scene manager.
  void DestroySceneObjects(Scene& scene);

 private:
  friend class GameObject;
  friend class Component;
  void StartPhase();
  template <int List>
  void Walk();
  void UpdateLive(Component& c);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void Compact(int list);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
  void MoveToScene(GameObject& root, Scene* scene);
  void ProcessDestroyQueue();
  void FreeGraveyard();
  void Register(std::unique_ptr<GameObject> object);
  void AdoptSystem(const void* kind, std::unique_ptr<EngineSystem> system);

  template <class T>
  struct SystemKind {
    static constexpr char id = 0;  // its address names the kind
  };
  struct OwnedSystem {
    const void* kind;
    std::unique_ptr<EngineSystem> system;
  };

  EngineConfig config_;
  Time time_;
  double timeD_ = 0, unscaledD_ = 0, fixedD_ = 0, realD_ = 0;
  Random random_;
  Application application_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::vector<EngineSystem*> systems_;
  std::vector<OwnedSystem> ownedSystems_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;

  std::vector<Component*> lists_[kCallbackListCount];
  bool walking_[kCallbackListCount] = {};
  bool needsCompact_[kCallbackListCount] = {};
  std::vector<Handle<Component>> startQueue_;
  std::vector<Handle<Component>> startBatch_;  // StartPhase's batch being started
  std::vector<Transform*> activationScratch_;  // GameObject::RefreshActive's child snapshots

  struct PendingDestroy {
    Handle<GameObject> object;
    Handle<Component> component;
    double at;
  };
  std::vector<PendingDestroy> destroyQueue_;
  bool inFrame_ = false;
};

// Shorthands for the running engine.
inline Engine& GetEngine() { return Engine::Current(); }
inline const Time& GetTime() { return Engine::Current().time(); }

}  // namespace eng

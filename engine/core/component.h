#pragma once
// Base of every behaviour attached to a scene object.
//
// Life cycle, as the engine calls it (the order is a contract, tested in tests/engine):
//   OnCreate     once, when the component first exists on an object active in the hierarchy
//   OnEnable     each time it becomes enabled and active (right after OnCreate the first time)
//   OnStart      once, before its first OnFixedUpdate / OnUpdate; a component made during a
//                frame's update walk starts in the next frame's start phase, never mid-walk
//   OnFixedUpdate, OnUpdate, OnLateUpdate   while enabled and active
//   OnCollision* / OnTrigger*               from the physics step
//   OnDisable    each time it stops being enabled and active (and before OnDestroy)
//   OnDestroy    once, when destroyed, if OnCreate ran
//
// Override these as public members: the engine only walks a component in the per-frame lists
// whose callbacks its class actually overrides.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {

class GameObject;
class Transform;
class Engine;
struct Collision;
class Collider;

enum CallbackBits : std::uint32_t {
  kCallFixedUpdate = 1u << 0,
  kCallUpdate = 1u << 1,
  kCallLateUpdate = 1u << 2,
};
inline constexpr int kCallbackListCount = 3;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, created and on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // Starts a routine owned by this component; it runs at once up to its first wait. It stops
  // when this component is destroyed or its object leaves the active hierarchy.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Components live in size-class pools (see slab.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;

  // The flags come first so that they pack into the base's tail padding: the per-frame walks
  // touch every live component, and a smaller component keeps more of them in cache.
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
  bool queuedForStart_ = false;
  bool destroying_ = false;
  std::uint8_t callbacks_ = 0;
  GameObject* owner_ = nullptr;
  std::int32_t listSlot_[kCallbackListCount] = {-1, -1, -1};
  std::int32_t routineCount_ = 0;
};

// Which per-frame lists a class needs: a callback counts when the class (or a base below
// Component) declares its own override.
template <class T>
constexpr std::uint32_t CallbackMaskOf() {
  std::uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>) m |= kCallFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) m |= kCallUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) m |= kCallLateUpdate;
  return m;
}

}  // namespace eng

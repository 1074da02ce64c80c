#pragma once
// Components that give scene objects and templates a lifetime: switched off or destroyed after
// a time, destroyed at a game time, kept across scene loads, or gone at once. Times come from
// the game manager's cached clock.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "foundation/unit.h"

namespace eng {
class FieldTable;
class Rigidbody;
}  // namespace eng

namespace hw {

// Switches its object off once `m_fMaxTime` seconds of game time have run down since it was
// switched on, ready to count again.
class AutoDisable : public Unit {
 public:
  float m_fMaxTime = 0.f;       // seconds
  float m_fRemainingTime = 0.f;  // seconds

  void OnEnable() override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

// As AutoDisable, but destroys its object.
class AutoDestroy : public Unit {
 public:
  float m_fMaxTime = 0.f;
  float m_fRemainingTime = 0.f;

  void OnEnable() override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

// Destroys its object in the first frame whose game time is past `m_fCollectTime` (thrown-off
// prop parts get one with now + 8 s).
class TimeDestroy : public eng::Component {
 public:
  float m_fCollectTime = 0.f;  // game time, seconds

  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

// As TimeDestroy, but only once its body has come to rest (or has fallen out of the world, below
// -999 m): a part still tumbling stays. Without a body nothing keeps it.
class RigidbodyTimeDestroy : public eng::Component {
 public:
  static constexpr float kFallenHeight = -999.f;  // metres
  float m_fCollectTime = 0.f;
  eng::Handle<eng::Rigidbody> m_pRigidbody;

  void OnStart() override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);

 private:
  eng::Transform* m_pTransform = nullptr;
};

// Keeps its object across scene loads.
class DontDestroy : public eng::Component {
 public:
  void OnCreate() override;
};

// Destroys its own object as it starts.
class Destroy : public eng::Component {
 public:
  void OnStart() override;
};

// Marks objects of desktop builds; no behaviour.
class DestroyOnPC : public eng::Component {};

}  // namespace hw

namespace hw {

// A unit kind of its own: the world manager keeps corps by id and destroys their objects when it
// loads a scene.
class Corps : public Unit {};

}  // namespace hw

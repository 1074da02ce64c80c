#pragma once
// Debugging helpers left in the scenes; none has a role in play. They log what touches them,
// fire a weapon's recoil while the primary button is held, or move their object by a job.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "foundation/clock.h"
#include "foundation/unit.h"

namespace eng {
class Collider;
class FieldTable;
class Rigidbody;
class Transform;
}  // namespace eng

namespace hw {

// Logs trigger entries (its name, "T", the other's name, " ", the other body's velocity) and
// collision entries ("C") as errors.
class TestScript : public Unit {
 public:
  eng::Handle<eng::Collider> m_pCollider;
  eng::Handle<eng::Rigidbody> m_pRigidbody;

  void OnTriggerEnter(eng::Collider& other) override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  static void Reflect(eng::FieldTable& t);
};

// What a weapon model's recoil script offers: one shot's recoil. The weapons implement it.
class RecoilScript : public eng::Component {
 public:
  virtual void Fire() = 0;
};

// Fires the recoil script every 0.125 s while the primary pointer button is held.
class WepaonRecoilTest : public eng::Component {
 public:
  eng::Handle<RecoilScript> m_pNew_Weapon_Recoil_Script;
  Clock m_pTestClock{0.125f};

  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

// While on, moves its own object each frame by the demo job and logs the job's completion.
class TransformJobSystemDemo : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  std::vector<eng::Transform*> m_pTransformAccessArray;
};

}  // namespace hw

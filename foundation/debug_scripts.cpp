/*
 * Three independent helpers: one reports physics contacts to the log, one paces recoil shots with
 * a clock, and one runs a transform job over a list that is filled on enabling and emptied on
 * disabling.
 */
#include "foundation/debug_scripts.h"

#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "foundation/game_manager.h"
#include "foundation/point_jobs.h"

namespace hw {

void TestScript::OnTriggerEnter(eng::Collider& other) {
  const eng::Rigidbody* body = other.attachedRigidbody();
  // A collider without a rigidbody is logged with zero velocity.
  const eng::Vector3 v = body ? body->velocity() : eng::vec3::zero;
  eng::Log::Error(gameObject().name(), "T", other.gameObject().name(), " (", v.x, ", ", v.y, ", ", v.z, ")");
}

void TestScript::OnCollisionEnter(const eng::Collision&) { eng::Log::Error("C"); }

void TestScript::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_pCollider", &TestScript::m_pCollider);
  t.Add("m_pRigidbody", &TestScript::m_pRigidbody);
}

void WepaonRecoilTest::OnUpdate() {
  // The clock starts out up, so the first press fires at once. Restart counts from the current
  // frame, so overshoot is not made up: with 0.05 s frames a held button fires every 0.15 s.
  if (!eng::Input::Current().GetMouseButton(eng::PointerButton::Primary) || !m_pTestClock.IsUp()) return;
  m_pTestClock.Restart();
  if (RecoilScript* script = m_pNew_Weapon_Recoil_Script.Get()) script->Fire();
}

void WepaonRecoilTest::Reflect(eng::FieldTable& t) {
  t.Add("m_pNew_Weapon_Recoil_Script", &WepaonRecoilTest::m_pNew_Weapon_Recoil_Script);
}

// Assigning replaces the whole list, so enabling again cannot enter the transform twice.
void TransformJobSystemDemo::OnEnable() { m_pTransformAccessArray.assign(1, &transform()); }

void TransformJobSystemDemo::OnDisable() { m_pTransformAccessArray.clear(); }

void TransformJobSystemDemo::OnUpdate() {
  DemoTransformJob{GameManager::m_fDeltaTime}.Run(m_pTransformAccessArray);
  eng::Log::Info("Transform Job Completed!");
}

}  // namespace hw

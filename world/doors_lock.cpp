/*
 * Holds the listed wing bodies kinematic from creation until the first frame, so physics cannot
 * move them in between; emptied handles in the list are skipped.
 */
#include "world/doors_lock.h"

#include "engine/core/field_table.h"
#include "engine/physics/rigidbody.h"

namespace hw {

void DoorsLock::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_pRigidbodyArray", &DoorsLock::m_pRigidbodyArray);
}

void DoorsLock::SetKinematic(bool kinematic) {
  for (const eng::Handle<eng::Rigidbody>& h : m_pRigidbodyArray)
    if (eng::Rigidbody* body = h.Get()) body->SetKinematic(kinematic);
}

void DoorsLock::OnCreate() {
  SetKinematic(true);
  QuestActiveGo::OnCreate();
}

void DoorsLock::OnStart() { SetKinematic(false); }

}  // namespace hw

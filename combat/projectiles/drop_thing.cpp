// The drop thing's touch, fall and end.
#include "combat/projectiles/drop_thing.h"

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "foundation/persist/player_progress.h"

namespace hw {

// Runs a floor piece from held to falling to destroyed. OnCreate makes the body kinematic and arms
// the piece, a ragdoll-layer contact starts the drop clock, and OnUpdate frees the body and then
// destroys the object by a second clock.
float DropThing::DropDelayOf(std::int32_t ladderScore) { return ladderScore >= kFastDropLadderScore ? 0.3f : 1.f; }

void DropThing::OnCreate() {
  Unit::OnCreate();
  if (!m_pRigidbody) m_pRigidbody = gameObject().GetComponent<eng::Rigidbody>();
  if (eng::Rigidbody* body = m_pRigidbody.Get()) body->SetKinematic(true);
  // The ladder score is read once, so a later change of score does not alter this piece's delay.
  m_pDropClock = Clock(DropDelayOf(PlayerProgress::Instance().m_iLadderScore));
  if (HandleSet<Unit>* set = AllDropThings()) set->Add(eng::Handle<Unit>(this));
}

void DropThing::OnCollisionEnter(const eng::Collision& collision) {
  const eng::GameObject* other = collision.gameObject();
  if (!other || !(eng::Layers::Bit(other->layer()) & StaticInfo::WholeBodyRagdollLayerMask)) return;
  // Each new contact starts the delay afresh, so repeated touches put off the fall.
  m_pDropClock.Restart();
  if (HandleSet<Unit>* set = AllDropThings()) set->Remove(eng::Handle<Unit>(this));
}

void DropThing::OnUpdate() {
  if (m_pDropClock.ConsumeUp()) {
    if (eng::Rigidbody* body = m_pRigidbody.Get()) body->SetKinematic(false);
    // Started only when the body is let go, so the destroy delay counts from the fall and not from
    // the touch.
    m_pDestroyClock.Restart();
  } else if (m_pDestroyClock.ConsumeUp()) {
    eng::GetEngine().Destroy(&gameObject());
  }
}

void DropThing::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_pRigidbody", &DropThing::m_pRigidbody);
}

}  // namespace hw

/*
 * Swaps each door between a static look and a hinged physical copy, and opens an occlusion portal
 * while a wing is turned. DoorTag::OnStart builds the copy with its DoorUnit and then strips the
 * original; StepDoors skips a door until that unit exists. From then on StepDoors switches the two
 * in opposite directions, judging rest by the rotation the tag stored. DoorsPortal works apart
 * from them, comparing each wing's forward with the one it read at its own start.
 */
#include "world/door.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/object_copy.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/occlusion_portal.h"
#include "foundation/game_manager.h"
#include "world/places.h"

namespace hw {
namespace {

void StopBody(eng::Rigidbody* body) {
  if (!body) return;
  body->SetVelocity(eng::vec3::zero);
  body->SetAngularVelocity(eng::vec3::zero);
}

void Damp(eng::Rigidbody* body, float deltaTime) {
  // The force opposes the linear velocity and fades with it: at speed 2 and a step of 0.02 it is
  // 0.04. A body at rest gets none.
  if (body) body->AddForce(-body->velocity() * deltaTime);
}

eng::Vector3 Forward(const eng::GameObject& o) { return o.transform().rotation() * eng::Vector3(0.f, 0.f, 1.f); }

}  // namespace

void DoorTag::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_pOcclusionPortalArray", &DoorTag::m_pOcclusionPortalArray);
  t.Add("m_fActiveDistance", &DoorTag::m_fActiveDistance);
  t.Add("m_pDoorPartArray", &DoorTag::m_pDoorPartArray);
}

void DoorTag::OnStart() {
  // Squared in place so that StepDoors can compare squared distances: 3 becomes 9. It must run
  // once per door, as a second pass would make it 81.
  m_fActiveDistance *= m_fActiveDistance;
  ListOnce(Places::s_world.doorTags, static_cast<Unit*>(this));
  eng::Transform& node = transform();
  m_vPosCache = node.position();
  m_vQuaternionCache = node.rotation();
  m_vLocalPosCache = m_vPosCache;
  m_iLocalPosFrameCount = GameManager::m_iTimeframeCount;
  m_bHasOcclusionPortal = !m_pOcclusionPortalArray.empty();

  eng::Engine& engine = eng::Engine::Current();
  eng::Transform* parent = Places::s_world.physicsParent ? Places::s_world.physicsParent() : nullptr;
  // The copy is made before the hinge, body and colliders are stripped below, because it needs
  // them to swing.
  if (eng::GameObject* copy = eng::CopyObject(gameObject(), m_vPosCache, m_vQuaternionCache, parent)) {
    // A tag left on the copy would make a further copy of its own when it started.
    if (DoorTag* twin = copy->GetComponent<DoorTag>()) engine.DestroyImmediate(twin);
    m_pDoorUnit = copy->AddComponent<DoorUnit>();
    // The parts are copied as children of the physical door, so they turn with it.
    for (const eng::Handle<eng::GameObject>& h : m_pDoorPartArray)
      if (const eng::GameObject* part = h.Get())
        eng::CopyObject(*part, part->transform().position(), part->transform().rotation(), &copy->transform());
    m_pDoorUnit->ActiveDoorUnit(false);
  }
  // The static door keeps only its looks.
  if (eng::HingeJoint* hinge = gameObject().GetComponent<eng::HingeJoint>()) engine.DestroyImmediate(hinge);
  // The hinge is removed before the body because a joint depends on its rigidbody.
  if (eng::Rigidbody* body = gameObject().GetComponent<eng::Rigidbody>()) engine.DestroyImmediate(body);
  std::vector<eng::Collider*> colliders;
  gameObject().GetComponentsInChildren(colliders, true);
  for (eng::Collider* c : colliders) engine.DestroyImmediate(c);
}

void DoorTag::ActiveGO(bool shown) {
  // StepDoors calls this on every step while the player is near, so an unchanged state must cost
  // nothing.
  if (m_bActiveGOCache == shown) return;
  m_bActiveGOCache = shown;
  gameObject().SetActive(shown);
  if (m_bHasOcclusionPortal)
    for (const eng::Handle<eng::OcclusionPortal>& h : m_pOcclusionPortalArray)
      if (eng::OcclusionPortal* portal = h.Get()) portal->open = !shown;
  for (const eng::Handle<eng::GameObject>& h : m_pDoorPartArray)
    if (eng::GameObject* part = h.Get()) part->SetActive(shown);
}

void DoorUnit::OnCreate() {
  m_pRigidbody = gameObject().GetComponent<eng::Rigidbody>();
  m_vQuaternionCache = transform().rotation();
  // Taken from the object itself; with a wrong starting value the first ActiveDoorUnit(false)
  // could return early and leave the copy visible.
  m_bActiveGO = gameObject().activeSelf();
  std::vector<eng::Collider*> colliders;
  gameObject().GetComponentsInChildren(colliders, true);
  for (eng::Collider* c : colliders) c->SetEnabled(true);
}

void DoorUnit::ActiveDoorUnit(bool shown) {
  if (m_bActiveGO == shown) return;
  m_bActiveGO = shown;
  // Motion is cleared and the rest rotation restored before the object goes inactive, so the next
  // showing starts closed and still.
  if (!shown) {
    StopBody(m_pRigidbody.Get());
    transform().SetRotation(m_vQuaternionCache);
  }
  gameObject().SetActive(shown);
}

void DoorsPortal::Reflect(eng::FieldTable& t) {
  t.Add("m_pDoorMain", &DoorsPortal::m_pDoorMain);
  t.Add("m_pDoorOther", &DoorsPortal::m_pDoorOther);
}

void DoorsPortal::OnStart() {
  m_pOcclusionPortal = gameObject().GetComponent<eng::OcclusionPortal>();
  m_bSingleDoor = !m_pDoorOther;
  // Starts from the portal's own state, so OnUpdate writes to it only when the wings disagree with
  // it.
  m_bPortalOpen = m_pOcclusionPortal && m_pOcclusionPortal->open;
  const auto take = [](eng::GameObject* wing, eng::Vector3& forward, eng::Handle<eng::Rigidbody>& body) {
    if (!wing) return;
    if (wing->transform().parent()) wing->transform().SetParent(nullptr, true);
    forward = Forward(*wing);
    body = wing->GetComponent<eng::Rigidbody>();
  };
  take(m_pDoorMain.Get(), m_vDoorMainForward, m_pDoorMainRigidbody);
  take(m_pDoorOther.Get(), m_vDoorOtherForward, m_pDoorOtherRigidbody);
}

void DoorsPortal::OnUpdate() {
  const float dt = GameManager::m_fDeltaTime;
  // Turned: the portal should be open and the wing is damped; at rest while the portal is open:
  // the wing is put exactly back and stopped.
  const auto wing = [&](eng::GameObject* o, const eng::Vector3& rest, eng::Rigidbody* body) {
    if (!o) return false;
    // Both vectors are unit length, so the dot is the cosine of the turn: 10 degrees gives 0.985
    // and counts as rest, 20 degrees gives 0.940 and counts as turned.
    if (eng::Dot(Forward(*o), rest) < kTurnedDot) {
      Damp(body, dt);
      return true;
    }
    // With the portal closed a wing inside the bound is left alone; resetting it there would undo
    // each small push before the wing could pass the bound.
    if (m_bPortalOpen) {
      o->transform().SetForward(rest);
      StopBody(body);
    }
    return false;
  };
  // The main wing overwrites the last frame's answer and the other can only raise it to true. Both
  // are checked even if the first is turned, since the check also damps or resets the wing.
  m_bWantOpen = wing(m_pDoorMain.Get(), m_vDoorMainForward, m_pDoorMainRigidbody.Get());
  if (!m_bSingleDoor && wing(m_pDoorOther.Get(), m_vDoorOtherForward, m_pDoorOtherRigidbody.Get())) m_bWantOpen = true;
  if (m_bWantOpen == m_bPortalOpen) return;
  m_bPortalOpen = m_bWantOpen;
  if (eng::OcclusionPortal* portal = m_pOcclusionPortal.Get()) portal->open = m_bPortalOpen;
}

void StepDoors(const std::vector<eng::Handle<Unit>>& doorTags, const eng::Vector3& player, float deltaTime) {
  for (const eng::Handle<Unit>& h : doorTags) {
    // The list holds plain units; an emptied handle, another kind of unit or a door without its
    // copy ends up null and is skipped.
    auto* tag = dynamic_cast<DoorTag*>(h.Get());
    DoorUnit* unit = tag ? tag->m_pDoorUnit.Get() : nullptr;
    if (!unit) continue;
    // With a stored 9, a player 2.5 metres away (6.25) makes the door physical and one at 3.2
    // metres (10.24) does not.
    if (eng::SqrDistance(player, tag->m_vPosCache) < tag->m_fActiveDistance) {
      tag->ActiveGO(false);
      unit->ActiveDoorUnit(true);
      continue;
    }
    if (!unit->ActiveDoorUnitState()) continue;
    // q and -q are one rotation: the bound is on the angle, whatever the sign.
    const float dot = std::fabs(glm::dot(unit->transform().rotation(), tag->m_vQuaternionCache));
    // The dot of two unit quaternions is the cosine of half the angle between them, so 0.9 is a
    // turn of about 52 degrees. At 90 degrees the dot is 0.707 and the door is damped; at 40
    // degrees it is 0.940 and the static door returns, the copy being set to its rest rotation as
    // it is hidden.
    if (dot < kDoorRestDot) {
      Damp(unit->m_pRigidbody.Get(), deltaTime);
    } else {
      tag->ActiveGO(true);
      unit->ActiveDoorUnit(false);
    }
  }
}

// DoorUnit has no name here because DoorTag::OnStart adds it by type.
void RegisterDoorComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<DoorTag>("DoorTag");
  r.Register<DoorsPortal>("DoorsPortal");
}

}  // namespace hw

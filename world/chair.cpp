/*
 * Seats a role on a chair or bed and stands it up again, keeping the world's chair list in step.
 * Chair::OnStart copies what it needs from the tag, and only then destroys it. DriverEnter and
 * DriverExit are a pair: the first unlists the chair and stores the sitter, offset and slot, and
 * the second uses those and lists the chair again. ChairItem wraps the same Chair in a building's
 * life, listing and enabling it on deploy and emptying it before it is pushed.
 */
#include "world/chair.h"

#include <algorithm>
#include <limits>

#include "characters/role.h"
#include "data/static_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "foundation/game_manager.h"
#include "foundation/text/text_table.h"
#include "world/places.h"

namespace hw {
namespace {

// The seat nearest the role by world positions; none for a chair without seats.
eng::GameObject* NearestSeat(const std::vector<eng::Handle<eng::GameObject>>& seats, const eng::Vector3& at) {
  eng::GameObject* best = nullptr;
  float bestSqr = std::numeric_limits<float>::max();
  for (const eng::Handle<eng::GameObject>& h : seats) {
    eng::GameObject* seat = h.Get();
    // Emptied handles are skipped; if none is left the result is null and DriverEnter falls back
    // to the chair's own transform.
    if (!seat) continue;
    const float d = eng::SqrDistance(seat->transform().position(), at);
    if (d < bestSqr) {
      bestSqr = d;
      best = seat;
    }
  }
  return best;
}

// Enter sets this flag to true and exit sets the same one to false, so both must see the same
// m_bLie.
std::int32_t PoseHash(bool lie) { return lie ? StaticInfo::LieHash : StaticInfo::SitHash; }

}  // namespace

void ChairTag::Reflect(eng::FieldTable& t) {
  PropTag::Reflect(t);
  t.Add("m_pSitPosList", &ChairTag::m_pSitPosList);
  t.Add("m_bLie", &ChairTag::m_bLie);
}

void Chair::Reflect(eng::FieldTable& t) {
  Interact::Reflect(t);
  t.Add("m_pPropTag", &Chair::m_pPropTag);
}

void Chair::OnStart() {
  const ChairTag* tag = m_pPropTag.Get();
  m_bLie = tag && tag->m_bLie;
  m_sName = m_bLie ? TextTable::Text_LieDown() : TextTable::Text_SitDown();
  const float radius = tag ? tag->m_fSqrRadius : 0.f;
  // The tag's field is used as a plain radius and squared here, with a floor of 1: 3 gives 9, 0.5
  // gives 0.25 and so 1, and no tag also gives 1.
  m_fSqrRadius = std::max(radius * radius, 1.f);
  // Copied because the tag may be destroyed below, while the seats are read at every DriverEnter.
  if (tag) m_pSitPosList = tag->m_pSitPosList;
  // A chair that is part of a ChairItem stops here and keeps its tag, colliders and parent.
  if (gameObject().GetComponent<ChairItem>()) return;
  ListOnce(Places::s_world.chairs, static_cast<Unit*>(this));
  if (tag) {
    std::vector<eng::Collider*> colliders;
    tag->gameObject().GetComponentsInChildren(colliders, true);
    eng::Engine& engine = eng::Engine::Current();
    for (eng::Collider* c : colliders) engine.Destroy(c);
    engine.Destroy(m_pPropTag.Get());
  }
  eng::Transform& node = transform();
  if (node.parent()) node.SetParent(nullptr, true);
  // Without a parent the local position is the world position.
  m_vLocalPosCache = node.localPosition();
  m_iLocalPosFrameCount = GameManager::m_iTimeframeCount;
}

void Chair::DriverEnter(Character& role, bool /*keepTeam*/) {
  // A role leaves whatever else it is driving first; if it already drives this chair, no exit is
  // run.
  if (IDrivable* driving = role.Drivable(); driving && role.m_pDrivable.Get() != this) driving->DriverExit(role);
  m_pOwner = &role;
  // Must be taken before the role is moved to the seat. A role at x 3 by a chair at x 1 stores 2;
  // DriverExit adds it to the seated position.
  m_vEnterOffset = role.transform().position() - transform().position();
  Unlist(Places::s_world.chairs, static_cast<Unit*>(this));
  const eng::GameObject* seat = NearestSeat(m_pSitPosList, role.transform().position());
  const eng::Transform& place = seat ? seat->transform() : transform();
  role.transform().SetPositionAndRotation(place.position(), place.rotation());
  // The move goes straight to the transform, so the role's cached position and rotation are marked
  // stale.
  role.m_iLocalPosFrameCount = kStaleFrame;
  role.m_iLocalQuaternionFrameCount = kStaleFrame;
  DriverDuties(role, *this, DriverStep::Enter, &m_iSlotIndexCache);
  role.SynchronizeBooleanToOthers(PoseHash(m_bLie), true);
  role.StopForInteractive();
  role.SetEnabledNavMeshAgent(false);
  m_bInteractable = false;
  Places::Trace("DriverEnter", &role, *this);
}

void Chair::DriverExit(Character& role) {
  ListOnce(Places::s_world.chairs, static_cast<Unit*>(this));
  DriverDuties(role, *this, DriverStep::Exit, &m_iSlotIndexCache);
  role.SynchronizeBooleanToOthers(PoseHash(m_bLie), false);
  // A dead role or the local player is left where it is.
  if (!role.IsDie() && !role.IsLocalPlayer()) {
    eng::Transform& node = role.transform();
    node.SetLocalPosition(node.localPosition() + m_vEnterOffset);
    role.m_iLocalPosFrameCount = kStaleFrame;
    if (eng::NavMeshAgent* agent = role.m_pNavMeshAgent.Get()) agent->Warp(node.position());
  }
  m_pOwner.Reset();
  m_bInteractable = true;
  Places::Trace("DriverExit", &role, *this);
}

void ChairItem::Reflect(eng::FieldTable& t) {
  Build::Reflect(t);
  t.Add("m_pChair", &ChairItem::m_pChair);
}

void ChairItem::DoDeploy() {
  Build::DoDeploy();
  Chair* chair = m_pChair.Get();
  if (!chair) return;
  ListOnce(Places::s_world.chairs, static_cast<Unit*>(chair));
  // The position comes from the item's transform and is taken anew at each deploy, since the item
  // can be set down somewhere else.
  chair->m_vLocalPosCache = transform().position();
  chair->m_iLocalPosFrameCount = GameManager::m_iTimeframeCount;
  chair->SetEnabled(true);
}

void ChairItem::OnPush() {
  if (Chair* chair = m_pChair.Get()) {
    // The exit must come before Unlist because DriverExit lists the chair again; the other way
    // round, a pushed chair would stay listed. A stored owner that now drives something else is
    // left alone.
    if (Character* sitter = chair->m_pOwner.Get(); sitter && sitter->m_pDrivable.Get() == chair) chair->DriverExit(*sitter);
    Unlist(Places::s_world.chairs, static_cast<Unit*>(chair));
    chair->SetEnabled(false);
  }
  Build::OnPush();
}

void ChairItem::DoInteract(Role& role) {
  Build::DoInteract(role);
  if (Chair* chair = m_pChair.Get()) chair->DoInteract(role);
}

void RegisterChairComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<ChairTag>("ChairTag");
  r.Register<Chair>("Chair");
  r.Register<ChairItem>("ChairItem");
}

}  // namespace hw

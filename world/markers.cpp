// The markers' wake and first frame.
#include "world/markers.h"

#include <algorithm>

#include "characters/character_services.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "foundation/persist/persist_manager.h"

namespace hw {
namespace {

// Files several kinds of map marker into the running match's lists and disables most simple
// markers once they have done their work. The plain kinds go through Join, while team points use
// the match's lists per team. PhysicsPoint instead stays enabled: its trigger events maintain a
// set of occupants, and Relist brings its list entry into line with it. SavePoint is disabled too,
// but SaveHandle still answers direct calls, using the radius that OnStart worked out.
std::vector<eng::Handle<Unit>>* ListOf(ScenePointKind kind) {
  IMatch* match = IMatch::Instance();
  return match ? match->ScenePointList(kind) : nullptr;
}

void Join(ScenePointKind kind, Unit& point) {
  // Without a match, or without a list for this kind, the marker joins nothing and no message is
  // logged.
  if (std::vector<eng::Handle<Unit>>* list = ListOf(kind)) list->emplace_back(&point);
}

bool KnownTeam(ETeam team) { return team == ETeam::None || team == ETeam::TeamA || team == ETeam::TeamB; }

}  // namespace

void TeamPoint::OnCreate() {
  Point::OnCreate();
  // The team is a reflected field, so content can supply a number outside the enum; it is caught
  // here before it picks a list.
  if (!KnownTeam(m_eTeam)) {
    eng::Log::Warning("team point '", gameObject().name(), "' names team ", static_cast<int>(m_eTeam),
                      ", which is none of none, A and B; it joins no list");
  } else if (IMatch* match = IMatch::Instance()) {
    if (std::vector<eng::Handle<Unit>>* list = match->TeamPointList(m_eTeam)) list->emplace_back(this);
  }
  SetEnabled(false);
}

void TeamPoint::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_pRot", &TeamPoint::m_pRot);
  t.Add("m_eTeam", &TeamPoint::m_eTeam);
}

void TeamPointPlace(Unit& point, eng::Vector3& position, eng::Quaternion& rotation) {
  // A team point faces the way its reflected m_pRot says, which need not be the rotation of its
  // node.
  if (const auto* team = dynamic_cast<const TeamPoint*>(&point)) {
    position = team->m_vLocalPosCache;
    rotation = team->m_pRot;
  } else {
    position = point.transform().position();
    rotation = point.transform().rotation();
  }
}

void FirstPoint::OnCreate() {
  Point::OnCreate();
  m_pRot = transform().localRotation();
  Join(ScenePointKind::First, *this);
  SetEnabled(false);
}

void LobbyPoint::OnStart() { SetEnabled(false); }

void PathPoint::OnStart() { SetEnabled(false); }

void PathPoint::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_fRadius", &PathPoint::m_fRadius);
}

void AdvantagePoint::OnStart() {
  Join(ScenePointKind::Advantage, *this);
  SetEnabled(false);
}

void CoverPoint::OnStart() {
  Join(ScenePointKind::Cover, *this);
  SetEnabled(false);
}

void WildPoint::OnStart() {
  Join(ScenePointKind::Wild, *this);
  SetEnabled(false);
}

void WildPoint::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_sSceneName", &WildPoint::m_sSceneName);
}

void TransmitPoint::OnCreate() {
  Point::OnCreate();
  SetEnabled(false);
}

void GeneratorPoint::OnStart() { eng::GetEngine().Destroy(this); }
void NavPoint::OnStart() { eng::GetEngine().Destroy(this); }
void PhysicsBlockPoint::OnStart() { eng::GetEngine().Destroy(this); }

void PhysicsPoint::OnStart() {
  // Colliders that enter before the first frame are only recorded; this flag lets the point be
  // listed from now on.
  m_bStarted = true;
  Relist();
}

void PhysicsPoint::OnTriggerEnter(eng::Collider& other) {
  const eng::Handle<eng::Collider> h(&other);
  // A collider is held once even if it enters twice, so a single exit is enough to remove it.
  if (std::find(m_pInside.begin(), m_pInside.end(), h) == m_pInside.end()) m_pInside.push_back(h);
  Relist();
}

void PhysicsPoint::OnTriggerExit(eng::Collider& other) {
  std::erase(m_pInside, eng::Handle<eng::Collider>(&other));
  Relist();
}

void PhysicsPoint::Relist() {
  // A collider destroyed inside leaves without an exit of its own.
  std::erase_if(m_pInside, [](const eng::Handle<eng::Collider>& h) { return !h.Get(); });
  std::vector<eng::Handle<Unit>>* list = ListOf(ScenePointKind::Physics);
  if (!list) return;
  const eng::Handle<Unit> self(this);
  const auto at = std::find(list->begin(), list->end(), self);
  // Comparing the wanted state with the present one makes repeated calls harmless. With two
  // colliders inside, the first exit changes nothing and the second lists the point again.
  const bool listed = at != list->end();
  const bool free = m_bStarted && m_pInside.empty();
  if (free && !listed) list->push_back(self);
  else if (!free && listed) list->erase(at);
}

void EventPoint::OnStart() { EventPointHooks::Instance().OnEventPointStart(*this, m_iData); }

void EventPoint::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_eEventType", &EventPoint::m_eEventType);
  t.Add("m_iData", &EventPoint::m_iData);
  t.Add("m_pAcitveGoArray", &EventPoint::m_pAcitveGoArray);
}

void SavePoint::OnStart() {
  Join(ScenePointKind::Save, *this);
  SetEnabled(false);
  // The scale is read as a diameter: an x scale of 6 gives a radius of 3 and a stored square of 9.
  const float radius = 0.5f * transform().localScale().x;
  m_fSaveSqrRadius = radius * radius;
}

bool SavePoint::SaveHandle(const eng::Vector3& position) {
  // At exactly the radius the save is refused. Before OnStart the square is 0, so no position
  // passes.
  if (eng::SqrDistance(position, m_vLocalPosCache) >= m_fSaveSqrRadius) return false;
  PersistManager* persist = PersistManager::Instance();
  if (!persist) return false;
  persist->SaveAll(true);
  return true;
}

}  // namespace hw

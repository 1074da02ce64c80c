/*
 * Runs a background car on two sets of mirrored state: the navigation agent plans the path, and
 * either the agent or the wheels move the car. OnStart gathers route, wheels and parts, has the
 * meshes merged, then copies the agent's and body's current settings into members. Each OnUpdate
 * picks the near or far mode through switches that compare with those copies, then either moves on
 * to the next route point or drives. Driving only stores torques and stiffness in members;
 * OnFixedUpdate passes the car to PushWheels. OnUpdate does nothing until OnStart has finished.
 */
#include "world/simple_vehicle.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/character_services.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "foundation/game_manager.h"
#include "world/vehicle_point.h"
#include "world/wheel_drive.h"

namespace hw {
namespace {

constexpr float kDrivingStiffness = 3.f;
// Weight of the sideways part of the wanted direction against the forward part when Drive splits
// the torque between left and right.
constexpr float kSteerGain = 5.f;

// Depth first, parents before their children, and without the starting object itself. Handles are
// stored so that BuildModels can skip a part that is already gone when its turn comes.
void Descendants(eng::Transform& t, std::vector<eng::Handle<eng::GameObject>>& out) {
  for (eng::Transform* child : t.children()) {
    out.emplace_back(&child->gameObject());
    Descendants(*child, out);
  }
}

// Compares by identity. A dead handle yields null, which matches no object, so stale entries do no
// harm.
bool Listed(const std::vector<eng::Handle<eng::GameObject>>& list, const eng::GameObject& o) {
  return std::any_of(list.begin(), list.end(), [&](const eng::Handle<eng::GameObject>& h) { return h.Get() == &o; });
}

void SetActive(const eng::Handle<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

// Example: speed 10, acceleration 5, mass 1000, four wheels of radius 0.5 give 10 / 5 * 1000 / 4 *
// 0.5 * 15 = 3750. Zero acceleration or zero wheels divides by zero in floating point, which the
// caller catches with isfinite.
float SimpleVehicle::EstimateMaxTorque(float speed, float mass, float wheelRadius, float acceleration, float wheelCount) {
  return speed / acceleration * mass / wheelCount * wheelRadius * 15.f;
}

// Only the listed object itself counts, not its children. The same test decides what is merged and
// what is destroyed, so a child of a glass or wheel object must be listed too if it is to survive
// as a separate object.
bool SimpleVehicle::IsGlass(const eng::GameObject& o) const { return Listed(m_pGlassArray, o); }
bool SimpleVehicle::IsWheel(const eng::GameObject& o) const {
  return Listed(m_pWheelGoArrayLeft, o) || Listed(m_pWheelGoArrayRight, o);
}

void SimpleVehicle::OnStart() {
  // Spreads the cars over four frame slots so that they do not all ask for a path in the same
  // frame. A counter of 5 gives slot 1.
  m_iMoveFrameSlot = GameManager::m_iVehicleMoveOffsetCounter % 4;
  ++GameManager::m_iVehicleMoveOffsetCounter;
  eng::Transform& self = transform();
  // The combined meshes are built in the car's own frame.
  m_pSavedRotation = self.rotation();
  self.SetRotation(eng::Quaternion(1.f, 0.f, 0.f, 0.f));
  m_pNavMeshAgent = gameObject().GetComponent<eng::NavMeshAgent>();

  std::vector<eng::Collider*> colliders;
  gameObject().GetComponentsInChildren(colliders, true);
  for (eng::Collider* c : colliders) c->SetEnabled(true);
  if (colliders.empty()) gameObject().AddComponent<eng::BoxCollider>();

  // A route that is already filled in is kept. Otherwise two independent draws are made from the
  // match's vehicle points. Both may hit the same point, and a draw that is no live VehiclePoint
  // is dropped, so the route can end up with two, one or no entries.
  if (m_pVehiclePointList.empty()) {
    IMatch* match = IMatch::Instance();
    std::vector<eng::Handle<Unit>>* points = match ? match->ScenePointList(ScenePointKind::Vehicle) : nullptr;
    if (points && !points->empty()) {
      eng::Random& random = eng::Engine::Current().random();
      for (int i = 0; i < 2; ++i) {
        Unit* picked = (*points)[static_cast<std::size_t>(random.Range(0, static_cast<int>(points->size())))].Get();
        if (auto* point = dynamic_cast<VehiclePoint*>(picked)) m_pVehiclePointList.emplace_back(point);
      }
    }
  }
  if (VehiclePoint* first = m_pVehiclePointList.empty() ? nullptr : m_pVehiclePointList.front().Get())
    m_vTarget = first->LocalPosCache();
  m_iPointIndex = 0;

  // Must run before BuildModels: the list then holds just the original parts, and the two merged
  // objects created later are not destroyed with them.
  Descendants(self, m_pSourcePartList);
  const auto takeWheels = [this](const std::vector<eng::Handle<eng::GameObject>>& objects,
                                 std::vector<eng::Handle<eng::WheelCollider>>& wheels) {
    for (const eng::Handle<eng::GameObject>& h : objects) {
      eng::GameObject* wheel = h.Get();
      // An entry is added even when the object or its collider is missing. Object and collider
      // lists thus stay parallel, and OnUpdate can pair them by index.
      wheels.emplace_back(wheel ? wheel->GetComponent<eng::WheelCollider>() : nullptr);
      auto* renderer = wheel ? wheel->GetComponent<eng::MeshRenderer>() : nullptr;
      if (renderer) renderer->SetShadowCastingMode(eng::ShadowCastingMode::Off);
      m_pWheelGoList.push_back(h);
      m_pWheelRendererList.emplace_back(renderer);
    }
  };
  takeWheels(m_pWheelGoArrayLeft, m_pWheelCollidersLeft);
  takeWheels(m_pWheelGoArrayRight, m_pWheelCollidersRight);

  BuildModels();

  m_pRigidbody = gameObject().GetComponent<eng::Rigidbody>();
  // The first left wheel supplies the friction curve for the whole car. Its stiffness is also
  // noted as the value already applied.
  if (eng::WheelCollider* first = m_pWheelCollidersLeft.empty() ? nullptr : m_pWheelCollidersLeft.front().Get()) {
    m_pForwardFriction = first->forwardFriction();
    m_fAppliedStiffness = m_pForwardFriction.stiffness;
  }
  m_iWheelCount = static_cast<std::int32_t>(m_pWheelCollidersLeft.size());
  // The switches return early when the wanted value equals the remembered one, so the copies must
  // start from what the agent and body really hold. Otherwise the first needed change could be
  // skipped.
  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) {
    m_bUpdatePositionNavMeshAgent = agent->updatePosition;
    m_bUpdateRotationNavMeshAgent = agent->updateRotation;
    m_bIsStoppedNavMeshAgent = agent->isStopped();
  }
  m_bIsKinematicRigidbody = m_pRigidbody && m_pRigidbody->isKinematic();
  UpdatePositionNavMeshAgent(false);
  UpdateRotationNavMeshAgent(false);
  // The rotation is put back only after the agent has been told to stop updating it.
  self.SetRotation(m_pSavedRotation);

  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) {
    m_fAgentSpeed = agent->speed;
    const eng::WheelCollider* wheel = m_pWheelCollidersLeft.empty() ? nullptr : m_pWheelCollidersLeft.front().Get();
    const float estimate =
        EstimateMaxTorque(m_fAgentSpeed, m_pRigidbody ? m_pRigidbody->mass() : 0.f, wheel ? wheel->radius() : 0.f,
                          agent->acceleration, static_cast<float>(m_pWheelGoList.size()));
    // No acceleration or no wheels gives no estimate: the default torque stays.
    if (std::isfinite(estimate)) m_fMaxTorque = estimate;
  }
  m_bStarted = true;
}

void SimpleVehicle::BuildModels() {
  eng::Engine& engine = eng::Engine::Current();
  std::vector<eng::MeshRenderer*> renderers;
  gameObject().GetComponentsInChildren(renderers, true);
  // The first renderer found, inactive ones included, lends its material to both merged objects,
  // so the parts are expected to share one material.
  eng::Material* material = renderers.empty() ? nullptr : renderers.front()->sharedMaterial();
  const int layer = eng::Layers::NameToLayer("Vehicle");
  // Both merged objects sit at the car's origin without rotation, because their vertices are
  // already in the car's space.
  const auto make = [&](const char* name) {
    eng::GameObject* o = engine.CreateObject(name);
    o->transform().SetParent(&transform(), false);
    if (layer >= 0) o->SetLayer(layer);
    o->transform().SetLocalPosition(eng::Vector3(0.f));
    o->transform().SetLocalRotation(eng::Quaternion(1.f, 0.f, 0.f, 0.f));
    o->AddComponent<eng::MeshFilter>();
    o->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
    return o;
  };
  const std::string& name = gameObject().name();
  eng::GameObject* model = make("Model");
  model->GetComponent<eng::MeshFilter>()->SetSharedMesh(CombinedMesh(name + "_Model", false));
  // Has to be set before the far mesh is built. CombinedMesh skips the object held here; without
  // that, the finished full-detail mesh would be merged into the far one a second time.
  m_pModel = model;
  eng::GameObject* lod = make("ModelLod");
  lod->GetComponent<eng::MeshFilter>()->SetSharedMesh(CombinedMesh(name + "_ModelLod", true));
  lod->GetComponent<eng::MeshRenderer>()->SetShadowCastingMode(eng::ShadowCastingMode::Off);
  m_pModelLod = lod;
  if (material) material->SetEnableInstancing(true);
  // Runs last because both merges read the parts' meshes. Glass and wheels stay as objects: they
  // are switched by distance, and the wheels also turn.
  for (const eng::Handle<eng::GameObject>& h : m_pSourcePartList)
    if (eng::GameObject* part = h.Get(); part && !IsGlass(*part) && !IsWheel(*part)) engine.Destroy(part);
}

std::shared_ptr<eng::Mesh> SimpleVehicle::CombinedMesh(const std::string& key, bool withWheels) {
  // The first car of a name builds and stores the mesh, and later ones return the stored pointer
  // without looking at their own parts. Cars with the same name must therefore have the same
  // shape.
  MeshTable* table = s_meshTable ? s_meshTable() : nullptr;
  if (table)
    if (const auto it = table->find(key); it != table->end()) return it->second;
  std::vector<eng::MeshFilter*> filters;
  gameObject().GetComponentsInChildren(filters, true);
  const eng::Matrix4 toCar = transform().worldToLocalMatrix();
  std::vector<eng::CombineInstance> pieces;
  for (eng::MeshFilter* filter : filters) {
    const eng::GameObject& part = filter->gameObject();
    // While a merged object is still being built its handle is not set yet, but it has no mesh
    // either, so the null check further down drops it.
    if (&part == m_pModel.Get() || &part == m_pModelLod.Get()) continue;
    if (IsGlass(part) || (!withWheels && IsWheel(part))) continue;
    std::shared_ptr<eng::Mesh> mesh = filter->sharedMesh();
    if (!mesh) continue;
    // One piece per submesh, moved from the part's space through the world into the car's. For an
    // unrotated, unscaled car at (10, 0, 5), a part at (12, 0, 5) lands at (2, 0, 0).
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub)
      pieces.push_back({mesh, sub, toCar * part.transform().localToWorldMatrix()});
  }
  std::shared_ptr<eng::Mesh> combined = eng::CombineMeshes(key, pieces);
  if (table) (*table)[key] = combined;
  return combined;
}

void SimpleVehicle::OnUpdate() {
  if (!m_bStarted) return;
  IMatch* match = IMatch::Instance();
  Character* player = match ? match->m_pPlayer.Get() : nullptr;
  const eng::Vector3 position = transform().position();
  // Without a player every car is far.
  const float d2 = player ? eng::SqrMagnitude(player->LocalPosCache() - position) : kNearSqrDistance * 2.f;
  // Distances are compared squared, which saves the root: a player 20 m away gives 400, below 900,
  // so the car is near.
  m_bNear = d2 < kNearSqrDistance;
  if (m_bNear) {
    const auto pose = [](std::vector<eng::Handle<eng::GameObject>>& objects,
                         std::vector<eng::Handle<eng::WheelCollider>>& colliders) {
      for (std::size_t i = 0; i < objects.size() && i < colliders.size(); ++i) {
        eng::GameObject* wheel = objects[i].Get();
        const eng::WheelCollider* collider = colliders[i].Get();
        if (!wheel || !collider) continue;
        eng::Vector3 at;
        eng::Quaternion turn;
        collider->GetWorldPose(at, turn);
        // Only the wheel's turn is taken from the collider; the position it reports is not used.
        wheel->transform().SetRotation(turn);
      }
    };
    pose(m_pWheelGoArrayLeft, m_pWheelCollidersLeft);
    pose(m_pWheelGoArrayRight, m_pWheelCollidersRight);
    UpdatePositionNavMeshAgent(false);
    UpdateRotationNavMeshAgent(false);
    IsKinematicRigidbody(false);
    ActiveWheelGo(true);
    Optimize(true);
    ActiveModelLod(false);
    ActiveModel(true);
  } else {
    // These calls repeat every frame, but each returns at once unless the car has just crossed the
    // distance limit.
    UpdatePositionNavMeshAgent(true);
    UpdateRotationNavMeshAgent(true);
    IsKinematicRigidbody(true);
    ActiveWheelGo(false);
    Optimize(false);
    ActiveModelLod(true);
    ActiveModel(false);
  }
  // A car with nowhere to go stays where it is.
  if (m_pVehiclePointList.empty()) return;
  if (eng::SqrMagnitude(position - m_vTarget) <= kArriveSqrDistance) {
    Arrive();
  } else {
    Drive(d2);
  }
}

void SimpleVehicle::Arrive() {
  const std::size_t count = m_pVehiclePointList.size();
  // The modulo keeps the index inside the list if the route has been shortened since the last
  // arrival.
  VehiclePoint* from = m_pVehiclePointList[static_cast<std::size_t>(m_iPointIndex) % count].Get();
  // Wraps at the end: with three points, index 2 goes to 0.
  m_iPointIndex = static_cast<std::size_t>(m_iPointIndex + 1) >= count ? 0 : m_iPointIndex + 1;
  VehiclePoint* to = m_pVehiclePointList[static_cast<std::size_t>(m_iPointIndex)].Get();
  // If the next point is gone the old target stays. While the car remains within 2 m of it, the
  // next frame arrives again and steps on to the following point.
  if (to) {
    // A jump needs the flag on both points; with just one flagged, the car drives the leg. The
    // agent is warped along with the transform so that the two do not disagree about where the car
    // is.
    if (from && from->m_bTransmit && to->m_bTransmit) {
      transform().SetPosition(to->LocalPosCache());
      if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) agent->Warp(to->LocalPosCache());
      ++m_iTransmitCount;
    }
    m_vTarget = to->LocalPosCache();
  }
  StopMove();
}

void SimpleVehicle::Drive(float sqrPlayerDistance) {
  eng::NavMeshAgent* agent = m_pNavMeshAgent.Get();
  // The destination is sent again on one count in four, in the car's own slot.
  if (GameManager::m_iTimeframeCount % 4 == m_iMoveFrameSlot) {
    IsStoppedNavMeshAgent(false);
    if (agent && agent->isOnNavMesh()) agent->SetDestination(m_vTarget);
  }
  // Between 10 m and 30 m the wheels keep the torques last set.
  if (sqrPlayerDistance >= kDriveSqrDistance) return;
  const eng::Vector3 local = LocalDirection(transform(), agent ? agent->desiredVelocity() : eng::Vector3(0.f));
  const float x = local.x, z = local.z, t = m_fMaxTorque;
  m_fBrakeTorque = 0.f;
  const float speed = m_pRigidbody ? eng::Magnitude(m_pRigidbody->velocity()) : 0.f;
  // Above the agent's speed the car coasts: no motor torque, and the brake was released just
  // before.
  if (speed > m_fAgentSpeed) {
    m_fLeftMotorTorque = m_fRightMotorTorque = 0.f;
  } else {
    // The sideways part is added on the left and subtracted on the right. With t = 1000, z = 0.5
    // and x = 0.1 both terms are 500, so left gets 1000 and right 0, and the car turns towards
    // positive x. The clamp keeps each side within the maximum torque.
    m_fLeftMotorTorque = std::clamp(z * t + x * t * kSteerGain, -t, t);
    m_fRightMotorTorque = std::clamp(z * t - x * t * kSteerGain, -t, t);
  }
  m_pForwardFriction.stiffness = kDrivingStiffness;
  // In near mode the agent does not move the car, so its own position is pulled to where the
  // wheels have brought the body. Otherwise it would plan from a place the car has not reached.
  if (agent) agent->SetNextPosition(transform().position());
}

void SimpleVehicle::StopMove() { StopWheels(*this); }

void SimpleVehicle::OnFixedUpdate() { PushWheels(*this); }

void SimpleVehicle::UpdatePositionNavMeshAgent(bool on) {
  if (on == m_bUpdatePositionNavMeshAgent) return;
  m_bUpdatePositionNavMeshAgent = on;
  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) agent->updatePosition = on;
}

void SimpleVehicle::UpdateRotationNavMeshAgent(bool on) {
  if (on == m_bUpdateRotationNavMeshAgent) return;
  m_bUpdateRotationNavMeshAgent = on;
  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) agent->updateRotation = on;
}

// Without an agent the remembered value is left alone. When the agent refuses the change, the
// remembered value still differs from the wanted one, so the next call tries again.
void SimpleVehicle::IsStoppedNavMeshAgent(bool stopped) {
  if (stopped == m_bIsStoppedNavMeshAgent) return;
  eng::NavMeshAgent* agent = m_pNavMeshAgent.Get();
  if (!agent) return;
  agent->SetIsStopped(stopped);
  // An agent off its mesh keeps its flag: remember what it holds.
  m_bIsStoppedNavMeshAgent = agent->isStopped();
}

void SimpleVehicle::IsKinematicRigidbody(bool on) {
  if (on == m_bIsKinematicRigidbody) return;
  m_bIsKinematicRigidbody = on;
  if (eng::Rigidbody* body = m_pRigidbody.Get()) body->SetKinematic(on);
}

// The remembered value starts as true, matching objects that are active when loaded, so the first
// call with false takes effect.
void SimpleVehicle::ActiveWheelGo(bool on) {
  if (on == m_bActiveWheelGo) return;
  m_bActiveWheelGo = on;
  for (const eng::Handle<eng::GameObject>& wheel : m_pWheelGoList) SetActive(wheel, on);
}

void SimpleVehicle::ActiveModel(bool on) {
  if (on == m_bActiveModel) return;
  m_bActiveModel = on;
  SetActive(m_pModel, on);
}

void SimpleVehicle::ActiveModelLod(bool on) {
  if (on == m_bActiveModelLod) return;
  m_bActiveModelLod = on;
  SetActive(m_pModelLod, on);
}

void SimpleVehicle::Optimize(bool full) {
  if (full == m_bOptimize) return;
  m_bOptimize = full;
  for (const eng::Handle<eng::GameObject>& glass : m_pGlassArray) SetActive(glass, full);
  // Wheels without a renderer have an empty entry in this list, hence the check.
  for (const eng::Handle<eng::MeshRenderer>& renderer : m_pWheelRendererList)
    if (eng::MeshRenderer* r = renderer.Get()) r->SetEnabled(full);
}

// A maximum torque set through this table lasts only if OnStart gets no finite estimate from the
// agent.
void SimpleVehicle::Reflect(eng::FieldTable& t) {
  t.Add("m_pVehiclePointList", &SimpleVehicle::m_pVehiclePointList);
  t.Add("m_pGlassArray", &SimpleVehicle::m_pGlassArray);
  t.Add("m_pWheelGoArrayLeft", &SimpleVehicle::m_pWheelGoArrayLeft);
  t.Add("m_pWheelGoArrayRight", &SimpleVehicle::m_pWheelGoArrayRight);
  t.Add("m_fMaxTorque", &SimpleVehicle::m_fMaxTorque);
}

}  // namespace hw

/*
 * Carries a vehicle from set-up through driving and damage to its removal. Init has to come before
 * OnStart, which files a vehicle in a team list only if it has its data. Move stores torques and
 * friction in the vehicle, and OnFixedUpdate hands them to PushWheels at the physics step. The
 * driver is held in m_pOwner, which blocks a second driver, lets the run-over areas hit and keeps
 * the driver's position on the body. BeHit only lowers the health; a later OnUpdate finds the
 * vehicle dead and starts its removal.
 */
#include "world/vehicle.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/character_trace.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "data/vehicle_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_geometry.h"
#include "world/drivable.h"
#include "world/wheel_drive.h"

namespace hw {
namespace {

// Move writes this into the friction curve, replacing the stiffness OnStart read from the first
// left wheel.
constexpr float kDrivingStiffness = 3.f;
// Local z must pass this in either direction to switch a run-over area on: 0.6 gives the front
// one, -0.6 the back one, 0.3 neither.
constexpr float kSteerThreshold = 0.5f;

void SetObjectActive(eng::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// The current data exists from construction on, so IsDie and BeHit read it without a null check.
Vehicle::Vehicle() : m_pCurrentData(std::make_shared<VehicleData>()) {}
Vehicle::~Vehicle() = default;

void Vehicle::Init(std::int32_t id, EVehicleType type) {
  m_eVehicleType = type;
  // A type without a row leaves a fresh vehicle's data null: its torque and top speed are then 0,
  // and OnStart keeps it out of the team lists.
  if (const auto* row = StaticInfo::Instance().m_pVehicleInitialData.Find(type)) m_pInitialData = *row;
  m_fMaxTorque = m_pInitialData ? m_pInitialData->m_fMaxTorque : 0.f;
  m_pNavMeshAgent = gameObject().GetComponent<eng::NavMeshAgent>();
  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) {
    // The cached flags must be read from the agent before the setters run, because a setter
    // returns early when its value equals the cache. With the default false still in place,
    // SetAgentUpdatePosition(false) would do nothing and the agent would go on moving the object
    // itself.
    m_bAgentUpdatePosition = agent->updatePosition;
    m_bAgentStopped = agent->isStopped();
    SetAgentUpdatePosition(false);
    agent->updateRotation = false;
    agent->updateUpAxis = false;
    agent->speed = MaxSpeed();
  }
  ResetCurrentData();
  m_iId = id;
  if (eng::AudioSource* sound = m_pEngineSound.Get()) sound->SetEnabled(false);
}

eng::NavMeshAgent* Vehicle::VehicleAgent() { return m_pNavMeshAgent.Get(); }
const Character* Vehicle::VehicleOwner() const { return m_pOwner.Get(); }

float Vehicle::MaxSpeed() const { return m_pInitialData ? m_pInitialData->m_fSpeed : 0.f; }

void Vehicle::ResetCurrentData() {
  if (m_pInitialData) m_pCurrentData->m_fHealth = m_pInitialData->m_fHealth;
}

bool Vehicle::IsUsable() const { return !IsDie() && !m_pOwner; }

bool Vehicle::IsDie() const { return m_pCurrentData->m_fHealth <= 0.f; }

void Vehicle::OnStart() {
  // Spreads path requests over four frames. The vehicle that draws counter 6 gets slot 2 and asks
  // for a new path on frames 2, 6, 10 and so on.
  m_iMoveFrameSlot = GameManager::m_iVehicleMoveOffsetCounter % 4;
  ++GameManager::m_iVehicleMoveOffsetCounter;
  m_pRigidbody = gameObject().GetComponent<eng::Rigidbody>();
  // The shorter row sets the count, so an index below it is valid in both rows: 3 left and 2 right
  // wheels give 2.
  m_iWheelCount = static_cast<std::int32_t>(std::min(m_pWheelCollidersLeft.size(), m_pWheelCollidersRight.size()));
  if (eng::WheelCollider* first = m_pWheelCollidersLeft.empty() ? nullptr : m_pWheelCollidersLeft.front().Get()) {
    m_pForwardFriction = first->forwardFriction();
    m_fAppliedStiffness = m_pForwardFriction.stiffness;
  }
  ColorFlag(ETeam::None);
  // A vehicle its creator never initialised is no vehicle of the match yet.
  if (m_pInitialData) JoinTeamList();
  // A template cannot name its root from below: its seats and run-over areas are this vehicle's.
  for (const eng::Handle<Seat>& seat : m_pSeat)
    if (Seat* s = seat.Get(); s && !s->m_pVehicle) s->m_pVehicle = this;
  for (const auto& area : {m_pFrontVehicleDamageArea, m_pBackVehicleDamageArea})
    if (eng::GameObject* o = area.Get())
      if (auto* a = o->GetComponent<VehicleDamageArea>(); a && !a->m_pVehicle) a->m_pVehicle = this;
  // The areas may start switched on in the template. Taking their real state here keeps the first
  // call of the setters from skipping a change that is needed.
  m_bFrontAreaActive = m_pFrontVehicleDamageArea && m_pFrontVehicleDamageArea->activeSelf();
  m_bBackAreaActive = m_pBackVehicleDamageArea && m_pBackVehicleDamageArea->activeSelf();
}

void Vehicle::ColorFlag(ETeam team) {
  eng::Renderer* flag = m_pFlagMeshRenderer.Get();
  if (!flag) return;
  // The block is made once and reused, so later colour changes only overwrite its one colour.
  if (!m_pFlagPropertyBlock) m_pFlagPropertyBlock = std::make_unique<eng::MaterialPropertyBlock>();
  m_pFlagPropertyBlock->SetColor("_BaseColor", GameUtil::GetTeamColor(team));
  flag->SetPropertyBlock(*m_pFlagPropertyBlock);
}

// Looks in the list of the present m_eTeam, so it must run before that field changes; afterwards
// it would search the wrong list and leave a stale entry behind. A vehicle that is not listed is
// left as it is, which makes a second call harmless.
void Vehicle::LeaveTeamList() {
  if (!s_teamList) return;
  if (auto* list = s_teamList(m_eTeam)) {
    const auto it = std::find(list->begin(), list->end(), eng::Handle<Vehicle>(this));
    if (it != list->end()) list->erase(it);
  }
}

// Appends without looking for an existing entry, so a vehicle that is already filed has to leave
// its list first.
void Vehicle::JoinTeamList() {
  if (!s_teamList) return;
  if (auto* list = s_teamList(m_eTeam)) list->emplace_back(this);
}

void Vehicle::SetFrontAreaActive(bool on) {
  if (on == m_bFrontAreaActive) return;
  m_bFrontAreaActive = on;
  SetObjectActive(m_pFrontVehicleDamageArea.Get(), on);
}

void Vehicle::SetBackAreaActive(bool on) {
  if (on == m_bBackAreaActive) return;
  m_bBackAreaActive = on;
  SetObjectActive(m_pBackVehicleDamageArea.Get(), on);
}

void Vehicle::SetAgentStopped(bool stopped) {
  if (stopped == m_bAgentStopped) return;
  eng::NavMeshAgent* agent = m_pNavMeshAgent.Get();
  if (!agent) return;
  agent->SetIsStopped(stopped);
  // An agent off its mesh keeps its flag: remember what it holds.
  m_bAgentStopped = agent->isStopped();
}

void Vehicle::SetAgentUpdatePosition(bool on) {
  if (on == m_bAgentUpdatePosition) return;
  m_bAgentUpdatePosition = on;
  if (eng::NavMeshAgent* agent = m_pNavMeshAgent.Get()) agent->updatePosition = on;
}

// Turns a wish into one torque for each side. For a computer-controlled driver the wish is the
// agent's desired velocity, and the target only feeds the path request; otherwise it is the offset
// from the vehicle to the target. A computer-controlled driver without an agent gets a zero wish
// and so zero torque.
void Vehicle::Move(const eng::Vector3& target) {
  Character* driver = m_pOwner.Get();
  eng::NavMeshAgent* agent = m_pNavMeshAgent.Get();
  eng::Vector3 wanted(0.f);
  if (driver && driver->m_bIsAi) {
    if (GameManager::m_iTimeframeCount % 4 == m_iMoveFrameSlot) {
      SetAgentStopped(false);
      if (agent && agent->isOnNavMesh()) agent->SetDestination(target);
    }
    if (agent) wanted = agent->desiredVelocity();
  } else {
    wanted = target - transform().position();
  }
  const eng::Vector3 local = LocalDirection(transform(), wanted);
  const float x = local.x, z = local.z;
  SetFrontAreaActive(z > kSteerThreshold);
  SetBackAreaActive(z < -kSteerThreshold);
  const float t = m_fMaxTorque;
  m_fBrakeTorque = 0.f;
  // Forward z drives both sides alike, while x is added left and taken off right. With z 0 and x
  // 0.5 the sides get 0.5t and -0.5t, turning on the spot; with z 0.8 and x 0.5 the left's 1.3t is
  // cut to t and the right gets 0.3t.
  m_fLeftMotorTorque = std::clamp((z + x) * t, -t, t);
  m_fRightMotorTorque = std::clamp((z - x) * t, -t, t);
  m_pForwardFriction.stiffness = kDrivingStiffness;
  // The agent follows the body, never the reverse.
  if (agent) agent->SetNextPosition(transform().position());
}

void Vehicle::StopMove() { StopWheels(*this); }

void Vehicle::OnFixedUpdate() { PushWheels(*this); }

void Vehicle::DriverEnter(Character& role, bool keepTeam) {
  if (!keepTeam) {
    // Leave, change the team, then join: both list calls read m_eTeam. With keepTeam the entry and
    // the team stay as they are.
    LeaveTeamList();
    m_eTeam = role.m_eTeam;
    JoinTeamList();
  }
  // Taken before OnUpdate starts pinning the driver to the vehicle, since the place of entry is
  // lost after that.
  m_vEnterOffset = role.transform().position() - transform().position();
  m_pOwner = &role;
  // While driving, the character's transform pointer names the vehicle, and the stale frame mark
  // keeps a position cached from its own transform from being used. DriverExit undoes both.
  role.m_pTransform = &transform();
  role.m_iLocalPosFrameCount = kStaleFrame;
  ColorFlag(role.m_eTeam);
  DriverDuties(role, *this, DriverStep::Enter);
  auto* driver = dynamic_cast<Role*>(&role);
  if (driver) driver->SwitchCMV(false);
  if (role.IsLocalPlayer())
    if (eng::AudioSource* sound = m_pEngineSound.Get()) sound->SetEnabled(true);
}

void Vehicle::DriverExit(Character& role) {
  LeaveTeamList();
  // A destroyed vehicle is not filed again, so it does not turn up among the free ones.
  if (!IsDie()) {
    m_eTeam = ETeam::None;
    JoinTeamList();
  }
  role.m_pTransform = &role.transform();
  role.m_iLocalPosFrameCount = kStaleFrame;
  if (role.IsLocalPlayer())
    if (eng::AudioSource* sound = m_pEngineSound.Get()) sound->SetEnabled(false);
  DriverDuties(role, *this, DriverStep::Exit);
  auto* driver = dynamic_cast<Role*>(&role);
  if (role.IsDie()) {
    if (driver) driver->SwitchCMV(false);
  } else {
    if (driver) driver->SwitchCMV(true);
    ColorFlag(ETeam::None);
    // OnUpdate has kept the driver at the vehicle's position, so the offset puts it back beside
    // the vehicle. Entering at (12,0,1) a vehicle at (10,0,0) stores (2,0,1); leaving at (50,0,30)
    // sets the driver down at (52,0,31). The offset is in world axes and does not turn with the
    // vehicle.
    role.transform().SetPosition(role.transform().position() + m_vEnterOffset);
  }
  // Cleared last, so DriverDuties still sees the driver in place and IsUsable stays false until
  // the exit is done.
  m_pOwner.Reset();
}

void Vehicle::BeHit(float damage) {
  m_pCurrentData->m_fHealth = std::max(0.f, m_pCurrentData->m_fHealth - damage);
  const float full = m_pInitialData ? m_pInitialData->m_fHealth : 0.f;
  // The share of full health picks the effect. From 100, a hit of 60 leaves 0.4 and shows effect
  // 0, another 30 leaves 0.1 and shows effect 1, and 30 more stops at 0 and shows 2 and 1. Effects
  // are only switched on here, so earlier ones stay.
  const float r = full > 0.f ? m_pCurrentData->m_fHealth / full : 0.f;
  const auto show = [this](std::size_t i) {
    if (i < m_pDamageDegreeParticleSystemGoArray.size()) SetObjectActive(m_pDamageDegreeParticleSystemGoArray[i].Get(), true);
  };
  if (r <= 0.f) {
    show(2);
    show(1);
  } else if (r < 0.2f) {
    show(1);
  } else if (r < 0.5f) {
    show(0);
  }
  // The player's health bar shows the driven vehicle's health.
  if (const Character* driver = m_pOwner.Get(); driver && driver->IsLocalPlayer() && Role::s_hud.refreshHealth)
    Role::s_hud.refreshHealth();
}

// A dead vehicle passes through here twice over: while its collect state is Active it is made
// inactive, and once that state is Inactive it waits for m_fDestoryTime before the object is
// destroyed. A living one carries its driver along.
void Vehicle::OnUpdate() {
  if (IsDie()) {
    if (m_eCollectState == ECollectState::Active) {
      SetToInactive();
    } else if (m_eCollectState == ECollectState::Inactive && GameManager::m_fTime >= m_fDestoryTime) {
      eng::Engine::Current().Destroy(&gameObject());
    }
    return;
  }
  if (Character* driver = m_pOwner.Get()) driver->transform().SetPosition(transform().position());
}

void Vehicle::SetToInactive() {
  Unit::SetToInactive();
  if (Character* driver = m_pOwner.Get()) {
    // The driver dies with the vehicle; its health goes to zero before it is made inactive itself.
    driver->m_pCurrentData->SetHealth(0.f);
    driver->SetToInactive();
  }
  m_fDestoryTime = GameManager::m_fTime + StaticInfo::CharacterDestoryTime;
  if (eng::Rigidbody* body = m_pRigidbody.Get()) body->AddForce({0.f, m_fInactiveForce, 0.f});
  RemoveFromGenerator();
  LeaveTeamList();
}

void Vehicle::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_pWheelCollidersLeft", &Vehicle::m_pWheelCollidersLeft);
  t.Add("m_pWheelCollidersRight", &Vehicle::m_pWheelCollidersRight);
  t.Add("m_pSeat", &Vehicle::m_pSeat);
  t.Add("m_pFlagMeshRenderer", &Vehicle::m_pFlagMeshRenderer);
  t.Add("m_fInactiveForce", &Vehicle::m_fInactiveForce);
  t.Add("m_pDamageDegreeParticleSystemGoArray", &Vehicle::m_pDamageDegreeParticleSystemGoArray);
  t.Add("m_eTeam", &Vehicle::m_eTeam);
  t.Add("m_pFrontVehicleDamageArea", &Vehicle::m_pFrontVehicleDamageArea);
  t.Add("m_pBackVehicleDamageArea", &Vehicle::m_pBackVehicleDamageArea);
  t.Add("m_pEngineSound", &Vehicle::m_pEngineSound);
}

void VehicleDamageArea::OnTriggerEnter(eng::Collider& other) {
  Vehicle* vehicle = m_pVehicle.Get();
  Character* driver = vehicle ? vehicle->m_pOwner.Get() : nullptr;
  if (!driver || !m_pClock.IsUp()) return;
  // Only a living character other than the driver uses up the window: the ground, a wall or the
  // driver's own body never do.
  auto* victim = other.transform().root().gameObject().GetComponent<Character>();
  if (!victim || victim == driver || victim->IsDie()) return;
  m_pClock.Restart();
  const HitSource source("VehicleDamageArea");
  const bool headHit = victim->BeHit(*driver, m_fAttack, StaticInfo::CharacterLayerMask, EGrade{});
  const bool byPlayer = driver->IsLocalPlayer();
  const eng::Vector3 direction = victim->LocalPosCache() - vehicle->LocalPosCache();
  if (byPlayer || victim->m_bIsVisable) {
    const eng::GameObject* head = victim->m_pHead.Get();
    victim->BeHitEffect(nullptr, byPlayer, head ? head->transform().position() : victim->LocalPosCache(), direction, headHit);
  }
  // Checked after BeHit, because only a victim this hit has killed is thrown. The push scales with
  // the vehicle's speed: 10 m/s at the default m_fForce gives 50000, and a vehicle without a rigid
  // body gives none.
  if (victim->IsDie() && victim->m_bIsVisable && eng::Engine::Current().random().Range(0, 3) == 0) {
    const eng::Rigidbody* body = vehicle->m_pRigidbody.Get();
    const eng::Vector3 velocity = body ? body->velocity() : eng::Vector3(0.f);
    victim->RagdollWholeBodyAddForce(velocity * m_fForce, 0.04f, victim->m_pAcitveItem.Get());
  }
}

void VehicleDamageArea::Reflect(eng::FieldTable& t) {
  t.Add("m_pVehicle", &VehicleDamageArea::m_pVehicle);
  t.Add("m_fAttack", &VehicleDamageArea::m_fAttack);
  t.Add("m_fForce", &VehicleDamageArea::m_fForce);
}

}  // namespace hw

/*
 * Hides the driver and swaps a turret into its hands on entry, and undoes both on exit, for a
 * ground and a flying vehicle. Entry caches the held slot before the turret replaces the item, and
 * exit gives that slot back, so the two calls must pair. The flying one splits its motion: Move
 * stores an offset and a lift force, OnFixedUpdate applies them to the body, and OnUpdate winds
 * the rotor speed that scales its turning.
 */
#include "world/vehicle_types.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/stack_item.h"
#include "data/vehicle_data.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "world/mounted_weapon.h"

namespace hw {

// GiveBackHands passes the cached slot on as the role's wanted slot, so the header's own copy of
// the empty value must equal the role's.
static_assert(kNoSlotHeld == Character::kNoWantedSlot);

namespace {

// Falls back to kNoWantedSlot at each missing link: a driver that is no Role, empty hands, or an
// item without a slot.
std::int32_t SlotInHand(Character& driver) {
  auto* role = dynamic_cast<Role*>(&driver);
  const IRoleItem* item = role ? role->ActiveRoleItem() : nullptr;
  const StackItem* slot = item ? item->RoleItemSlot() : nullptr;
  return slot ? slot->m_iIndex : Character::kNoWantedSlot;
}

void ShowModel(Character& driver, bool shown) {
  if (eng::GameObject* model = driver.m_pModel.Get()) model->SetActive(shown);
}

// The turret becomes the driver's weapon; the item held before simply leaves the hands.
void HandTurret(Character& driver, Turret* turret) {
  auto* role = dynamic_cast<Role*>(&driver);
  if (!turret) return;
  turret->m_pOwner = role;
  if (role) role->m_pAcitveItem = turret;
}

// Putting the turret away only lets go of it: it stays on its vehicle, never pooled or hidden.
// A living driver gets the slot held at entry back.
void GiveBackHands(Character& driver, Turret* turret, std::int32_t slot) {
  if (turret) turret->m_pOwner.Reset();
  auto* role = dynamic_cast<Role*>(&driver);
  if (!role) return;
  if (turret && role->m_pAcitveItem.Get() == turret) role->m_pAcitveItem.Reset();
  // A dead driver only loses the turret; SwitchItem still runs for it, but no wanted slot is set
  // here.
  if (!role->IsDie()) {
    role->m_pAcitveItem.Reset();
    role->m_iDesireSlotIndex = slot;
  }
  role->SwitchItem();
}

// A null driver casts to null, so a vehicle set up while empty leaves its turret unowned until
// HandTurret.
void InitTurret(Turret* turret, EItemType type, Character* driver) {
  if (!turret) return;
  turret->Init(GameUtil::NextUniqueId(), type, nullptr, nullptr);
  turret->m_pOwner = dynamic_cast<Role*>(driver);
}

}  // namespace

// ---- Tank ----------------------------------------------------------------------------------------

void Tank::OnStart() {
  Vehicle::OnStart();
  // Low enough that the tracks keep it upright on slopes and after hits.
  if (eng::Rigidbody* body = m_pRigidbody.Get())
    body->SetCenterOfMass(body->centerOfMass() + eng::Vector3(0.f, -kCenterOfMassDrop, 0.f));
}

void Tank::Init(std::int32_t id, EVehicleType type) {
  Vehicle::Init(id, type);
  InitTurret(m_pTurret.Get(), EItemType::TankCannon, m_pOwner.Get());
  if (Turret* turret = m_pTurret.Get()) turret->DoDeploy();
}

void Tank::DriverEnter(Character& role, bool keepTeam) {
  Vehicle::DriverEnter(role, keepTeam);
  ShowModel(role, false);
  // Read before HandTurret, which overwrites the active item.
  m_iSlotIndexCache = SlotInHand(role);
  HandTurret(role, m_pTurret.Get());
}

void Tank::DriverExit(Character& role) {
  ShowModel(role, true);
  Turret* turret = m_pTurret.Get();
  if (turret) turret->OnSwitch(false);
  role.SetLayerWeightFullBodyAnimator(role.m_iSetLayerWeightFullBodyAnimatorInit);
  GiveBackHands(role, turret, m_iSlotIndexCache);
  Vehicle::DriverExit(role);
}

void Tank::SetToInactive() {
  if (Turret* turret = m_pTurret.Get()) turret->SetToInactive();
  Vehicle::SetToInactive();
}

void Tank::Reflect(eng::FieldTable& t) {
  Vehicle::Reflect(t);
  t.Add("m_pTurret", &Tank::m_pTurret);
}

// ---- Helicopter -----------------------------------------------------------------------------------

void Helicopter::Init(std::int32_t id, EVehicleType type) {
  Vehicle::Init(id, type);
  // Set up on its first press, not here.
  InitTurret(m_pTurret.Get(), EItemType::HelicopterGun, m_pOwner.Get());
}

void Helicopter::DriverEnter(Character& role, bool keepTeam) {
  Vehicle::DriverEnter(role, keepTeam);
  if (role.IsLocalPlayer() && s_flightButtons) s_flightButtons(true);
  ShowModel(role, false);
  m_iSlotIndexCache = SlotInHand(role);
  HandTurret(role, m_pTurret.Get());
}

void Helicopter::DriverExit(Character& role) {
  if (role.IsLocalPlayer() && s_flightButtons) s_flightButtons(false);
  ShowModel(role, true);
  GiveBackHands(role, m_pTurret.Get(), m_iSlotIndexCache);
  m_iSlotIndexCache = kNoSlotHeld;
  Vehicle::DriverExit(role);
}

void Helicopter::Move(const eng::Vector3& target) {
  Character* driver = m_pOwner.Get();
  eng::NavMeshAgent* agent = m_pNavMeshAgent.Get();
  eng::Vector3 goal = target;
  // Only an AI driver with an agent follows the path's next corner; otherwise the goal stays the
  // target itself.
  if (driver && driver->m_bIsAi && agent) {
    // The agent's path needs a destination to lead anywhere: asked for in this vehicle's slot.
    if (GameManager::m_iTimeframeCount % 4 == m_iMoveFrameSlot) {
      // Slot 2 asks on frames 2, 6 and 10, so vehicles with different slots spread their path
      // requests.
      SetAgentStopped(false);
      if (agent->isOnNavMesh()) agent->SetDestination(target);
    }
    goal = agent->steeringTarget();
  }
  m_vToWardDir = goal - transform().position();
  if (MaxSpeed() < m_pCurrentData->m_fSpeed) m_pCurrentData->m_fSpeed = MaxSpeed();
  // A zero offset asks for no drive: only the lift of the buttons acts.
  const bool drive = eng::SqrMagnitude(m_vToWardDir) > 1e-10f;
  const eng::Vector3 forward = drive ? ForwardCache() : eng::Vector3(0.f);
  float up = 0.f;
  // From 0, holding E gives -10, -20, then -30 on successive calls; D sets +10 at once and wins
  // over E, and releasing both returns to 0.
  if (driver && driver->m_bPressD) up = kThrust;
  else if (driver && driver->m_bPressE) up = m_vLiftForce.y - kThrust;  // grows while held
  m_vLiftForce = {forward.x * kThrust, up, forward.z * kThrust};
  // Forces move the body, not the agent, so the agent is told where the body is now.
  if (agent) agent->SetNextPosition(transform().position());
}

void Helicopter::OnFixedUpdate() {
  eng::Rigidbody* body = m_pRigidbody.Get();
  if (!body) return;
  const eng::Vector3 forward = ForwardCache();
  const eng::Vector3 up = transform().up();
  const eng::Vector3 tilted = forward + up * 0.15f;
  const float length = eng::Magnitude(tilted);
  const eng::Vector3 d = length > 1e-5f ? tilted / length : eng::Vector3(0.f);
  const eng::Vector3 v = body->velocity();
  // Speed along the slightly raised nose sets angular drag and lift: at 20 they are 0.4 and 0.6.
  // Motion across that line raises the linear drag instead.
  const float s = eng::Dot(d, v);
  body->SetAngularDrag(s * 0.01f + 0.2f);
  body->SetDrag(eng::Magnitude(eng::Cross(d, v)) * 0.01f + 0.05f);
  body->AddForce(up * s * kForwardLift, eng::ForceMode::Acceleration);
  if (!m_pOwner) return;
  body->AddForce(m_vLiftForce, eng::ForceMode::Acceleration);
  // With no offset, side would be 0 and k still 1, so returning here keeps the body from turning
  // for nothing.
  if (eng::SqrMagnitude(m_vToWardDir) <= 1e-10f) return;
  // The sign picks the way to turn: facing +z, an offset of 1 along +x gives side 1 and k 1, along
  // -x both are -1.
  const float side = forward.z * m_vToWardDir.x - forward.x * m_vToWardDir.z;
  const float k = side >= 0.f ? 1.f : -1.f;
  body->AddRelativeTorque(eng::Vector3(0.f, 1.f, 0.f) * m_fRotorSpeed * k, eng::ForceMode::VelocityChange);
}

void Helicopter::OnUpdate() {
  Vehicle::OnUpdate();
  const float step = GameManager::m_fDeltaTime * kRotorRate;
  // At 0.3 per second the rotor needs about 3.3 seconds from still to full, and as long to run
  // down; halfway, the blade turns 500 degrees a second.
  m_fRotorSpeed = std::clamp(m_fRotorSpeed + (m_pOwner ? step : -step), 0.f, 1.f);
  if (eng::GameObject* blade = m_pBladeMain.Get()) {
    eng::Transform& t = blade->transform();
    t.SetLocalRotation(t.localRotation() * eng::AngleAxis(kRotorDegrees * m_fRotorSpeed * GameManager::m_fDeltaTime,
                                                           eng::Vector3(0.f, 1.f, 0.f)));
  }
}

void Helicopter::SetToInactive() {
  if (Turret* turret = m_pTurret.Get()) turret->SetToInactive();
  Vehicle::SetToInactive();
}

void Helicopter::Reflect(eng::FieldTable& t) {
  Vehicle::Reflect(t);
  t.Add("m_pTurret", &Helicopter::m_pTurret);
  t.Add("m_pBladeMain", &Helicopter::m_pBladeMain);
}

}  // namespace hw

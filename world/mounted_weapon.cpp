// Gun emplacements: setting down, manning with both hands, firing and aiming.
#include "world/mounted_weapon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/character_services.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/rig/ik.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_geometry.h"
#include "foundation/optimize_group.h"
#include "foundation/settings/game_settings.h"

namespace hw {
namespace {

// Runs a gun that is carried as an item until it is set down, then stays in the world and is fired
// by whoever mans it. DoDeploy places it and lists it under no team; DriverEnter and DriverExit
// move it between team lists and hand the operator's agent and arms over and back. Trigger calls
// reach FireOnce, which spends ammo at once but can leave the bullets to a later update through
// m_fPendingShotTime. MachineGun and Turret add the aiming to their updates, and Turret also
// replaces the way a spent gun goes. m_bIsDeployed decides between item and emplacement behaviour
// throughout.
constexpr float kPressDelay = 0.016f, kHoldDelay = 0.063f;
// Compared with a squared camera distance, so the shot is heard only closer than 30 units.
constexpr float kShotSoundSqrDistance = 900.f;
constexpr float kHandWeight = 1.f, kArmPull = 0.5f;
// The ray starts 2 above the wanted spot and runs 4 down, so it finds ground from 2 above to 2
// below that spot.
constexpr float kRayHeight = 2.f, kRayLength = 4.f;
constexpr float kTurretMass = 10.f, kTurretDestroySeconds = 8.f;

// The vector turned from `from` toward `to` by at most `maxRadians`, keeping the length of `from`.
eng::Vector3 RotateTowards(const eng::Vector3& from, const eng::Vector3& to, float maxRadians) {
  const float a = eng::Magnitude(from), b = eng::Magnitude(to);
  // A vector of no length has no direction to turn from or to, and dividing by its length would
  // fail.
  if (a < 1e-6f || b < 1e-6f) return to;
  const eng::Vector3 u = from / a, v = to / b;
  // Rounding can push the dot product of unit vectors slightly past 1, where acos yields NaN; the
  // clamp prevents that.
  const float angle = std::acos(std::clamp(eng::Dot(u, v), -1.f, 1.f));
  if (angle <= maxRadians) return v * a;
  eng::Vector3 axis = eng::Cross(u, v);
  // Parallel or opposite vectors have no cross product to turn about. Any perpendicular axis
  // serves for a half turn: one built from up, or right when the vector itself is nearly vertical.
  if (eng::SqrMagnitude(axis) < 1e-12f) axis = std::abs(u.y) < 0.99f ? eng::Cross(u, eng::vec3::up) : eng::vec3::right;
  // AngleAxis takes degrees, hence the division; the final factor restores the length of `from`.
  return eng::AngleAxis(maxRadians / eng::kDeg2Rad, eng::Normalized(axis)) * u * a;
}

// Serves both taking hold and letting go: a null target sets the weight and the pull to zero,
// which frees the arm.
void SetHand(eng::IKEffector& hand, float& pull, eng::GameObject* target) {
  hand.target = target;
  hand.positionWeight = target ? kHandWeight : 0.f;
  pull = target ? kArmPull : 0.f;
}

}  // namespace

bool MountedWeapon::IsMountDeployed(const Item* item, EMountedDeployType deployType) {
  // The cast gives null for a null item as well as for one of another class, so both answer false.
  const auto* mounted = dynamic_cast<const MountedWeapon*>(item);
  return mounted && mounted->m_eMountedDeployType == deployType && mounted->m_bIsDeployed;
}

Role* MountedWeapon::Operator() const {
  Role* owner = Owner();
  // Owning is not enough, since someone carrying the weapon owns it too; the owner must also be
  // driving it.
  return owner && owner->m_pDrivable.Get() == this ? owner : nullptr;
}

bool MountedWeapon::IsDie() const {
  // An empty fixed gun is not finished while somebody mans it; it becomes so when the operator
  // leaves. Other deploy types never end this way.
  return m_eMountedDeployType == EMountedDeployType::Fixed && m_pCurrentData->m_iMagAmmo <= 0 && !Operator();
}

// ---- The registry -------------------------------------------------------------------------------

void MountedWeapon::LeaveTeamList() {
  if (!s_teamList) return;
  // The list is chosen by the current m_eTeam. A change of team must therefore leave first, then
  // assign, then join, or the old list keeps a stale entry.
  if (auto* list = s_teamList(m_eTeam)) std::erase(*list, eng::Handle<MountedWeapon>(this));
}

void MountedWeapon::JoinTeamList() {
  if (!s_teamList) return;
  if (auto* list = s_teamList(m_eTeam)) list->emplace_back(this);
}

void MountedWeapon::SetLayerCached(std::int32_t layer) {
  if (gameObject().layer() == layer) return;
  gameObject().SetLayer(layer);
}

// ---- Pool and data ------------------------------------------------------------------------------

void MountedWeapon::OnNewGameObject() {
  GunWeapon::OnNewGameObject();
  // Setting down overwrites both the scale and the layer; OnPush restores them from these copies.
  m_vItemScale = transform().localScale();
  m_iLayerCache = gameObject().layer();
}

void MountedWeapon::OnPush() {
  GunWeapon::OnPush();
  m_bIsDeployed = false;
  SetLayerCached(m_iLayerCache);
  transform().SetLocalScale(m_vItemScale);
  // The operator leaves first, so that a pooled weapon is listed nowhere afterwards.
  if (Role* op = Operator()) DriverExit(*op);
  // DriverExit may just have filed the weapon under no team, so this has to come after it.
  LeaveTeamList();
}

void MountedWeapon::ResetCurrentData() {
  GunWeapon::ResetCurrentData();
  if (!m_pInitialData) return;
  m_pCurrentData->m_iMagAmmo = m_pInitialData->m_iMagAmmo;
  m_eAmmoPenetrationGrade = m_pInitialData->m_eGrade;
}

void MountedWeapon::OnSwitch(bool toHand) {
  // Once set down, the weapon no longer follows switches between hand and back.
  if (!m_bIsDeployed) GunWeapon::OnSwitch(toHand);
}

void MountedWeapon::VMOnSwitch(bool on) {
  if (!on) return;
  if (Role* owner = Owner()) owner->m_bStartFocusIK = false;
}

// ---- Setting down -------------------------------------------------------------------------------

void MountedWeapon::DoDeploy() {
  if (m_bIsDeployed) return;
  Role* carrier = Owner();
  m_bIsDeployed = true;
  SetLayerCached(StaticInfo::VehicleLayer);
  transform().SetLocalScale(eng::Vector3(1.f));
  // With no carrier the weapon is set down ahead of its own present place.
  const eng::Transform& base = carrier ? *carrier->m_pTransform : transform();
  const eng::Quaternion carrierRotation = base.rotation();
  const eng::Vector3 p = base.position() + base.forward() * kDeployAhead;
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(p + eng::vec3::up * kRayHeight, -eng::vec3::up, hit, kRayLength,
                            StaticInfo::GroundLayerMask, eng::QueryTriggers::Ignore))
    transform().SetPositionAndRotation(hit.point, eng::FromToRotation(eng::vec3::up, hit.normal) * carrierRotation);
  else
    transform().SetPositionAndRotation(p, carrierRotation);
  if (carrier) {
    if (carrier->m_bIsVisable) {
      Item::SetToInactive();
    } else {
      // Out of sight the item's own road would pool it: it only leaves the carrier's hands.
      m_eCollectState = ECollectState::Inactive;
      ConsumeFromStack(-1);
      SetEnabled(true);
    }
    if (carrier->IsLocalPlayer()) carrier->RefreshHudInfo();
  }
  SetIsKinematicRigidbody(true);
  RemoveFromOwnerlessSet();
  // A gun just set down belongs to nobody and is listed under no team until DriverEnter claims it.
  m_eTeam = ETeam::None;
  JoinTeamList();
  // Taken last, so the cached position is the one on the ground and not the one in the carrier's
  // hands.
  m_vLocalPosCache = transform().position();
}

// ---- Firing -------------------------------------------------------------------------------------

void MountedWeapon::OnChargeStart() {
  // The press that sets the weapon down does not fire; shooting starts with the next press.
  if (m_bIsDeployed)
    FireOnce(kPressDelay);
  else
    DoDeploy();
}

void MountedWeapon::OnCharging() {
  if (!m_bIsDeployed) {
    DoDeploy();
    return;
  }
  // Only an automatic gun goes on firing while the button is held, at the pace of the clock;
  // others give one shot a press.
  if (m_bAuto && m_pFrequencyClock.IsUp()) {
    FireOnce(kHoldDelay);
    m_pFrequencyClock.Restart();
  }
}

void MountedWeapon::FireOnce(float delay) {
  Role* op = Owner();
  if (!op) return;
  const bool local = op->IsLocalPlayer();
  // Checked before the reload time, so an empty gun gives the local player its notice even during
  // a reload.
  if (m_pCurrentData->m_iMagAmmo <= 0) {
    // The reload button refuses a deployable weapon; it only tells the player.
    if (local) op->OnTouchDownC();
    return;
  }
  if (m_pCurrentData->m_fReloadTime > 0.f) return;
  // The round is spent here, whether its bullets appear now or in a later update.
  --m_pCurrentData->m_iMagAmmo;
  const float sqr = op->CameraSqrDistance();
  if (sqr < kShotSoundSqrDistance) PlayAudio(m_pSkillAAudioClipArray);
  if (local) {
    op->RefreshHudInfo();
    ShakeLocalCamera();
  }
  const IMatch* match = IMatch::Instance();
  // Without a match the rate counts as 60, which passes the test below.
  const float fps = match ? match->m_fFPS : 60.f;
  // Kept as tuned: every quality level is 0 or more.
  if (local || (fps > 25.f && GameSettings::QualityLevel >= 0)) EnabledMuzzleflashLight(true);
  if (local || op->m_bIsVisable)
    if (OptimizeGroup* group = m_pMuzzleflashOptimizeGroup.Get()) group->PlayByDistance(sqr);
  const float t = GameManager::m_fTime + delay;
  // When an earlier shot is due first, this one's bullets appear at once and the earlier one keeps
  // its time. With 10.063 waiting, a press at 10.05 is due at 10.066, so it spawns now; with
  // nothing waiting, the field is at its maximum and takes the new time.
  if (m_fPendingShotTime < t)
    SpawnBullets();
  else
    m_fPendingShotTime = t;
}

void MountedWeapon::ReleasePendingBullets() {
  if (m_fPendingShotTime >= GameManager::m_fTime) return;
  // The maximum means nothing is waiting. It is set before spawning so that the next update does
  // not release the same shot again.
  m_fPendingShotTime = std::numeric_limits<float>::max();
  SpawnBullets();
}

void MountedWeapon::OnUpdate() {
  // Comes before the checks for a spent gun, so the last round still leaves the barrel.
  ReleasePendingBullets();
  // One lying unused (made ahead for its pool, dropped) goes back as every item does; a deployed
  // one stays until it is spent.
  if (!m_bIsDeployed) {
    Item::OnUpdate();
    return;
  }
  if (!IsDie()) return;
  // A spent gun goes in two steps: an update that finds it Active puts it away, and a later one
  // collects it when its time has passed.
  if (m_eCollectState == ECollectState::Inactive && GameManager::m_fTime > m_fDestoryTime)
    Collect();
  else if (m_eCollectState == ECollectState::Active)
    Item::SetToInactive();
}

void MountedWeapon::AimAtLookPoint(bool limitYaw, bool keepYawRoll) {
  Role* op = Operator();
  eng::GameObject* horizontal = m_pHorizontalAnchor.Get();
  eng::GameObject* vertical = m_pVerticalAnchor.Get();
  if (!op || op->IsDie() || !vertical) return;
  // Aiming starts from the muzzle, or from the weapon's own node if no spawn point is set.
  const eng::Transform& muzzle = m_pBulletSpawnPoint ? m_pBulletSpawnPoint->transform() : transform();
  const eng::Vector3 d = op->m_vLookAtPos - muzzle.position();
  // The turn per frame is limited in radians: a speed of 2 over 0.02 seconds allows 0.04, about
  // 2.3 degrees.
  const eng::Vector3 v = RotateTowards(vertical->transform().forward(), d, GameManager::m_fDeltaTime * m_fAngleSpeed);
  // A look point exactly on the muzzle gives no direction to face, so the barrel stays as it is.
  if (eng::SqrMagnitude(v) < 1e-10f) return;
  const eng::Quaternion facing = eng::LookRotation(v);
  if (horizontal) {
    eng::Transform& h = horizontal->transform();
    // The world facing is set first so that the yaw can be read back relative to the parent, which
    // is what the limits are measured against. Pitch is done afterwards, so a vertical anchor
    // under this one is read against the new heading.
    h.SetRotation(facing);
    const float yaw = h.localEulerAngles().y;
    h.SetLocalEulerAngles({0.f, limitYaw ? GameUtil::ClampAngle(yaw, m_fAngleLimitMinY, m_fAngleLimitMaxY) : yaw, 0.f});
  }
  eng::Transform& p = vertical->transform();
  p.SetRotation(facing);
  const eng::Vector3 now = p.localEulerAngles();
  const float pitch = GameUtil::ClampAngle(now.x, m_fAngleLimitMinX, m_fAngleLimitMaxX);
  p.SetLocalEulerAngles(keepYawRoll ? eng::Vector3(pitch, now.y, now.z) : eng::Vector3(pitch, 0.f, 0.f));
}

// ---- Manning ------------------------------------------------------------------------------------

void MountedWeapon::DriverEnter(Character& driver, bool /*keepTeam*/) {
  auto* role = dynamic_cast<Role*>(&driver);
  // Only a Role has the hands and the active item that manning needs; any other character changes
  // nothing here.
  if (!role) return;
  m_pOwner = role;
  LeaveTeamList();
  m_eTeam = driver.m_eTeam;
  JoinTeamList();
  if (eng::Transform* node = driver.m_pTransform) {
    node->SetRotation(transform().rotation());
    node->SetPosition(transform().position() - transform().forward() * kOperatorBehind);
    // The node was moved directly, so the driver's cached position is marked out of date and its
    // rotation cache is rewritten to match.
    driver.m_iLocalPosFrameCount = kStaleFrame;
    driver.SetLocalQuaternionCache(node->rotation());
  }
  DriverDuties(driver, *this, DriverStep::Enter, &m_iSlotIndexCache);
  role->m_pAcitveItem = this;
  role->StopForInteractive();
  // DriverExit reverses this pair, agent and body IK; a change to one side needs the matching
  // change on the other.
  role->SetEnabledNavMeshAgent(false);
  role->m_pEnableFullBodyBipedIKClock.Stop();
  role->SetEnabledFullBodyBipedIK(true);
  if (eng::FullBodyIK* ik = role->m_pFullBodyBipedIK.Get()) {
    SetHand(ik->leftHandEffector, ik->leftArmPull, m_pLeftIkPos.Get());
    SetHand(ik->rightHandEffector, ik->rightArmPull, m_pRightIkPos.Get());
  }
}

void MountedWeapon::DriverExit(Character& driver) {
  // This may be null, and then the list, the owner and the driver duties are still dealt with.
  auto* role = dynamic_cast<Role*>(&driver);
  LeaveTeamList();
  // Spent before the operator leaves keeps it listed nowhere.
  const bool spent = m_eMountedDeployType == EMountedDeployType::Fixed && m_pCurrentData->m_iMagAmmo <= 0;
  if (!spent) {
    m_eTeam = ETeam::None;
    JoinTeamList();
  }
  if (role) {
    role->SetEnabledFullBodyBipedIK(false);
    role->SetEnabledNavMeshAgent(true);
    if (eng::FullBodyIK* ik = role->m_pFullBodyBipedIK.Get()) {
      SetHand(ik->leftHandEffector, ik->leftArmPull, nullptr);
      SetHand(ik->rightHandEffector, ik->rightArmPull, nullptr);
    }
    // Cleared only if it is still this gun, so an item chosen in the meantime is kept.
    if (role->m_pAcitveItem.Get() == this) role->m_pAcitveItem.Reset();
  }
  m_pOwner.Reset();
  DriverDuties(driver, *this, DriverStep::Exit, &m_iSlotIndexCache);
  // Reset only after the exit duties, which are still handed the slot index that was passed on
  // entering.
  m_iSlotIndexCache = Character::kNoWantedSlot;
}

void MountedWeapon::Reflect(eng::FieldTable& t) {
  GunWeapon::Reflect(t);
  t.Add("m_eMountedDeployType", &MountedWeapon::m_eMountedDeployType);
  t.Add("m_pHorizontalAnchor", &MountedWeapon::m_pHorizontalAnchor);
  t.Add("m_pVerticalAnchor", &MountedWeapon::m_pVerticalAnchor);
  t.Add("m_bIsDeployed", &MountedWeapon::m_bIsDeployed);
  t.Add("m_fAngleLimitMaxX", &MountedWeapon::m_fAngleLimitMaxX);
  t.Add("m_fAngleLimitMinX", &MountedWeapon::m_fAngleLimitMinX);
  t.Add("m_fAngleLimitMaxY", &MountedWeapon::m_fAngleLimitMaxY);
  t.Add("m_fAngleLimitMinY", &MountedWeapon::m_fAngleLimitMinY);
  t.Add("m_fAngleSpeed", &MountedWeapon::m_fAngleSpeed);
}

// ---- The machine gun ----------------------------------------------------------------------------

void MachineGun::Optimize(bool visible) {
  MountedWeapon::Optimize(visible);
  // The renderers are touched only when visibility changes, not on each call.
  if (visible == m_bRenderersShown) return;
  m_bRenderersShown = visible;
  for (const auto& r : m_pMeshRendererArray)
    if (eng::Renderer* renderer = r.Get()) renderer->SetEnabled(visible);
}

void MachineGun::DoDeploy() {
  if (m_bIsDeployed) return;
  MountedWeapon::DoDeploy();
  // While set down it counts as a primary weapon; OnPush turns it back into a deployable for its
  // next use.
  m_iRootItemType = StaticInfo::PrimaryMask;
}

void MachineGun::OnPush() {
  MountedWeapon::OnPush();
  m_iRootItemType = StaticInfo::DeployMask;
}

void MachineGun::OnUpdate() {
  // Aiming precedes the base update, so a waiting shot leaves along the barrel as turned this
  // frame. Yaw is held within its limits here.
  if (m_bIsDeployed) AimAtLookPoint(true, false);
  MountedWeapon::OnUpdate();
}

void MachineGun::Reflect(eng::FieldTable& t) {
  MountedWeapon::Reflect(t);
  t.Add("m_pMeshRendererArray", &MachineGun::m_pMeshRendererArray);
}

// ---- The turret ---------------------------------------------------------------------------------

void Turret::OnNewGameObject() {
  MountedWeapon::OnNewGameObject();
  // A turret counts as a primary weapon from its creation, not just from being set down.
  m_iRootItemType = StaticInfo::PrimaryMask;
  EnabledMuzzleflashLight(false);
}

Role* Turret::Operator() const {
  if (Role* op = MountedWeapon::Operator()) return op;
  Role* owner = Owner();
  // Also accepts an owner who drives something other than the turret itself, such as the vehicle
  // carrying it, as long as the turret is the active item.
  return owner && owner->m_pDrivable && owner->m_pAcitveItem.Get() == this ? owner : nullptr;
}

float Turret::Attack() const {
  const float own = m_pInitialData ? m_pInitialData->m_fAttack : 0.f;
  const Role* op = Operator();
  // An own attack of 30 with an operator's 20 gives 50; with nobody manning it, 30.
  return own + (op && op->m_pCurrentData ? op->m_pCurrentData->m_fAttack : 0.f);
}

void Turret::OnUpdate() {
  // Yaw is free here, and the vertical anchor keeps its local yaw and roll, unlike the machine
  // gun's.
  AimAtLookPoint(false, true);
  ReleasePendingBullets();
  if (!m_bIsDeployed) {
    Item::OnUpdate();
    return;
  }
  if (!IsDie()) return;
  if (m_eCollectState == ECollectState::Inactive && GameManager::m_fTime > m_fDestoryTime)
    eng::Engine::Current().Destroy(&gameObject());
  else if (m_eCollectState == ECollectState::Active)
    SetToInactive();
}

void Turret::SetToInactive() {
  // Only a turret its vehicle placed falls off; one made ahead for its pool is an item put away.
  if (!m_bIsDeployed) {
    MountedWeapon::SetToInactive();
    return;
  }
  m_eCollectState = ECollectState::Inactive;
  // Spent at time 100, it lies about until updates pass 108.
  m_fDestoryTime = GameManager::m_fTime + kTurretDestroySeconds;
  // A turret that already has a body keeps it.
  eng::Rigidbody* body = gameObject().GetComponent<eng::Rigidbody>();
  if (!body) {
    body = gameObject().AddComponent<eng::Rigidbody>();
    // The mass is set only on a body added here; an existing one keeps its own.
    body->SetMass(kTurretMass);
  }
  // The push is along the world's y axis, whichever way the turret is tilted.
  body->AddForce({0.f, m_fInactiveForce, 0.f});
}

void Turret::Reflect(eng::FieldTable& t) {
  MountedWeapon::Reflect(t);
  t.Add("m_fInactiveForce", &Turret::m_fInactiveForce);
}

}  // namespace hw

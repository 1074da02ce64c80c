// Riding: mounting and dismounting, the mount's steering and speed, and the horse's charge.
#include "characters/animal_drivable.h"

#include <algorithm>
#include <cmath>

#include "characters/character_services.h"
#include "characters/character_trace.h"
#include "data/character_initial.h"
#include "data/game_util_builders.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/anim/smooth_damp.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/rig/ik.h"
#include "engine/rig/puppet.h"
#include "foundation/game_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

// Ties a mount to its rider and drives both. DriverEnter sets m_pOwner and switches off the
// rider's own agent and controller; from then on the per-frame calls put the rider on the mount,
// and DriverExit undoes this. Move turns a target into speed, heading and velocity, then hands the
// velocity to either the rigidbody or the nav agent. On the way it calls UpdateMovementAnimation
// and then TrampleCheck, which relies on the m_vLocalVelocity that Horse refreshes in the former.
// Going inactive dismounts a rider first.
constexpr float kRideClampWeight = 0.45f, kWalkClampWeight = 0.65f;
constexpr float kTrampleAhead = 1.5f, kTrampleSqrReach = 1.f, kTrampleMinForwardSpeed = 0.5f;
constexpr float kTrampleGapSeconds = 1.f;
constexpr float kDeadPushForce = 3000.f, kDeadPushSeconds = 0.04f;
constexpr float kKnockDownSpeedShare = 0.9f, kKnockDownChance = 0.2f, kKnockDownForce = 20000.f;
constexpr float kKnockDownSeconds = 1.f, kKnockDownPushSeconds = 0.05f;

// Null when there is no match or the team has no list, so callers test the result before they use
// it.
std::vector<eng::Handle<Character>>* CharacterList(ETeam team) {
  IMatch* match = IMatch::Instance();
  const auto t = static_cast<std::size_t>(team);
  return match && t < match->m_pAllCharacterDict.size() ? &match->m_pAllCharacterDict[t] : nullptr;
}

void SetAimClampWeight(Character& rider, float weight) {
  if (eng::AimIK* aim = rider.m_pAimIK.Get()) aim->clampWeight = weight;
}

eng::Vector3 Flat(eng::Vector3 v) {
  v.y = 0.f;
  return v;
}

}  // namespace

// ---- Life ---------------------------------------------------------------------------------------

void AnimalDrivable::Init(const CharacterSpawn& spawn) {
  Animal::Init(spawn);
  JoinMountList(m_eTeam);
  SetActiveInfoUIGO(false);
  // Animal::StaminaHandle takes over from here, clearing the flag when stamina is spent;
  // Horse::Init clears it at once.
  m_bRun = true;
}

void AnimalDrivable::OnStart() {
  Animal::OnStart();
  // Spreads the mounts over eight frames: the first eight get slots 0 to 7 and the ninth shares
  // slot 0. Move sends new destinations only on the mount's own slot.
  m_iMoveFrameSlot = GameManager::m_iAnimalDrivableMoveOffsetCounter % 8;
  ++GameManager::m_iAnimalDrivableMoveOffsetCounter;
}

// Without a ride anchor the rider sits at the mount's own position; the rotation is the mount's in
// both cases. The node is moved directly, so the rider's cached position is marked stale.
void AnimalDrivable::PlaceRider(Character& rider) {
  eng::Transform* node = rider.m_pTransform;
  if (!node) return;
  const eng::GameObject* anchor = m_pRidePos.Get();
  node->SetPositionAndRotation(anchor ? anchor->transform().position() : LocalPosCache(), LocalQuaternionCache());
  rider.m_iLocalPosFrameCount = kStaleFrame;
}

// A ridden mount skips its own AI step and only carries its rider.
void AnimalDrivable::OnlyLocalAIExecute() {
  if (Character* rider = m_pOwner.Get()) {
    PlaceRider(*rider);
    return;
  }
  Animal::OnlyLocalAIExecute();
}

void AnimalDrivable::OnlyLocalPlayerExecute() {
  if (Character* rider = m_pOwner.Get()) PlaceRider(*rider);
}

void AnimalDrivable::OnPush() {
  Animal::OnPush();
  InactiveImmediateThing();
}

void AnimalDrivable::InactiveImmediateThing() {
  // Keeps the dismount and the list removal from running again once the flag is set, for instance
  // when OnPush follows an earlier deactivation.
  if (m_bInactiveThingsDone) return;
  // DriverExit takes the mount off its list itself, so only a riderless mount needs the direct
  // call.
  if (Character* rider = m_pOwner.Get())
    DriverExit(*rider);
  else
    LeaveMountList();
  Animal::InactiveImmediateThing();
}

void AnimalDrivable::SetToInactive() {
  Animal::SetToInactive();
  // The body falls.
  SetActivePuppetGO(true);
  // Horse::Init switched the puppet object off, so it has to be switched on above before the Dead
  // state can act on it.
  if (eng::Puppet* puppet = m_pPuppet.Get()) {
    puppet->state = eng::PuppetState::Dead;
    puppet->mode = eng::PuppetMode::Active;
  }
}

// ---- The registry -------------------------------------------------------------------------------

void AnimalDrivable::LeaveMountList() {
  if (!s_teamList) return;
  // Looks only in the list of the present m_eTeam, so a change of team has to come after this
  // call. A mount that is not listed is no error.
  if (auto* list = s_teamList(m_eTeam)) std::erase(*list, eng::Handle<AnimalDrivable>(this));
}

void AnimalDrivable::JoinMountList(ETeam team) {
  if (!s_teamList) return;
  // Does not look for duplicates: a mount joined twice is listed twice.
  if (auto* list = s_teamList(team)) list->emplace_back(this);
}

// ---- Mounting -----------------------------------------------------------------------------------

void AnimalDrivable::DriverEnter(Character& driver, bool keepTeam) {
  // A mount with a backpack also counts among the match's characters. It is taken out of that list
  // while ridden, and this must happen before m_eTeam changes below.
  const bool backpack = m_pInitialData && m_pInitialData->m_iBackPackCount != 0;
  if (backpack)
    if (auto* list = CharacterList(m_eTeam)) std::erase(*list, eng::Handle<Character>(this));
  // With keepTeam the mount stays listed where it was. Otherwise it leaves its list, and joins the
  // driver's only if it takes the rider's team.
  if (!keepTeam) {
    LeaveMountList();
    if (TakesRiderTeam()) {
      m_eTeam = driver.m_eTeam;
      JoinMountList(m_eTeam);
    }
  }
  if (eng::GameObject* saddle = m_pSeatGo.Get()) saddle->SetActive(false);
  const eng::Vector3 away = driver.LocalPosCache() - LocalPosCache();
  // A unit vector from mount to driver, kept for DriverExit to set the driver down on the side
  // they came from: a gap of (3, 0, 4) gives (0.6, 0, 0.8). Two bodies on the same spot give zero
  // instead of dividing by a zero length.
  m_vEnterOffset = eng::SqrMagnitude(away) > 1e-10f ? eng::Normalized(away) : eng::Vector3(0.f);
  // Set before DriverDuties here and reset after it in DriverExit, so both steps run with the link
  // in place.
  m_pOwner = &driver;
  DriverDuties(driver, *this, DriverStep::Enter);
  if (driver.IsLocalPlayer() && s_followTarget) {
    eng::GameObject* model = m_pModel.Get();
    s_followTarget(model ? model->transform() : transform());
  }
  SetAimClampWeight(driver, kRideClampWeight);
  driver.SetRideAnimator(true);
  // The driver's agent and controller would otherwise move the driver against PlaceRider.
  driver.SetEnabledNavMeshAgent(false);
  driver.CharacterControllerEnable(false);
  auto* role = dynamic_cast<Role*>(&driver);
  if (!role) return;
  bool unloaded = false;
  // UnloadShield stands before the || so that it runs for every matching slot, even after one has
  // already come off.
  for (StackItem& slot : role->m_pBackPackDataList)
    if (slot.m_bEquip && slot.m_pItemInitial &&
        GameUtil::HasTrunkItemType(slot.m_pItemInitial->m_iTrunkItemType, ETrunkItemType::LargeShield))
      unloaded = role->UnloadShield(slot) || unloaded;
  if (unloaded && role->IsLocalPlayer())
    if (UIManager* ui = UIManager::Instance())
      ui->ShowPopMessage(std::string(TextTable::Text_CannotUseGiantShieldWhileRiding()));
}

void AnimalDrivable::DriverExit(Character& driver) {
  // Comes before m_eTeam may be reset below, since the removal looks the list up by team.
  LeaveMountList();
  if (eng::GameObject* saddle = m_pSeatGo.Get()) saddle->SetActive(true);
  // A dead mount is not listed again.
  if (!IsDie()) {
    const bool backpack = m_pInitialData && m_pInitialData->m_iBackPackCount != 0;
    // A mount with a backpack keeps its present team and returns to that team's characters; the
    // others go back to ETeam::None.
    if (backpack) {
      if (auto* list = CharacterList(m_eTeam)) list->emplace_back(this);
    } else {
      m_eTeam = ETeam::None;
    }
    JoinMountList(ETeam::None);
  }
  if (driver.IsLocalPlayer() && s_followTarget && driver.m_pTransform) s_followTarget(*driver.m_pTransform);
  SetAimClampWeight(driver, kWalkClampWeight);
  driver.SetRideAnimator(false);
  driver.SetEnabledNavMeshAgent(true);
  driver.CharacterControllerEnable(true);
  DriverDuties(driver, *this, DriverStep::Exit);
  // A driver who died in the saddle is left where they are; a living one is moved by the offset
  // stored at mounting.
  if (!driver.IsDie()) {
    if (eng::Transform* node = driver.m_pTransform) node->SetPosition(node->position() + m_vEnterOffset);
    driver.m_iLocalPosFrameCount = kStaleFrame;
    if (auto* role = dynamic_cast<Role*>(&driver)) role->ReloadPreShield();
  }
  m_pOwner.Reset();
}

// ---- Speed and steering -------------------------------------------------------------------------

void AnimalDrivable::Acceleration() {
  if (!m_pCurrentData) return;
  const float step = (m_pInitialData ? m_pInitialData->m_fAcceleration : 0.f) * GameManager::m_fDeltaTime;
  // With an acceleration of 3 and a frame of 0.02 s this adds 0.06, or 0.3 while below
  // kBoostBelowSpeed. There is no upper limit here; Move applies it right after.
  m_pCurrentData->m_fSpeed += m_pCurrentData->m_fSpeed < kBoostBelowSpeed ? 5.f * step : step;
}

void AnimalDrivable::Deceleration() {
  if (!m_pCurrentData) return;
  float& speed = m_pCurrentData->m_fSpeed;
  // Braking is four times as strong as the plain acceleration: 0.24 a frame for the same numbers.
  const float step = (m_pInitialData ? m_pInitialData->m_fAcceleration : 0.f) * GameManager::m_fDeltaTime * 4.f;
  // Never below standing still.
  speed = speed > 0.f ? std::max(0.f, speed - step) : 0.f;
}

void AnimalDrivable::Move(const eng::Vector3& target) {
  if (IsDie() || !m_pCurrentData) return;
  const bool controller = IsChoseCharacterController();
  Character* rider = m_pOwner.Get();
  eng::NavMeshAgent* agent = m_pNavMeshAgent.Get();
  const eng::Vector3 position = LocalPosCache();
  const eng::Quaternion inverse = eng::Inverse(LocalQuaternionCache());
  const float dt = GameManager::m_fDeltaTime;
  // How far a direction points along the mount's nose: 1 ahead, 0 to the side, -1 behind. A zero
  // vector gives 0, which neither speeds up nor brakes.
  const auto forwardPart = [&](const eng::Vector3& world) {
    const eng::Vector3 local = inverse * world;
    return eng::SqrMagnitude(local) > 1e-10f ? eng::Normalized(local).z : 0.f;
  };
  // A free mount follows its path unless it is itself the player's.
  const bool direct = (rider && !rider->m_bIsAi) || !m_bIsAi;
  float z = 0.f;
  if (direct) {
    m_vToWardDir = target - position;
    z = forwardPart(m_vToWardDir);
  } else {
    // A new path is asked for only when the target has changed and the mount's slot in the
    // eight-frame cycle has come.
    if (eng::SqrMagnitude(target - m_vLastNavDestination) >= 1e-10f &&
        GameManager::m_iTimeframeCount % 8 == m_iMoveFrameSlot) {
      m_vLastNavDestination = target;
      SetIsStoppedNavMeshAgent(false);
      if (agent && agent->isOnNavMesh()) agent->SetDestination(target);
    }
    // The heading follows the next corner of the path, while speeding up or braking follows the
    // velocity the agent wants.
    m_vToWardDir = agent ? agent->steeringTarget() - position : eng::Vector3(0.f);
    z = agent ? forwardPart(agent->desiredVelocity()) : 0.f;
    if (!agent || agent->pathPending() || !agent->hasPath()) {
      m_fNoPathTime = std::min(m_fNoPathTime + dt, kStuckSeconds);
      if (m_fNoPathTime >= kStuckSeconds) {
        m_fNoPathTime = 0.f;
        // Makes the stored destination differ from the target, so the test above passes on the
        // next slot and the same target is sent again.
        m_vLastNavDestination.y += 0.1f;
      }
    } else {
      m_fNoPathTime = 0.f;
    }
  }
  // Above 0.5 is within 60 degrees of straight ahead, below -0.5 more than 120 degrees off.
  // Between them the speed is kept.
  if (z < -0.5f) Deceleration();
  else if (z > 0.5f) Acceleration();

  float top = MaxSpeed();
  // The cube cuts speed sharply on slopes: a dot of 0.8 leaves 0.512 of the top speed.
  if (m_bOnSlope) top *= m_fGroundSlopeDot * m_fGroundSlopeDot * m_fGroundSlopeDot;
  float& speed = m_pCurrentData->m_fSpeed;
  speed = std::min(speed, top);

  m_vToWardDir.y = 0.f;
  eng::Vector3 forward = Flat(ForwardCache());
  const float angle = eng::SqrMagnitude(m_vToWardDir) > 1e-10f ? eng::Angle(forward, m_vToWardDir) : 0.f;
  // A directly steered mount does not turn towards a target behind it, it only brakes; one on a
  // path does turn round.
  if ((direct && z <= -0.5f) || eng::SqrMagnitude(m_vToWardDir) <= 1e-10f || angle <= kTurnDeadZoneDegrees) {
    m_fTurn = 0.f;
  } else {
    const float step = (m_pInitialData ? m_pInitialData->m_fAngleSpeed : 0.f) * dt;
    // Finishes the turn at once when less than one and a half steps remain, so it cannot overshoot
    // and swing back. At 120 degrees a second and 0.02 s a step is 2.4 degrees, and anything under
    // 3.6 snaps.
    if (angle < 1.5f * step) {
      m_pTransform->SetRotation(eng::LookRotation(m_vToWardDir));
      m_fTurn = 0.f;
    } else {
      // The vertical part of the cross product of forward and the wanted direction: facing +z with
      // the target at +x gives a positive turn.
      const bool positive = forward.z * m_vToWardDir.x - forward.x * m_vToWardDir.z >= 0.f;
      m_pTransform->Rotate(eng::Vector3(0.f, 1.f, 0.f), positive ? step : -step, eng::Space::World);
      // Adds up seconds spent turning, signed by side; Horse smooths its sideways animation value
      // towards it.
      m_fTurn += positive ? dt : -dt;
    }
    // The cache is refreshed before forward is read again, so this frame's velocity follows the
    // new heading.
    SetLocalQuaternionCache(m_pTransform->rotation());
    forward = Flat(ForwardCache());
  }

  if (agent) agent->SetNextPosition(position);
  const float vx = forward.x * speed, vz = forward.z * speed;
  eng::Rigidbody* body = m_pCharacterController.Get();
  // Exactly one mover drives the mount: the rigidbody when it is riderless or the controller is
  // chosen, otherwise the agent. The other is switched off first.
  if (!rider || controller) {
    SetUpdatePositionNavMeshAgent(false);
    CharacterControllerEnable(true);
    // Read before it is overwritten, so the animation and the charge see how the body really moved
    // and not the speed asked for.
    const eng::Vector3 bodyVelocity = body ? body->velocity() : eng::Vector3(0.f);
    UpdateMovementAnimation(bodyVelocity);
    TrampleCheck(bodyVelocity);
    // The vertical speed stays the body's own, so falling is not cancelled.
    m_vVelocity = eng::Vector3(vx, bodyVelocity.y, vz);
    if (body) body->SetVelocity(m_vVelocity);
    if (agent) agent->SetNextPosition(position);
    if (m_bOnSlope) m_bIsJump = false;
  } else {
    CharacterControllerEnable(false);
    SetUpdatePositionNavMeshAgent(true);
    if (m_bIsVisable) {
      const eng::Vector3 agentVelocity = agent ? agent->velocity() : eng::Vector3(0.f);
      UpdateMovementAnimation(agentVelocity);
      TrampleCheck(agentVelocity);
    }
    m_vVelocity = eng::Vector3(vx, m_vVelocity.y, vz);
    if (agent) agent->SetVelocity(m_vVelocity);
  }
}

// ---- The charge ---------------------------------------------------------------------------------

void AnimalDrivable::TrampleCheck(const eng::Vector3& velocity) {
  Character* rider = m_pOwner.Get();
  if (!rider || m_vLocalVelocity.z <= kTrampleMinForwardSpeed || GameManager::m_fTime <= m_fNextTrampleTime) return;
  Character* rival = m_pNearestRivalCharacter.Get();
  // The nearest rival is looked up only when none is held, then kept for later frames.
  if (!rival) {
    rival = NearestOf(m_eTeam, false);
    m_pNearestRivalCharacter = rival;
  }
  if (!rival || !rival->m_pInvincibleClock.IsUp()) return;
  // The reach is a sphere of radius 1 centred 1.5 ahead: a rival 2.2 straight ahead is hit (0.7
  // squared is 0.49), one at 2.6 is not (1.21).
  const eng::Vector3 ahead = LocalPosCache() + ForwardCache() * kTrampleAhead;
  if (eng::SqrMagnitude(rival->LocalPosCache() - ahead) >= kTrampleSqrReach) return;
  // Returns before the gap timer is set, so the speed is cut again on each check while such a
  // rival is in reach.
  if (rival->m_pDrivable) {
    // A rival on a mount or in a vehicle stops the charge.
    m_pCurrentData->m_fSpeed = 0.f;
    return;
  }
  m_fNextTrampleTime = GameManager::m_fTime + kTrampleGapSeconds;
  const float attack = m_pCurrentData ? m_pCurrentData->m_fAttack : 0.f;
  const HitSource source("AnimalDrivable");
  // The damage is the mount's attack value, but the rider is passed as the attacker.
  const bool headHit = rival->BeHit(*rider, attack, StaticInfo::CharacterLayerMask, EGrade{});
  const bool byPlayer = rider->IsLocalPlayer();
  if (byPlayer || rival->m_bIsVisable) {
    const eng::GameObject* head = rival->m_pHead.Get();
    rival->BeHitEffect(nullptr, byPlayer, head ? head->transform().position() : rival->LocalPosCache(),
                       rival->LocalPosCache() - LocalPosCache(), headHit);
  }
  // The rest is ragdoll work; an unseen rival has taken the damage and gets no push.
  if (!rival->m_bIsVisable) return;
  if (rival->IsDie()) {
    rival->RagdollWholeBodyAddForce(velocity * kDeadPushForce, kDeadPushSeconds, rival->ActiveItemForHits());
    return;
  }
  const float initialSpeed = m_pInitialData ? m_pInitialData->m_fSpeed : 0.f;
  const float knockdown = rival->m_pInitialData ? rival->m_pInitialData->m_fKnockdownRate : 0.f;
  // Takes more than 90% of the initial speed, above 9 for a mount of 10, and a random draw: a
  // knockdown rate of 0.5 gives a threshold of 0.1.
  if (rival->m_pDrivable || m_pCurrentData->m_fSpeed <= kKnockDownSpeedShare * initialSpeed ||
      !(eng::GetEngine().random().Value() < knockdown * kKnockDownChance))
    return;
  rival->UseRagdoll(true);
  rival->m_pLoseControlClock.StartFor(kKnockDownSeconds);
  if (eng::Puppet* puppet = rival->m_pPuppet.Get()) puppet->pinWeight = 0.f;
  const float max = MaxSpeed();
  // The push grows with speed: half of the top speed gives 10000. A top speed of zero gives no
  // push instead of a division by zero.
  const float share = std::clamp(max > 0.f ? m_pCurrentData->m_fSpeed / max : 0.f, 0.f, 1.f);
  eng::Vector3 push = (eng::SqrMagnitude(velocity) > 1e-10f ? eng::Normalized(velocity) : ForwardCache()) *
                      (share * kKnockDownForce);
  // The push lifts the body: a downward part comes back doubled and upward.
  if (push.y < 0.f) push.y *= -2.f;
  const eng::GameObject* hip = rival->m_pHip.Get();
  rival->RagdollMuscleAddForce(rival->m_pHip, push, hip ? hip->transform().position() : rival->LocalPosCache(),
                               kKnockDownPushSeconds);
}

void AnimalDrivable::Reflect(eng::FieldTable& t) {
  Animal::Reflect(t);
  t.Add("m_pRidePos", &AnimalDrivable::m_pRidePos);
  t.Add("m_pSeatGo", &AnimalDrivable::m_pSeatGo);
}

// ---- The horse ----------------------------------------------------------------------------------

void Horse::Init(const CharacterSpawn& spawn) {
  AnimalDrivable::Init(spawn);
  // Has to follow the base Init, which sets the flag; full stamina turns it on again.
  m_bRun = false;
  SetActivePuppetGO(false);
}

void Horse::UpdateMovementAnimation(const eng::Vector3& velocity) {
  if (!m_bIsVisable) return;
  m_vLocalVelocity = eng::Inverse(LocalQuaternionCache()) * velocity;
  const float max = MaxSpeed();
  const float dt = GameManager::m_fDeltaTime;
  // The share of top speed, four times as large when running: half speed gives 0.5 at a walk and 2
  // at a run.
  const float wantZ = (max > 0.f ? m_vLocalVelocity.z / max : 0.f) * (m_bRun ? 4.f : 1.f);
  const float x = eng::SmoothDamp(m_fMovementX, m_fTurn, m_fMovementXVelocity, 0.15f, dt);
  const float z = eng::SmoothDamp(m_fMovementZ, wantZ, m_fMovementZVelocity, 0.15f, dt);
  eng::Animator* animator = m_pAnimator.Get();
  if (x != m_fMovementX) {
    m_fMovementX = x;
    if (animator) animator->SetFloat(StaticInfo::MovementX, x);
  }
  if (z != m_fMovementZ) {
    m_fMovementZ = z;
    if (animator) animator->SetFloat(StaticInfo::MovementZ, z);
    // The rider's animator gets the same forward value, so the two move in step; the turn value
    // stays with the horse.
    if (Character* rider = m_pOwner.Get())
      if (eng::Animator* own = rider->m_pAnimator.Get()) own->SetFloat(StaticInfo::MovementZ, z);
  }
}

bool Horse::BeHit(Character& /*attacker*/, float damage, std::int32_t layer, EGrade /*grade*/) {
  // Turns a layer number into a mask bit; the & 31 keeps the shift inside 32 bits.
  const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(layer) & 31u);
  const bool headHit = (bit & static_cast<std::uint32_t>(StaticInfo::HeadLayerMask)) != 0;
  const bool limbHit = (bit & static_cast<std::uint32_t>(StaticInfo::LimbLayerMask)) != 0;
  // A hit of 10 costs 6 on a limb, 10 on the body and 40 on the head, where three times the damage
  // comes on top.
  float loss = limbHit ? 0.6f * damage : damage;
  if (headHit) loss += 3.f * damage;
  if (m_pCurrentData) m_pCurrentData->SetHealth(m_pCurrentData->Health() - loss);
  m_fBeAttackedTime = GameManager::m_fTime;
  return headHit;
}

void Horse::BeHitEffect(Item* item, bool byLocalPlayer, const eng::Vector3& point, const eng::Vector3& direction,
                        bool headHit) {
  // A seen horse bleeds and stops; it never flinches.
  if (ShowHitBlood(item, byLocalPlayer, point, direction, headHit)) StopMove();
}

// ---- The crocodile ------------------------------------------------------------------------------

void Crocodile::DriverEnter(Character& driver, bool keepTeam) {
  // Tests the crocodile itself, not the driver: one played by the local player cannot be mounted.
  if (IsLocalPlayer()) return;
  AnimalDrivable::DriverEnter(driver, keepTeam);
}

}  // namespace hw

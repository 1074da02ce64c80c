/*
 * Runs a leg-by-leg walk over a ring of nodes, plus some simpler self-moving and pushing scenery.
 * Nodes come from parallel content lists in OnCreate, are moved out from under their owner, and
 * have their positions cached later, so making, starting and stepping must run in that order.
 * NodeCycle::Step holds the walk for both users: MoveObject writes the result to its transform,
 * MovePoint to its cached position. MovePoint also files itself through the s_world hooks when it
 * starts. The wanderer has its own two-state loop of driving and braking, and does not use
 * NodeCycle.
 */
#include "world/move_objects.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/static_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "data/enums/character_types.h"

namespace hw {

namespace {

// Content names nodes and waypoints as children of the object that uses them; they are moved
// beside it (keeping their place in the world), so they stay put while it moves.
void SetBeside(const std::vector<eng::Handle<eng::GameObject>>& marks, eng::Transform& owner) {
  // Marks that are not direct children of the owner are left alone. After the move a mark shares
  // the owner's parent, so its local position is in the same space as the owner's and can be
  // handed straight to SetLocalPosition.
  for (const auto& h : marks)
    if (eng::GameObject* o = h.Get(); o && o->transform().parent() == &owner) o->transform().SetParent(owner.parent(), true);
}

}  // namespace

// ---- The node walk ---------------------------------------------------------------------------

void NodeCycle::FromLists(const std::vector<eng::Handle<eng::GameObject>>& nodes, const std::vector<float>& velocities,
                          const std::vector<float>& sleepTimes) {
  // Nodes that already exist win over the lists, so a second call adds no duplicates.
  if (!m_pMoveObjectNodeArray.empty()) return;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    MoveObjectNode& n = m_pMoveObjectNodeArray.emplace_back();
    n.m_pTransform = nodes[i];
    // The node list sets the length; a shorter speed or rest list reads as 0 for the remaining
    // nodes. Three nodes with the single speed 2 get 2, 0, 0, and a 0 speed later means "use the
    // default".
    n.m_fVelocity = i < velocities.size() ? velocities[i] : 0.f;
    n.m_fSleepTime = i < sleepTimes.size() ? sleepTimes[i] : 0.f;
  }
}

// Needs a non-zero defaultSpeed when some node has no speed of its own, because the speed is a
// divisor. The current node, leg time and wait are not reset, so calling it during a walk changes
// the leg durations but keeps the walk's place in the ring.
void NodeCycle::Setup(float defaultSpeed) {
  // All positions are cached before any duration is computed, since each leg needs the position of
  // the node after it. A node whose object is gone keeps its earlier position.
  for (MoveObjectNode& n : m_pMoveObjectNodeArray)
    if (const eng::GameObject* o = n.m_pTransform.Get()) n.m_vPos = o->transform().localPosition();
  const std::size_t count = m_pMoveObjectNodeArray.size();
  for (std::size_t i = 0; i < count; ++i) {
    MoveObjectNode& n = m_pMoveObjectNodeArray[i];
    // The last node leads back to the first: with three nodes, node 2 pairs with node 0. A single
    // node pairs with itself and gets a leg of length and duration 0.
    const MoveObjectNode& next = m_pMoveObjectNodeArray[(i + 1) % count];
    const float speed = n.m_fVelocity != 0.f ? n.m_fVelocity : defaultSpeed;
    // A leg of 6 units at speed 2 lasts 3 seconds.
    n.m_fTime = glm::length(next.m_vPos - n.m_vPos) / speed;
  }
}

// When it returns false, `position` is left untouched, so callers must not use it. That happens
// with no nodes, during a rest, and on the frame that closes a leg.
bool NodeCycle::Step(float gameTime, float deltaTime, eng::Vector3& position) {
  if (m_pMoveObjectNodeArray.empty() || gameTime <= m_fWaitUntil) return false;
  const std::size_t a = static_cast<std::size_t>(m_iNodeIndex) % m_pMoveObjectNodeArray.size();
  const std::size_t n = (a + 1) % m_pMoveObjectNodeArray.size();
  const MoveObjectNode& from = m_pMoveObjectNodeArray[a];
  const MoveObjectNode& to = m_pMoveObjectNodeArray[n];
  // A leg of zero duration fails this test and goes straight to the rest, which also keeps the
  // division below from dividing by zero.
  if (m_fLegTime < from.m_fTime) {
    m_fLegTime += deltaTime;
    // The clamp makes the last step land on the node itself: on a 3 second leg, 2.98 plus a frame
    // of 0.05 gives 3.03, so t is 1. The next call then closes the leg.
    const float t = std::clamp(m_fLegTime / from.m_fTime, 0.f, 1.f);
    position = from.m_vPos + (to.m_vPos - from.m_vPos) * t;
    return true;
  }
  // The leg is done: rest at the next node for the sleep time of the one it came from.
  m_iNodeIndex = static_cast<std::int32_t>(n);
  m_fLegTime = 0.f;
  // `from` still refers to the node the leg started at, although the index has already moved on.
  m_fWaitUntil = gameTime + from.m_fSleepTime;
  return false;
}

// ---- Moving objects --------------------------------------------------------------------------

void MoveObject::OnCreate() {
  Unit::OnCreate();
  // The cycle itself is not a reflected field here; the three lists are turned into nodes now so
  // that OnStart finds them.
  m_cycle.FromLists(m_pNodeList, m_pVelocityList, m_pSleepTimeList);
  SetBeside(m_pNodeList, transform());
}

void MoveObject::OnStart() {
  if (m_cycle.m_pMoveObjectNodeArray.empty()) {
    eng::Log::Warning("MoveObject '", gameObject().name(), "' has no nodes and stays where it is");
    SetEnabled(false);
    return;
  }
  // A node without a speed of its own goes at one unit per second.
  for (MoveObjectNode& n : m_cycle.m_pMoveObjectNodeArray)
    if (n.m_fVelocity == 0.f) n.m_fVelocity = 1.f;
  // Positions are read after OnCreate has moved the nodes beside the object, so they are in the
  // space that OnUpdate writes to.
  m_cycle.Setup(1.f);
}

void MoveObject::OnUpdate() {
  eng::Vector3 at;
  if (m_cycle.Step(GameManager::m_fTime, GameManager::m_fDeltaTime, at)) transform().SetLocalPosition(at);
}

void MoveObject::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_pNodeList", &MoveObject::m_pNodeList);
  t.Add("m_pVelocityList", &MoveObject::m_pVelocityList);
  t.Add("m_pSleepTimeList", &MoveObject::m_pSleepTimeList);
}

// ---- Move points -----------------------------------------------------------------------------

void MovePoint::OnCreate() {
  Point::OnCreate();
  m_cycle.FromLists(m_pNodeList, m_pVelocityList, m_pSleepTimeList);
  SetBeside(m_pNodeList, transform());
}

// Leg durations are computed from the speed given here, so a later change of speed has no effect
// on them until this is called again.
void MovePoint::Init(float defaultSpeed) {
  // A character without a speed would make every leg endless; it walks at one unit per second.
  m_cycle.Setup(defaultSpeed > 0.f ? defaultSpeed : 1.f);
}

void MovePoint::OnStart() {
  // Registration comes before the node check, so a point without nodes is still filed with the
  // match although its updates are switched off.
  Register();
  if (m_cycle.m_pMoveObjectNodeArray.empty()) {
    eng::Log::Warning("MovePoint '", gameObject().name(), "' has no nodes and stays where it is");
    SetEnabled(false);
    return;
  }
  // Until the AI starts it, its legs take no time: it steps from node to node, resting.
  for (MoveObjectNode& n : m_cycle.m_pMoveObjectNodeArray)
    if (const eng::GameObject* o = n.m_pTransform.Get()) n.m_vPos = o->transform().localPosition();
}

// Works through the single type first, then the list. A type repeated in both is skipped the
// second time if pointOf already reports the first claim.
void MovePoint::Register() {
  // The type a text names; an unknown name is a content error and claims nothing.
  const auto parse = [this](const std::string& text) -> ECharacterType {
    // Empty text is a legitimate "no type" and gives no warning.
    if (text.empty()) return ECharacterType::None;
    const std::optional<ECharacterType> type = EnumFromName<ECharacterType>(text);
    if (!type) eng::Log::Warning("MovePoint '", gameObject().name(), "': unknown character type '", text, "'");
    return type.value_or(ECharacterType::None);
  };
  const auto claim = [this](ECharacterType type) {
    if (type == ECharacterType::None) return;
    // Without a pointOf hook nothing counts as taken, and each named type is passed on to the
    // claim hook.
    if (s_world.pointOf && s_world.pointOf(type)) return;  // the first point of a type wins
    if (s_world.claim) s_world.claim(type, *this);
  };
  const ECharacterType single = parse(m_sCharacterType);
  claim(single);
  for (const std::string& text : m_pCharacterTypeList) claim(parse(text));
  // An unknown name yields an empty optional, which does not equal None. A point with a misspelt
  // type therefore does not join the free points; it takes an empty text or an explicit None,
  // together with an empty list.
  const bool namesNone = m_sCharacterType.empty() || EnumFromName<ECharacterType>(m_sCharacterType) == ECharacterType::None;
  if (m_pCharacterTypeList.empty() && namesNone && s_world.addFree) s_world.addFree(*this);
}

void MovePoint::OnUpdate() {
  eng::Vector3 at;
  if (!m_cycle.Step(GameManager::m_fTime, GameManager::m_fDeltaTime, at)) return;
  // The transform stays where it is; whoever follows the point must read this cached position. The
  // frame number is stored with it.
  m_vLocalPosCache = at;
  m_iLocalPosFrameCount = GameManager::m_iTimeframeCount;
}

void MovePoint::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_sCharacterType", &MovePoint::m_sCharacterType);
  t.Add("m_pCharacterTypeList", &MovePoint::m_pCharacterTypeList);
  t.Add("m_pNodeList", &MovePoint::m_pNodeList);
  t.Add("m_pVelocityList", &MovePoint::m_pVelocityList);
  t.Add("m_pSleepTimeList", &MovePoint::m_pSleepTimeList);
}

// ---- The wanderer ----------------------------------------------------------------------------

std::int32_t WaypointMaster::RandomIndex() const {
  const int count = static_cast<int>(waypoints.size());
  const int i = eng::Engine::Current().random().Range(0, count);
  // An index outside the list folds to 0. The waypoint just reached may be drawn again.
  return i >= 0 && i < count ? i : 0;
}

void WaypointMaster::OnStart() {
  if (waypoints.empty()) {
    eng::Log::Warning("WaypointMaster '", gameObject().name(), "' has no waypoints and stays where it is");
    SetEnabled(false);
    return;
  }
  // Waypoints left as children would travel with the wanderer, and it could not close the distance
  // to them.
  SetBeside(waypoints, transform());
  currentIndex = RandomIndex();
  driveState = 0;
}

void WaypointMaster::OnUpdate() {
  if (waypoints.empty()) return;
  const float dt = eng::Engine::Current().time().deltaTime;
  // This step steers by the target set at the end of the previous update. On the first frame there
  // is none yet, so the wanderer goes straight ahead without turning.
  if (driveState == 0) Accelerate(dt);
  else BrakeStep(dt);
  if (currentIndex < 0 || currentIndex >= static_cast<std::int32_t>(waypoints.size())) currentIndex = 0;
  targetWaypoint = waypoints[static_cast<std::size_t>(currentIndex)];
  const eng::GameObject* target = targetWaypoint.Get();
  // The comparison is strict, so a detect distance of 0 is not met even on the spot. The test also
  // runs while braking: if the newly drawn waypoint is already in range, braking is set again,
  // overriding a return to driving made by BrakeStep in the same frame.
  if (target && glm::length(target->transform().position() - transform().position()) < WaypointDetectDistance) {
    driveState = 1;
    currentIndex = RandomIndex();
  }
}

void WaypointMaster::Accelerate(float deltaTime) {
  if (!accelerating) {
    accelerating = true;
    braking = false;
  }
  eng::Transform& node = transform();
  if (const eng::GameObject* target = targetWaypoint.Get(); target && smoothRotation) {
    // A target at practically the same place gives no direction to look along, so the rotation is
    // kept.
    const eng::Vector3 look = target->transform().position() - node.position();
    if (glm::dot(look, look) > 1e-10f)
      node.SetRotation(eng::Slerp(node.rotation(), eng::LookRotation(look), deltaTime * rotationDamping));
  }
  // The gain is per frame, not per second.
  currentSpeed += accel * accel;
  // The move uses the speed before it is capped: with accel 0.8 the gain is 0.64, so 9.8 moves
  // this frame at 10.44 and is then cut to a limit of 10.
  node.SetPosition(node.position() + node.forward() * (deltaTime * currentSpeed));
  currentSpeed = std::min(currentSpeed, speedLimit);
}

void WaypointMaster::BrakeStep(float deltaTime) {
  if (!braking) {
    braking = true;
    accelerating = false;
  }
  eng::Transform& node = transform();
  // Applied once per frame whatever its length. From 10 with inertia 0.9 it goes 9, 8.1 and so on,
  // passing the minimum of 1 on the 22nd frame. Inertia must stay below 1, or a speed above the
  // minimum would not fall to it.
  currentSpeed *= inertia;
  node.SetPosition(node.position() + node.forward() * (deltaTime * currentSpeed));
  if (currentSpeed <= minSpeed) {
    // At the minimum it drives again from the next frame (the stop time delays nothing it does).
    currentSpeed = minSpeed;
    driveState = 0;
  }
}

void WaypointMaster::Reflect(eng::FieldTable& t) {
  t.Add("WaypointDetectDistance", &WaypointMaster::WaypointDetectDistance);
  t.Add("accel", &WaypointMaster::accel);
  t.Add("inertia", &WaypointMaster::inertia);
  t.Add("speedLimit", &WaypointMaster::speedLimit);
  t.Add("minSpeed", &WaypointMaster::minSpeed);
  t.Add("stopTime", &WaypointMaster::stopTime);
  t.Add("rotationDamping", &WaypointMaster::rotationDamping);
  t.Add("smoothRotation", &WaypointMaster::smoothRotation);
  t.Add("waypoints", &WaypointMaster::waypoints);
}

// ---- Swarm centres ---------------------------------------------------------------------------

void SwarmCenter::OnStart() { transform().Rotate(eng::vec3::up, eng::Engine::Current().random().Range(0.f, 360.f)); }

// Scaled by frame time, so a speed of 90 turns 1.8 degrees in a 0.02 second frame.
void SwarmCenter::OnUpdate() { transform().Rotate(eng::vec3::up, speed * GameManager::m_fDeltaTime); }

void SwarmCenter::Reflect(eng::FieldTable& t) { t.Add("speed", &SwarmCenter::speed); }

// ---- Pushing surfaces ------------------------------------------------------------------------

void ConveyorThing::OnStart() { m_qStartRotation = transform().localRotation(); }

void ConveyorThing::OnCollisionStay(const eng::Collision& collision) {
  const eng::GameObject* other = collision.gameObject();
  // The layer number selects one bit of the mask: layer 3 tests the value 8. Objects outside the
  // whole-body layers are not pushed.
  if (!other || !((1 << other->layer()) & StaticInfo::WholeBodyLayerMask)) return;
  // A touching collider without a body has nothing to push.
  eng::Rigidbody* body = collision.rigidbody();
  if (!body) return;
  // A local force is turned by the local rotation saved at the start, so turning the surface later
  // does not change the direction of the push.
  body->AddForce(m_bLocalSpaceForce ? m_qStartRotation * m_vForce : m_vForce);
}

void ConveyorThing::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_vForce", &ConveyorThing::m_vForce);
  t.Add("m_bLocalSpaceForce", &ConveyorThing::m_bLocalSpaceForce);
}

void RegisterMoveObjectComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<MoveObject>("MoveObject");
  r.Register<MovePoint>("MovePoint");
  r.Register<WaypointMaster>("WaypointMaster");
  r.Register<SwarmCenter>("SwarmCenter");
  r.Register<ConveyorThing>("ConveyorThing");
}

}  // namespace hw

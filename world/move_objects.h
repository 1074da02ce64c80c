#pragma once
// Scenery that moves by itself. A moving object travels a loop of nodes, resting at each; a move
// point is its invisible twin that advances only its stored position, which the AI's move-point
// task follows. A wanderer drives from one random waypoint to the next with acceleration,
// inertia and smooth turning; a swarm centre spins; a pushing surface pushes the bodies lying on
// it. All run in the engine's frame and physics-step calls.
//
// Content gives the nodes as three parallel lists (objects, speeds, rests); the object or point
// turns them into its node array when it is made. A move point files itself with the running
// match through `MovePoint::s_world`, which the match binds.

#include <functional>
#include <string>
#include <vector>

#include "data/enums/forward.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/unit.h"
#include "characters/world_objects.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng

namespace hw {

struct MoveObjectNode {
  eng::Handle<eng::GameObject> m_pTransform;
  eng::Vector3 m_vPos{0.f};  // the node's local position, cached at set-up
  float m_fVelocity = 0.f;   // speed on the leg that starts here
  float m_fSleepTime = 0.f;  // rest after the leg that starts here
  float m_fTime = 0.f;       // duration of the leg to the next node
};

// The leg walk both kinds share: the position along the current leg, and the rest at its end.
struct NodeCycle {
  std::vector<MoveObjectNode> m_pMoveObjectNodeArray;
  float m_fLegTime = 0.f;
  float m_fWaitUntil = 0.f;
  std::int32_t m_iNodeIndex = 0;

  // Caches every node's local position and computes each leg's duration with the speed of its
  // start node, or `defaultSpeed` for a node without one.
  void Setup(float defaultSpeed);
  // One frame; true with `position` set when the object moved on its leg.
  bool Step(float gameTime, float deltaTime, eng::Vector3& position);
  // The content's lists made into nodes (only while there are none yet).
  void FromLists(const std::vector<eng::Handle<eng::GameObject>>& nodes, const std::vector<float>& velocities,
                 const std::vector<float>& sleepTimes);
};

class MoveObject : public Unit {
 public:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  NodeCycle m_cycle;
  std::vector<eng::Handle<eng::GameObject>> m_pNodeList;
  std::vector<float> m_pVelocityList;
  std::vector<float> m_pSleepTimeList;

  static void Reflect(eng::FieldTable& t);
};

// The registry's side of the move points; unset hooks are skipped.
struct MovePointWorld {
  // The point claimed by the type, or none.
  std::function<Unit*(ECharacterType)> pointOf;
  std::function<void(ECharacterType, Unit&)> claim;
  std::function<void(Unit&)> addFree;
};

class MovePoint : public Point {
 public:
  // The AI's move-point task starts the point at its character's speed.
  void Init(float defaultSpeed);
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  // Claims each listed type that has no point yet, or joins the free points when it names none.
  void Register();

  NodeCycle m_cycle;
  std::string m_sCharacterType;
  std::vector<std::string> m_pCharacterTypeList;
  std::vector<eng::Handle<eng::GameObject>> m_pNodeList;
  std::vector<float> m_pVelocityList;
  std::vector<float> m_pSleepTimeList;

  static inline MovePointWorld s_world;
  static void Reflect(eng::FieldTable& t);
};

class WaypointMaster : public eng::Component {
 public:
  void OnStart() override;
  void OnUpdate() override;
  void Accelerate(float deltaTime);
  // One frame of braking: inertia takes its share until the minimum speed, where driving resumes.
  void BrakeStep(float deltaTime);

  float WaypointDetectDistance = 0.f;
  float accel = 0.8f;
  float inertia = 0.9f;
  float speedLimit = 10.f;
  float minSpeed = 1.f;
  float stopTime = 1.f;
  float currentSpeed = 0.f;
  std::int32_t driveState = 0;  // 0 driving, 1 braking
  bool accelerating = false;
  bool braking = false;
  eng::Handle<eng::GameObject> targetWaypoint;
  float rotationDamping = 6.f;
  bool smoothRotation = true;
  std::vector<eng::Handle<eng::GameObject>> waypoints;
  std::int32_t currentIndex = 0;

  static void Reflect(eng::FieldTable& t);

 private:
  std::int32_t RandomIndex() const;
};

class SwarmCenter : public eng::Component {
 public:
  void OnStart() override;
  void OnUpdate() override;
  float speed = 0.f;  // degrees per second about the vertical axis
  static void Reflect(eng::FieldTable& t);
};

class ConveyorThing : public Unit {
 public:
  void OnStart() override;
  void OnCollisionStay(const eng::Collision& collision) override;

  eng::Vector3 m_vForce{0.f};
  bool m_bLocalSpaceForce = false;
  eng::Quaternion m_qStartRotation{1.f, 0.f, 0.f, 0.f};

  static void Reflect(eng::FieldTable& t);
};

void RegisterMoveObjectComponents();

}  // namespace hw

#pragma once
// A navigation agent: walks its object over the navigation mesh (engine/nav/nav_mesh_world.h)
// toward a destination, along the corridor of a path that the mesh's sliced requests find.
//
// The agent stands on the mesh once it is placed (switched on over the mesh, warped onto it, or
// found again by a bake); a map without a mesh places nobody, and an agent off the mesh plans
// nothing and moves nothing. `SetDestination` asks the mesh for a path: `pathPending` holds
// until the frame end that answers it (under the mesh's iteration budget, so a request may wait
// a few frames), and meanwhile the agent keeps following the path it had.
//
// Each frame end the agent steers toward its next corner (`steeringTarget`): `desiredVelocity`
// is the wish at `speed` (less when auto-braking toward the end, nothing within
// `stoppingDistance` or while stopped), the velocity turns toward it by at most `acceleration`,
// and the position moves by it along the mesh surface. A velocity written by the game replaces
// the steered one for the next step. With `updatePosition` the object follows the agent (and the
// agent follows the object when something else moves it; switched on, the object joins the
// agent); without it the agent simulates its own position and the game copies `nextPosition`. Positions of the agent are the object's: the
// feet on the mesh plus `baseOffset` up.
//
// Off-mesh links: reaching a link's start, the agent stops on it (`isOnOffMeshLink`, with the
// link's area and its start and end in `currentOffMeshLinkData`) and stays there, whatever
// velocity is written, until the game calls `CompleteOffMeshLink`, which puts it on the link's
// end; nothing here crosses a link by itself. While on a link `desiredVelocity` points at its
// end, for a game that walks across.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_types.h"

namespace eng {

class FieldTable;
class NavMeshWorld;

class NavMeshAgent final : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;              // m/s
  float acceleration = 8.f;        // m/s²
  float angularSpeed = 120.f;      // degrees per second
  float stoppingDistance = 0.f;    // metres
  float radius = 0.5f;             // metres
  float height = 2.f;              // metres
  float baseOffset = 0.f;          // metres between the agent's feet and the object's origin
  bool autoBraking = true;         // slows down so as to stop at the end of the path
  bool autoRepath = true;          // a partial path (followed or ended) is asked for again when the mesh changes
  bool updateRotation = true;      // the agent turns its object toward its velocity
  bool updatePosition = true;      // the agent moves its object
  bool updateUpAxis = true;        // turning stands the object upright (off: it turns about its own up)
  std::int32_t agentTypeID = 0;

  bool isStopped() const { return stopped_; }
  // Only an agent that is enabled and on its mesh can be stopped or resumed (as an engine
  // refuses it otherwise); the flag stays as it was. A stopped agent wishes no velocity and
  // brakes at its acceleration; its path stays.
  void SetIsStopped(bool stopped);
  // Enabled, live and placed on the mesh.
  bool isOnNavMesh() const { return isActiveAndEnabled() && placed_; }

  // Puts the agent on the mesh point nearest `position` (and, when it moves its object, the
  // object there); its path, link and velocity are dropped. False, changing nothing, when the
  // agent is not live or no mesh lies near the position.
  bool Warp(const Vector3& position);
  int warpCount() const { return warpCount_; }

  // Where the agent is. Writing moves it there along the mesh surface (a point the surface does
  // not reach, as after a fall or a teleport, places it anew at the mesh point nearest it); on a
  // link the agent takes the position as given and stays on the link.
  Vector3 nextPosition() const;
  void SetNextPosition(const Vector3& p);
  const Vector3& velocity() const { return velocity_; }
  void SetVelocity(const Vector3& v);

  // The point last asked for. False (and nothing kept) when the agent is not on its mesh.
  const Vector3& destination() const { return destination_; }
  bool SetDestination(const Vector3& target);
  // Forgets the destination, the path and any request.
  void ResetPath();
  // A requested path not yet answered.
  bool pathPending() const { return request_ != 0 || requestWanted_; }
  // A path is being followed (until its end is reached; within the stopping distance it stays).
  bool hasPath() const { return hasPath_; }
  NavPathStatus pathStatus() const { return pathStatus_; }
  // The last path taken, its corners from where it was asked for.
  const NavPath& path() const { return path_; }
  // Along the corners to the path's end: 0 without a path, infinite while the end lies beyond a
  // link or beyond the corners the agent looks ahead, or while a first path is pending.
  float remainingDistance() const;
  const Vector3& desiredVelocity() const { return desired_; }
  // The corner the agent heads for (its own position without a path).
  const Vector3& steeringTarget() const { return steering_; }

  bool isOnOffMeshLink() const { return onLink_; }
  // The link the agent stands on (start and end as it crosses), or an empty record.
  const NavLinkInfo& currentOffMeshLinkData() const { return link_; }
  // The game has crossed: the agent stands on the link's end and follows the rest of its path.
  // False when it is on no link.
  bool CompleteOffMeshLink();

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(FieldTable& t);

  // For the mesh: one frame end's step, and a new mesh under every agent.
  void NavStep(NavMeshWorld& world, float deltaTime);
  void NavMeshReplaced(NavMeshWorld& world);

 private:
  struct Runtime;
  Vector3 Offset() const { return {0.f, baseOffset, 0.f}; }
  bool Place(NavMeshWorld& world, const Vector3& feet);
  // Drops the path, the link and all motion.
  void Halt();
  void Unplace();
  // The object where the agent stands.
  void PutObject();
  void Request(NavMeshWorld& world);
  void CancelRequest(NavMeshWorld& world);
  void TakePath(NavMeshWorld& world);
  void CheckMesh(NavMeshWorld& world, bool force);
  void Steer(NavMeshWorld& world, float deltaTime);
  void Move(NavMeshWorld& world, const Vector3& feet);
  void UpdateCorners(NavMeshWorld& world);
  bool CornersFresh() const;
  void Desire();
  void EnterLink(NavMeshWorld& world);
  void PathEnded();
  void WriteTransform(float deltaTime);

  std::unique_ptr<Runtime> rt_;
  Vector3 feet_{0.f};
  Vector3 velocity_{0.f};
  Vector3 desired_{0.f};
  Vector3 steering_{0.f};
  Vector3 destination_{0.f};
  Vector3 written_{0.f};  // where the agent last put its object
  NavPath path_;
  NavLinkInfo link_;
  float remaining_ = 0.f;
  std::uint32_t request_ = 0;
  std::uint32_t revision_ = 0;        // the mesh revision the corridor was checked against
  std::uint32_t pathRevision_ = 0;    // the mesh revision of the path's request
  std::uint32_t pathSerial_ = 0;      // paths taken
  NavPathStatus pathStatus_ = NavPathStatus::Invalid;
  int stitchRetries_ = 0;
  bool stopped_ = false;
  bool placed_ = false;
  bool hasPath_ = false;
  bool unreached_ = false;  // a partial path's end reached, the destination not
  bool requestWanted_ = false;  // a request to make as soon as a slot is free
  bool velocitySet_ = false;
  bool onLink_ = false;
  bool checkAfterLink_ = false;
  bool wroteTransform_ = false;
  bool updatedPosition_ = false;  // updatePosition at the last step
  int warpCount_ = 0;
};

}  // namespace eng

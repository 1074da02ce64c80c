#pragma once
// A navigation agent: the settings by which it would walk its object over a navigation mesh, its
// flags and Warp. Meshes and paths are not here yet: an agent has no path, stands on no mesh
// until it is placed (created active, or warped), and moves nothing by itself.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class FieldTable;

class NavMeshAgent final : public Component {
 public:
  float speed = 3.5f;              // m/s
  float acceleration = 8.f;        // m/s²
  float angularSpeed = 120.f;      // degrees per second
  float stoppingDistance = 0.f;    // metres
  float radius = 0.5f;             // metres
  float height = 2.f;              // metres
  float baseOffset = 0.f;          // metres between the object's origin and the agent's feet
  bool autoBraking = true;
  bool autoRepath = true;
  bool updateRotation = true;      // the agent turns its object
  bool updatePosition = true;      // the agent moves its object
  std::int32_t agentTypeID = 0;

  bool isStopped() const { return stopped_; }
  // Only an agent that is enabled and on its mesh can be stopped or resumed (as an engine
  // refuses it otherwise); the flag stays as it was.
  void SetIsStopped(bool stopped);
  // Enabled, live and placed.
  bool isOnNavMesh() const { return isActiveAndEnabled() && placed_; }

  // Moves the agent and, when it moves its object, the object to the position; places the agent
  // on its mesh. True when the agent is live.
  bool Warp(const Vector3& position);
  const Vector3& nextPosition() const { return nextPosition_; }
  void SetNextPosition(const Vector3& p) { nextPosition_ = p; }
  const Vector3& velocity() const { return velocity_; }
  void SetVelocity(const Vector3& v) { velocity_ = v; }
  const Vector3& destination() const { return destination_; }
  // False (and nothing kept) when the agent is not on its mesh.
  bool SetDestination(const Vector3& target);
  int warpCount() const { return warpCount_; }

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(FieldTable& t);

 private:
  Vector3 nextPosition_{0.f};
  Vector3 velocity_{0.f};
  Vector3 destination_{0.f};
  bool stopped_ = false;
  bool placed_ = false;
  int warpCount_ = 0;
};

}  // namespace eng

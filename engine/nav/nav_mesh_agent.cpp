// The navigation agent's settings, flags and warp.
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/field_table.h"
#include "engine/core/transform.h"

namespace eng {

void NavMeshAgent::SetIsStopped(bool stopped) {
  if (isOnNavMesh()) stopped_ = stopped;
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!isActiveAndEnabled()) return false;
  nextPosition_ = position;
  velocity_ = vec3::zero;
  if (updatePosition) transform().SetPosition(position);
  placed_ = true;
  ++warpCount_;
  return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isOnNavMesh()) return false;
  destination_ = target;
  return true;
}

void NavMeshAgent::OnEnable() {
  // An agent switched on finds its mesh under its object, as it stands.
  nextPosition_ = transform().position();
  placed_ = true;
}

void NavMeshAgent::OnDisable() {
  placed_ = false;
  velocity_ = vec3::zero;
}

void NavMeshAgent::Reflect(FieldTable& t) {
  t.Add("speed", &NavMeshAgent::speed);
  t.Add("acceleration", &NavMeshAgent::acceleration);
  t.Add("angularSpeed", &NavMeshAgent::angularSpeed);
  t.Add("stoppingDistance", &NavMeshAgent::stoppingDistance);
  t.Add("radius", &NavMeshAgent::radius);
  t.Add("height", &NavMeshAgent::height);
  t.Add("baseOffset", &NavMeshAgent::baseOffset);
  t.Add("autoBraking", &NavMeshAgent::autoBraking);
  t.Add("autoRepath", &NavMeshAgent::autoRepath);
  t.Add("updateRotation", &NavMeshAgent::updateRotation);
  t.Add("updatePosition", &NavMeshAgent::updatePosition);
  t.Add("agentTypeID", &NavMeshAgent::agentTypeID);
}

}  // namespace eng

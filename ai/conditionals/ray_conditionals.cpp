// The ray members.
#include "ai/conditionals/ray_conditionals.h"

#include "characters/role.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace hw {

// Stops the build if the constant and the engine's Ignore value ever drift apart.
static_assert(kRayIgnoresTriggers == eng::QueryTriggers::Ignore);

namespace {

// A zero length (a zero vector) never hits.
bool RayHits(const eng::Vector3& origin, const eng::Vector3& direction, float length, int mask,
             eng::QueryTriggers triggers) {
  // Written as a negated comparison so that a NaN length is rejected along with zero and negative
  // ones.
  if (!(length > 0.f)) return false;
  return eng::Physics::Raycast(origin, direction, length, mask, triggers);
}

}  // namespace

void IsRayCastDir::Describe(eng::bt::ParamTable& t) {
  t.Add("m_vLayerMask", &IsRayCastDir::m_vLayerMask);
  t.Add("m_vDir", &IsRayCastDir::m_vDir);
  t.Add("m_eQueryTriggerInteraction", &IsRayCastDir::m_eQueryTriggerInteraction);
}
// The vector gives both the direction and the reach: (0, 3, 4) casts 5 units. The length is taken
// once, so changing m_vDir after awake would turn the ray but keep the old reach.
void IsRayCastDir::OnAwake() {
  BaseConditional::OnAwake();
  m_fDistance = eng::Magnitude(m_vDir);
}
TaskStatus IsRayCastDir::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // m_vDir is used as given and does not turn with the role, unlike the offset in
  // IsRayCastForwardOffset.
  return PassOrFail(RayHits(r->OffsetHipPos(), m_vDir, m_fDistance, m_vLayerMask.value, m_eQueryTriggerInteraction));
}

void IsRayCastForward::Describe(eng::bt::ParamTable& t) {
  t.Add("m_vLayerMask", &IsRayCastForward::m_vLayerMask);
  t.Add("m_fDistance", &IsRayCastForward::m_fDistance);
  t.Add("m_eQueryTriggerInteraction", &IsRayCastForward::m_eQueryTriggerInteraction);
}
// The reach comes straight from the parameter, so nothing has to be prepared on awake; zero or
// less never hits.
TaskStatus IsRayCastForward::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  return PassOrFail(
      RayHits(r->OffsetHipPos(), r->ForwardCache(), m_fDistance, m_vLayerMask.value, m_eQueryTriggerInteraction));
}

void IsRayCastForwardOffset::Describe(eng::bt::ParamTable& t) {
  t.Add("m_vLayerMask", &IsRayCastForwardOffset::m_vLayerMask);
  t.Add("m_vOffset", &IsRayCastForwardOffset::m_vOffset);
  t.Add("m_fForwardDistance", &IsRayCastForwardOffset::m_fForwardDistance);
  t.Add("m_eQueryTriggerInteraction", &IsRayCastForwardOffset::m_eQueryTriggerInteraction);
}
void IsRayCastForwardOffset::OnAwake() {
  BaseConditional::OnAwake();
  // Measured before the offset is rotated, which is sound because a rotation keeps a vector's
  // length.
  m_fDistance = eng::Magnitude(m_vOffset);
}
TaskStatus IsRayCastForwardOffset::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // The two parameters do different jobs: m_fForwardDistance moves the start along the role's
  // facing, and m_vOffset, turned by the role's rotation, sets the direction and reach. With 1 and
  // (0, -2, 0) the ray of an upright role starts ahead of the hip position and probes 2 units
  // downwards.
  const eng::Vector3 origin = r->OffsetHipPos() + r->ForwardCache() * m_fForwardDistance;
  const eng::Vector3 direction = r->LocalQuaternionCache() * m_vOffset;
  return PassOrFail(RayHits(origin, direction, m_fDistance, m_vLayerMask.value, m_eQueryTriggerInteraction));
}

void RegisterRayConditionals() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  r.Register<IsRayCastDir>("IsRayCastDir");
  r.Register<IsRayCastForward>("IsRayCastForward");
  r.Register<IsRayCastForwardOffset>("IsRayCastForwardOffset");
}

}  // namespace hw

// The navigation agent: placement, destinations through sliced requests, steering along a
// Detour corridor, off-mesh links held for the game, and the object it moves.
#include "engine/nav/nav_mesh_agent.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/nav/nav_path_build.h"

namespace eng {
namespace {

// Corners looked ahead each step: enough to brake for a near end, few enough to stay cheap.
constexpr int kLookAheadCorners = 16;
constexpr float kInfinite = std::numeric_limits<float>::infinity();
// Closer than this to the end of its path the agent has arrived.
constexpr float kArrived = 1e-3f;
// A taken path joins the agent's position when walking its surface from the request's start
// ends this close to where the agent stands now.
constexpr float kStitchAcross = 0.05f;
constexpr float kStitchUp = 0.5f;
// A written position farther than this from the point the surface walk reached is a jump, a fall
// or a teleport: the agent is placed anew where the position is.
constexpr float kRelocateAcross = 0.5f;
constexpr float kRelocateUp = 1.f;
constexpr int kStitchRetries = 2;

float Distance2D(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

struct NavMeshAgent::Runtime {
  // The corridor followed, and one for joining a newly taken path before it replaces it.
  dtPathCorridor corridors[2];
  int active = 0;
  float cornerVerts[kLookAheadCorners * 3];
  unsigned char cornerFlags[kLookAheadCorners];
  dtPolyRef cornerPolys[kLookAheadCorners];
  int corners = 0;
  bool endVisible = false;
  bool linkAhead = false;
  // What the corners were found from.
  bool cached = false;
  Vector3 cachedFeet{0.f};
  dtPolyRef cachedFirst = 0;
  int cachedCount = 0;
  std::uint32_t cachedSerial = 0;
  Vector3 requestFrom{0.f};

  Runtime() {
    for (dtPathCorridor& c : corridors) c.init(NavPath::kDefaultMaxPolygons);
  }
  dtPathCorridor& corridor() { return corridors[active]; }
  void ForgetCorners() {
    corners = 0;
    endVisible = linkAhead = cached = false;
  }
  dtPathCorridor& spare() { return corridors[1 - active]; }
};

NavMeshAgent::NavMeshAgent() : rt_(std::make_unique<Runtime>()) {}
NavMeshAgent::~NavMeshAgent() = default;

// ---- placement -------------------------------------------------------------------------------

bool NavMeshAgent::Place(NavMeshWorld& world, const Vector3& feet) {
  const dtNavMeshQuery* query = world.detourQuery();
  if (!query) return false;
  float snapped[3];
  const dtPolyRef ref = NavSnap(*query, world.detourFilter(), NavFloats(feet), NavFloats(world.pointSearchHalfExtents()), snapped);
  if (!ref) return false;
  feet_ = ToVector(snapped);
  rt_->corridor().reset(ref, snapped);
  placed_ = true;
  revision_ = world.meshRevision();
  return true;
}

void NavMeshAgent::Halt() {
  hasPath_ = false;
  unreached_ = false;
  onLink_ = false;
  checkAfterLink_ = false;
  link_ = NavLinkInfo{};
  velocity_ = desired_ = vec3::zero;
  velocitySet_ = false;
  steering_ = feet_;
  remaining_ = 0.f;
  rt_->ForgetCorners();
}

void NavMeshAgent::Unplace() {
  placed_ = false;
  Halt();
}

void NavMeshAgent::PutObject() {
  written_ = feet_ + Offset();
  transform().SetPosition(written_);
  wroteTransform_ = true;
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!isActiveAndEnabled()) return false;
  NavMeshWorld& world = NavMeshWorld::Current();
  if (!Place(world, position)) return false;
  CancelRequest(world);
  Halt();
  if (updatePosition) PutObject();
  ++warpCount_;
  return true;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  if (isOnNavMesh()) stopped_ = stopped;
}

Vector3 NavMeshAgent::nextPosition() const { return feet_ + Offset(); }

void NavMeshAgent::SetVelocity(const Vector3& v) {
  velocity_ = v;
  velocitySet_ = true;
}

void NavMeshAgent::SetNextPosition(const Vector3& p) {
  const Vector3 wanted = p - Offset();
  if (!isOnNavMesh() || onLink_) {
    feet_ = wanted;
  } else {
    NavMeshWorld& world = NavMeshWorld::Current();
    Move(world, wanted);
    if (Distance2D(feet_, wanted) > kRelocateAcross || std::abs(feet_.y - wanted.y) > kRelocateUp) {
      // The surface does not lead there: stand on the mesh where the position is, if that is nearer.
      const dtNavMeshQuery& query = *world.detourQuery();
      float snapped[3];
      const dtPolyRef ref =
          NavSnap(query, world.detourFilter(), NavFloats(wanted), NavFloats(world.pointSearchHalfExtents()), snapped);
      if (ref && Distance(ToVector(snapped), wanted) < Distance(feet_, wanted)) {
        dtPathCorridor& c = rt_->corridor();
        if (ref == c.getFirstPoly()) {
          Move(world, ToVector(snapped));
        } else {
          c.reset(ref, snapped);
          feet_ = ToVector(snapped);
          if (hasPath_) {
            // The corridor no longer starts where the agent stands: the same destination again.
            hasPath_ = false;
            CancelRequest(world);
            Request(world);
          }
        }
      }
    }
  }
  if (updatePosition && isActiveAndEnabled()) PutObject();
}

// ---- destinations and paths ------------------------------------------------------------------

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isOnNavMesh()) return false;
  NavMeshWorld& world = NavMeshWorld::Current();
  destination_ = target;
  unreached_ = false;
  CancelRequest(world);
  stitchRetries_ = 0;
  Request(world);
  return true;
}

void NavMeshAgent::ResetPath() {
  if (isActiveAndEnabled()) CancelRequest(NavMeshWorld::Current());
  request_ = 0;
  requestWanted_ = false;
  hasPath_ = false;
  unreached_ = false;
  pathStatus_ = NavPathStatus::Invalid;
  desired_ = vec3::zero;
  steering_ = feet_;
  remaining_ = 0.f;
  rt_->ForgetCorners();
  if (placed_ && !onLink_) {
    dtPathCorridor& c = rt_->corridor();
    c.reset(c.getFirstPoly(), NavFloats(feet_));
  }
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return pathPending() ? kInfinite : 0.f;
  return remaining_;
}

void NavMeshAgent::Request(NavMeshWorld& world) {
  const Vector3 from = onLink_ ? ToVector(rt_->corridor().getPos()) : feet_;
  request_ = world.RequestPath(from, destination_);
  requestWanted_ = request_ == 0;  // every slot taken: asked again next frame
  if (request_) {
    rt_->requestFrom = from;
    pathRevision_ = world.meshRevision();
  }
}

void NavMeshAgent::CancelRequest(NavMeshWorld& world) {
  if (request_) world.CancelPath(request_);
  request_ = 0;
  requestWanted_ = false;
}

void NavMeshAgent::TakePath(NavMeshWorld& world) {
  if (world.PathState(request_) != NavRequestState::Done) return;
  world.TakePath(request_, path_);
  request_ = 0;
  pathStatus_ = path_.status();
  const auto& polys = path_.polygons();
  const dtNavMesh* mesh = world.detourMesh();
  const dtNavMeshQuery* query = world.detourQuery();
  if (pathStatus_ == NavPathStatus::Invalid || polys.empty() || !mesh) {
    // No way there: the agent stops following the path it had.
    hasPath_ = false;
    UpdateCorners(world);
    dtPathCorridor& c = rt_->corridor();
    if (!onLink_) c.reset(c.getFirstPoly(), NavFloats(feet_));
    return;
  }
  // The mesh may have changed since the request was answered.
  for (const std::uint32_t ref : polys)
    if (!mesh->isValidPolyRef(ref)) {
      Request(world);
      return;
    }
  // Join the path to where the agent stands now: walk the surface from the request's start.
  const dtPolyRef* refs = polys.data();
  const int n = static_cast<int>(polys.size());
  float start[3], target[3];
  query->closestPointOnPoly(refs[0], NavFloats(rt_->requestFrom), start, nullptr);
  query->closestPointOnPoly(refs[n - 1], NavFloats(destination_), target, nullptr);
  dtPathCorridor& next = rt_->spare();
  next.reset(refs[0], start);
  next.setCorridor(target, refs, n);
  const Vector3 anchor = onLink_ ? ToVector(rt_->corridor().getPos()) : feet_;
  dtNavMeshQuery* q = world.agentQuery();
  const bool moved = next.movePosition(NavFloats(anchor), q, &world.detourFilter());
  const Vector3 joined = ToVector(next.getPos());
  if (!moved || Distance2D(joined, anchor) > kStitchAcross || std::abs(joined.y - anchor.y) > kStitchUp) {
    if (++stitchRetries_ <= kStitchRetries) {
      Request(world);
      return;
    }
    // It will not join: the agent takes the path from where the walk ended.
    if (!onLink_) feet_ = joined;
  } else if (!onLink_) {
    feet_ = joined;
  }
  rt_->active = 1 - rt_->active;
  ++pathSerial_;
  unreached_ = false;
  stitchRetries_ = 0;
  hasPath_ = true;
  UpdateCorners(world);
}

void NavMeshAgent::CheckMesh(NavMeshWorld& world, bool force) {
  if (!force && revision_ == world.meshRevision()) return;
  if (onLink_) {
    // The corridor beyond the link is checked once the game has crossed.
    checkAfterLink_ = true;
    return;
  }
  revision_ = world.meshRevision();
  const dtNavMesh* mesh = world.detourMesh();
  const dtPathCorridor& c = rt_->corridor();
  bool valid = mesh != nullptr;
  for (int i = 0; valid && i < c.getPathCount(); ++i) valid = mesh->isValidPolyRef(c.getPath()[i]);
  const bool shortOfIt = (hasPath_ || unreached_) && pathStatus_ == NavPathStatus::Partial && autoRepath;
  if (valid) {
    if (shortOfIt && !pathPending() && pathRevision_ != revision_) Request(world);
    return;
  }
  // Tiles under the agent were rebuilt: it finds its polygon again and, when it was going
  // somewhere, asks for the way there on the new polygons.
  const bool going = hasPath_ || pathPending() || shortOfIt;
  CancelRequest(world);
  hasPath_ = false;
  rt_->ForgetCorners();
  if (!Place(world, feet_)) {
    Unplace();
    return;
  }
  if (going) Request(world);
}

void NavMeshAgent::NavMeshReplaced(NavMeshWorld& world) {
  if (!isActiveAndEnabled()) return;
  const bool going = hasPath_ || pathPending() || (unreached_ && autoRepath);
  CancelRequest(world);
  Unplace();
  if (Place(world, feet_) && going) Request(world);
}

// ---- links -----------------------------------------------------------------------------------

void NavMeshAgent::EnterLink(NavMeshWorld& world) {
  const dtPolyRef linkRef = rt_->cornerPolys[rt_->corners - 1];
  dtPolyRef refs[2];
  float start[3], end[3];
  dtNavMeshQuery* q = world.agentQuery();
  if (!rt_->corridor().moveOverOffmeshConnection(linkRef, refs, start, end, q)) {
    PathEnded();
    return;
  }
  onLink_ = true;
  world.LinkOf(linkRef, link_);
  link_.start = ToVector(start);
  link_.end = ToVector(end);
  feet_ = link_.start;
  velocity_ = vec3::zero;
  steering_ = link_.end;
  desired_ = Normalized(link_.end - feet_) * speed;
  remaining_ = kInfinite;
  rt_->ForgetCorners();
}

bool NavMeshAgent::CompleteOffMeshLink() {
  if (!onLink_) return false;
  NavMeshWorld& world = NavMeshWorld::Current();
  onLink_ = false;
  feet_ = ToVector(rt_->corridor().getPos());
  link_ = NavLinkInfo{};
  velocity_ = vec3::zero;
  if (checkAfterLink_) {
    checkAfterLink_ = false;
    CheckMesh(world, true);
  }
  UpdateCorners(world);
  if (updatePosition) PutObject();
  return true;
}

// ---- steering --------------------------------------------------------------------------------

void NavMeshAgent::PathEnded() {
  // The end of a partial path is not the destination: a changed mesh may lead on.
  unreached_ = pathStatus_ == NavPathStatus::Partial;
  hasPath_ = false;
  velocity_ = desired_ = vec3::zero;
  steering_ = feet_;
  remaining_ = 0.f;
  rt_->ForgetCorners();
  dtPathCorridor& c = rt_->corridor();
  c.reset(c.getFirstPoly(), NavFloats(feet_));
}

void NavMeshAgent::UpdateCorners(NavMeshWorld& world) {
  Runtime& r = *rt_;
  r.ForgetCorners();
  if (!hasPath_) {
    steering_ = feet_;
    desired_ = vec3::zero;
    remaining_ = 0.f;
    return;
  }
  dtNavMeshQuery* q = world.agentQuery();
  r.corners = r.corridor().findCorners(r.cornerVerts, r.cornerFlags, r.cornerPolys, kLookAheadCorners, q,
                                       &world.detourFilter());
  if (r.corners == 0) {
    // Every corner lies under the agent: it stands on the end.
    r.endVisible = true;
    steering_ = feet_;
    desired_ = vec3::zero;
    remaining_ = 0.f;
    return;
  }
  steering_ = ToVector(r.cornerVerts);
  float length = Distance(feet_, steering_);
  for (int i = 1; i < r.corners; ++i) length += Distance(ToVector(r.cornerVerts + 3 * (i - 1)), ToVector(r.cornerVerts + 3 * i));
  const unsigned char last = r.cornerFlags[r.corners - 1];
  r.endVisible = (last & DT_STRAIGHTPATH_END) != 0;
  r.linkAhead = (last & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0;
  remaining_ = r.endVisible ? length : kInfinite;
  const dtPathCorridor& c = r.corridor();
  r.cachedFeet = feet_;
  r.cachedFirst = c.getFirstPoly();
  r.cachedCount = c.getPathCount();
  r.cachedSerial = pathSerial_;
  r.cached = true;
  Desire();
}

bool NavMeshAgent::CornersFresh() const {
  const Runtime& r = *rt_;
  const dtPathCorridor& c = rt_->corridors[rt_->active];
  return hasPath_ && r.cached && r.cachedFeet == feet_ && r.cachedSerial == pathSerial_ &&
         r.cachedFirst == c.getFirstPoly() && r.cachedCount == c.getPathCount();
}

void NavMeshAgent::Desire() {
  const Runtime& r = *rt_;
  float wish = speed;
  if (!hasPath_ || stopped_ || r.corners == 0) {
    wish = 0.f;
  } else if (r.endVisible) {
    const float left = remaining_ - stoppingDistance;
    if (left <= kArrived) wish = 0.f;
    else if (autoBraking) wish = std::min(speed, std::sqrt(2.f * std::max(acceleration, 0.f) * left));
  }
  desired_ = Normalized(steering_ - feet_) * wish;
}

void NavMeshAgent::Move(NavMeshWorld& world, const Vector3& feet) {
  dtPathCorridor& c = rt_->corridor();
  dtNavMeshQuery* q = world.agentQuery();
  if (!q || c.getPathCount() == 0) return;
  c.movePosition(NavFloats(feet), q, &world.detourFilter());
  feet_ = ToVector(c.getPos());
  // Without a path the corridor is only the polygon the agent stands on.
  if (!hasPath_) c.reset(c.getFirstPoly(), c.getPos());
}

void NavMeshAgent::Steer(NavMeshWorld& world, float dt) {
  // The corners found at the end of the last step serve while nothing has moved since.
  if (CornersFresh()) Desire();
  else UpdateCorners(world);
  const bool overridden = velocitySet_;
  velocitySet_ = false;
  const Vector3 v = overridden ? velocity_ : MoveTowards(velocity_, desired_, std::max(acceleration, 0.f) * dt);
  Vector3 d = v * dt;
  const Runtime& r = *rt_;
  if (!overridden && hasPath_ && r.corners == 1 && (r.endVisible || r.linkAhead)) {
    // The last leg: never past the end (less the stopping distance) or the link's start.
    const float reach = r.endVisible ? std::max(0.f, remaining_ - stoppingDistance) : Distance(feet_, steering_);
    const float len = Magnitude(d);
    if (len > reach) d = len > 0.f ? d * (reach / len) : vec3::zero;
  }
  const Vector3 before = feet_;
  if (SqrMagnitude(d) > 0.f) Move(world, feet_ + d);
  velocity_ = overridden || dt <= 0.f ? v : (feet_ - before) * (1.f / dt);

  UpdateCorners(world);
  if (!hasPath_) return;
  if (r.endVisible && remaining_ <= kArrived) {
    PathEnded();
  } else if (r.linkAhead && r.corners == 1 && Distance2D(feet_, steering_) <= std::max(0.1f, 0.5f * radius)) {
    EnterLink(world);
  }
}

void NavMeshAgent::WriteTransform(float dt) {
  Transform& t = transform();
  if (updatePosition) PutObject();
  else wroteTransform_ = false;
  if (!updateRotation) return;
  // Without the up-axis update the object turns about its own up (a vehicle tilted on a slope
  // stays tilted); with it the object stands upright.
  const Vector3 up = updateUpAxis ? Vector3(0.f, 1.f, 0.f) : t.rotation() * Vector3(0.f, 1.f, 0.f);
  const Vector3 heading = velocity_ - up * Dot(velocity_, up);
  if (SqrMagnitude(heading) > 1e-6f)
    t.SetRotation(RotateTowards(t.rotation(), LookRotation(heading, up), std::max(angularSpeed, 0.f) * dt));
}

void NavMeshAgent::NavStep(NavMeshWorld& world, float dt) {
  if (!placed_) {
    velocitySet_ = false;
    return;
  }
  // Something else moved the object the agent moves: the agent goes where it now stands.
  if (updatePosition && wroteTransform_ && SqrDistance(transform().position(), written_) > 1e-8f)
    SetNextPosition(transform().position());
  CheckMesh(world, false);
  if (!placed_) return;
  if (request_) TakePath(world);
  else if (requestWanted_) Request(world);
  if (onLink_) {
    // Held on the link for the game: no written velocity moves it across.
    velocitySet_ = false;
    steering_ = link_.end;
    const Vector3 across = link_.end - feet_;
    desired_ = SqrMagnitude(across) > 1e-8f ? Normalized(across) * speed : vec3::zero;
  } else {
    Steer(world, dt);
  }
  WriteTransform(dt);
}

// ---- life cycle ------------------------------------------------------------------------------

void NavMeshAgent::OnEnable() {
  // An agent switched on finds its mesh under its object, as it stands.
  NavMeshWorld& world = NavMeshWorld::Current();
  world.AddAgent(*this);
  feet_ = transform().position() - Offset();
  velocity_ = desired_ = vec3::zero;
  velocitySet_ = false;
  wroteTransform_ = false;
  Place(world, feet_);
  steering_ = feet_;
}

void NavMeshAgent::OnDisable() {
  NavMeshWorld& world = NavMeshWorld::Current();
  world.RemoveAgent(*this);
  CancelRequest(world);
  Unplace();
  pathStatus_ = NavPathStatus::Invalid;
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
  t.Add("updateUpAxis", &NavMeshAgent::updateUpAxis);
  t.Add("agentTypeID", &NavMeshAgent::agentTypeID);
}

}  // namespace eng

/*
 * Moves or holds a nav-mesh agent from timeline clips. Each clip asset makes a behaviour and gives
 * it its instance id, by which the behaviour finds its clip again on the playing director and,
 * through the track's binding, the agent. A progress behaviour warps the agent to the start when
 * it begins to play, then each frame turns clip time into progress, refreshes the routes to both
 * ends and moves the agent's transform. A stop behaviour writes the stop point's pose each frame.
 * Clip and behaviour point at each other without owning, so whichever dies first clears the
 * other's pointer.
 */
#include "match/nav_agent_progress.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/nav/nav_types.h"
#include "engine/timeline/playable_director.h"

namespace hw {

namespace {

// Shorter segments give no direction; walking them would divide by almost nothing.
constexpr float kShortestSegment = 1e-5f;
// A clip span this short has ended.
constexpr double kShortestSpan = 1e-6;

// The tolerance grows with the values: near 100 it is about 0.0001, so 100 and 100.001 differ. The
// tiny floor lets two zeros compare equal, which a strict comparison against zero would deny.
bool Approximately(float a, float b) {
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                    std::numeric_limits<float>::denorm_min() * 8.f);
}

// The clip of the behaviour's kind with the id on a progress track of the playing director, and
// that track's bound agent.
template <class Clip>
const eng::TimelineClip* FindClipAndAgent(const eng::Playable& playable, std::int32_t trackId,
                                          eng::Handle<eng::NavMeshAgent>& agent) {
  const eng::PlayableDirector& director = playable.graph().director();
  // Cleared first, so that a failed search does not leave the agent of an earlier one.
  agent = nullptr;
  const eng::TimelineAsset* timeline = director.asset();
  if (!timeline) return nullptr;
  for (const eng::TrackAsset& track : timeline->tracks) {
    if (track.type != kNavMeshAgentProgressTrack) continue;
    for (const eng::TimelineClip& c : track.clips) {
      const auto* asset = dynamic_cast<const Clip*>(c.asset.get());
      // Progress and stop clips can lie on the same kind of track, so the asset's type is checked
      // as well as its id.
      if (!asset || asset->trackId != trackId) continue;
      eng::GameObject* bound = director.GetGenericBinding(track);
      // An unbound track still yields its clip, only with no agent; callers must test the two
      // separately.
      agent = bound ? bound->GetComponent<eng::NavMeshAgent>() : nullptr;
      return &c;
    }
  }
  return nullptr;
}

void AddMarker(eng::GameObject& object) {
  // A second clip on the same object must not add a second marker, because RemoveMarker takes off
  // just one.
  if (!object.GetComponent<AnimatorEmptyCallback>()) object.AddComponent<AnimatorEmptyCallback>();
}

void RemoveMarker(const eng::Handle<eng::GameObject>& object) {
  eng::GameObject* o = object.Get();
  if (!o) return;
  if (AnimatorEmptyCallback* marker = o->GetComponent<AnimatorEmptyCallback>())
    o->engine().DestroyImmediate(marker);
}

void Corners(const eng::NavPath& path, std::vector<eng::Vector3>& out) {
  out.clear();
  for (const eng::NavCorner& c : path.corners()) out.push_back(c.position);
}

// One direction's route: computed again when forced, every frame, or while none was; a failed
// computation leaves `last` (the fallback) as it was.
void Route(std::unique_ptr<eng::NavPath>& path, std::vector<eng::Vector3>& cache, const eng::Vector3& from,
           const eng::Vector3& to, std::vector<eng::Vector3>& last, bool force, bool perFrame) {
  if (!path) path = std::make_unique<eng::NavPath>();
  if (force || perFrame || cache.empty()) {
    const eng::NavPathStatus status = eng::NavMeshWorld::Current().CalculatePath(from, to, *path);
    // The cache is replaced even when the computation fails; if that leaves it empty, the next
    // call computes again without being forced.
    Corners(*path, cache);
    if (status != eng::NavPathStatus::Invalid) last = cache;
    return;
  }
  Corners(*path, cache);
  last = cache;
}

eng::GameObject* Resolve(eng::PlayableGraph& graph, const eng::SceneReference& reference) {
  return graph.Resolve(reference);
}

}  // namespace

// Fewer than two corners give 0. Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
float RouteLength(const std::vector<eng::Vector3>& corners) {
  float length = 0.f;
  for (std::size_t i = 1; i < corners.size(); ++i) length += eng::Distance(corners[i - 1], corners[i]);
  return length;
}

// ---- the clips ----

NavMeshAgentProgressClip::~NavMeshAgentProgressClip() {
  // Without this the behaviour's destructor would read a clip that is gone.
  if (playableBehaviour) playableBehaviour->owner = nullptr;
}

std::unique_ptr<eng::PlayableBehaviour> NavMeshAgentProgressClip::CreatePlayable(eng::PlayableGraph& graph,
                                                                                  eng::GameObject*) {
  // Must be set before it is handed to the behaviour: FindClipAndAgent compares the two ids to
  // find this clip.
  trackId = GetInstanceID();
  auto behaviour = std::make_unique<NavMeshAgentProgressPlayableBehaviour>();
  behaviour->trackId = trackId;
  behaviour->updatePathPerFrame = dynamicPathUpdate;
  behaviour->startTransform = Resolve(graph, startTransform);
  behaviour->targetTransform = Resolve(graph, targetTransform);
  behaviour->progressCurve = progressCurve;
  // The clip remembers just its newest behaviour. An older one is detached here, since the clip's
  // destructor could no longer reach it to clear its owner.
  if (playableBehaviour) playableBehaviour->owner = nullptr;
  // The raw pointer stays good after the return, as handing over the unique_ptr does not move the
  // object itself.
  playableBehaviour = behaviour.get();
  behaviour->owner = this;
  return behaviour;
}

std::shared_ptr<eng::ClipAsset> NavMeshAgentProgressClip::Read(eng::ClipFields& f) {
  auto clip = std::make_shared<NavMeshAgentProgressClip>();
  // The first read that returns false ends the chain, and the caller gets null instead of a
  // half-filled clip.
  const bool ok = f.Bool("dynamicPathUpdate", clip->dynamicPathUpdate) &&
                  f.Reference("startTransform", clip->startTransform) &&
                  f.Reference("targetTransform", clip->targetTransform) && f.Curve("progressCurve", clip->progressCurve);
  return ok ? clip : nullptr;
}

StopProgressClip::~StopProgressClip() {
  if (playableBehaviour) playableBehaviour->owner = nullptr;
}

// Links clip and behaviour by the same rules as the progress clip; the behaviour needs just the id
// and the resolved stop point.
std::unique_ptr<eng::PlayableBehaviour> StopProgressClip::CreatePlayable(eng::PlayableGraph& graph, eng::GameObject*) {
  trackId = GetInstanceID();
  auto behaviour = std::make_unique<StopProgressPlayableBehaviour>();
  behaviour->trackId = trackId;
  behaviour->stopTransform = Resolve(graph, stopTransform);
  if (playableBehaviour) playableBehaviour->owner = nullptr;
  playableBehaviour = behaviour.get();
  behaviour->owner = this;
  return behaviour;
}

std::shared_ptr<eng::ClipAsset> StopProgressClip::Read(eng::ClipFields& f) {
  auto clip = std::make_shared<StopProgressClip>();
  const bool ok = f.Bool("dynamicPathUpdate", clip->dynamicPathUpdate) &&
                  f.Reference("stopTransform", clip->stopTransform) && f.Curve("progressCurve", clip->progressCurve);
  return ok ? clip : nullptr;
}

// ---- the progress behaviour ----

NavMeshAgentProgressPlayableBehaviour::~NavMeshAgentProgressPlayableBehaviour() {
  // The clip may already point to a newer behaviour, whose link must stay.
  if (owner && owner->playableBehaviour == this) owner->playableBehaviour = nullptr;
}

void NavMeshAgentProgressPlayableBehaviour::OnBehaviourPlay(eng::Playable& playable, const eng::FrameData&) {
  clip = FindClipAndAgent<NavMeshAgentProgressClip>(playable, trackId, agent);
  Prepare();
}

// Does nothing, not even adding the marker, unless agent, start and target are all there.
void NavMeshAgentProgressPlayableBehaviour::Prepare() {
  eng::NavMeshAgent* a = agent.Get();
  eng::GameObject* start = startTransform.Get();
  eng::GameObject* target = targetTransform.Get();
  if (!a || !start || !target) return;
  a->Warp(start->transform().position());
  // Read after the warp, so the forward route begins at the start point and the route back is
  // close to nothing.
  const eng::Vector3 from = a->gameObject().transform().position();
  Route(pathForward, cachePathForward, from, target->transform().position(), lastPathForwardArray, true, false);
  Route(pathPast, cachePathPast, from, start->transform().position(), lastPathPastArray, true, false);
  // Both totals start equal, so the first ProgressStep sees no change of length and keeps the
  // offset at 0.
  oldDistance = distanceTotal = RouteLength(lastPathForwardArray) + RouteLength(lastPathPastArray);
  timeOffset = 0.0;
  // Kept apart from the agent, which ProcessFrame may replace or clear before the graph stops and
  // the marker has to come off.
  agentObject = &a->gameObject();
  AddMarker(a->gameObject());
}

void NavMeshAgentProgressPlayableBehaviour::PrepareFrame(eng::Playable& playable, const eng::FrameData& frame) {
  ProgressStep(playable.GetTime(), playable.GetDuration(), frame.deltaTime);
}

void NavMeshAgentProgressPlayableBehaviour::ProgressStep(double t, double duration, float deltaTime) {
  // A route whose length changed (the target moved) measures progress again from now.
  if (!Approximately(oldDistance, distanceTotal)) timeOffset = t;
  // An unchanged time counts as backward.
  forwardInTime = lastTime < t;
  const double span = duration - timeOffset;
  // A span of almost nothing counts as finished instead of being divided by.
  const double raw = span <= kShortestSpan ? 1.0 : (t - timeOffset) / span;
  agentPathProgress = progressCurve.Evaluate(static_cast<float>(raw));
  if (!std::isfinite(agentPathProgress)) agentPathProgress = 1.f;
  // Stored before the early return, so the direction is still right once a missing object is back.
  lastTime = t;
  eng::NavMeshAgent* a = agent.Get();
  eng::GameObject* start = startTransform.Get();
  eng::GameObject* target = targetTransform.Get();
  if (!a || !start || !target) return;
  elapsed += deltaTime;
  // At 0.004 s a frame and the default rate, the third frame forces new routes: 0.012 is above
  // 0.01. The surplus is dropped.
  const bool force = elapsed > updateRate;
  if (force) elapsed = 0.f;
  const eng::Vector3 from = a->gameObject().transform().position();
  Route(pathForward, cachePathForward, from, target->transform().position(), lastPathForwardArray, force,
        updatePathPerFrame);
  Route(pathPast, cachePathPast, from, start->transform().position(), lastPathPastArray, force, updatePathPerFrame);
  // The total before this move is kept for the next frame's comparison: compared after the
  // move, the two would always be equal and a moved target would never be noticed.
  oldDistance = distanceTotal;
  MoveAlongPath(agentPathProgress, lastPathForwardArray, lastPathPastArray, forwardInTime, deltaTime);
}

// Both routes run from the agent to their end, and d is measured back from that end. With a total
// of 10 and p = 0.25, d is 7.5 from the target going forward, or 2.5 from the start going
// backward.
void NavMeshAgentProgressPlayableBehaviour::MoveAlongPath(float p, const std::vector<eng::Vector3>& forward,
                                                          const std::vector<eng::Vector3>& past, bool forwardTime,
                                                          float deltaTime) {
  // Set before the early returns, so the next ProgressStep can compare lengths even if nothing
  // moved.
  distanceTotal = RouteLength(forward) + RouteLength(past);
  eng::NavMeshAgent* a = agent.Get();
  if (!a) return;
  const std::vector<eng::Vector3>& route = forwardTime ? forward : past;
  const float d = forwardTime ? (1.f - p) * distanceTotal : p * distanceTotal;
  // Also protects the loop below: size() - 1 on an empty route would wrap round to a huge index.
  if (route.size() < 2) return;
  eng::Transform& body = a->gameObject().transform();
  eng::Vector3 position = body.position();
  eng::Quaternion rotation = body.rotation();
  // At the default speed of 12, a frame of 0.02 s turns 0.24 of the way; from about 0.083 s on it
  // is the whole turn.
  const float turn = std::clamp(deltaTime * rotationSpeed, 0.f, 1.f);
  float walked = 0.f;
  for (std::size_t i = route.size() - 1; i >= 1; --i) {
    const eng::Vector3 delta = route[i - 1] - route[i];
    const float length = eng::Distance(route[i - 1], route[i]);
    if (length < kShortestSegment) continue;
    if (walked + length > d) {
      // Points from the route's end back towards the agent. Going forward it is negated for the
      // facing, going backward it is used as it is; both face the target's way.
      const eng::Vector3 dir = delta / length;
      const float r = d - walked;
      const eng::Vector3 point = route[i] + r * dir;
      position = position + std::clamp(r / length, 0.f, 1.f) * (point - position);
      rotation = eng::Slerp(rotation, eng::LookRotation(forwardTime ? -dir : dir), turn);
    }
    walked += length;
  }
  // If d is not less than the route's length, no segment matched and the agent keeps its pose.
  body.SetPositionAndRotation(position, rotation);
}

void NavMeshAgentProgressPlayableBehaviour::ProcessFrame(eng::Playable&, const eng::FrameData&, eng::GameObject* bound) {
  // Follows the track's binding each frame; with nothing bound the agent is cleared and later
  // steps move nothing.
  agent = bound ? bound->GetComponent<eng::NavMeshAgent>() : nullptr;
}

// The handle is empty if Prepare never got as far as the marker, and RemoveMarker then does
// nothing.
void NavMeshAgentProgressPlayableBehaviour::OnGraphStop(eng::Playable&) { RemoveMarker(agentObject); }

// ---- the stop behaviour ----

StopProgressPlayableBehaviour::~StopProgressPlayableBehaviour() {
  if (owner && owner->playableBehaviour == this) owner->playableBehaviour = nullptr;
}

void StopProgressPlayableBehaviour::OnBehaviourPlay(eng::Playable& playable, const eng::FrameData&) {
  clip = FindClipAndAgent<StopProgressClip>(playable, trackId, agent);
  eng::NavMeshAgent* a = agent.Get();
  eng::GameObject* stop = stopTransform.Get();
  if (!a || !stop) return;
  a->Warp(stop->transform().position());
  agentObject = &a->gameObject();
  AddMarker(a->gameObject());
}

// The pose is written again each frame, not just on play, so the agent is put back if something
// else moved it in between, and it follows a stop point that moves.
void StopProgressPlayableBehaviour::PrepareFrame(eng::Playable&, const eng::FrameData&) {
  eng::NavMeshAgent* a = agent.Get();
  eng::GameObject* stop = stopTransform.Get();
  if (!a || !stop) return;
  eng::Transform& body = a->gameObject().transform();
  body.SetPositionAndRotation(stop->transform().position(), eng::LookRotation(stop->transform().forward()));
}

void StopProgressPlayableBehaviour::ProcessFrame(eng::Playable&, const eng::FrameData&, eng::GameObject* bound) {
  agent = bound ? bound->GetComponent<eng::NavMeshAgent>() : nullptr;
}

void StopProgressPlayableBehaviour::OnGraphStop(eng::Playable&) { RemoveMarker(agentObject); }

}  // namespace hw

#pragma once
// Cut-scene clips that move a character by the timeline instead of its AI. A progress track
// binds the character's object (its nav-mesh agent); a progress clip walks the agent from a start
// point to a target point along the nav-mesh route, its place along the route following the
// clip's time through a progress curve, so that scrubbing back and forth moves it back and forth
// while it faces the way to the target; a stop clip holds the agent at a stop point. Routes are
// computed again as the agent moves, at most every 0.01 s unless asked for every frame. While a
// clip holds an agent its object carries the marker AnimatorEmptyCallback, taken off when the
// graph stops.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/timeline/animation_curve.h"
#include "engine/timeline/playable.h"
#include "engine/timeline/timeline_asset.h"

namespace eng {
class NavMeshAgent;
class NavPath;
}  // namespace eng

namespace hw {

class NavMeshAgentProgressPlayableBehaviour;
class StopProgressPlayableBehaviour;

// The track's type name in timeline files.
inline constexpr std::string_view kNavMeshAgentProgressTrack = "NavMeshAgentProgressTrack";

// A marker without behaviour of its own.
class AnimatorEmptyCallback final : public eng::Component {};

class NavMeshAgentProgressClip final : public eng::ClipAsset {
 public:
  ~NavMeshAgentProgressClip() override;
  bool dynamicPathUpdate = false;
  eng::SceneReference startTransform, targetTransform;
  std::int32_t trackId = 0;
  NavMeshAgentProgressPlayableBehaviour* playableBehaviour = nullptr;  // the behaviour made last, while it lives
  eng::AnimationCurve progressCurve = eng::AnimationCurve::Linear01();

  std::unique_ptr<eng::PlayableBehaviour> CreatePlayable(eng::PlayableGraph& graph, eng::GameObject* owner) override;
  static std::shared_ptr<eng::ClipAsset> Read(eng::ClipFields& fields);
};

class StopProgressClip final : public eng::ClipAsset {
 public:
  ~StopProgressClip() override;
  bool dynamicPathUpdate = false;
  eng::SceneReference stopTransform;
  std::int32_t trackId = 0;
  StopProgressPlayableBehaviour* playableBehaviour = nullptr;
  eng::AnimationCurve progressCurve = eng::AnimationCurve::Linear01();

  std::unique_ptr<eng::PlayableBehaviour> CreatePlayable(eng::PlayableGraph& graph, eng::GameObject* owner) override;
  static std::shared_ptr<eng::ClipAsset> Read(eng::ClipFields& fields);
};

class NavMeshAgentProgressPlayableBehaviour final : public eng::PlayableBehaviour {
 public:
  ~NavMeshAgentProgressPlayableBehaviour() override;

  const eng::TimelineClip* clip = nullptr;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<eng::GameObject> startTransform, targetTransform;
  std::int32_t trackId = 0;
  bool updatePathPerFrame = false;
  eng::AnimationCurve progressCurve = eng::AnimationCurve::Linear01();
  eng::Handle<eng::GameObject> agentObject;
  float updateRate = 0.01f;
  double timeOffset = 0.0;
  bool forwardInTime = true;
  float rotationSpeed = 12.f;
  float agentPathProgress = 0.f;
  double lastTime = 0.0;
  float oldDistance = 0.f, distanceTotal = 0.f;
  float elapsed = 0.f;
  std::unique_ptr<eng::NavPath> pathForward, pathPast;
  std::vector<eng::Vector3> cachePathForward, cachePathPast;
  std::vector<eng::Vector3> lastPathForwardArray, lastPathPastArray;
  NavMeshAgentProgressClip* owner = nullptr;  // the clip asset that made it, while both live

  void OnBehaviourPlay(eng::Playable& playable, const eng::FrameData&) override;
  void PrepareFrame(eng::Playable& playable, const eng::FrameData& frame) override;
  void ProcessFrame(eng::Playable&, const eng::FrameData&, eng::GameObject* bound) override;
  void OnGraphStop(eng::Playable&) override;

  // The progress step at the clip time `t` of a clip of `duration` seconds.
  void ProgressStep(double t, double duration, float deltaTime);
  // Moves the agent `p` of the way along the route (forward corners F, past corners P).
  void MoveAlongPath(float p, const std::vector<eng::Vector3>& forward, const std::vector<eng::Vector3>& past,
                     bool forwardTime, float deltaTime);

 private:
  void Prepare();
};

class StopProgressPlayableBehaviour final : public eng::PlayableBehaviour {
 public:
  ~StopProgressPlayableBehaviour() override;

  const eng::TimelineClip* clip = nullptr;
  eng::Handle<eng::NavMeshAgent> agent;
  eng::Handle<eng::GameObject> stopTransform;
  std::int32_t trackId = 0;
  eng::Handle<eng::GameObject> agentObject;
  StopProgressClip* owner = nullptr;

  void OnBehaviourPlay(eng::Playable& playable, const eng::FrameData&) override;
  void PrepareFrame(eng::Playable&, const eng::FrameData&) override;
  void ProcessFrame(eng::Playable&, const eng::FrameData&, eng::GameObject* bound) override;
  void OnGraphStop(eng::Playable&) override;
};

// The route's length: the distances between its consecutive corners.
float RouteLength(const std::vector<eng::Vector3>& corners);

}  // namespace hw

#pragma once
// Plays a timeline asset on a scene object. Play builds the graph (each clip asset makes its
// behaviour, resolving the scene objects it names by path) and evaluates at once; while playing
// the timeline system advances the director by the frame's game time and evaluates it at the
// frame's start, before any per-frame call. Evaluating starts the clips whose range holds the
// time and stops those it left, then calls PrepareFrame on every playing clip and ProcessFrame
// with its track's bound object. Pause stops the playing clips and keeps the graph; Play resumes
// there. Stop (also when the time passes the end) stops the playing clips, stops and drops the
// graph, puts the time back to 0, raises the stopped listeners and makes the stop call: a named
// operation ("Class.Operation", DirectorCalls) of a component on the object at `stopCallObject`.
// Setting the time scrubs: the next evaluation takes it from there.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace eng {

class FieldTable;
class GameObject;
class Playable;
class PlayableGraph;
class TimelineAsset;
class TrackAsset;

enum class PlayState : std::uint8_t { Stopped, Playing, Paused };

class PlayableDirector final : public Component {
 public:
  PlayableDirector();
  ~PlayableDirector() override;

  std::shared_ptr<const TimelineAsset> playableAsset;  // content: a resource path
  bool playOnAwake = false;
  std::string stopCallObject;  // scene path of the object whose component is called
  std::string stopCall;        // "Class.Operation"; empty for none

  void Play();
  void Pause();
  void Stop();
  // Evaluates at the current time now, building the graph first when there is none; clips start
  // and stop only while playing.
  void Evaluate();
  double time() const { return time_; }
  void SetTime(double time);
  double duration() const;
  PlayState state() const { return state_; }
  const TimelineAsset* asset() const { return playableAsset.get(); }

  void SetGenericBinding(std::string_view trackName, GameObject* object);
  GameObject* GetGenericBinding(const TrackAsset& track) const;

  // Called after each stop with the director.
  void AddStoppedListener(std::function<void(PlayableDirector&)> listener);

  // The built graph's playables, in track and clip order; empty without a graph.
  const std::vector<std::unique_ptr<Playable>>& playables() const { return playables_; }

  // One frame's step (the timeline system's).
  void Tick(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Reflect(FieldTable& t);

 private:
  void BuildGraph();
  void EvaluateAt(float deltaTime, bool finalFrame);
  void DropGraph();

  PlayState state_ = PlayState::Stopped;
  double time_ = 0.0;
  bool awoken_ = false;
  std::unique_ptr<PlayableGraph> graph_;
  std::vector<std::unique_ptr<Playable>> playables_;
  std::map<std::string, Handle<GameObject>, std::less<>> bindings_;
  std::vector<std::function<void(PlayableDirector&)>> stopped_;
};

// Named operations of components that a director may call when it stops, registered by the
// layer that owns the class: Register("QuestActiveGo.TimeLineFinish", fn) where fn answers
// whether the component was one it serves (and then ran the operation).
class DirectorCalls {
 public:
  using Call = std::function<bool(Component&)>;
  static DirectorCalls& Instance();
  void Register(std::string name, Call call);
  void Unregister(std::string_view name);
  // Calls the operation on the first component of the object it serves; false (logged) when the
  // name is not registered or no component answers.
  bool Invoke(std::string_view name, GameObject& object) const;

 private:
  std::map<std::string, Call, std::less<>> calls_;
};

// Steps every enabled director at the start of each frame.
class TimelineSystem final : public EngineSystem {
 public:
  explicit TimelineSystem(Engine& engine) : engine_(engine) {}
  void OnFrameStart() override;
  void Add(PlayableDirector* director);
  void Remove(PlayableDirector* director);

 private:
  Engine& engine_;
  std::vector<Handle<PlayableDirector>> directors_;
};

void RegisterTimelineComponents();

}  // namespace eng

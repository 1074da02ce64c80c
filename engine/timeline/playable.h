#pragma once
// What a timeline's clips become when a director builds its graph: one playable per clip, each
// driving the behaviour its clip asset made. The director calls the behaviour when its clip
// starts playing (the clip's range reached while the timeline plays, or play resumed inside it),
// when it stops playing (its end passed, the timeline paused or stopped), before each evaluation
// (PrepareFrame) and with the track's bound object (ProcessFrame), and when the graph starts and
// stops.

#include <memory>
#include <string_view>

namespace eng {

class GameObject;
class PlayableDirector;
class PlayableGraph;
class TimelineClip;
class TrackAsset;
struct SceneReference;

struct FrameData {
  float deltaTime = 0.f;  // game time since the last evaluation; 0 for an evaluation on demand
};

class Playable;

class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnGraphStart(Playable&) {}
  virtual void OnGraphStop(Playable&) {}
  virtual void OnBehaviourPlay(Playable&, const FrameData&) {}
  virtual void OnBehaviourPause(Playable&, const FrameData&) {}
  virtual void PrepareFrame(Playable&, const FrameData&) {}
  virtual void ProcessFrame(Playable&, const FrameData&, GameObject* /*boundObject*/) {}
};

class Playable {
 public:
  Playable(PlayableGraph& graph, const TrackAsset& track, const TimelineClip& clip,
           std::unique_ptr<PlayableBehaviour> behaviour);
  ~Playable();
  Playable(const Playable&) = delete;
  Playable& operator=(const Playable&) = delete;

  PlayableGraph& graph() const { return *graph_; }
  const TrackAsset& track() const { return *track_; }
  const TimelineClip& clip() const { return *clip_; }
  PlayableBehaviour* behaviour() const { return behaviour_.get(); }
  // The clip's own time: the director's time less the clip's start, within 0 and its duration.
  double GetTime() const;
  double GetDuration() const;
  // Whether the clip is playing (between its start and stop calls).
  bool playing() const { return playing_; }

 private:
  friend class PlayableDirector;
  PlayableGraph* graph_;
  const TrackAsset* track_;
  const TimelineClip* clip_;
  std::unique_ptr<PlayableBehaviour> behaviour_;
  bool playing_ = false;
};

// The graph a director builds from its timeline; clip assets make their behaviours against it.
class PlayableGraph {
 public:
  explicit PlayableGraph(PlayableDirector& director) : director_(&director) {}
  PlayableDirector& director() const { return *director_; }
  // A scene object named by its path: the first active root-level or named object with the
  // path's first name, then its children by the remaining names ("Marks/Start"). None for an
  // empty path or one that names nothing.
  GameObject* Resolve(const SceneReference& reference) const;
  static GameObject* ResolvePath(std::string_view path);

 private:
  PlayableDirector* director_;
};

}  // namespace eng

/*
 * Turns a timeline's clips into running behaviours and moves them along with the frame. Play,
 * Evaluate and Tick all end in EvaluateAt, which compares time_ with each clip's range and makes
 * the stop, start, prepare and process calls in that order. A behaviour's call may stop the
 * director and so empty playables_, which is why the loops go by index and EvaluateAt keeps
 * testing graph_. TimelineSystem holds the enabled directors by handle and ticks them, and
 * DirectorCalls finds the function behind the name a director calls when it stops.
 */
#include "engine/timeline/playable_director.h"

#include <algorithm>
#include <utility>

#include "engine/assets/asset_field.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/timeline/playable.h"
#include "engine/timeline/timeline_asset.h"

namespace eng {

// ---- playables and the graph ----

Playable::Playable(PlayableGraph& graph, const TrackAsset& track, const TimelineClip& clip,
                   std::unique_ptr<PlayableBehaviour> behaviour)
    : graph_(&graph), track_(&track), clip_(&clip), behaviour_(std::move(behaviour)) {}

Playable::~Playable() = default;

double Playable::GetTime() const {
  // With a clip of start 2 and duration 1, director time 3.5 gives 1 and director time 0.5 gives
  // 0.
  return std::clamp(graph_->director().time() - clip_->start, 0.0, clip_->duration);
}

double Playable::GetDuration() const { return clip_->duration; }

GameObject* PlayableGraph::Resolve(const SceneReference& reference) const { return ResolvePath(reference.path); }

GameObject* PlayableGraph::ResolvePath(std::string_view path) {
  if (path.empty() || !Engine::HasCurrent()) return nullptr;
  const std::size_t slash = path.find('/');
  // Without a slash the position is npos, and substr(0, npos) is the whole path. For "Marks/Start"
  // the slash is at 5, so "Marks" is looked up here and "Start" below its transform.
  GameObject* root = Engine::Current().Find(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  Transform* t = root->transform().Find(path.substr(slash + 1));
  return t ? &t->gameObject() : nullptr;
}

// ---- the director ----

PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::BuildGraph() {
  // A graph that exists is kept, so playing again after a pause goes on with the same behaviours.
  // The playables point into the asset's tracks and clips, so that asset must stay alive until
  // DropGraph.
  if (graph_ || !playableAsset) return;
  graph_ = std::make_unique<PlayableGraph>(*this);
  for (const TrackAsset& track : playableAsset->tracks)
    for (const TimelineClip& clip : track.clips) {
      std::unique_ptr<PlayableBehaviour> behaviour =
          clip.asset ? clip.asset->CreatePlayable(*graph_, &gameObject()) : nullptr;
      // A clip without an asset, or whose asset makes nothing, gets the base behaviour with its
      // empty calls, so the other loops can use behaviour() without a null test.
      if (!behaviour) behaviour = std::make_unique<PlayableBehaviour>();
      playables_.push_back(std::make_unique<Playable>(*graph_, track, clip, std::move(behaviour)));
    }
  // Copied: a behaviour's call may stop the director.
  for (std::size_t i = 0; i < playables_.size(); ++i) playables_[i]->behaviour()->OnGraphStart(*playables_[i]);
}

void PlayableDirector::DropGraph() {
  // The behaviours' stop calls run with the graph still there; dropping comes after.
  for (std::size_t i = 0; i < playables_.size(); ++i) playables_[i]->behaviour()->OnGraphStop(*playables_[i]);
  // Playables hold a plain pointer to the graph, so they go first.
  playables_.clear();
  graph_.reset();
}

double PlayableDirector::duration() const { return playableAsset ? playableAsset->duration() : 0.0; }

// Without an asset the duration is 0, so the time can only be 0.
void PlayableDirector::SetTime(double time) { time_ = std::clamp(time, 0.0, duration()); }

void PlayableDirector::Play() {
  if (!playableAsset) {
    Log::Warning("director on '", gameObject().name(), "' has no timeline to play");
    return;
  }
  if (state_ == PlayState::Playing) return;
  BuildGraph();
  // Set before evaluating, since EvaluateAt starts clips only in this state. time_ is left alone,
  // so play goes on from a pause or from a time set beforehand.
  state_ = PlayState::Playing;
  EvaluateAt(0.f, false);
}

void PlayableDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  // The state, and below it each playing_ flag, changes before the behaviour is told, so a Pause
  // made from inside that call returns at once and no clip is told twice.
  state_ = PlayState::Paused;
  const FrameData frame{};
  for (std::size_t i = 0; i < playables_.size(); ++i) {
    Playable& p = *playables_[i];
    if (!p.playing_) continue;
    p.playing_ = false;
    p.behaviour()->OnBehaviourPause(p, frame);
  }
}

void PlayableDirector::Stop() {
  // Both are tested because Evaluate on a stopped director builds a graph without leaving Stopped;
  // that graph still has to be dropped.
  if (!graph_ && state_ == PlayState::Stopped) return;
  Pause();
  state_ = PlayState::Stopped;
  DropGraph();
  time_ = 0.0;
  // The reset is complete by now, so the first listener finds the state Stopped, the time 0 and no
  // playables.
  for (std::size_t i = 0; i < stopped_.size(); ++i) stopped_[i](*this);
  if (!stopCall.empty()) {
    GameObject* target = PlayableGraph::ResolvePath(stopCallObject);
    if (!target) Log::Warning("director on '", gameObject().name(), "': no object '", stopCallObject, "' for ", stopCall);
    else DirectorCalls::Instance().Invoke(stopCall, *target);
  }
}

void PlayableDirector::Evaluate() {
  if (!playableAsset) return;
  BuildGraph();
  EvaluateAt(0.f, false);
}

void PlayableDirector::Tick(float deltaTime) {
  if (state_ != PlayState::Playing) return;
  const double end = duration();
  time_ += static_cast<double>(deltaTime);
  // With a duration of 5, a time of 4.9 and a step of 0.2 give 5.1, which is cut back to 5 for the
  // last evaluation. An empty timeline has duration 0 and ends on its first tick.
  if (time_ >= end) {
    // The end's own frame is evaluated (a clip ending there sees its last time), then it stops.
    time_ = end;
    EvaluateAt(deltaTime, true);
    // A behaviour may have paused or stopped the director during that evaluation; then it is not
    // stopped from here.
    if (state_ == PlayState::Playing) Stop();
    return;
  }
  EvaluateAt(deltaTime, false);
}

void PlayableDirector::EvaluateAt(float deltaTime, bool finalFrame) {
  const FrameData frame{deltaTime};
  const bool playing = state_ == PlayState::Playing;
  // Clips that stop come first, so a clip following another on its track sees the panel freed.
  for (std::size_t i = 0; i < playables_.size() && graph_; ++i) {
    Playable& p = *playables_[i];
    const TimelineClip& c = p.clip();
    // The range leaves out its end, so with clips at 0 to 2 and 2 to 5, time 2 belongs to the
    // second alone. Only the final frame lets the end in, so the second clip is still evaluated at
    // 5 when the timeline ends there.
    const bool inRange = time_ >= c.start && (time_ < c.end() || (finalFrame && time_ <= c.end()));
    if (p.playing_ && (!inRange || !playing)) {
      p.playing_ = false;
      p.behaviour()->OnBehaviourPause(p, frame);
    }
  }
  if (!graph_) return;  // a stop call stopped the director
  for (std::size_t i = 0; i < playables_.size() && graph_; ++i) {
    Playable& p = *playables_[i];
    const TimelineClip& c = p.clip();
    const bool inRange = time_ >= c.start && (time_ < c.end() || (finalFrame && time_ <= c.end()));
    if (inRange && playing && !p.playing_) {
      p.playing_ = true;
      p.behaviour()->OnBehaviourPlay(p, frame);
    }
  }
  std::vector<Playable*> live;
  for (std::size_t i = 0; i < playables_.size(); ++i) {
    Playable& p = *playables_[i];
    const TimelineClip& c = p.clip();
    // Goes by the range and not by playing_, so Evaluate on a paused or stopped director still
    // prepares and processes the clips under the current time, though they got no start call. All
    // clips are prepared before the first is processed.
    if (time_ >= c.start && (time_ < c.end() || (finalFrame && time_ <= c.end()))) live.push_back(&p);
  }
  for (Playable* p : live) {
    if (!graph_) return;
    p->behaviour()->PrepareFrame(*p, frame);
  }
  for (Playable* p : live) {
    if (!graph_) return;
    p->behaviour()->ProcessFrame(*p, frame, GetGenericBinding(p->track()));
  }
}

void PlayableDirector::SetGenericBinding(std::string_view trackName, GameObject* object) {
  // Kept by track name and not by playable, so bindings can be set before the graph is built and
  // outlast its dropping. Binding a name again replaces the object.
  bindings_[std::string(trackName)] = Handle<GameObject>(object);
}

GameObject* PlayableDirector::GetGenericBinding(const TrackAsset& track) const {
  auto it = bindings_.find(track.name);
  return it == bindings_.end() ? nullptr : it->second.Get();
}

void PlayableDirector::AddStoppedListener(std::function<void(PlayableDirector&)> listener) {
  stopped_.push_back(std::move(listener));
}

void PlayableDirector::OnEnable() {
  gameObject().engine().System<TimelineSystem>().Add(this);
  // playOnAwake counts for the first enabling only; enabling again does not restart the timeline.
  if (!awoken_) {
    awoken_ = true;
    if (playOnAwake) Play();
  }
}

void PlayableDirector::OnDisable() {
  // Leaves state_ and the clips alone: a playing director merely gets no more ticks, and goes on
  // from the same time once OnEnable adds it again.
  if (Engine::HasCurrent()) Engine::Current().System<TimelineSystem>().Remove(this);
}

// Takes the full stop path, so a director destroyed with a graph still raises its listeners and
// makes its stop call.
void PlayableDirector::OnDestroy() { Stop(); }

void PlayableDirector::Reflect(FieldTable& t) {
  t.Add("playableAsset", &PlayableDirector::playableAsset);
  t.Add("playOnAwake", &PlayableDirector::playOnAwake);
  t.Add("stopCallObject", &PlayableDirector::stopCallObject);
  t.Add("stopCall", &PlayableDirector::stopCall);
}

// ---- named calls ----

DirectorCalls& DirectorCalls::Instance() {
  static DirectorCalls calls;
  return calls;
}

// Registering a name again replaces its function.
void DirectorCalls::Register(std::string name, Call call) { calls_[std::move(name)] = std::move(call); }

void DirectorCalls::Unregister(std::string_view name) {
  if (auto it = calls_.find(name); it != calls_.end()) calls_.erase(it);
}

bool DirectorCalls::Invoke(std::string_view name, GameObject& object) const {
  auto it = calls_.find(name);
  if (it == calls_.end()) {
    Log::Warning("no operation ", name, " is registered for a director to call");
    return false;
  }
  for (const auto& c : object.components())
    if (it->second(*c)) return true;
  Log::Warning("no component on '", object.name(), "' answers ", name);
  return false;
}

// ---- the system ----

void TimelineSystem::Add(PlayableDirector* director) {
  // A director listed twice would be ticked twice a frame and run at double speed.
  for (const Handle<PlayableDirector>& h : directors_)
    if (h.Get() == director) return;
  directors_.push_back(Handle<PlayableDirector>(director));
}

void TimelineSystem::Remove(PlayableDirector* director) {
  // Only emptied here: the frame's walk may be under way; it drops the empty places after.
  for (Handle<PlayableDirector>& h : directors_)
    if (h.Get() == director) h.Reset();
}

void TimelineSystem::OnFrameStart() {
  const float delta = engine_.time().deltaTime;
  // By index over the directors there at the start: a director's clips may start or stop others,
  // and one started now waits for the next frame.
  const std::size_t count = directors_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (PlayableDirector* d = directors_[i].Get()) d->Tick(delta);
  // Erasing during the walk would move later directors down a place, and the index would pass over
  // one.
  std::erase_if(directors_, [](const Handle<PlayableDirector>& h) { return !h; });
}

void RegisterTimelineComponents() { ComponentRegistry::Instance().Register<PlayableDirector>("PlayableDirector"); }

}  // namespace eng

#pragma once
// Timeline assets: content/assets/<path>.json with "kind": "TimelineAsset" and a list of tracks,
// each with a name, a track type and its clips:
//
//   {"kind": "TimelineAsset", "tracks": [
//     {"name": "Walker", "type": "NavMeshAgentProgressTrack", "clips": [
//       {"type": "NavMeshAgentProgressClip", "start": 0, "duration": 4, "startTransform": "Marks/A", ...}]}]}
//
// A clip's members other than "type", "start", "duration" and "name" are its asset's own fields,
// read by the reader registered for its type; a member no reader asks for refuses the file (a
// misspelt field would otherwise stay empty without a word). Track and clip types are
// registered by name (TimelineTypes) before content is read; "PlayableTrack" takes any clip.
// The timeline's duration is the latest clip end.

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/asset.h"
#include "engine/timeline/animation_curve.h"

namespace eng {

class GameObject;
class PlayableBehaviour;
class PlayableGraph;
class Resources;

// A scene object a clip names by path, resolved when the director builds its graph.
struct SceneReference {
  std::string path;  // empty: none
};

// A clip asset's fields in a timeline file. Each getter leaves the value as it is when the
// member is absent; the first problem stops the reading and is kept.
class ClipFields {
 public:
  ClipFields(const nlohmann::json& clip, std::string where);
  bool Text(const std::string& name, std::string& out);
  bool Bool(const std::string& name, bool& out);
  bool Int(const std::string& name, std::int32_t& out);
  bool Float(const std::string& name, float& out);
  bool Reference(const std::string& name, SceneReference& out);
  bool Curve(const std::string& name, AnimationCurve& out);
  // One of the names (the index is the value), or the value as a number.
  bool Choice(const std::string& name, std::initializer_list<std::string_view> names, int& out);
  // After the reading: refuses a member nobody asked for. True when everything was well.
  bool Finish();
  bool ok() const { return ok_; }
  const std::string& where() const { return failWhere_; }
  const std::string& problem() const { return problem_; }

 private:
  const nlohmann::json* Find(const std::string& name);
  template <class T>
  bool Value(const std::string& name, T& out);
  bool Fail(const std::string& name, std::string problem);

  const nlohmann::json& clip_;
  std::string where_;
  std::set<std::string, std::less<>> known_;
  bool ok_ = true;
  std::string failWhere_, problem_;
};

// What a clip of a timeline holds: its fields, and the behaviour it makes for a graph.
class ClipAsset {
 public:
  ClipAsset();
  virtual ~ClipAsset() = default;
  ClipAsset(const ClipAsset&) = delete;
  ClipAsset& operator=(const ClipAsset&) = delete;

  // Unique among the clip assets of the run.
  std::int32_t GetInstanceID() const { return instanceId_; }
  virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableGraph& graph, GameObject* owner) = 0;

 private:
  std::int32_t instanceId_;
};

class TimelineClip {
 public:
  std::string displayName;
  double start = 0.0;
  double duration = 0.0;
  std::string type;
  std::shared_ptr<ClipAsset> asset;
  double end() const { return start + duration; }
};

class TrackAsset {
 public:
  std::string name;
  std::string type;
  std::vector<TimelineClip> clips;
};

class TimelineAsset : public Asset {
 public:
  static constexpr std::string_view kKind = "TimelineAsset";
  explicit TimelineAsset(std::string path) : Asset(std::move(path)) {}
  std::string_view kind() const override { return kKind; }

  std::vector<TrackAsset> tracks;
  double duration() const;
  const TrackAsset* FindTrack(std::string_view name) const;

  // Reads the file's JSON; null with the error's place and problem filled when it is bad.
  static std::shared_ptr<TimelineAsset> Read(const std::string& path, const nlohmann::json& file,
                                             std::string& where, std::string& problem);
};

// The track and clip types content may name.
class TimelineTypes {
 public:
  // Reads a clip's own fields into a new asset; null when the fields are bad (left in `fields`).
  using ClipReader = std::function<std::shared_ptr<ClipAsset>(ClipFields& fields)>;
  static TimelineTypes& Instance();

  // A track type that takes clips of the given types only (none given: any clip).
  void RegisterTrack(std::string type, std::vector<std::string> clipTypes = {});
  void RegisterClip(std::string type, ClipReader reader);
  bool HasTrack(std::string_view type) const;
  // Whether a track of the type takes a clip of the clip type.
  bool Takes(std::string_view trackType, std::string_view clipType) const;
  const ClipReader* FindClip(std::string_view type) const;

 private:
  TimelineTypes();
  std::map<std::string, std::vector<std::string>, std::less<>> tracks_;
  std::map<std::string, ClipReader, std::less<>> clips_;
};

void RegisterTimelineAssets(Resources& resources);

}  // namespace eng

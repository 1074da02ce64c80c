/*
 * Reads timelines from JSON into tracks and clips, refusing anything it does not know and naming
 * the place of the first problem. TimelineAsset::Read checks the common parts itself, then hands
 * each clip to the reader registered for its type in TimelineTypes, so types must be registered
 * before a timeline that uses them is read. The reader fetches its fields through ClipFields,
 * which notes each name asked for and keeps the first failure. Finish then refuses the keys nobody
 * asked for.
 */
#include "engine/timeline/timeline_asset.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/core/field_table.h"

namespace eng {

using nlohmann::json;

namespace {

// Atomic, so clip assets constructed on several threads at once still get different ids.
std::atomic<std::int32_t> s_nextClipId{1};

bool Finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

}  // namespace

ClipAsset::ClipAsset() : instanceId_(s_nextClipId.fetch_add(1)) {}

ClipFields::ClipFields(const json& clip, std::string where) : clip_(clip), where_(std::move(where)) {
  // TimelineAsset::Read handles these four itself; known from the start, they are not refused by
  // Finish when a reader never asks for them.
  for (const char* own : {"type", "start", "duration", "name"}) known_.insert(own);
}

const json* ClipFields::Find(const std::string& name) {
  // Noted even when the field is absent or an earlier read failed, since Finish judges by the
  // names asked for. Null means either of those cases, and callers tell them apart by returning
  // ok_: true for an absent field, whose output keeps its default, and false after a failure.
  known_.insert(name);
  if (!ok_) return nullptr;
  auto it = clip_.find(name);
  return it == clip_.end() ? nullptr : &*it;
}

bool ClipFields::Fail(const std::string& name, std::string problem) {
  // Only the first problem is kept. The result is false in every case, so a read can report and
  // leave in one return.
  if (ok_) {
    failWhere_ = where_ + "/" + name;
    problem_ = std::move(problem);
  }
  ok_ = false;
  return false;
}

// The checks and reads of component fields serve here too.
template <class T>
bool ClipFields::Value(const std::string& name, T& out) {
  const json* v = Find(name);
  if (!v) return ok_;
  std::string where, problem;
  // Checked before anything is set, so a malformed value leaves out unchanged.
  if (!fields::Codec<T>::Check(*v, where, problem)) return Fail(name + where, problem);
  fields::Codec<T>::Set(out, *v, FieldContext{});
  return true;
}

bool ClipFields::Text(const std::string& name, std::string& out) { return Value(name, out); }
bool ClipFields::Bool(const std::string& name, bool& out) { return Value(name, out); }
bool ClipFields::Int(const std::string& name, std::int32_t& out) { return Value(name, out); }
bool ClipFields::Float(const std::string& name, float& out) { return Value(name, out); }

bool ClipFields::Reference(const std::string& name, SceneReference& out) {
  const json* v = Find(name);
  if (!v) return ok_;
  // Only the form is checked. The path is not looked up here, so one that names no object still
  // reads well.
  if (!v->is_string()) return Fail(name, "expected the path of a scene object (\"\" for none)");
  out.path = v->get<std::string>();
  return true;
}

bool ClipFields::Curve(const std::string& name, AnimationCurve& out) {
  const json* v = Find(name);
  if (!v) return ok_;
  std::string where, problem;
  // The place inside the curve is joined to the field's name: a bad third key of "fade" in the
  // first track's second clip is reported at /tracks/0/clips/1/fade/2.
  if (!AnimationCurve::Read(*v, out, where, problem)) return Fail(name + where, problem);
  return true;
}

bool ClipFields::Choice(const std::string& name, std::initializer_list<std::string_view> names, int& out) {
  const json* v = Find(name);
  if (!v) return ok_;
  std::string all;
  int i = 0;
  for (std::string_view n : names) {
    // Takes the name, case and all, or its index. With the names None, In, Out, both "Out" and 2
    // give 2, while 3 matches nothing and fails with "expected one of None, In, Out".
    if (v->is_string() && v->get_ref<const std::string&>() == n) {
      out = i;
      return true;
    }
    if (v->is_number_integer() && v->get<std::int64_t>() == i) {
      out = i;
      return true;
    }
    all += (all.empty() ? "" : ", ") + std::string(n);
    ++i;
  }
  return Fail(name, "expected one of " + all);
}

bool ClipFields::Finish() {
  // To be called after the reader's last read. A reader that returns without asking for one of its
  // fields makes that field count as unknown.
  if (!ok_) return false;
  for (auto it = clip_.begin(); it != clip_.end(); ++it)
    if (!known_.contains(it.key())) return Fail(it.key(), "unknown field");
  return true;
}

double TimelineAsset::duration() const {
  double end = 0.0;
  for (const TrackAsset& t : tracks)
    for (const TimelineClip& c : t.clips) end = std::max(end, c.end());
  return end;
}

const TrackAsset* TimelineAsset::FindTrack(std::string_view name) const {
  for (const TrackAsset& t : tracks)
    if (t.name == name) return &t;
  return nullptr;
}

std::shared_ptr<TimelineAsset> TimelineAsset::Read(const std::string& path, const json& file, std::string& where,
                                                   std::string& problem) {
  // Fills both outputs and returns null, which becomes the empty pointer Read gives for a failure.
  auto fail = [&](std::string w, std::string p) {
    where = std::move(w);
    problem = std::move(p);
    return nullptr;
  };
  for (auto it = file.begin(); it != file.end(); ++it)
    if (it.key() != "kind" && it.key() != "tracks") return fail("/" + it.key(), "unknown field");
  auto asset = std::make_shared<TimelineAsset>(path);
  auto tracks = file.find("tracks");
  // A file without tracks is a valid, empty timeline of duration 0.
  if (tracks == file.end()) return asset;
  if (!tracks->is_array()) return fail("/tracks", "expected a list of tracks");
  const TimelineTypes& types = TimelineTypes::Instance();
  // Names must differ because directors bind objects by track name and FindTrack returns the first
  // match.
  std::set<std::string, std::less<>> names;
  for (std::size_t ti = 0; ti < tracks->size(); ++ti) {
    const std::string tw = "/tracks/" + std::to_string(ti);
    const json& t = (*tracks)[ti];
    if (!t.is_object()) return fail(tw, "expected a track object");
    for (auto it = t.begin(); it != t.end(); ++it)
      if (it.key() != "name" && it.key() != "type" && it.key() != "clips") return fail(tw + "/" + it.key(), "unknown field");
    TrackAsset track;
    // contains comes first because [] on a const json must not be given a missing key.
    if (!t.contains("name") || !t["name"].is_string() || t["name"].get_ref<const std::string&>().empty())
      return fail(tw + "/name", "expected the track's name");
    track.name = t["name"].get<std::string>();
    if (!names.insert(track.name).second) return fail(tw + "/name", "track name '" + track.name + "' is used twice");
    // A missing type or one that is no text becomes an empty name, and the lookup below reports it
    // as unknown.
    track.type = t.contains("type") && t["type"].is_string() ? t["type"].get<std::string>() : std::string();
    if (!types.HasTrack(track.type)) return fail(tw + "/type", "unknown track type '" + track.type + "'");
    if (auto clips = t.find("clips"); clips != t.end()) {
      if (!clips->is_array()) return fail(tw + "/clips", "expected a list of clips");
      for (std::size_t ci = 0; ci < clips->size(); ++ci) {
        const std::string cw = tw + "/clips/" + std::to_string(ci);
        const json& c = (*clips)[ci];
        if (!c.is_object()) return fail(cw, "expected a clip object");
        TimelineClip clip;
        clip.type = c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : std::string();
        const TimelineTypes::ClipReader* reader = types.FindClip(clip.type);
        if (!reader) return fail(cw + "/type", "unknown clip type '" + clip.type + "'");
        if (!types.Takes(track.type, clip.type))
          return fail(cw + "/type", "a " + track.type + " takes no " + clip.type);
        if (!c.contains("start") || !Finite(c["start"]) || c["start"].get<double>() < 0.0)
          return fail(cw + "/start", "expected a start of 0 s or later");
        // A clip of duration 0 would have an empty range, as the director leaves the end out of
        // it.
        if (!c.contains("duration") || !Finite(c["duration"]) || c["duration"].get<double>() <= 0.0)
          return fail(cw + "/duration", "expected a duration above 0 s");
        clip.start = c["start"].get<double>();
        clip.duration = c["duration"].get<double>();
        if (c.contains("name")) {
          if (!c["name"].is_string()) return fail(cw + "/name", "expected a text");
          clip.displayName = c["name"].get<std::string>();
        }
        ClipFields fields(c, cw);
        clip.asset = (*reader)(fields);
        // Finish runs even when the reader made nothing, so a problem with a field is reported in
        // preference to the general message.
        if (!fields.Finish() || !clip.asset)
          return fail(fields.ok() ? cw : fields.where(), fields.ok() ? "the clip could not be made" : fields.problem());
        track.clips.push_back(std::move(clip));
      }
    }
    asset->tracks.push_back(std::move(track));
  }
  return asset;
}

TimelineTypes& TimelineTypes::Instance() {
  static TimelineTypes types;
  return types;
}

// An empty list means the track takes clips of every type.
TimelineTypes::TimelineTypes() { tracks_["PlayableTrack"] = {}; }

void TimelineTypes::RegisterTrack(std::string type, std::vector<std::string> clipTypes) {
  tracks_[std::move(type)] = std::move(clipTypes);
}

void TimelineTypes::RegisterClip(std::string type, ClipReader reader) { clips_[std::move(type)] = std::move(reader); }

bool TimelineTypes::HasTrack(std::string_view type) const { return tracks_.find(type) != tracks_.end(); }

bool TimelineTypes::Takes(std::string_view trackType, std::string_view clipType) const {
  auto it = tracks_.find(trackType);
  if (it == tracks_.end()) return false;
  // A track registered with the list {"A"} takes "A" and refuses "B"; the type names must match
  // exactly.
  return it->second.empty() || std::find(it->second.begin(), it->second.end(), clipType) != it->second.end();
}

const TimelineTypes::ClipReader* TimelineTypes::FindClip(std::string_view type) const {
  auto it = clips_.find(type);
  return it == clips_.end() ? nullptr : &it->second;
}

void RegisterTimelineAssets(Resources& resources) {
  resources.AddAssetKind(std::string(TimelineAsset::kKind),
                         [](const std::string& path, const json& file, ContentError& e) -> std::shared_ptr<const Asset> {
                           // Read writes straight into the error's own strings, so a null result
                           // comes with its place and problem filled in.
                           return TimelineAsset::Read(path, file, e.where, e.problem);
                         });
}

}  // namespace eng

// Reading controller and override-controller files, with errors that name the field at fault.
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/core/string_hash.h"

namespace eng {

namespace {

using nlohmann::json;

// Turns parsed JSON into controller assets and points at the first field that cannot be used.
// Resources calls one of two loaders: FromJson runs an AnimatorControllerReader over an empty
// controller, while ReadOverride loads the base controller and edits a copy of its clips. Both
// read through Fields, whose readers return false on failure, so chains of || and && stop there
// and the result is null. Order matters: parameters are read before layers, and a layer's states
// before its transitions, because names are turned into indexes as they are met.
constexpr std::string_view kAnyState = "any state";
constexpr double kLongestLength = 86400.0;  // seconds
constexpr double kLargestIntDefault = 16777216.0;  // ints are kept exactly as floats up to 2^24

// Extends the path of a field, as reported in ContentError::where. The file itself is the empty
// path, so At("", "layers") is "/layers", and adding index 0 and then "name" gives
// "/layers/0/name".
std::string At(const std::string& pointer, std::string_view key) {
  std::string p = pointer;
  p += '/';
  p += key;
  return p;
}
std::string At(const std::string& pointer, std::size_t index) { return At(pointer, std::to_string(index)); }

// Field reads that fill the error on failure; each returns false then.
class Fields {
 public:
  explicit Fields(ContentError& error) : error_(error) {}

  // Returns false so that a reader can report and leave in one expression. A second call
  // overwrites the first report, so callers must stop at the first false.
  bool Fail(std::string where, std::string problem) {
    error_.where = std::move(where);
    error_.problem = std::move(problem);
    return false;
  }
  bool Object(const json& j, const std::string& where) {
    return j.is_object() || Fail(where, "expected an object");
  }
  // An optional array (absent: empty).
  bool Array(const json& parent, std::string_view key, const std::string& where, const json*& out) {
    // Static because out keeps pointing at it after the return. When the array is present, out
    // points into parent instead, so parent must outlive its use. Nothing is copied either way.
    static const json kEmpty = json::array();
    const auto it = parent.find(key);
    out = &kEmpty;
    if (it == parent.end()) return true;
    if (!it->is_array()) return Fail(At(where, key), "expected an array");
    out = &*it;
    return true;
  }
  // An absent optional text leaves out untouched, so the caller's default survives. An empty text
  // is refused even when optional, so a string that was empty before the call and still is after a
  // success means that the field was absent.
  bool Text(const json& parent, std::string_view key, const std::string& where, std::string& out,
            bool required = true) {
    const auto it = parent.find(key);
    if (it == parent.end()) return !required || Fail(At(where, key), "a text is required here");
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
      return Fail(At(where, key), "expected a text that is not empty");
    out = it->get<std::string>();
    return true;
  }
  // Both bounds are allowed values. An absent optional number leaves out as it was, so defaults
  // are set before the call.
  bool Number(const json& parent, std::string_view key, const std::string& where, float& out, double min,
              double max, bool required = false) {
    const auto it = parent.find(key);
    if (it == parent.end()) return !required || Fail(At(where, key), "a number is required here");
    if (!it->is_number()) return Fail(At(where, key), "expected a number");
    const double d = it->get<double>();
    // The range is checked on the double, before it narrows to float. NaN compares false with
    // either bound, hence the separate finite test.
    if (!std::isfinite(d) || d < min || d > max)
      return Fail(At(where, key), "expected a number from " + Format(min) + " to " + Format(max));
    out = static_cast<float>(d);
    return true;
  }
  // Absence is a success that leaves out unchanged, so a caller that needs the field has to check
  // for it first, as ReadTransition does with "equals".
  bool Bool(const json& parent, std::string_view key, const std::string& where, bool& out) {
    const auto it = parent.find(key);
    if (it == parent.end()) return true;
    if (!it->is_boolean()) return Fail(At(where, key), "expected true or false");
    out = it->get<bool>();
    return true;
  }
  bool Events(const json& parent, const std::string& where, std::vector<AnimatorEvent>& out) {
    const json* list = nullptr;
    if (!Array(parent, "events", where, list)) return false;
    // The list is replaced, not added to. A failure further on leaves it partly filled, and
    // callers then drop it.
    out.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
      const json& e = (*list)[i];
      const std::string at = At(At(where, "events"), i);
      AnimatorEvent event;
      if (!Object(e, at) || !Number(e, "time", at, event.time, 0.0, 1.0, true) ||
          !Text(e, "function", at, event.function))
        return false;
      if (const auto v = e.find("int"); v != e.end()) {
        if (!v->is_number_integer() || v->get<std::int64_t>() < INT32_MIN || v->get<std::int64_t>() > INT32_MAX)
          return Fail(At(at, "int"), "expected a whole number that fits 32 bits");
        event.value = v->get<std::int32_t>();
      }
      out.push_back(std::move(event));
    }
    // The file may list events in any order; they are kept by time. The sort is stable, so times
    // 0.5, 0.2, 0.5 become 0.2 and then the two 0.5 events in file order.
    std::stable_sort(out.begin(), out.end(), [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
    return true;
  }
  // Three finite numbers of Euler degrees.
  bool Angles(const json& parent, std::string_view key, const std::string& where, Quaternion& out) {
    const auto it = parent.find(key);
    if (it == parent.end()) return Fail(At(where, key), "three angles in degrees are required here");
    if (!it->is_array() || it->size() != 3) return Fail(At(where, key), "expected three angles in degrees");
    float e[3] = {0.f, 0.f, 0.f};
    for (std::size_t i = 0; i < 3; ++i) {
      const json& v = (*it)[i];
      // The type test must come first, as reading a double from a text would throw.
      if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 3600.0)
        return Fail(At(At(where, key), i), "expected an angle from -3600 to 3600 degrees");
      e[i] = v.get<float>();
    }
    // A rotation holds an orientation and no count of turns, so 370 degrees about an axis ends up
    // the same as 10.
    out = Euler(e[0], e[1], e[2]);
    return true;
  }
  // "start" and "end" are optional and keep the defaults of AnimatorBoneArc when absent; the bone
  // and both rotations are required.
  bool Arcs(const json& parent, const std::string& where, std::vector<AnimatorBoneArc>& out) {
    const json* list = nullptr;
    if (!Array(parent, "arcs", where, list)) return false;
    out.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
      const json& a = (*list)[i];
      const std::string at = At(At(where, "arcs"), i);
      AnimatorBoneArc arc;
      if (!Object(a, at) || !Text(a, "bone", at, arc.bone) || !Angles(a, "from", at, arc.from) ||
          !Angles(a, "to", at, arc.to) || !Number(a, "start", at, arc.start, 0.0, 1.0) ||
          !Number(a, "end", at, arc.end, 0.0, 1.0))
        return false;
      // Tested after both are read, so a bound left out takes part with its default. Equal bounds
      // pass.
      if (arc.end < arc.start) return Fail(At(at, "end"), "the arc ends before it starts");
      out.push_back(std::move(arc));
    }
    return true;
  }

 private:
  // std::to_string writes six decimals, so 1e-4 comes as "0.000100" and is cut to "0.0001". For
  // 86400 the cut stops at the point, which keeps the zeros of the whole part, and the point is
  // then dropped.
  static std::string Format(double d) {
    std::string s = std::to_string(d);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  // Belongs to the caller and must outlive this object. A success does not clear it.
  ContentError& error_;
};

// The spelling must match exactly, lower case included. When ok is false the returned Float is a
// mere filler and must not be used.
AnimatorParameterType ParseType(std::string_view text, bool& ok) {
  ok = true;
  if (text == "float") return AnimatorParameterType::Float;
  if (text == "int") return AnimatorParameterType::Int;
  if (text == "bool") return AnimatorParameterType::Bool;
  if (text == "trigger") return AnimatorParameterType::Trigger;
  ok = false;
  return AnimatorParameterType::Float;
}

}  // namespace

// Gives the index within this layer, not the controller-wide one, or -1. While the layer is being
// read it sees just the states added so far, which the duplicate check in ReadState builds on.
int AnimatorLayerDef::FindState(std::int32_t hash) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

// Binary search, so parameterByHash_ must stay sorted by hash. The search stops at the first entry
// not below the hash, which may be another one: with 10 and 30 stored, 20 stops at 30 and the
// equality test turns that into -1.
int AnimatorController::FindParameter(std::int32_t hash) const {
  const auto it = std::lower_bound(parameterByHash_.begin(), parameterByHash_.end(), hash,
                                   [](const std::pair<std::int32_t, int>& e, std::int32_t h) { return e.first < h; });
  return it != parameterByHash_.end() && it->first == hash ? it->second : -1;
}

// Builds a controller from its file, field by field.
class AnimatorControllerReader {
 public:
  AnimatorControllerReader(AnimatorController& c, ContentError& error) : c_(c), f_(error) {}

  bool Read(const json& file) {
    return f_.Object(file, "") && ReadParameters(file) && ReadLayers(file);
  }

 private:
  // Finds an earlier declared parameter of exactly this name and type, or -1. The name is compared
  // too, since two texts can share a hash. Asking for a Bool called "Roll" when "Roll" is a
  // trigger gives -1, and the caller reports that no bool parameter has that name.
  int Parameter(const std::string& name, AnimatorParameterType type) const {
    const int i = c_.FindParameter(StringToHash(name));
    return i >= 0 && c_.parameters_[static_cast<std::size_t>(i)].name == name &&
                   c_.parameters_[static_cast<std::size_t>(i)].type == type
               ? i
               : -1;
  }

  bool ReadParameters(const json& file) {
    const json* list = nullptr;
    if (!f_.Array(file, "parameters", "", list)) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const json& p = (*list)[i];
      const std::string at = At("/parameters", i);
      AnimatorParameter param;
      std::string type;
      if (!f_.Object(p, at) || !f_.Text(p, "name", at, param.name) || !f_.Text(p, "type", at, type)) return false;
      bool ok = false;
      param.type = ParseType(type, ok);
      if (!ok) return f_.Fail(At(at, "type"), "unknown parameter type '" + type + "' (float, int, bool or trigger)");
      param.nameHash = StringToHash(param.name);
      // The hash is the key by which parameters are looked up, so two names with one hash could
      // not be told apart and the later one is refused.
      if (c_.FindParameter(param.nameHash) >= 0)
        return f_.Fail(At(at, "name"), "a parameter named '" + param.name + "' (or of the same hash) comes earlier");
      if (const auto d = p.find("default"); d != p.end()) {
        const std::string where = At(at, "default");
        switch (param.type) {
          case AnimatorParameterType::Float:
            // The limits lie just inside the range of a float, so the narrowing in Number cannot
            // overflow.
            if (!f_.Number(p, "default", at, param.defaultFloat, -3.4e38, 3.4e38)) return false;
            break;
          case AnimatorParameterType::Int:
            // A number written as 1.0 is not an integer to the JSON library and is refused. Above
            // the limit, 16777217 would turn into 16777216 when stored in defaultFloat.
            if (!d->is_number_integer() || std::abs(d->get<double>()) > kLargestIntDefault)
              return f_.Fail(where, "expected a whole number of at most 2^24 in size");
            param.defaultFloat = d->get<float>();
            break;
          case AnimatorParameterType::Bool:
            if (!d->is_boolean()) return f_.Fail(where, "expected true or false");
            param.defaultFloat = d->get<bool>() ? 1.f : 0.f;
            break;
          case AnimatorParameterType::Trigger:
            // The mere presence of the field is an error, even with the value false.
            return f_.Fail(where, "a trigger starts unset and has no default");
        }
      }
      c_.parameters_.push_back(param);
      // Finds the place that keeps the list sorted, so FindParameter works for the next
      // parameter's duplicate check and for all later lookups. INT32_MIN makes the probe sort no
      // later than an entry of the same hash.
      const auto pos = std::lower_bound(c_.parameterByHash_.begin(), c_.parameterByHash_.end(),
                                        std::pair<std::int32_t, int>(param.nameHash, INT32_MIN));
      // i is also the position in parameters_, as every pass either adds one parameter or ends the
      // reading.
      c_.parameterByHash_.insert(pos, {param.nameHash, static_cast<int>(i)});
    }
    return true;
  }

  bool ReadLayers(const json& file) {
    const json* list = nullptr;
    if (!f_.Array(file, "layers", "", list)) return false;
    // An absent "layers" arrives here as the shared empty array and gets the same message.
    if (list->empty()) return f_.Fail("/layers", "a controller needs at least one layer");
    for (std::size_t i = 0; i < list->size(); ++i)
      if (!ReadLayer((*list)[i], At("/layers", i), static_cast<int>(i))) return false;
    return true;
  }

  // The layer is built in a local and joins the controller at the end, so c_.layers_ holds just
  // the earlier layers throughout, which the name check relies on.
  bool ReadLayer(const json& l, const std::string& at, int layerIndex) {
    AnimatorLayerDef layer;
    if (!f_.Object(l, at) || !f_.Text(l, "name", at, layer.name) ||
        !f_.Number(l, "weight", at, layer.defaultWeight, 0.0, 1.0) || !f_.Bool(l, "ikPass", at, layer.ikPass))
      return false;
    layer.nameHash = StringToHash(layer.name);
    for (const AnimatorLayerDef& other : c_.layers_)
      if (other.name == layer.name) return f_.Fail(At(at, "name"), "a layer named '" + layer.name + "' comes earlier");
    // A weight in the file is still checked and then dropped: 0.3 on the first layer loads and
    // becomes 1.
    if (layerIndex == 0) layer.defaultWeight = 1.f;  // the base layer always plays in full

    const json* states = nullptr;
    if (!f_.Array(l, "states", at, states)) return false;
    if (states->empty()) return f_.Fail(At(at, "states"), "a layer needs at least one state");
    for (std::size_t i = 0; i < states->size(); ++i) {
      AnimatorStateDef s;
      if (!ReadState((*states)[i], At(At(at, "states"), i), layer, s)) return false;
      // Numbers states across all layers, and stateRefs_ maps that number back to layer and
      // position. With three states in layer 0, the second state of layer 1 gets index 4 and the
      // entry (1, 1). The size must be read before the entry is added.
      s.index = static_cast<int>(c_.stateRefs_.size());
      c_.stateRefs_.emplace_back(layerIndex, static_cast<int>(layer.states.size()));
      layer.states.push_back(std::move(s));
    }

    std::string defaultState;
    if (!f_.Text(l, "defaultState", at, defaultState, false)) return false;
    if (!defaultState.empty()) {
      // An absent "defaultState" skips this and leaves the initial value of the layer definition.
      layer.defaultState = layer.FindState(StringToHash(defaultState));
      if (layer.defaultState < 0) return f_.Fail(At(at, "defaultState"), "no state '" + defaultState + "' in this layer");
    }

    // Read once all states are in place, so a transition may name a state from anywhere in the
    // layer's list.
    const json* transitions = nullptr;
    if (!f_.Array(l, "transitions", at, transitions)) return false;
    for (std::size_t i = 0; i < transitions->size(); ++i) {
      AnimatorTransition t;
      if (!ReadTransition((*transitions)[i], At(At(at, "transitions"), i), layer, t)) return false;
      // Each transition is stored once in the layer; the lists by state refer to it by index,
      // which stays valid when the vector grows or the layer is moved. Each list keeps file order.
      const int index = static_cast<int>(layer.transitions.size());
      // Must be tested before the else branch, where from is used as a state index.
      if (t.from == AnimatorTransition::kAnyState) layer.anyStateTransitions.push_back(index);
      else layer.states[static_cast<std::size_t>(t.from)].transitions.push_back(index);
      layer.transitions.push_back(std::move(t));
    }
    c_.layers_.push_back(std::move(layer));
    return true;
  }

  bool ReadState(const json& s, const std::string& at, const AnimatorLayerDef& layer, AnimatorStateDef& state) {
    if (!f_.Object(s, at) || !f_.Text(s, "name", at, state.name) ||
        !f_.Number(s, "length", at, state.clip.length, 1e-4, kLongestLength, true) ||
        !f_.Bool(s, "loop", at, state.loop) || !f_.Number(s, "speed", at, state.speed, 0.0, 1000.0))
      return false;
    // ReadTransition takes this text in "from" as every state, so a state of that name could not
    // be named as a source.
    if (state.name == kAnyState) return f_.Fail(At(at, "name"), "'any state' names every state; no state takes it");
    state.nameHash = StringToHash(state.name);
    // The state being read is not in the layer yet, so a hit is an earlier one, with the same name
    // or the same hash.
    if (layer.FindState(state.nameHash) >= 0)
      return f_.Fail(At(at, "name"), "a state named '" + state.name + "' comes earlier in this layer");
    // Includes the layer's name, so states called "Idle" in two layers still have different full
    // paths, such as "Base.Idle" and "Arms.Idle".
    state.fullPathHash = StringToHash(layer.name + "." + state.name);
    std::string speedParameter;
    if (!f_.Text(s, "speedParameter", at, speedParameter, false)) return false;
    if (!speedParameter.empty()) {
      state.speedParameter = Parameter(speedParameter, AnimatorParameterType::Float);
      if (state.speedParameter < 0) return f_.Fail(At(at, "speedParameter"), "no float parameter '" + speedParameter + "'");
    }
    // Set before the read, so a state without "clip" has a clip named after itself. Override files
    // find clips by this name.
    state.clip.name = state.name;
    if (!f_.Text(s, "clip", at, state.clip.name, false)) return false;
    const json* behaviours = nullptr;
    if (!f_.Array(s, "behaviours", at, behaviours)) return false;
    for (std::size_t i = 0; i < behaviours->size(); ++i) {
      const json& b = (*behaviours)[i];
      // Just the form is checked. Whether a class is registered under the name is not looked up
      // here, so an unknown one does not stop the file from loading.
      if (!b.is_string() || b.get_ref<const std::string&>().empty())
        return f_.Fail(At(At(at, "behaviours"), i), "expected the name of a state behaviour class");
      state.behaviours.push_back(b.get<std::string>());
    }
    return f_.Events(s, at, state.clip.events) && f_.Arcs(s, at, state.clip.arcs);
  }

  bool ReadTransition(const json& t, const std::string& at, const AnimatorLayerDef& layer, AnimatorTransition& out) {
    std::string from, to, trigger;
    if (!f_.Object(t, at) || !f_.Text(t, "from", at, from) || !f_.Text(t, "to", at, to) ||
        !f_.Text(t, "trigger", at, trigger, false) || !f_.Number(t, "duration", at, out.duration, 0.0, kLongestLength) ||
        !f_.Bool(t, "canTransitionToSelf", at, out.canTransitionToSelf))
      return false;
    // For "any state", out.from keeps its initial value, which ReadLayer then compares with
    // kAnyState.
    if (from != kAnyState) {
      out.from = layer.FindState(StringToHash(from));
      if (out.from < 0) return f_.Fail(At(at, "from"), "no state '" + from + "' in this layer (or \"any state\")");
    }
    // "any state" fails here, because ReadState lets no state have that name.
    out.to = layer.FindState(StringToHash(to));
    if (out.to < 0) return f_.Fail(At(at, "to"), "no state '" + to + "' in this layer");
    if (!trigger.empty()) {
      out.trigger = Parameter(trigger, AnimatorParameterType::Trigger);
      if (out.trigger < 0) return f_.Fail(At(at, "trigger"), "no trigger parameter '" + trigger + "'");
    }
    // The flag is separate from the value because 0 is a valid exit time.
    if (t.contains("exitTime")) {
      out.hasExitTime = true;
      if (!f_.Number(t, "exitTime", at, out.exitTime, 0.0, 1e6)) return false;
    }
    const json* conditions = nullptr;
    if (!f_.Array(t, "conditions", at, conditions)) return false;
    for (std::size_t i = 0; i < conditions->size(); ++i) {
      const json& c = (*conditions)[i];
      const std::string cat = At(At(at, "conditions"), i);
      std::string name;
      AnimatorCondition condition;
      if (!f_.Object(c, cat) || !f_.Text(c, "parameter", cat, name)) return false;
      // Conditions test Bool parameters; one that names a parameter of another type is refused.
      condition.parameter = Parameter(name, AnimatorParameterType::Bool);
      if (condition.parameter < 0) return f_.Fail(At(cat, "parameter"), "no bool parameter '" + name + "'");
      // Bool accepts a missing field, so without this test the condition would quietly compare
      // with its default value.
      if (!c.contains("equals")) return f_.Fail(At(cat, "equals"), "a condition says the value it wants: true or false");
      if (!f_.Bool(c, "equals", cat, condition.value)) return false;
      out.conditions.push_back(condition);
    }
    // Without any of the three, nothing would hold the transition back. One is enough: an exit
    // time alone passes.
    if (out.trigger < 0 && out.conditions.empty() && !out.hasExitTime)
      return f_.Fail(at, "a transition needs a trigger, a condition or an exit time");
    return true;
  }

  // Filled in place and left half built on failure, when FromJson returns null instead of it.
  AnimatorController& c_;
  Fields f_;
};

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string path, const nlohmann::json& file,
                                                                       ContentError& error) {
  auto c = std::make_shared<AnimatorController>(std::move(path));
  AnimatorControllerReader reader(*c, error);
  if (!reader.Read(file)) return nullptr;
  return c;
}

namespace {

std::shared_ptr<const Asset> ReadOverride(Resources& resources, const std::string& path, const json& file,
                                          ContentError& error) {
  Fields f(error);
  std::string basePath;
  if (!f.Text(file, "controller", "", basePath)) return nullptr;
  // Must come before the load: this function itself runs as part of loading path, so an override
  // naming itself would set off its own loading again.
  if (!Resources::IsValidPath(basePath) || basePath == path) {
    f.Fail("/controller", "'" + basePath + "' is not the path of another controller");
    return nullptr;
  }
  // Kept apart from error so that the report names this file's "controller" field and carries the
  // base's own problem in brackets.
  ContentError baseError;
  // An asset that loads but is not an AnimatorController gives null here, just as a failed load
  // does.
  auto base = std::dynamic_pointer_cast<const AnimatorController>(resources.Load(basePath, &baseError));
  if (!base) {
    f.Fail("/controller", "'" + basePath + "' is no animator controller" +
                              (baseError.problem.empty() ? std::string() : " (" + baseError.Text() + ")"));
    return nullptr;
  }
  std::vector<AnimatorClip> clips;
  clips.reserve(static_cast<std::size_t>(base->stateCount()));
  // Copies every clip in state order, so clips[i] belongs to state i. What the file does not
  // mention stays as in the base.
  for (int i = 0; i < base->stateCount(); ++i) clips.push_back(base->state(i).clip);

  const auto overrides = file.find("clips");
  if (overrides != file.end()) {
    if (!overrides->is_object()) {
      f.Fail("/clips", "expected an object of clip names");
      return nullptr;
    }
    for (const auto& [name, o] : overrides->items()) {
      const std::string at = At("/clips", name);
      float length = 0.f;
      std::vector<AnimatorEvent> events;
      std::vector<AnimatorBoneArc> arcs;
      // All three fields are optional. When absent they leave a length of 0 and empty lists, which
      // must not reach the clips.
      if (!f.Object(o, at) || !f.Number(o, "length", at, length, 1e-4, kLongestLength) || !f.Events(o, at, events) ||
          !f.Arcs(o, at, arcs))
        return nullptr;
      bool found = false;
      // No early exit, as several states may play clips of one name and all of them are changed;
      // for the same reason the lists are copied, not moved.
      for (AnimatorClip& clip : clips) {
        if (clip.name != name) continue;
        found = true;
        // Presence decides, not content: "events": [] removes the base's events, while leaving the
        // field out keeps them.
        if (o.contains("length")) clip.length = length;
        if (o.contains("events")) clip.events = events;
        if (o.contains("arcs")) clip.arcs = arcs;
      }
      // A name that matches no clip is an error, so a misspelt override does not pass unnoticed.
      if (!found) {
        f.Fail(at, "no state of '" + basePath + "' plays a clip named '" + name + "'");
        return nullptr;
      }
    }
  }
  return std::make_shared<AnimatorOverrideController>(path, std::move(base), std::move(clips));
}

}  // namespace

void RegisterAnimatorAssets(Resources& resources) {
  resources.AddAssetKind(std::string(AnimatorController::kKind),
                         [](const std::string& path, const json& file, ContentError& error) -> std::shared_ptr<const Asset> {
                           return AnimatorController::FromJson(path, file, error);
                         });
  // Captures resources by reference because an override loads its base through it, so resources
  // must outlive this loader.
  resources.AddAssetKind(std::string(AnimatorOverrideController::kOverrideKind),
                         [&resources](const std::string& path, const json& file,
                                      ContentError& error) -> std::shared_ptr<const Asset> {
                           return ReadOverride(resources, path, file, error);
                         });
}

}  // namespace eng

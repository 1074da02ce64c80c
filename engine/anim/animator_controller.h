#pragma once
// Animator controllers as data assets: the parameters, layers, states and transitions an
// Animator runs, and override controllers that replace the clips (lengths and events) of a base.
//
// A controller file, content/assets/<path>.json:
//
//   { "kind": "animator controller",
//     "parameters": [                                     in this order, as the animator lists them
//       { "name": "PressA", "type": "float", "default": 1 },   float | int | bool | trigger
//       { "name": "Grounded", "type": "bool", "default": true },
//       { "name": "IdleToSkillA", "type": "trigger" } ],      triggers start unset
//     "layers": [                                         layer 0 is the base layer (weight always 1)
//       { "name": "Base", "weight": 1, "ikPass": true,    weight 0..1 (default 1); ikPass default false
//         "defaultState": "Idle",                         default: the first state
//         "states": [
//           { "name": "SkillA", "length": 0.9,            seconds at speed 1, above 0
//             "loop": false, "speed": 1,                  defaults false and 1; speed >= 0
//             "speedParameter": "PressA",                 optional float parameter multiplying speed
//             "clip": "SkillA",                           override key, default the state's name
//             "behaviours": ["SkillASMReceiver"],         registered StateMachineBehaviour classes
//             "events": [ { "time": 0.4, "function": "OnE", "int": 4 } ],   time normalised 0..1
//             "arcs": [ { "bone": "Hips/Spine/RightUpperArm",      a path below the animator's object
//                         "from": [0, 60, 0], "to": [0, -60, 0],  Euler degrees, from the bone's rest
//                         "start": 0.3, "end": 0.8 } ] } ],       normalised; defaults 0 and 1
//         "transitions": [
//           { "from": "Idle", "to": "SkillA", "trigger": "IdleToSkillA", "duration": 0.1 },
//           { "from": "SkillA", "to": "Idle", "exitTime": 1 },
//           { "from": "any state", "to": "Die", "conditions": [ { "parameter": "Die", "equals": true } ] } ] } ] }
//
// A transition needs a trigger, a condition (on a bool parameter) or an exit time; all it has
// must hold. Transitions are tried at the start of an update against the time the last one
// reached, "any state" transitions first, in file order, then the current state's; an "any state"
// transition into the current state is skipped unless it says "canTransitionToSelf": true. Exit
// time is normalised: a one-shot state with exit time 1 leaves in the update after it reached
// its end (and stays past its end without such a transition); a looping state leaves in the update
// after a loop passed its exit time e (at e, e + 1, ...).
//
// An override controller file:
//
//   { "kind": "animator override controller", "controller": "Animator/Humanoid",
//     "clips": { "SkillA": { "length": 0.7, "events": [ ... ] } } }
//
// replaces, for every state whose clip has that name, the length and (when given) the events and
// the arcs. Everything else is the base's.
//
// Arcs are the one pose a headless clip keeps: while a state plays, each bone its clip names turns
// from its rest rotation times `from` to its rest rotation times `to` between the normalised
// times `start` and `end` (held at `from` before and at `to` after), so that what hangs on the
// bone (a blade) travels through the swing. A bone no playing clip names stays at rest.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animator.h"
#include "engine/assets/asset.h"

namespace eng {

struct ContentError;

struct AnimatorEvent {
  float time = 0.f;  // normalised, 0..1
  std::string function;
  std::int32_t value = 0;
};

// A bone turned through an arc while a clip plays (rotations relative to the bone's rest).
struct AnimatorBoneArc {
  std::string bone;  // path below the animator's object
  Quaternion from{1.f, 0.f, 0.f, 0.f}, to{1.f, 0.f, 0.f, 0.f};
  float start = 0.f, end = 1.f;  // normalised, start <= end
};

// What a state plays: its length, its timed events (sorted by time) and its bone arcs.
struct AnimatorClip {
  std::string name;
  float length = 1.f;
  std::vector<AnimatorEvent> events;
  std::vector<AnimatorBoneArc> arcs;
};

struct AnimatorCondition {
  int parameter = -1;  // index of a bool parameter
  bool value = true;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index within the layer
  int to = 0;
  int trigger = -1;  // index of a trigger parameter, or -1
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;
  float duration = 0.f;  // seconds during which the layer is in transition
  bool canTransitionToSelf = false;
};

struct AnimatorStateDef {
  std::string name;
  std::int32_t nameHash = 0;
  std::int32_t fullPathHash = 0;
  int index = 0;  // over all layers' states, in order: the key of clips and behaviours
  bool loop = false;
  float speed = 1.f;
  int speedParameter = -1;  // index of a float parameter, or -1
  std::vector<std::string> behaviours;
  std::vector<int> transitions;  // indices into the layer's transitions, in file order
  AnimatorClip clip;
};

struct AnimatorLayerDef {
  std::string name;
  std::int32_t nameHash = 0;
  float defaultWeight = 1.f;
  bool ikPass = false;
  int defaultState = 0;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<int> anyStateTransitions;  // indices into transitions, in file order

  int FindState(std::int32_t nameHash) const;  // -1 when the layer has none of that name
};

// What an Animator binds: a controller or an override controller.
class RuntimeAnimatorController : public Asset {
 public:
  static constexpr std::string_view kKind = "animator controller";
  virtual const AnimatorController& base() const = 0;
  // The clip the state of that index plays.
  virtual const AnimatorClip& clip(int stateIndex) const = 0;

 protected:
  using Asset::Asset;
};

class AnimatorController final : public RuntimeAnimatorController {
 public:
  // Null with `error` filled (JSON pointer and problem) when the file is bad.
  static std::shared_ptr<const AnimatorController> FromJson(std::string path, const nlohmann::json& file,
                                                            ContentError& error);

  std::string_view kind() const override { return kKind; }
  const AnimatorController& base() const override { return *this; }
  const AnimatorClip& clip(int stateIndex) const override { return state(stateIndex).clip; }

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  int FindParameter(std::int32_t nameHash) const;  // index, or -1
  const std::vector<AnimatorLayerDef>& layers() const { return layers_; }
  int stateCount() const { return static_cast<int>(stateRefs_.size()); }
  const AnimatorStateDef& state(int stateIndex) const {
    const auto [layer, local] = stateRefs_[static_cast<std::size_t>(stateIndex)];
    return layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(local)];
  }
  // A state named in no registered behaviour class is warned about once per controller.
  bool TakeUnknownBehaviourWarning() const { return !std::exchange(warnedUnknownBehaviour_, true); }

  explicit AnimatorController(std::string path) : RuntimeAnimatorController(std::move(path)) {}

 private:
  friend class AnimatorControllerReader;
  std::vector<AnimatorParameter> parameters_;
  std::vector<std::pair<std::int32_t, int>> parameterByHash_;  // sorted by hash
  std::vector<AnimatorLayerDef> layers_;
  std::vector<std::pair<int, int>> stateRefs_;  // state index -> (layer, state in layer)
  mutable bool warnedUnknownBehaviour_ = false;
};

class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  static constexpr std::string_view kOverrideKind = "animator override controller";

  AnimatorOverrideController(std::string path, std::shared_ptr<const AnimatorController> base,
                             std::vector<AnimatorClip> clips)
      : RuntimeAnimatorController(std::move(path)), base_(std::move(base)), clips_(std::move(clips)) {}

  std::string_view kind() const override { return kOverrideKind; }
  const AnimatorController& base() const override { return *base_; }
  const AnimatorClip& clip(int stateIndex) const override { return clips_[static_cast<std::size_t>(stateIndex)]; }

 private:
  std::shared_ptr<const AnimatorController> base_;
  std::vector<AnimatorClip> clips_;  // one per state of the base
};

}  // namespace eng

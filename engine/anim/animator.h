#pragma once
// The animator: a state machine per layer driven by named parameters, read from a controller
// data asset. Headless it keeps time exactly as a device would: states have lengths, play at a
// speed (optionally times a float parameter), fire their timed events and run their state
// behaviours; nothing is posed or drawn.
//
// Names (parameters, states, layers) are addressed by eng::StringToHash of their text.
// Unknown hashes are ignored by setters and read as zero / false by getters, as an engine does.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Animator;
class Resources;
class FieldTable;

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  std::int32_t nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.f;  // also the default of Int (truncated) and Bool/Trigger (!= 0)
};

// What GetCurrentAnimatorStateInfo answers for a layer.
struct AnimatorStateInfo {
  std::int32_t shortNameHash = 0;  // hash of the state's own name
  std::int32_t fullPathHash = 0;   // hash of "<layer name>.<state name>"
  float normalizedTime = 0.f;      // whole part = loops completed
  float length = 0.f;              // seconds at speed 1
  float speed = 1.f;               // the state's speed times its speed parameter, if any
  bool loop = false;
};

// A behaviour attached to a controller state (by registered class name in the controller file).
// One instance per state per animator, made when the controller is bound.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

// Components on the animator's own object that derive from this get the animator's timed events
// and its IK pass, in component order (as an engine sends messages to the object).
class AnimatorListener {
 public:
  virtual ~AnimatorListener() = default;
  // A timed event of the playing state: function name and its integer argument ("OnE", code).
  virtual void OnAnimatorEvent(std::string_view /*function*/, int /*value*/) {}
  // Once per frame and per layer whose IK pass is on, after the state machine advanced.
  virtual void OnAnimatorIK(int /*layer*/) {}
};

// The controller data asset: content/assets/<path>.json with "kind": "animator controller".
// The exact file format is documented in engine/anim/animator_controller.h.
class AnimatorController;
// Replaces clips (state lengths) of a base controller by name; parameters, layers, states and
// transitions stay those of the base.
class AnimatorOverrideController;

class Animator final : public Component {
 public:
  // The controller in use (a controller or an override controller); null: nothing plays.
  // Binding a new one resets parameters to their defaults and every layer to its default state,
  // except what the swap rule in ARCHITECTURE.md keeps.
  void SetController(std::shared_ptr<const Asset> controller);
  const Asset* controller() const;

  // Parameters in the controller's order.
  const std::vector<AnimatorParameter>& parameters() const;
  int parameterCount() const;

  void SetFloat(std::int32_t hash, float value);
  // Moves toward the value with critically damped smoothing over dampTime, one step of deltaTime.
  void SetFloat(std::int32_t hash, float value, float dampTime, float deltaTime);
  float GetFloat(std::int32_t hash) const;
  void SetInteger(std::int32_t hash, int value);
  int GetInteger(std::int32_t hash) const;
  void SetBool(std::int32_t hash, bool value);
  bool GetBool(std::int32_t hash) const;
  void SetTrigger(std::int32_t hash);
  void ResetTrigger(std::int32_t hash);
  bool HasParameter(std::int32_t hash) const;

  int layerCount() const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // Jumps to a state by short-name hash on a layer at a normalized time (as an engine's Play).
  void Play(std::int32_t stateHash, int layer, float normalizedTime = 0.f);

  // IK pass values, read back by tests; headless nothing is posed.
  void SetLookAtPosition(const Vector3& position);
  void SetLookAtWeight(float weight);
  const Vector3& lookAtPosition() const;
  float lookAtWeight() const;

  float speed = 1.f;  // overall playback speed

  void OnUpdate() override;
  static void Reflect(FieldTable& t);
};

// Registers the controller and override-controller loaders with the resources.
void RegisterAnimatorAssets(Resources& resources);

}  // namespace eng

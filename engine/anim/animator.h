#pragma once
// The animator: a state machine per layer driven by named parameters, read from a controller
// data asset. Headless it keeps time exactly as a device would: states have lengths, play at a
// speed (optionally times a float parameter), fire their timed events and run their state
// behaviours; nothing is drawn, and the only pose is the bone arcs the playing clips carry
// (engine/anim/animator_controller.h), which turn those bones' local rotations each update.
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
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Animator;
class GameObject;
class Resources;
class FieldTable;
struct AnimatorTransition;

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };
// Which clock advances the animator: game time (scaled, stops at time scale 0) or unscaled time,
// for bodies that move while the game is paused.
enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };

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
// One instance per state per animator, made when the controller is bound. On a change of state
// the state entered is already current: its enter call comes first, then the exit call of the
// state left (at once, or when the transition's duration is over); the update call comes in every
// update that advances the state, the entering one included. A behaviour may set parameters,
// Play or swap the controller from any call.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
};

// Live (enabled, active) components on the animator's own object that derive from this get the
// animator's timed events and its IK pass, in component order (as an engine sends messages to the
// object). A layer's events fire whatever its weight: the game's actions hang on them (a magic
// cast on the full-body layer acts at its event even while that layer weighs nothing).
class AnimatorListener {
 public:
  virtual ~AnimatorListener() = default;
  // A timed event of the playing state: function name and its integer argument ("OnE", code).
  virtual void OnAnimatorEvent(std::string_view /*function*/, int /*value*/) {}
  // Once per frame and per layer whose IK pass is on, after the state machine advanced.
  virtual void OnAnimatorIK(int /*layer*/) {}
};

// State behaviour classes by name, so that controller files can name them. A name no class is
// registered for makes no behaviour (warned once per controller when it is bound).
//
//   eng::StateMachineBehaviours::Register<RollSMReceiver>("RollSMReceiver");
class StateMachineBehaviours {
 public:
  using Factory = std::unique_ptr<StateMachineBehaviour> (*)();
  template <class T>
  static void Register(std::string name) {
    Add(std::move(name), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
  }
  // Registering a name again replaces its class for controllers bound afterwards.
  static void Add(std::string name, Factory factory);
  static bool Has(std::string_view name);
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);  // null when unknown
};

// The controller data asset: content/assets/<path>.json with "kind": "animator controller".
// The exact file format is documented in engine/anim/animator_controller.h.
class RuntimeAnimatorController;
class AnimatorController;
// Replaces clips (state lengths and events) of a base controller by name; parameters, layers,
// states and transitions stay those of the base.
class AnimatorOverrideController;

class Animator final : public Component {
 public:
  Animator();
  ~Animator() override;

  // The controller in use (a controller or an override controller; another kind of asset counts
  // as none); null: nothing plays. Binding another one resets every parameter to its default;
  // one of the same base keeps the layers' states, times and weights, one of another base starts
  // every layer at its default state (the swap rule of ARCHITECTURE.md).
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
  // Whether the trigger would lead somewhere from the layer's current state: a transition of the
  // layer out of that state, or from any state (not back into it), is taken by it.
  bool TakesTrigger(int layer, std::int32_t triggerHash) const;

  int layerCount() const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // Jumps to a state by short-name hash on a layer (-1: the first layer that has it) at a
  // normalized time (below 0 or not finite: 0), at the start of the animator's next update, as an
  // engine's Play does. The state info answers the old state until then.
  void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = 0.f);

  // IK pass values, read back by tests; headless nothing is posed.
  void SetLookAtPosition(const Vector3& position);
  void SetLookAtWeight(float weight);
  const Vector3& lookAtPosition() const;
  float lookAtWeight() const;

  float speed = 1.f;  // overall playback speed, >= 0
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // One update by `deltaTime` seconds (OnUpdate passes the frame delta of its clock): layers in
  // order, each taking a pending Play or its first transition whose conditions hold, then
  // advancing, firing its timed events and its state's update calls; then the bone arcs of the
  // playing clips (a later layer's arc on a bone overrides an earlier one's by its weight); then
  // the IK pass.
  void Update(float deltaTime);

  void OnCreate() override;
  void OnUpdate() override;
  static void Reflect(FieldTable& t);

 private:
  struct Value {
    float f = 0.f;       // Float
    std::int32_t i = 0;  // Int, Bool and Trigger (0 or 1)
    float velocity = 0.f;  // of damped SetFloat
  };
  struct Layer {
    int state = 0;         // index within the layer
    int source = -1;       // the state a running transition left, whose exit call is still due
    double sourceTime = 0.0;  // its normalised time when it was left
    double time = 0.0;     // normalised time of the state
    double windowFrom = 0.0;  // the last advance, for exit times
    bool windowFromIncluded = true;
    bool fresh = true;     // entered and not yet advanced: its first window includes its start
    bool enterDue = true;  // the default state's enter call waits for the first update
    float transitionLeft = 0.f;  // seconds
    float weight = 1.f;
    int pendingPlay = -1;
    float pendingTime = 0.f;
  };

  void Sync() const;  // binds the controller field when it changed
  void Bind();
  void ResetParameters();
  int Parameter(std::int32_t hash, AnimatorParameterType type) const;
  void StepLayer(int layer, float deltaTime);
  const AnimatorTransition* ChooseTransition(int layer);
  bool ExitTimeReached(const Layer& l, const AnimatorTransition& t, bool loop) const;
  void SwitchTo(int layer, int state, double normalizedTime, float duration);
  void FireEvents(int layer, double from, double to, bool fromIncluded);
  enum class Call : std::uint8_t { Enter, Update, Exit };
  void CallBehaviours(Call call, int layer, int state, double time);
  AnimatorStateInfo Info(int layer, int state, double time) const;
  bool Rebound(std::uint32_t baseGeneration) const { return baseGeneration != baseGeneration_; }
  void CollectArcBones();
  void Pose();
  template <class F>
  void ForEachListener(std::uint32_t baseGeneration, F&& f);

  std::shared_ptr<const RuntimeAnimatorController> controller_;  // the content field
  const RuntimeAnimatorController* bound_ = nullptr;
  std::shared_ptr<const RuntimeAnimatorController> boundKeep_;  // keeps the bound one alive
  const AnimatorController* base_ = nullptr;
  std::vector<Value> values_;
  std::vector<Layer> layers_;
  // Behaviour instances of every state, in state order; behaviourFirst_[state index] is the first
  // of that state's, behaviourFirst_[state index + 1] one past its last.
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
  std::vector<int> behaviourFirst_;
  // Behaviours of a replaced controller, freed once no call of theirs can still be running.
  std::vector<std::unique_ptr<StateMachineBehaviour>> retired_;
  std::vector<std::shared_ptr<const RuntimeAnimatorController>> retiredControllers_;
  std::uint32_t baseGeneration_ = 0;  // counts binds of another base (stops an update under way)
  bool updating_ = false;
  // Every bone a bound controller's clips turned, with its rest rotation, taken when a clip first
  // named it (a later controller keeps it, so a swap in the middle of an arc rests nothing).
  struct PosedBone {
    std::string path;
    Handle<GameObject> bone;
    Quaternion rest{1.f, 0.f, 0.f, 0.f};
  };
  std::vector<PosedBone> posed_;
  bool arcBonesDue_ = true;
  Vector3 lookAtPosition_{0.f};
  float lookAtWeight_ = 0.f;
};

// Registers the controller and override-controller loaders with the resources.
void RegisterAnimatorAssets(Resources& resources);
// Names the Animator component class for content files ("Animator", field "controller": a path).
void RegisterAnimatorComponents();

}  // namespace eng

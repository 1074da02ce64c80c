// The animator's runtime: parameter values, one state machine per layer, behaviour calls, timed
// events and the IK pass.
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>

#include "engine/anim/animator_controller.h"
#include "engine/anim/smooth_damp.h"
#include "engine/assets/asset_field.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/enum_info.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace eng {

namespace {

// A frame that steps over more loops of a very short looping state than this fires the events
// of the last ones only, so that one frame's work stays bounded.
constexpr double kMaxEventLoopsPerUpdate = 8.0;
// Transition time left below this counts as over (float steps rarely land on zero exactly).
constexpr float kTransitionEpsilon = 1e-5f;

// The map is a function-local static, so it is built on first use and a registration made during
// static initialisation finds it ready. The transparent comparator allows lookups by string_view
// without making a string.
std::map<std::string, StateMachineBehaviours::Factory, std::less<>>& BehaviourFactories() {
  static std::map<std::string, StateMachineBehaviours::Factory, std::less<>> factories;
  return factories;
}

// parameters() returns a reference, so the answer without a controller needs an object that
// outlives the call.
const std::vector<AnimatorParameter> kNoParameters;

}  // namespace

void StateMachineBehaviours::Add(std::string name, Factory factory) {
  // Adding a name again replaces its factory; behaviours already created stay as they are, since
  // Bind creates them once per base controller.
  BehaviourFactories()[std::move(name)] = std::move(factory);
}

bool StateMachineBehaviours::Has(std::string_view name) { return BehaviourFactories().contains(name); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviours::Create(std::string_view name) {
  const auto& factories = BehaviourFactories();
  const auto it = factories.find(name);
  return it == factories.end() ? nullptr : it->second();
}

Animator::Animator() = default;
Animator::~Animator() = default;

// --- binding -----------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const Asset> controller) {
  // An asset of another type casts to null, which unbinds the animator just as passing null does.
  controller_ = std::dynamic_pointer_cast<const RuntimeAnimatorController>(std::move(controller));
  Bind();
}

const Asset* Animator::controller() const {
  Sync();
  return bound_;
}

void Animator::Sync() const {
  // controller_ can change without SetController, because Reflect exposes the member itself. The
  // accessors therefore compare it with what is bound and rebind late; the const_cast lets const
  // getters do so.
  if (controller_.get() != bound_) const_cast<Animator*>(this)->Bind();
}

void Animator::Bind() {
  // Setting the controller that is already bound changes nothing: states, times and parameters
  // carry on.
  if (controller_.get() == bound_) return;
  // Arcs belong to the clips, and clips can differ between two controllers sharing one base, so
  // bones are collected again even when the state machine is kept.
  arcBonesDue_ = true;
  // An update under way may still read the old controller's states and clips.
  if (updating_ && boundKeep_) retiredControllers_.push_back(boundKeep_);
  boundKeep_ = controller_;
  bound_ = controller_.get();
  const AnimatorController* base = bound_ ? &bound_->base() : nullptr;
  // Two runtime controllers over the same base share states and layers. Only the clips change, so
  // playing states, times and weights survive and just the parameters return to their defaults.
  // The generation stays the same and a running update continues.
  if (base == base_) {
    ResetParameters();
    return;
  }

  // Code that calls out to behaviours or listeners remembers this number and stops when it has
  // changed, because its layer references and indices belong to the cleared state machine.
  ++baseGeneration_;
  // During an update the behaviour whose callback caused the swap may still be on the call stack.
  // It is parked in retired_ and destroyed when Update ends.
  for (auto& b : behaviours_)
    if (updating_) retired_.push_back(std::move(b));
  behaviours_.clear();
  behaviourFirst_.clear();
  base_ = base;
  layers_.clear();
  values_.clear();
  if (!base_) return;

  values_.resize(base_->parameters().size());
  ResetParameters();
  layers_.resize(base_->layers().size());
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayerDef& def = base_->layers()[i];
    Layer& l = layers_[i];
    l.state = def.defaultState;
    l.weight = def.defaultWeight;
  }

  // Behaviours of all states lie in one array, and this holds where each state's run begins, plus
  // one closing entry. States with 2, 0 and 1 behaviours give 0, 2, 2, 3, so state s owns the
  // range from entry s up to entry s + 1.
  behaviourFirst_.reserve(static_cast<std::size_t>(base_->stateCount()) + 1);
  for (int s = 0; s < base_->stateCount(); ++s) {
    behaviourFirst_.push_back(static_cast<int>(behaviours_.size()));
    for (const std::string& name : base_->state(s).behaviours) {
      // A name without a class adds nothing to the array, so the offsets count created behaviours
      // and not the names listed.
      if (auto b = StateMachineBehaviours::Create(name)) behaviours_.push_back(std::move(b));
      else if (base_->TakeUnknownBehaviourWarning())
        Log::Warning("animator controller '", base_->path(), "': no state behaviour class named '", name, "'");
    }
  }
  behaviourFirst_.push_back(static_cast<int>(behaviours_.size()));
}

void Animator::ResetParameters() {
  const auto& params = base_->parameters();
  // Needs values_ already sized to the base's parameters. Floats live in f and the other types in
  // i: a default of 2.7 gives an Int 2 and a Bool or Trigger 1.
  for (std::size_t i = 0; i < params.size(); ++i) {
    Value& v = values_[i];
    v.f = params[i].defaultFloat;
    v.i = params[i].type == AnimatorParameterType::Int ? static_cast<std::int32_t>(params[i].defaultFloat)
          : params[i].type == AnimatorParameterType::Float ? 0
                                                            : (params[i].defaultFloat != 0.f ? 1 : 0);
    v.velocity = 0.f;
  }
}

// --- parameters --------------------------------------------------------------------------------

const std::vector<AnimatorParameter>& Animator::parameters() const {
  Sync();
  return base_ ? base_->parameters() : kNoParameters;
}

int Animator::parameterCount() const { return static_cast<int>(parameters().size()); }

int Animator::Parameter(std::int32_t hash, AnimatorParameterType type) const {
  Sync();
  if (!base_) return -1;
  const int i = base_->FindParameter(hash);
  // A parameter of another type counts as missing, so setters ignore a mismatched hash and getters
  // answer their zero value. The Sync above also means that callers see layers and values of the
  // current controller afterwards.
  return i >= 0 && base_->parameters()[static_cast<std::size_t>(i)].type == type ? i : -1;
}

bool Animator::HasParameter(std::int32_t hash) const {
  Sync();
  return base_ && base_->FindParameter(hash) >= 0;
}

// Asks only whether the layer's current state has a transition wired to this trigger. Conditions
// and exit times are not looked at, so true does not promise that the transition will be taken
// now.
bool Animator::TakesTrigger(int layer, std::int32_t triggerHash) const {
  const int trigger = Parameter(triggerHash, AnimatorParameterType::Trigger);
  if (trigger < 0 || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
  const AnimatorLayerDef& def = base_->layers()[static_cast<std::size_t>(layer)];
  const int state = layers_[static_cast<std::size_t>(layer)].state;
  for (int i : def.anyStateTransitions) {
    const AnimatorTransition& t = def.transitions[static_cast<std::size_t>(i)];
    if (t.trigger == trigger && (t.to != state || t.canTransitionToSelf)) return true;
  }
  for (int i : def.states[static_cast<std::size_t>(state)].transitions)
    if (def.transitions[static_cast<std::size_t>(i)].trigger == trigger) return true;
  return false;
}

void Animator::SetFloat(std::int32_t hash, float value) {
  const int i = Parameter(hash, AnimatorParameterType::Float);
  if (i < 0) return;
  values_[static_cast<std::size_t>(i)].f = value;
  // Clears the damping speed so that a later damped call starts from rest and not with momentum
  // from an earlier target.
  values_[static_cast<std::size_t>(i)].velocity = 0.f;
}

void Animator::SetFloat(std::int32_t hash, float value, float dampTime, float deltaTime) {
  const int i = Parameter(hash, AnimatorParameterType::Float);
  if (i < 0) return;
  Value& v = values_[static_cast<std::size_t>(i)];
  // Written as a negation so that a NaN damp time also sets the value directly.
  if (!(dampTime > 0.f)) {
    v.f = value;
    v.velocity = 0.f;
    return;
  }
  // The velocity is kept in the parameter between calls; damping works over several frames only
  // because each call continues from it.
  v.f = SmoothDamp(v.f, value, v.velocity, dampTime, deltaTime);
}

float Animator::GetFloat(std::int32_t hash) const {
  const int i = Parameter(hash, AnimatorParameterType::Float);
  return i < 0 ? 0.f : values_[static_cast<std::size_t>(i)].f;
}

void Animator::SetInteger(std::int32_t hash, int value) {
  const int i = Parameter(hash, AnimatorParameterType::Int);
  if (i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}

int Animator::GetInteger(std::int32_t hash) const {
  const int i = Parameter(hash, AnimatorParameterType::Int);
  return i < 0 ? 0 : values_[static_cast<std::size_t>(i)].i;
}

void Animator::SetBool(std::int32_t hash, bool value) {
  const int i = Parameter(hash, AnimatorParameterType::Bool);
  if (i >= 0) values_[static_cast<std::size_t>(i)].i = value ? 1 : 0;
}

bool Animator::GetBool(std::int32_t hash) const {
  int i = Parameter(hash, AnimatorParameterType::Bool);
  // Triggers can be read as bools too: one reads true from SetTrigger until a transition consumes
  // it or ResetTrigger clears it.
  if (i < 0) i = Parameter(hash, AnimatorParameterType::Trigger);
  return i >= 0 && values_[static_cast<std::size_t>(i)].i != 0;
}

void Animator::SetTrigger(std::int32_t hash) {
  const int i = Parameter(hash, AnimatorParameterType::Trigger);
  if (i >= 0) values_[static_cast<std::size_t>(i)].i = 1;
}

void Animator::ResetTrigger(std::int32_t hash) {
  const int i = Parameter(hash, AnimatorParameterType::Trigger);
  if (i >= 0) values_[static_cast<std::size_t>(i)].i = 0;
}

// --- layers and states -------------------------------------------------------------------------

int Animator::layerCount() const {
  Sync();
  return static_cast<int>(layers_.size());
}

void Animator::SetLayerWeight(int layer, float weight) {
  Sync();
  // Layer 0 is refused because Pose plays it at full weight regardless. NaN is refused because
  // clamp would let it through.
  if (layer <= 0 || layer >= static_cast<int>(layers_.size()) || std::isnan(weight)) return;
  layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.f, 1.f);
}

float Animator::GetLayerWeight(int layer) const {
  Sync();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.f;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

// The state argument counts within its layer, while s.index counts across the whole controller and
// is what selects the clip. Needs valid indices and a bound controller.
AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
  const AnimatorStateDef& s = base_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  AnimatorStateInfo info;
  info.shortNameHash = s.nameHash;
  info.fullPathHash = s.fullPathHash;
  info.normalizedTime = static_cast<float>(time);
  info.length = bound_->clip(s.index).length;
  // The parameter multiplies the authored speed: 1.5 with a parameter at 2 plays at 3, and with
  // one at -1 it stands still.
  float speed = s.speed * (s.speedParameter >= 0 ? values_[static_cast<std::size_t>(s.speedParameter)].f : 1.f);
  info.speed = speed > 0.f ? speed : 0.f;  // also NaN: a state never runs backward
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  Sync();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  // During a transition this is already the state being entered, since SwitchTo makes it current
  // at the start.
  return Info(layer, l.state, l.time);
}

bool Animator::IsInTransition(int layer) const {
  Sync();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
  return layers_[static_cast<std::size_t>(layer)].transitionLeft > 0.f;
}

// Only records a request; StepLayer carries it out on the layer's next step, and a second call for
// that layer before then replaces the first. A negative layer means the first layer that has the
// state. An unknown state does nothing.
void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
  Sync();
  if (!base_) return;
  const int first = layer < 0 ? 0 : layer;
  const int last = layer < 0 ? static_cast<int>(layers_.size()) - 1 : layer;
  if (layer >= static_cast<int>(layers_.size())) return;
  for (int i = first; i <= last; ++i) {
    const int s = base_->layers()[static_cast<std::size_t>(i)].FindState(stateHash);
    if (s < 0) continue;
    Layer& l = layers_[static_cast<std::size_t>(i)];
    l.pendingPlay = s;
    l.pendingTime = std::isfinite(normalizedTime) && normalizedTime > 0.f ? normalizedTime : 0.f;
    return;
  }
}

void Animator::SetLookAtPosition(const Vector3& position) { lookAtPosition_ = position; }
void Animator::SetLookAtWeight(float weight) {
  if (!std::isnan(weight)) lookAtWeight_ = std::clamp(weight, 0.f, 1.f);
}
const Vector3& Animator::lookAtPosition() const { return lookAtPosition_; }
float Animator::lookAtWeight() const { return lookAtWeight_; }

// --- the update --------------------------------------------------------------------------------

void Animator::OnCreate() { Sync(); }

void Animator::OnUpdate() {
  const Time& time = gameObject().engine().time();
  Update(updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

void Animator::Update(float deltaTime) {
  Sync();
  // A callback that calls Update on this animator returns here; a nested step would move the
  // layers under the outer one.
  if (!base_ || updating_) return;
  // Negative, infinite and NaN steps or speeds become 0. The layers are still stepped, so pending
  // plays, triggers and update calls are handled even while time stands still.
  float dt = std::isfinite(deltaTime) && deltaTime > 0.f ? deltaTime : 0.f;
  dt *= std::isfinite(speed) && speed > 0.f ? speed : 0.f;
  updating_ = true;
  const std::uint32_t generation = baseGeneration_;
  for (int i = 0; i < static_cast<int>(layers_.size()) && !Rebound(generation); ++i) StepLayer(i, dt);
  if (!Rebound(generation)) Pose();
  // Runs after Pose, so IK listeners work on bones that already have this frame's rotations.
  for (int i = 0; i < static_cast<int>(layers_.size()) && !Rebound(generation); ++i)
    if (base_->layers()[static_cast<std::size_t>(i)].ikPass)
      ForEachListener(generation, [i](AnimatorListener& listener) { listener.OnAnimatorIK(i); });
  // Released only now, when no behaviour call of this update is on the stack and nothing reads the
  // old clips any more.
  updating_ = false;
  retired_.clear();
  retiredControllers_.clear();
}

void Animator::StepLayer(int layer, float dt) {
  const std::uint32_t generation = baseGeneration_;
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  // One step runs in a fixed order: the due enter call, at most one state switch, the advance,
  // events, update calls, and last the end of a transition. Each call out can swap the controller,
  // so l must not be touched after one before Rebound has been checked.
  if (l.enterDue) {
    l.enterDue = false;
    CallBehaviours(Call::Enter, layer, l.state, l.time);
    if (Rebound(generation)) return;
  }
  if (l.pendingPlay >= 0) {
    // The request is cleared before any callback, so a Play made from an enter call is kept for
    // the next step. A pending play also goes before transitions, which are not examined in this
    // step.
    const int s = std::exchange(l.pendingPlay, -1);
    if (s == l.state) {
      // A jump within the playing state: no exit or enter, its events count from the new time.
      l.time = l.pendingTime;
      l.fresh = true;
    } else {
      SwitchTo(layer, s, l.pendingTime, 0.f);
    }
  } else if (const AnimatorTransition* t = ChooseTransition(layer)) {
    // Cleared before the switch, so a behaviour that sets the trigger again on entering is not
    // undone. Layers stepped later in this update no longer see it.
    if (t->trigger >= 0) values_[static_cast<std::size_t>(t->trigger)].i = 0;  // consumed
    SwitchTo(layer, t->to, 0.0, t->duration);
  }
  if (Rebound(generation)) return;

  // Advance.
  const AnimatorStateInfo info = Info(layer, l.state, l.time);
  const double from = l.time;
  const bool fromIncluded = l.fresh;
  // Time is counted in clip lengths: 0.5 seconds at speed 1 in a 2 second clip adds 0.25. It is
  // not wrapped, so the whole part counts completed loops.
  l.time = from + static_cast<double>(dt) * info.speed / info.length;
  // Remembers the stretch just covered; ChooseTransition tests looping exit times against it on
  // the next step.
  l.windowFrom = from;
  l.windowFromIncluded = fromIncluded;
  l.fresh = false;
  FireEvents(layer, from, l.time, fromIncluded);
  if (Rebound(generation)) return;
  CallBehaviours(Call::Update, layer, l.state, l.time);
  if (Rebound(generation)) return;

  if (l.transitionLeft > 0.f) {
    // Uses the animator's scaled step but not the state's own speed, and the step that starts a
    // transition already counts towards it.
    l.transitionLeft -= dt;
    if (l.transitionLeft <= kTransitionEpsilon) {
      l.transitionLeft = 0.f;
      // The source is taken out before the exit call, so a callback finds the transition already
      // over.
      const int source = std::exchange(l.source, -1);
      if (source >= 0) CallBehaviours(Call::Exit, layer, source, l.sourceTime);
    }
  }
}

// --- bone arcs -----------------------------------------------------------------------------------

void Animator::CollectArcBones() {
  arcBonesDue_ = false;
  if (!bound_ || !base_) return;
  for (int s = 0; s < base_->stateCount(); ++s)
    for (const AnimatorBoneArc& arc : bound_->clip(s).arcs) {
      // A bone already listed keeps its first rest rotation. Reading it again after a controller
      // change would take a posed rotation for the rest.
      const bool known = std::any_of(posed_.begin(), posed_.end(), [&](const PosedBone& b) { return b.path == arc.bone; });
      if (known) continue;
      const Transform* t = gameObject().transform().Find(arc.bone);
      if (!t) {
        Log::Warning("animator controller '", bound_->path(), "': no bone '", arc.bone, "' below '",
                     gameObject().name(), "'");
        continue;
      }
      // The bone is held by handle, and Pose skips it once the handle gives no object.
      posed_.push_back({arc.bone, Handle<GameObject>(&t->gameObject()), t->localRotation()});
    }
}

void Animator::Pose() {
  if (arcBonesDue_) CollectArcBones();
  if (posed_.empty()) return;
  // Every bone goes back to rest first. Otherwise a layer of partial weight would blend on top of
  // the previous frame's result and drift further each frame.
  for (PosedBone& b : posed_)
    if (GameObject* o = b.bone.Get()) o->transform().SetLocalRotation(b.rest);
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const Layer& l = layers_[i];
    const float weight = i == 0 ? 1.f : std::clamp(l.weight, 0.f, 1.f);
    if (weight <= 0.f) continue;
    const AnimatorStateDef& def = base_->layers()[i].states[static_cast<std::size_t>(l.state)];
    const AnimatorClip& clip = bound_->clip(def.index);
    if (clip.arcs.empty()) continue;
    // A looping clip turns again each loop; a one-shot one holds its end.
    const double t = def.loop ? l.time - std::floor(l.time) : std::clamp(l.time, 0.0, 1.0);
    for (const AnimatorBoneArc& arc : clip.arcs) {
      auto it = std::find_if(posed_.begin(), posed_.end(), [&](const PosedBone& b) { return b.path == arc.bone; });
      GameObject* o = it == posed_.end() ? nullptr : it->bone.Get();
      if (!o) continue;
      const double span = static_cast<double>(arc.end) - static_cast<double>(arc.start);
      // An arc from 0.25 to 0.75 is half turned at time 0.5. One without positive length jumps
      // from start to end pose at its start time, which also avoids dividing by zero.
      const float a = span > 0.0 ? static_cast<float>(std::clamp((t - arc.start) / span, 0.0, 1.0))
                                 : (t >= arc.start ? 1.f : 0.f);
      // The arc is applied to the rest rotation and not to the current one; at full weight a
      // higher layer thus replaces what lower layers did to the bone.
      const Quaternion pose = it->rest * Slerp(arc.from, arc.to, a);
      Transform& tr = o->transform();
      tr.SetLocalRotation(weight >= 1.f ? pose : Slerp(tr.localRotation(), pose, weight));
    }
  }
}

bool Animator::ExitTimeReached(const Layer& l, const AnimatorTransition& t, bool loop) const {
  const double e = t.exitTime;
  // Without looping the time runs on past 1, so once the exit time is reached it stays reached.
  if (!loop) return l.time >= e;
  // A looping state passes its exit time once per loop: at e, e + 1, e + 2, ... of the last advance.
  if (l.time < e) return false;
  // Finds the first pass at or after the window's start. With an exit time of 0.5 and a window
  // from 1.25 to 1.75 that is 1.5, so it is reached; from 1.75 to 2.25 it is 2.5, so it is not.
  double first = std::max(e, e + std::ceil(l.windowFrom - e));
  // A pass exactly at the start belonged to the previous window, so it counts only after a fresh
  // entry or jump. With an exit time of 0.5 and a start of 1.5, the next one is 2.5.
  if (!l.windowFromIncluded && first <= l.windowFrom) first += 1.0;
  return first <= l.time;
}

const AnimatorTransition* Animator::ChooseTransition(int layer) {
  const AnimatorLayerDef& def = base_->layers()[static_cast<std::size_t>(layer)];
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  const AnimatorStateDef& state = def.states[static_cast<std::size_t>(l.state)];
  // The trigger, every condition and the exit time must all agree. A transition that has none of
  // them holds at once.
  const auto holds = [&](const AnimatorTransition& t) {
    if (t.trigger >= 0 && values_[static_cast<std::size_t>(t.trigger)].i == 0) return false;
    for (const AnimatorCondition& c : t.conditions)
      if ((values_[static_cast<std::size_t>(c.parameter)].i != 0) != c.value) return false;
    return !t.hasExitTime || ExitTimeReached(l, t, state.loop);
  };
  // The first match wins, so list order is priority, and any-state transitions go before the
  // state's own.
  for (int i : def.anyStateTransitions) {
    const AnimatorTransition& t = def.transitions[static_cast<std::size_t>(i)];
    if (t.to == l.state && !t.canTransitionToSelf) continue;
    if (holds(t)) return &t;
  }
  for (int i : state.transitions) {
    const AnimatorTransition& t = def.transitions[static_cast<std::size_t>(i)];
    if (holds(t)) return &t;
  }
  return nullptr;
}

void Animator::SwitchTo(int layer, int state, double normalizedTime, float duration) {
  const std::uint32_t generation = baseGeneration_;
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  // The old state and any unfinished source are saved before the fields are overwritten, since the
  // exit calls below need their times.
  const int from = l.state;
  const double fromTime = l.time;
  const int unfinished = l.source;  // a transition still running when this one starts
  const double unfinishedTime = l.sourceTime;
  l.state = state;
  l.time = normalizedTime;
  l.windowFrom = normalizedTime;
  l.windowFromIncluded = true;
  // Marks the start as included, so an event lying exactly at the entry time fires on the first
  // advance.
  l.fresh = true;
  if (duration > 0.f) {
    l.source = from;
    l.sourceTime = fromTime;
    l.transitionLeft = duration;
  } else {
    l.source = -1;
    l.transitionLeft = 0.f;
  }
  // The state being entered is current while the one left gets its exit call: at once without a
  // duration, at the end of the transition with one.
  CallBehaviours(Call::Enter, layer, state, normalizedTime);
  if (Rebound(generation)) return;
  // The older source would otherwise lose its exit call, as l.source holds just one state. If A to
  // B is still running when a timed switch to C begins, C is entered, A exits now, and B exits
  // when the new transition ends.
  if (unfinished >= 0) {
    CallBehaviours(Call::Exit, layer, unfinished, unfinishedTime);
    if (Rebound(generation)) return;
  }
  if (duration <= 0.f) CallBehaviours(Call::Exit, layer, from, fromTime);
}

void Animator::CallBehaviours(Call call, int layer, int state, double time) {
  const int index = base_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].index;
  const int first = behaviourFirst_[static_cast<std::size_t>(index)];
  const int last = behaviourFirst_[static_cast<std::size_t>(index) + 1];
  if (first == last) return;
  // Taken once, so all behaviours of the state get the same figures even if one of them changes a
  // parameter or calls Play.
  const AnimatorStateInfo info = Info(layer, state, time);
  const std::uint32_t generation = baseGeneration_;
  for (int b = first; b < last && !Rebound(generation); ++b) {
    StateMachineBehaviour& behaviour = *behaviours_[static_cast<std::size_t>(b)];
    switch (call) {
      case Call::Enter: behaviour.OnStateEnter(*this, info, layer); break;
      case Call::Update: behaviour.OnStateUpdate(*this, info, layer); break;
      case Call::Exit: behaviour.OnStateExit(*this, info, layer); break;
    }
  }
}

void Animator::FireEvents(int layer, double from, double to, bool fromIncluded) {
  const AnimatorStateDef& state =
      base_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].state)];
  // The clip stays alive for this update even when an event swaps the controller.
  const AnimatorClip& clip = bound_->clip(state.index);
  if (clip.events.empty() || to < from) return;
  double firstLoop = 0.0, lastLoop = 0.0;
  if (state.loop) {
    // An advance from 0.75 to 1.25 covers loops 0 and 1: an event at 0.1 is skipped at 0.1 and
    // fires at 1.1. A state that does not loop goes through its events once, as loop 0.
    firstLoop = std::floor(from);
    lastLoop = std::floor(to);
    // A step from 0 to 20.5 starts at loop 12 instead of 0.
    firstLoop = std::max(firstLoop, lastLoop - kMaxEventLoopsPerUpdate);
  }
  const std::uint32_t generation = baseGeneration_;
  for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
    for (const AnimatorEvent& e : clip.events) {
      const double at = loop + e.time;
      if (at > to) break;  // events are sorted by time
      // The start is normally left out and the end included, so an event on the border of two
      // steps fires once and not twice.
      if (at < from || (at == from && !fromIncluded)) continue;
      ForEachListener(generation,
                      [&e](AnimatorListener& listener) { listener.OnAnimatorEvent(e.function, e.value); });
      if (Rebound(generation)) return;
    }
  }
}

template <class F>
void Animator::ForEachListener(std::uint32_t generation, F&& f) {
  // By index: a listener may add components while it is called.
  const auto& components = gameObject().components();
  // The size is read again on each pass, so a component added by a listener is reached in the same
  // round.
  for (std::size_t i = 0; i < components.size() && !Rebound(generation); ++i) {
    Component* c = components[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (auto* listener = dynamic_cast<AnimatorListener*>(c)) f(*listener);
  }
}

// --- content -----------------------------------------------------------------------------------

namespace {
// The position in this list is the enum's value, so the names must stay in the order of
// AnimatorUpdateMode.
constexpr std::string_view kUpdateModeNames[] = {"Normal", "UnscaledTime"};
}

template <>
struct EnumNames<AnimatorUpdateMode> {
  static std::optional<std::int64_t> ValueOf(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kUpdateModeNames); ++i)
      if (kUpdateModeNames[i] == name) return static_cast<std::int64_t>(i);
    return std::nullopt;
  }
  static std::string_view NameOf(std::int64_t value) {
    // A value outside the list gives an empty name instead of reading past the array.
    return value >= 0 && value < static_cast<std::int64_t>(std::size(kUpdateModeNames))
               ? kUpdateModeNames[static_cast<std::size_t>(value)]
               : std::string_view();
  }
};

void Animator::Reflect(FieldTable& t) {
  // The field refers to the member itself, so writing it does not go through SetController; Sync
  // does the binding at the next access or update.
  t.Add("controller", &Animator::controller_);
  t.Add("speed", &Animator::speed);
  t.Add("updateMode", &Animator::updateMode);
}

void RegisterAnimatorComponents() { ComponentRegistry::Instance().Register<Animator>("Animator"); }

}  // namespace eng

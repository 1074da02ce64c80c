// The animator driven frame by frame: parameters, layers, transitions, time, events, behaviours,
// the IK pass, damping, Play, controller swaps and the clips' bone arcs.
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/string_hash.h"
#include "engine_fixture.h"
#include "temp_dir.h"

namespace {

using eng::Animator;
using eng::StringToHash;

// 0.25 s frames: every time below is a sum of exact binary fractions.
eng::EngineConfig QuarterSecondFrames() {
  eng::EngineConfig c = testing_support::TestConfig();
  c.frameDelta = 0.25f;
  return c;
}

// Base layer: Idle (loop, 1 s) -> Attack (2 s at "Speed", events 1, 4, 6 at 0, 0.5, 1) and back
// at its end; from any state to Hit (1 s), back with a 0.5 s transition. Upper layer (weight 0.5):
// Idle -> Wave (loop, 0.5 s, event 9 at 0.5) and back by "WaveToIdle".
constexpr const char* kController = R"({
  "kind": "animator controller",
  "parameters": [
    {"name": "Speed", "type": "float", "default": 1},
    {"name": "Count", "type": "int", "default": 3},
    {"name": "Flag", "type": "bool", "default": true},
    {"name": "Dead", "type": "bool"},
    {"name": "IdleToAttack", "type": "trigger"},
    {"name": "AnyStateToHit", "type": "trigger"},
    {"name": "IdleToWave", "type": "trigger"},
    {"name": "WaveToIdle", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base", "ikPass": true, "states": [
       {"name": "Idle", "length": 1, "loop": true, "behaviours": ["Recorder"]},
       {"name": "Attack", "length": 2, "speedParameter": "Speed", "behaviours": ["Recorder"],
        "events": [{"time": 0.5, "function": "OnE", "int": 4}, {"time": 0, "function": "OnE", "int": 1},
                   {"time": 1, "function": "OnE", "int": 6}]},
       {"name": "Hit", "length": 1, "behaviours": ["Recorder"]},
       {"name": "Dying", "length": 1}
     ],
     "transitions": [
       {"from": "Idle", "to": "Attack", "trigger": "IdleToAttack"},
       {"from": "Attack", "to": "Idle", "exitTime": 1},
       {"from": "any state", "to": "Hit", "trigger": "AnyStateToHit"},
       {"from": "Hit", "to": "Idle", "exitTime": 1, "duration": 0.5},
       {"from": "any state", "to": "Dying", "conditions": [{"parameter": "Dead", "equals": true}]}
     ]},
    {"name": "Upper", "weight": 0.5, "states": [
       {"name": "Idle", "length": 1, "loop": true},
       {"name": "Wave", "length": 0.5, "loop": true, "events": [{"time": 0.5, "function": "OnE", "int": 9}]}
     ],
     "transitions": [
       {"from": "Idle", "to": "Wave", "trigger": "IdleToWave"},
       {"from": "Wave", "to": "Idle", "trigger": "WaveToIdle"}
     ]}
  ]
})";

std::shared_ptr<const eng::AnimatorController> Controller(const char* text = kController) {
  eng::ContentError error;
  auto c = eng::AnimatorController::FromJson("Animator/Test", nlohmann::json::parse(text), error);
  EXPECT_TRUE(c) << error.Text();
  return c;
}

// Everything the animator tells, in order, as short lines.
std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

std::string StateName(std::int32_t hash) {
  for (const char* name : {"Idle", "Attack", "Hit", "Dying", "Wave", "SkillA", "SkillB", "BeHit", "Switch"})
    if (StringToHash(name) == hash) return name;
  return "?";
}

class Recorder final : public eng::StateMachineBehaviour {
 public:
  void OnStateEnter(Animator&, const eng::AnimatorStateInfo& info, int layer) override {
    Journal().push_back("enter " + StateName(info.shortNameHash) + " " + std::to_string(layer));
  }
  void OnStateUpdate(Animator&, const eng::AnimatorStateInfo& info, int layer) override {
    Journal().push_back("update " + StateName(info.shortNameHash) + " " + std::to_string(layer));
  }
  void OnStateExit(Animator&, const eng::AnimatorStateInfo& info, int layer) override {
    Journal().push_back("exit " + StateName(info.shortNameHash) + " " + std::to_string(layer));
  }
};

class EventListener final : public eng::Component, public eng::AnimatorListener {
 public:
  explicit EventListener(std::string name = "listener") : name_(std::move(name)) {}
  void OnAnimatorEvent(std::string_view function, int value) override {
    Journal().push_back(name_ + " " + std::string(function) + " " + std::to_string(value));
  }
  void OnAnimatorIK(int layer) override {
    ++ikCalls;
    lastIKLayer = layer;
  }
  int ikCalls = 0;
  int lastIKLayer = -1;

 private:
  std::string name_;
};

class AnimatorTest : public testing_support::EngineTest {
 protected:
  AnimatorTest() : EngineTest(QuarterSecondFrames()) {
    eng::StateMachineBehaviours::Register<Recorder>("Recorder");
    LoadTestScene();
    Journal().clear();
    object = engine.CreateObject("Model");
    animator = object->AddComponent<Animator>();
    animator->SetController(controller);
  }
  ~AnimatorTest() override { Journal().clear(); }

  std::string Current(int layer = 0) const {
    return StateName(animator->GetCurrentAnimatorStateInfo(layer).shortNameHash);
  }
  float Time(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }
  // Lines of the journal that start with the text.
  std::vector<std::string> Lines(std::string_view start) const {
    std::vector<std::string> out;
    for (const std::string& line : Journal())
      if (line.starts_with(start)) out.push_back(line);
    return out;
  }

  std::shared_ptr<const eng::AnimatorController> controller = Controller();
  eng::GameObject* object = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheControllersOrderTypesAndDefaults) {
  const auto& params = animator->parameters();
  ASSERT_EQ(params.size(), 8u);
  EXPECT_EQ(params[0].name, "Speed");
  EXPECT_EQ(params[0].nameHash, StringToHash("Speed"));
  EXPECT_EQ(params[2].type, eng::AnimatorParameterType::Bool);
  EXPECT_EQ(params[4].type, eng::AnimatorParameterType::Trigger);

  EXPECT_EQ(animator->GetFloat(StringToHash("Speed")), 1.f);
  EXPECT_EQ(animator->GetInteger(StringToHash("Count")), 3);
  EXPECT_TRUE(animator->GetBool(StringToHash("Flag")));
  EXPECT_FALSE(animator->GetBool(StringToHash("Dead")));
  EXPECT_FALSE(animator->GetBool(StringToHash("IdleToAttack")));
  EXPECT_TRUE(animator->HasParameter(StringToHash("WaveToIdle")));
  EXPECT_FALSE(animator->HasParameter(StringToHash("Missing")));
}

TEST_F(AnimatorTest, UnknownNamesAndMismatchedTypesAreIgnoredAndReadAsZero) {
  animator->SetFloat(StringToHash("Missing"), 5.f);
  animator->SetFloat(StringToHash("Count"), 7.f);  // an int: SetFloat leaves it
  animator->SetInteger(StringToHash("Speed"), 9);  // a float: SetInteger leaves it
  animator->SetBool(StringToHash("IdleToAttack"), true);
  EXPECT_EQ(animator->GetFloat(StringToHash("Missing")), 0.f);
  EXPECT_EQ(animator->GetInteger(StringToHash("Count")), 3);
  EXPECT_EQ(animator->GetFloat(StringToHash("Speed")), 1.f);
  EXPECT_FALSE(animator->GetBool(StringToHash("IdleToAttack")));
  EXPECT_EQ(animator->GetFloat(StringToHash("Count")), 0.f);

  animator->SetInteger(StringToHash("Count"), -4);
  animator->SetBool(StringToHash("Flag"), false);
  animator->SetFloat(StringToHash("Speed"), 0.5f);
  EXPECT_EQ(animator->GetInteger(StringToHash("Count")), -4);
  EXPECT_FALSE(animator->GetBool(StringToHash("Flag")));
  EXPECT_EQ(animator->GetFloat(StringToHash("Speed")), 0.5f);
}

TEST_F(AnimatorTest, AnAnimatorWithoutControllerHasNothingAndIgnoresEveryCall) {
  Animator* bare = engine.CreateObject("Bare")->AddComponent<Animator>();
  bare->SetTrigger(StringToHash("IdleToAttack"));
  bare->SetLayerWeight(1, 1.f);
  bare->Play(StringToHash("Attack"), 0);
  engine.Step();
  EXPECT_EQ(bare->controller(), nullptr);
  EXPECT_EQ(bare->parameterCount(), 0);
  EXPECT_EQ(bare->layerCount(), 0);
  EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
  EXPECT_EQ(bare->GetLayerWeight(1), 0.f);
  EXPECT_FALSE(bare->IsInTransition(0));
}

TEST_F(AnimatorTest, LayersStartInTheirDefaultStatesAtTheirDefaultWeights) {
  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_EQ(Current(0), "Idle");
  EXPECT_EQ(Current(1), "Idle");
  EXPECT_EQ(animator->GetLayerWeight(0), 1.f);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.5f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, StringToHash("Base.Idle"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).fullPathHash, StringToHash("Upper.Idle"));

  animator->SetLayerWeight(1, 2.f);
  EXPECT_EQ(animator->GetLayerWeight(1), 1.f);  // weights stay within 0..1
  animator->SetLayerWeight(1, -1.f);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.f);
  animator->SetLayerWeight(0, 0.f);
  EXPECT_EQ(animator->GetLayerWeight(0), 1.f);  // the base layer always plays in full
  animator->SetLayerWeight(7, 1.f);
  EXPECT_EQ(animator->GetLayerWeight(7), 0.f);
}

TEST_F(AnimatorTest, ATriggerLeadsFromItsStateOnItsLayerAndIsConsumed) {
  animator->SetTrigger(StringToHash("IdleToAttack"));
  EXPECT_TRUE(animator->GetBool(StringToHash("IdleToAttack")));
  engine.Step();
  EXPECT_EQ(Current(0), "Attack");
  EXPECT_EQ(Current(1), "Idle");  // another layer's states have their own transitions
  EXPECT_FALSE(animator->GetBool(StringToHash("IdleToAttack")));
}

TEST_F(AnimatorTest, ATriggerNoTransitionTakesStaysSetUntilOneDoes) {
  animator->SetTrigger(StringToHash("AnyStateToHit"));
  engine.Step();
  ASSERT_EQ(Current(), "Hit");
  animator->SetTrigger(StringToHash("IdleToAttack"));  // Hit has no transition on it
  engine.StepFrames(3);
  EXPECT_EQ(Current(), "Hit");
  EXPECT_TRUE(animator->GetBool(StringToHash("IdleToAttack")));
  engine.StepFrames(2);  // Hit ends, back in Idle, where the trigger leads on
  EXPECT_EQ(Current(), "Attack");
  EXPECT_FALSE(animator->GetBool(StringToHash("IdleToAttack")));

  animator->SetTrigger(StringToHash("WaveToIdle"));
  animator->ResetTrigger(StringToHash("WaveToIdle"));
  EXPECT_FALSE(animator->GetBool(StringToHash("WaveToIdle")));
}

TEST_F(AnimatorTest, AnAnyStateTransitionLeadsFromEveryStateButNotIntoItself) {
  for (const char* from : {"Idle", "Attack"}) {
    SCOPED_TRACE(from);
    animator->Play(StringToHash(from), 0);
    engine.Step();
    ASSERT_EQ(Current(), from);
    animator->SetTrigger(StringToHash("AnyStateToHit"));
    engine.Step();
    EXPECT_EQ(Current(), "Hit");
    EXPECT_FLOAT_EQ(Time(), 0.25f);  // entered at the frame's start, then advanced
  }
  animator->SetTrigger(StringToHash("AnyStateToHit"));
  engine.Step();
  EXPECT_FLOAT_EQ(Time(), 0.5f);  // already in Hit: no restart, and the trigger waits
  EXPECT_TRUE(animator->GetBool(StringToHash("AnyStateToHit")));
}

TEST_F(AnimatorTest, ATriggerIsTakenOnlyFromAStateWithATransitionOnItOrByAnAnyStateOneIntoAnother) {
  EXPECT_TRUE(animator->TakesTrigger(0, StringToHash("IdleToAttack")));
  EXPECT_TRUE(animator->TakesTrigger(0, StringToHash("AnyStateToHit")));
  EXPECT_FALSE(animator->TakesTrigger(1, StringToHash("IdleToAttack")));  // another layer's
  EXPECT_FALSE(animator->TakesTrigger(0, StringToHash("Dead")));          // a bool, no trigger
  EXPECT_FALSE(animator->TakesTrigger(0, StringToHash("NoSuchTrigger")));
  EXPECT_FALSE(animator->TakesTrigger(7, StringToHash("IdleToAttack")));
  animator->SetTrigger(StringToHash("AnyStateToHit"));
  engine.Step();
  ASSERT_EQ(Current(), "Hit");
  EXPECT_FALSE(animator->TakesTrigger(0, StringToHash("IdleToAttack")));   // Hit has none
  EXPECT_FALSE(animator->TakesTrigger(0, StringToHash("AnyStateToHit")));  // not into itself
}

TEST_F(AnimatorTest, ABoolConditionHoldsAsLongAsTheValueDoes) {
  animator->SetBool(StringToHash("Dead"), true);
  engine.Step();
  EXPECT_EQ(Current(), "Dying");
  engine.StepFrames(8);
  EXPECT_EQ(Current(), "Dying");
  EXPECT_FLOAT_EQ(Time(), 2.25f);  // a one-shot state runs on past its end
}

TEST_F(AnimatorTest, AOneShotStateReturnsByExitTimeAndATransitionsDurationIsInTransition) {
  animator->SetTrigger(StringToHash("AnyStateToHit"));
  engine.Step();
  EXPECT_FALSE(animator->IsInTransition(0));
  engine.StepFrames(3);
  EXPECT_EQ(Current(), "Hit");
  EXPECT_FLOAT_EQ(Time(), 1.f);
  engine.Step();  // the frame after its end: Idle, blending for 0.5 s
  EXPECT_EQ(Current(), "Idle");
  EXPECT_TRUE(animator->IsInTransition(0));
  engine.Step();
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_FALSE(animator->IsInTransition(1));
}

TEST_F(AnimatorTest, NormalisedTimeFollowsTheStateSpeedItsParameterAndTheAnimatorSpeed) {
  animator->SetFloat(StringToHash("Speed"), 0.5f);
  animator->SetTrigger(StringToHash("IdleToAttack"));
  std::vector<float> times;
  for (int i = 0; i < 4; ++i) {
    engine.Step();
    times.push_back(Time());
  }
  // 0.25 s frames at half speed through a 2 s state: 1/16 of it a frame.
  EXPECT_EQ(times, (std::vector<float>{0.0625f, 0.125f, 0.1875f, 0.25f}));
  const eng::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.length, 2.f);
  EXPECT_EQ(info.speed, 0.5f);
  EXPECT_FALSE(info.loop);

  animator->SetFloat(StringToHash("Speed"), 0.f);  // an attack frozen by its speed parameter
  engine.StepFrames(3);
  EXPECT_EQ(Time(), 0.25f);

  animator->SetFloat(StringToHash("Speed"), 1.f);
  animator->speed = 2.f;
  engine.Step();
  EXPECT_EQ(Time(), 0.5f);
  engine.time().timeScale = 0.f;  // game time stopped: the animator too
  engine.Step();
  EXPECT_EQ(Time(), 0.5f);
  animator->updateMode = eng::AnimatorUpdateMode::UnscaledTime;  // unless it runs on unscaled time
  engine.Step();
  EXPECT_EQ(Time(), 0.75f);
}

TEST_F(AnimatorTest, ALoopingStatesTimeCountsItsLoops) {
  animator->SetTrigger(StringToHash("IdleToWave"));
  engine.StepFrames(5);  // entered in the first frame, 0.25 s of a 0.5 s loop per frame
  EXPECT_EQ(Current(1), "Wave");
  EXPECT_FLOAT_EQ(Time(1), 2.5f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).loop);
}

// The frames (1-based) in which each journal line matching the start appeared.
class FrameByFrameTest : public AnimatorTest {
 protected:
  std::vector<std::string> StepAndCollect(int frames, std::string_view start = "listener") {
    std::vector<std::string> out;
    for (int f = 1; f <= frames; ++f) {
      Journal().clear();
      engine.Step();
      for (const std::string& line : Lines(start)) out.push_back(std::to_string(f) + ": " + line);
    }
    return out;
  }
};

TEST_F(FrameByFrameTest, EventsFireOnceInTheFrameThatReachesOrStepsOverTheirTime) {
  object->AddComponent<EventListener>();
  animator->SetTrigger(StringToHash("IdleToAttack"));
  // 2 s state, 1/8 of it a frame: 0 in the entering frame, 0.5 in frame 4, 1 in frame 8.
  EXPECT_EQ(StepAndCollect(10),
            (std::vector<std::string>{"1: listener OnE 1", "4: listener OnE 4", "8: listener OnE 6"}));

  animator->SetFloat(StringToHash("Speed"), 3.f);  // 3/8 a frame: windows step over 0.5 and 1
  animator->SetTrigger(StringToHash("IdleToAttack"));
  EXPECT_EQ(StepAndCollect(4),
            (std::vector<std::string>{"1: listener OnE 1", "2: listener OnE 4", "3: listener OnE 6"}));
}

TEST_F(FrameByFrameTest, ALoopingStateFiresItsEventsOncePerLoopIncludingAtItsStartAndEnd) {
  constexpr const char* kLoop = R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [
      {"name": "Idle", "length": 1, "loop": true,
       "events": [{"time": 1, "function": "End"}, {"time": 0, "function": "Start"}]}]}]})";
  animator->SetController(Controller(kLoop));
  object->AddComponent<EventListener>();
  // Quarter loops: the start of loop 0 in frame 1, the end of loop 0 and start of loop 1 in frame 4.
  EXPECT_EQ(StepAndCollect(8), (std::vector<std::string>{"1: listener Start 0", "4: listener End 0",
                                                         "4: listener Start 0", "8: listener End 0",
                                                         "8: listener Start 0"}));
}

TEST_F(FrameByFrameTest, AFrameLongerThanALoopFiresEveryLoopItCovers) {
  constexpr const char* kShort = R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [
      {"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Mid"}]}]}]})";
  animator->SetController(Controller(kShort));
  animator->speed = 5.f;
  object->AddComponent<EventListener>();
  // 1.25 loops a frame: mid-points at 0.5, 1.5 | 2.5 | 3.5 | 4.5.
  EXPECT_EQ(StepAndCollect(3), (std::vector<std::string>{"1: listener Mid 0", "2: listener Mid 0",
                                                         "2: listener Mid 0", "3: listener Mid 0"}));
}

TEST_F(FrameByFrameTest, ALayersEventsFireWhateverItsWeight) {
  object->AddComponent<EventListener>();
  animator->SetTrigger(StringToHash("IdleToWave"));
  // Wave: half a loop a frame, its event at the middle of each loop.
  EXPECT_EQ(StepAndCollect(4), (std::vector<std::string>{"1: listener OnE 9", "3: listener OnE 9"}));
  animator->SetLayerWeight(1, 0.f);
  EXPECT_EQ(StepAndCollect(4), (std::vector<std::string>{"1: listener OnE 9", "3: listener OnE 9"}));
}

TEST_F(FrameByFrameTest, EventsGoToTheLiveListenersOfTheAnimatorsObjectInComponentOrder) {
  object->AddComponent<EventListener>("first");
  object->AddComponent<EventListener>("off")->SetEnabled(false);
  object->AddComponent<EventListener>("second");
  engine.CreateObject("Elsewhere")->AddComponent<EventListener>("elsewhere");
  animator->SetTrigger(StringToHash("IdleToAttack"));
  engine.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Idle 0", "enter Attack 0", "exit Idle 0",
                                                 "first OnE 1", "second OnE 1", "update Attack 0"}));
}

TEST_F(FrameByFrameTest, BehavioursAreCalledOnEnterEveryUpdateAndExitInTransitionOrder) {
  animator->SetTrigger(StringToHash("IdleToAttack"));
  // The first update enters the default state; an instant transition enters the new state, then
  // exits the old one (which is no longer current), then updates the new one.
  EXPECT_EQ(StepAndCollect(1, ""), (std::vector<std::string>{"1: enter Idle 0", "1: enter Attack 0",
                                                             "1: exit Idle 0", "1: update Attack 0"}));
  animator->SetTrigger(StringToHash("AnyStateToHit"));
  // Hit leaves for Idle through a 0.5 s transition: Hit's exit comes when it ends.
  EXPECT_EQ(StepAndCollect(6, ""),
            (std::vector<std::string>{"1: enter Hit 0", "1: exit Attack 0", "1: update Hit 0", "2: update Hit 0",
                                      "3: update Hit 0", "4: update Hit 0", "5: enter Idle 0", "5: update Idle 0",
                                      "6: update Idle 0", "6: exit Hit 0"}));

  // A transition taken while another still runs ends that one: the state it left exits at once.
  animator->SetTrigger(StringToHash("AnyStateToHit"));
  StepAndCollect(5, "");  // back in Idle, in transition
  ASSERT_TRUE(animator->IsInTransition(0));
  animator->SetTrigger(StringToHash("IdleToAttack"));
  EXPECT_EQ(StepAndCollect(1, ""), (std::vector<std::string>{"1: enter Attack 0", "1: exit Hit 0", "1: exit Idle 0",
                                                             "1: update Attack 0"}));
  EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, TheIKPassReachesListenersOncePerFrameForEachLayerThatAsksForIt) {
  auto* listener = object->AddComponent<EventListener>();
  engine.StepFrames(3);
  EXPECT_EQ(listener->ikCalls, 3);  // the base layer only
  EXPECT_EQ(listener->lastIKLayer, 0);
  animator->SetLookAtPosition({1.f, 2.f, 3.f});
  animator->SetLookAtWeight(3.f);
  EXPECT_EQ(animator->lookAtPosition(), eng::Vector3(1.f, 2.f, 3.f));
  EXPECT_EQ(animator->lookAtWeight(), 1.f);
}

TEST_F(AnimatorTest, ADampedFloatSettlesCriticallyWithoutOvershoot) {
  const std::int32_t x = StringToHash("Speed");
  animator->SetFloat(x, 0.f);
  std::vector<float> values;
  for (int i = 0; i < 12; ++i) {
    animator->SetFloat(x, 1.f, 0.3f, 0.1f);
    values.push_back(animator->GetFloat(x));
  }
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_LE(values.back(), 1.f);
  // A critically damped spring with smoothing time T has 1 - (1 + 2t/T) e^(-2t/T) of the way behind
  // it: 59 % at t = T, 99.7 % at 4 T.
  EXPECT_NEAR(values[2], 1.f - 3.f * std::exp(-2.f), 0.02f);
  EXPECT_GT(values[11], 0.99f);

  animator->SetFloat(x, 5.f, 0.3f, 0.f);  // no time passed: no change
  EXPECT_EQ(animator->GetFloat(x), values.back());
  animator->SetFloat(x, 5.f, 0.f, 0.1f);  // no damping: at once
  EXPECT_EQ(animator->GetFloat(x), 5.f);
}

TEST_F(FrameByFrameTest, PlayJumpsToAStateAtANormalisedTimeWithTheNextUpdate) {
  object->AddComponent<EventListener>();
  animator->Play(StringToHash("Attack"), 0, 0.5f);
  EXPECT_EQ(Current(), "Idle");  // taken by the next update
  // The new state's window starts at the time played: the event at 0.5 fires, the one at 0 not.
  EXPECT_EQ(StepAndCollect(1), std::vector<std::string>{"1: listener OnE 4"});
  EXPECT_EQ(Current(), "Attack");
  EXPECT_FLOAT_EQ(Time(), 0.625f);

  animator->Play(StringToHash("Wave"));  // any layer: the first that has the state
  animator->Play(StringToHash("Nowhere"), 0);
  animator->Play(StringToHash("Idle"), 0, -3.f);  // before the start: from the start
  engine.Step();
  EXPECT_EQ(Current(1), "Wave");
  EXPECT_EQ(Current(0), "Idle");
  EXPECT_FLOAT_EQ(Time(0), 0.25f);
}

class SwapTest : public FrameByFrameTest {
 protected:
  // The test controller with the attack twice as long.
  std::shared_ptr<const eng::AnimatorOverrideController> SlowAttack(const std::shared_ptr<const eng::AnimatorController>& base) {
    std::vector<eng::AnimatorClip> clips;
    for (int i = 0; i < base->stateCount(); ++i) clips.push_back(base->state(i).clip);
    clips[1].length = 4.f;
    clips[1].events = {{0.5f, "OnE", 15}};
    return std::make_shared<eng::AnimatorOverrideController>("Animator/TestSlow", base, clips);
  }
};

TEST_F(SwapTest, AnOverrideOfTheSameBaseKeepsStatesTimesAndWeightsButResetsParameters) {
  object->AddComponent<EventListener>();
  animator->SetTrigger(StringToHash("IdleToAttack"));
  engine.StepFrames(2);  // Attack at 0.25
  animator->SetLayerWeight(1, 0.75f);
  animator->SetFloat(StringToHash("Speed"), 0.5f);
  animator->SetTrigger(StringToHash("AnyStateToHit"));
  Journal().clear();

  animator->SetController(SlowAttack(controller));
  EXPECT_TRUE(Journal().empty());  // no exit or enter: the states go on
  EXPECT_EQ(Current(), "Attack");
  EXPECT_EQ(Time(), 0.25f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 4.f);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.75f);
  EXPECT_EQ(animator->GetFloat(StringToHash("Speed")), 1.f);
  EXPECT_FALSE(animator->GetBool(StringToHash("AnyStateToHit")));
  // The override's own clip plays on from there, 1/16 of it a frame, to its event at 0.5.
  EXPECT_EQ(StepAndCollect(12), std::vector<std::string>{"4: listener OnE 15"});
}

TEST_F(SwapTest, AControllerOfAnotherBaseStartsEveryLayerAfresh) {
  animator->SetTrigger(StringToHash("IdleToAttack"));
  animator->SetTrigger(StringToHash("IdleToWave"));
  engine.StepFrames(2);
  animator->SetLayerWeight(1, 1.f);
  animator->SetController(Controller());  // the same file read again: another base
  EXPECT_EQ(Current(0), "Idle");
  EXPECT_EQ(Current(1), "Idle");
  EXPECT_EQ(Time(0), 0.f);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.5f);
  Journal().clear();
  engine.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Idle 0", "update Idle 0"}));
}

// Swaps the animator's controller from inside the update, as an item switch does at its event.
class SwappingListener final : public eng::Component, public eng::AnimatorListener {
 public:
  void OnAnimatorEvent(std::string_view, int value) override {
    Journal().push_back("swap at " + std::to_string(value));
    if (next) gameObject().GetComponent<Animator>()->SetController(std::exchange(next, nullptr));
  }
  std::shared_ptr<const eng::Asset> next;
};

class SwappingBehaviour final : public eng::StateMachineBehaviour {
 public:
  void OnStateExit(Animator& animator, const eng::AnimatorStateInfo&, int) override {
    if (next) animator.SetController(std::exchange(next, nullptr));
  }
  static inline std::shared_ptr<const eng::Asset> next;
};

TEST_F(SwapTest, ASwapFromAnEventOrABehaviourDuringTheUpdateIsSafe) {
  // Same base, from an event: the attack's later events in the frame still come from the old clip.
  auto* swapper = object->AddComponent<SwappingListener>();
  swapper->next = SlowAttack(controller);
  animator->SetTrigger(StringToHash("IdleToAttack"));
  engine.Step();
  EXPECT_EQ(Lines("swap"), std::vector<std::string>{"swap at 1"});
  EXPECT_EQ(Current(), "Attack");
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 4.f);

  // Another base, from a behaviour's exit call: the rest of the update stops.
  eng::StateMachineBehaviours::Register<SwappingBehaviour>("Recorder");
  SwappingBehaviour::next = Controller();
  animator->SetController(Controller());
  animator->SetTrigger(StringToHash("IdleToAttack"));
  engine.Step();  // enter Idle, enter Attack, exit Idle: swapped, Attack's update never comes
  EXPECT_EQ(Current(), "Idle");
  EXPECT_EQ(SwappingBehaviour::next, nullptr);
  engine.StepFrames(2);
  EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorTest, ContentFilesNameTheAnimatorWithItsControllerByPath) {
  testing_support::TempDir dir;
  dir.Write("assets/Animator/Test.json", kController);
  eng::Resources resources(dir.path());
  eng::RegisterAnimatorAssets(resources);
  eng::RegisterAnimatorComponents();
  eng::ContentError error;
  const auto tmpl = eng::ObjectTemplate::FromJson(
      "Test/Model",
      nlohmann::json::parse(R"({"components": [{"type": "Animator", "controller": "Animator/Test", "speed": 0.5,
                                                "updateMode": "UnscaledTime"}]})"),
      "test", error);
  ASSERT_TRUE(tmpl) << error.Text();
  Animator* made = tmpl->Instantiate()->GetComponent<Animator>();
  ASSERT_TRUE(made);
  ASSERT_TRUE(made->controller());
  EXPECT_EQ(made->controller()->path(), "Animator/Test");
  EXPECT_EQ(made->speed, 0.5f);
  EXPECT_EQ(made->updateMode, eng::AnimatorUpdateMode::UnscaledTime);
  EXPECT_EQ(made->layerCount(), 2);
  made->SetTrigger(StringToHash("IdleToAttack"));
  engine.Step();
  EXPECT_EQ(StateName(made->GetCurrentAnimatorStateInfo(0).shortNameHash), "Attack");
  EXPECT_FLOAT_EQ(made->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0625f);
}

TEST_F(AnimatorTest, ALoopingStateLeavesByExitTimeInTheFrameAfterALoopPassesIt) {
  constexpr const char* kPatrol = R"({"kind": "animator controller", "layers": [{"name": "Base", "states": [
      {"name": "Idle", "length": 1, "loop": true}, {"name": "Wave", "length": 1, "loop": true}],
      "transitions": [{"from": "Idle", "to": "Wave", "exitTime": 0.6}]}]})";
  animator->SetController(Controller(kPatrol));
  engine.StepFrames(3);  // 0.75: the first loop passed 0.6 in this frame
  EXPECT_EQ(Current(), "Idle");
  engine.Step();
  EXPECT_EQ(Current(), "Wave");
}

// The humanoid rig's controller from content/, driven as the character code drives it.
class HumanoidTest : public FrameByFrameTest {
 protected:
  HumanoidTest() : resources(ContentDir()) {
    eng::RegisterAnimatorAssets(resources);
    animator->SetController(resources.Load("Animator/Humanoid"));
    object->AddComponent<EventListener>();
  }
  static std::string ContentDir() {
    const char* dir = std::getenv("HARLOWIN_CONTENT");
    return dir ? dir : "content";
  }
  eng::Resources resources;
};

TEST_F(HumanoidTest, AnAttackPlaysAtPressARaisesItsCodesInOrderAndReturnsToIdle) {
  ASSERT_EQ(animator->layerCount(), 4);
  animator->SetTrigger(StringToHash("IdleToSkillA"));
  engine.Step();
  EXPECT_EQ(Current(2), "SkillA");
  animator->SetFloat(StringToHash("PressA"), 0.f);  // the clip holds while A is held
  const float held = Time(2);
  engine.StepFrames(4);
  EXPECT_EQ(Time(2), held);
  animator->SetFloat(StringToHash("PressA"), 1.f);
  const std::vector<std::string> events = StepAndCollect(8);
  ASSERT_FALSE(events.empty());
  std::vector<std::string> codes;
  for (const std::string& e : events) codes.push_back(e.substr(e.rfind(' ') + 1));
  EXPECT_EQ(codes, (std::vector<std::string>{"16", "4", "6"}));  // 1 came in the entering frame
  EXPECT_EQ(Current(2), "Idle");
}

TEST_F(HumanoidTest, AHitReachesBeHitFromAnyActionAndAShieldHoldsWhilePressBIsZero) {
  animator->SetTrigger(StringToHash("IdleToSwitch"));
  engine.Step();
  ASSERT_EQ(Current(2), "Switch");
  animator->SetTrigger(StringToHash("AnyStateToBeHit"));
  engine.Step();
  EXPECT_EQ(Current(2), "BeHit");
  engine.StepFrames(3);
  EXPECT_EQ(Current(2), "Idle");

  animator->SetFloat(StringToHash("PressB"), 0.f);
  animator->SetTrigger(StringToHash("IdleToSkillB"));
  engine.StepFrames(10);
  EXPECT_EQ(Current(1), "SkillB");
  animator->SetFloat(StringToHash("PressB"), 1.f);
  engine.StepFrames(3);
  EXPECT_EQ(Current(1), "Idle");
}

TEST_F(HumanoidTest, EveryRequestedActionIsReachedFromIdleOnItsLayerAndReturnsToIdle) {
  struct Request {
    int layer;
    const char* state;
  };
  const Request requests[] = {{0, "Roll"},   {0, "Emotion"},     {0, "Exhausted"}, {0, "KnockDoor"}, {0, "Chop"},
                              {0, "Dig"},    {0, "HelpGetUp"},   {1, "SkillB"},    {1, "BlockRecoil"}, {2, "Switch"},
                              {2, "SkillA"}, {2, "SkillC"},      {2, "PickUp"},    {2, "Throw"},     {3, "SkillD"},
                              {3, "SkillV"}};
  for (const Request& r : requests) {
    SCOPED_TRACE(r.state);
    ASSERT_EQ(Current(r.layer), "Idle");
    animator->SetTrigger(StringToHash(std::string("IdleTo") + r.state));
    engine.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(r.layer).shortNameHash, StringToHash(r.state));
    // Back by the end of the state (the longest, helping up, lasts 6.5 s).
    for (int frame = 0; frame < 40 && Current(r.layer) != "Idle"; ++frame) engine.Step();
    EXPECT_EQ(Current(r.layer), "Idle");
  }
  // The full-body combo: each skill leads to the next while it plays.
  animator->SetTrigger(StringToHash("IdleToSkillD"));
  engine.Step();
  for (const auto& [from, to] : {std::pair{"SkillD", "SkillE"}, std::pair{"SkillE", "SkillF"}, std::pair{"SkillF", "SkillG"}}) {
    animator->SetTrigger(StringToHash(std::string(from) + "To" + to));
    engine.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(3).shortNameHash, StringToHash(to)) << from;
  }
}

// ---- Bone arcs ----------------------------------------------------------------------------------

// The attack turns "Arm" a quarter turn about the vertical between a quarter and three quarters of
// its 2 s; the upper layer's wave turns it back a quarter while it plays.
constexpr const char* kArcController = R"({
  "kind": "animator controller",
  "parameters": [{"name": "IdleToAttack", "type": "trigger"}, {"name": "IdleToWave", "type": "trigger"}],
  "layers": [
    {"name": "Base", "states": [
       {"name": "Idle", "length": 1, "loop": true},
       {"name": "Attack", "length": 2,
        "arcs": [{"bone": "Arm", "from": [0, 0, 0], "to": [0, 90, 0], "start": 0.25, "end": 0.75}]}],
     "transitions": [{"from": "Idle", "to": "Attack", "trigger": "IdleToAttack"},
                     {"from": "Attack", "to": "Idle", "exitTime": 1}]},
    {"name": "Upper", "weight": 0.5, "states": [
       {"name": "Idle", "length": 1, "loop": true},
       {"name": "Wave", "length": 1, "loop": true, "arcs": [{"bone": "Arm", "from": [0, -90, 0], "to": [0, -90, 0]}]}],
     "transitions": [{"from": "Idle", "to": "Wave", "trigger": "IdleToWave"}]}
  ]
})";

class ArcTest : public AnimatorTest {
 protected:
  ArcTest() {
    arm = engine.CreateObject("Arm");
    arm->transform().SetParent(&object->transform(), false);
    arm->transform().SetLocalRotation(rest);
    animator->SetController(arcs);
  }
  // Degrees between the arm's local rotation and its rest turned by `yaw` about the vertical.
  float OffBy(float yaw) const { return eng::Angle(arm->transform().localRotation(), rest * eng::Euler(0.f, yaw, 0.f)); }

  const eng::Quaternion rest = eng::Euler(30.f, 0.f, 0.f);
  std::shared_ptr<const eng::AnimatorController> arcs = Controller(kArcController);
  eng::GameObject* arm = nullptr;
};

TEST_F(ArcTest, APlayingClipTurnsItsBoneFromItsRestThroughTheArcAndTheBoneRestsAgainAfter) {
  engine.Step();
  EXPECT_LT(OffBy(0.f), 0.01f) << "no clip names the arm while idle";
  animator->SetTrigger(StringToHash("IdleToAttack"));
  // A frame is an eighth of the attack: 0.125, 0.25 (the arc starts), 0.375, ... 0.75 (it ends).
  const float expected[] = {0.f, 0.f, 22.5f, 45.f, 67.5f, 90.f, 90.f, 90.f};
  for (int frame = 0; frame < 8; ++frame) {
    engine.Step();
    EXPECT_LT(OffBy(expected[frame]), 0.01f) << "frame " << frame + 1;
  }
  engine.Step();
  EXPECT_EQ(Current(), "Idle");
  EXPECT_LT(OffBy(0.f), 0.01f);
}

TEST_F(ArcTest, ALaterLayerOverridesByItsWeightAndASwapMidArcKeepsTheRest) {
  animator->SetTrigger(StringToHash("IdleToAttack"));
  engine.StepFrames(4);  // the attack's arc at 45 degrees
  animator->SetTrigger(StringToHash("IdleToWave"));
  engine.Step();  // 67.5 on the base layer, half way to -90 by the upper layer's weight
  EXPECT_LT(eng::Angle(arm->transform().localRotation(),
                       eng::Slerp(rest * eng::Euler(0.f, 67.5f, 0.f), rest * eng::Euler(0.f, -90.f, 0.f), 0.5f)),
            0.01f);
  animator->SetLayerWeight(1, 0.f);
  // An override of the same base without arcs on the attack, taken mid-arc: the arm returns to
  // the rest it had before any clip turned it.
  std::vector<eng::AnimatorClip> clips;
  for (int i = 0; i < arcs->stateCount(); ++i) clips.push_back(arcs->state(i).clip);
  clips[1].arcs.clear();
  animator->SetController(std::make_shared<eng::AnimatorOverrideController>("Animator/Still", arcs, clips));
  engine.Step();
  EXPECT_EQ(Current(), "Attack");
  EXPECT_LT(OffBy(0.f), 0.01f);
}

}  // namespace

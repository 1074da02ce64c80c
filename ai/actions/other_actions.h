#pragma once
// The remaining actions of the AI frame: speeding up and slowing down what the role drives, its
// hyper state, its melee attack direction and the attack-count test, returning the role to its
// pool, a floating text, and the talk and dialogue actions.
//
// Unless said otherwise a task acts in its start step and its tick returns the stored result.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ai/conditionals/base_conditional.h"
#include "ai/frame/base_action.h"
#include "foundation/clock.h"

namespace eng {
class Asset;
}

namespace hw {

class IDrivable;

// What the talk and dialogue actions ask of the dialogue manager. The match binds what its
// manager has. Until it does, no narration is running and the calls are kept in
// `UnboundDialogueCalls`, so the tasks behave as they will with a manager that shows nothing.
struct DialogueHooks {
  // The current narration has finished.
  std::function<bool()> narrationFinished;
  // Opens the talk panel on the container at the node (-1: its start).
  std::function<void(const std::shared_ptr<const eng::Asset>& container, std::int32_t node)> showTalkCore;
  // Runs the dialogue action of the name.
  std::function<void(const std::string& action)> callBackAction;
};

// Acts on the drivable once at its start and then runs for a random length (read from its two
// shared bounds at each start), so that the tree does not call it again at once; its result is
// success when the role drives or rides something, else failure, once the run is over.
class DrivableSpeedAction : public RandomDurationAction {
 public:
  void OnStart() override;
  TaskStatus OnUpdate() override { return UntilTheEnd(); }

 protected:
  virtual void Act(IDrivable& drivable) = 0;
};

class Acceleration : public DrivableSpeedAction {
 protected:
  void Act(IDrivable& drivable) override;
};

class Deceleration : public DrivableSpeedAction {
 protected:
  void Act(IDrivable& drivable) override;
};

class Hyper : public BaseAction {
 public:
  void OnStart() override;
};

class HyperStop : public BaseAction {
 public:
  void OnStart() override;
};

// The direction the active melee weapon uses for its next attack.
class AttackDirection : public BaseAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;
  std::int32_t m_iAttackDirection = 0;
};

// A direction drawn with Min <= n < Max; Min itself when Max <= Min.
class AttackDirectionRandom : public BaseAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;
  std::int32_t Min = 0;
  std::int32_t Max = 1;
};

// Success when the active item is a melee weapon whose attack count modulo m_iDivide equals
// m_iRemainder; a divisor of 0 compares the count itself.
class AttackCountDivide : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  static bool CountMatches(std::int32_t count, std::int32_t divide, std::int32_t remainder);
  std::int32_t m_iDivide = 0;
  std::int32_t m_iRemainder = 0;
};

// No behaviour of its own: the base start, failure.
class LeaderInAction : public BaseAction {};

// Hides the role, takes it out of its generator and hands it back to its pool. The tick stops
// there (the role has left the active hierarchy).
class Collect : public BaseAction {
 public:
  void OnStart() override;
};

// Shows its text as a floating text at the UI root's (0, 0) for 1 s, once per run; succeeds.
class ShowFlowText : public eng::bt::Action {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  std::string m_sText;
};

// Opens the talk panel at the container's start once the narration has finished; fails while
// it runs.
class Answer : public BaseAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;
  std::shared_ptr<const eng::Asset> m_pDialogueContainer;
};

// Runs the dialogue action of its name at most once a second; a start within the second fails.
class Dialogue : public BaseAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;
  std::string m_sDialogue;
  Clock m_pTimeClock{1.f};  // idle when made: the first start runs the action
};

inline DialogueHooks& DialogueLink() {
  static DialogueHooks hooks;
  return hooks;
}

// The calls made while nothing is bound: how many, and the last of each (a long match would
// otherwise keep every call).
struct DialogueCalls {
  std::int64_t talks = 0;
  std::string lastContainer;  // its resource path, "" for none
  std::int32_t lastNode = 0;
  std::int64_t actions = 0;
  std::string lastAction;
};
inline DialogueCalls& UnboundDialogueCalls() {
  static DialogueCalls calls;
  return calls;
}

// Registers these actions and the nearest-character conditional.
void RegisterOtherActions();

}  // namespace hw

#pragma once
// The game's own actions share this frame: how an action reaches the role that runs its tree
// and where it keeps its result, the fixed-result actions, and the tasks that read the role's
// AI level or make its tree tick every frame for a while.

#include "engine/bt/shared_variable.h"
#include "engine/bt/task.h"
#include "engine/core/handle.h"

namespace eng::bt {
class ParamTable;
}

namespace hw {

class Role;

using eng::bt::TaskStatus;

class BaseAction : public eng::bt::Action {
 public:
  // Finds the role on the tree's object, once.
  void OnAwake() override;
  void OnStart() override { m_eResult = TaskStatus::Failure; }
  TaskStatus OnUpdate() override { return m_eResult; }

  // The role that runs the tree; none when the tree's object carries no role.
  Role* role() const;

  eng::Handle<Role> m_pRole;
  TaskStatus m_eResult = TaskStatus::Inactive;
};

// An action that reports one status on every tick.
template <TaskStatus kStatus>
class FixedResultAction : public eng::bt::Action {
 public:
  TaskStatus OnUpdate() override { return kStatus; }
};

class Idle : public FixedResultAction<TaskStatus::Running> {};
class Running : public FixedResultAction<TaskStatus::Running> {};
class Success : public FixedResultAction<TaskStatus::Success> {};
class Failure : public FixedResultAction<TaskStatus::Failure> {};

// Waits m_fWaitTime × (1 − AI level) seconds, the level clamped to 0..1. Its start does not
// reset the stored result and nothing sets it, so once the wait is over it reports inactive;
// trees that need a success wrap it in ReturnSuccess.
class WaitByAILevel : public BaseAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;
  TaskStatus OnUpdate() override;

  float m_fWaitTime = 0.1f;
  float m_fDurationTime = 0.f;  // game time of the start
};

// Writes the role's AI level, scaled and shifted, into AILevel at each start; then succeeds.
class AILevelConvertToValue : public BaseAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;

  eng::bt::SharedFloat ConvertRate{1.f};
  eng::bt::SharedFloat ConvertBase{0.f};
  eng::bt::SharedFloat AILevel;
};

// An action that runs for a random time between its two shared durations, drawn at each start.
class RandomDurationAction : public BaseAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  // As the base, then copies its two shared durations.
  void OnAwake() override;

  eng::bt::SharedFloat MaxRandomDurationTime{0.5f};
  eng::bt::SharedFloat MinRandomDurationTime{0.1f};
  float m_fMaxRandomDurationTime = 0.5f;
  float m_fMinRandomDurationTime = 0.1f;
  float m_fDurationTime = 0.f;        // game time of the end
  float m_fRandomDurationTime = 0.f;  // the last drawn duration

 protected:
  // Draws the duration, sets the end from now and the stored result to success.
  void DrawDuration();
  // Running until the end, then the stored result.
  TaskStatus UntilTheEnd() const;
};

// Runs for its random time, asking the role to tick its tree in every frame meanwhile; its end
// always gives the role back its own interval, also on an abort.
class BehaviorRunning : public RandomDurationAction {
 public:
  void OnStart() override { DrawDuration(); }
  TaskStatus OnUpdate() override;
  void OnEnd() override;
};

// Registers the task frame's classes with the tree runtime, so that tree files can name them.
void RegisterFrameTasks();

}  // namespace hw

#pragma once
// The tasks a behaviour tree is made of: the base with its run cycle (awake once, then start,
// update and end per run), and the four kinds: actions, conditionals, composites and
// decorators. Tasks belong to one tree instance (tree_instance.h), which drives them; a task
// never calls another task's cycle itself.

#include <cstdint>
#include <span>
#include <string_view>

namespace eng {
class GameObject;
}

namespace eng::bt {

class TreeInstance;

// Running keeps a task active for the next tick; the other three end its run. Inactive is
// what a task reports when nothing set its result; a parent takes it as failure.
enum class TaskStatus : std::uint8_t { Inactive, Failure, Success, Running };
// Which conditionals of a composite are tested again on each tick while a branch runs: its own
// (Self), those of the composite itself while a later sibling branch runs (LowerPriority), or both.
enum class AbortType : std::uint8_t { None, Self, LowerPriority, Both };
enum class TaskKind : std::uint8_t { Action, Conditional, Composite, Decorator };

const char* TaskStatusName(TaskStatus status);
const char* AbortTypeName(AbortType abort);
// False for a name that is none of "None", "Self", "LowerPriority", "Both".
bool ParseAbortType(std::string_view name, AbortType& out);
const char* TaskKindName(TaskKind kind);

class Task {
 public:
  virtual ~Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  TaskKind kind() const { return kind_; }

  // Once per instance, after every parameter and reference of the tree is set, before the
  // first tick.
  virtual void OnAwake() {}
  // Each time the task becomes active.
  virtual void OnStart() {}
  // Each tick while active (actions and conditionals; composites and decorators are run by
  // the tree through their protocol instead). A task without one succeeds.
  virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
  // Exactly once per start: when it finishes, is aborted, its parent ends, the tree restarts,
  // is swapped or its owner goes away.
  virtual void OnEnd() {}

  int id() const { return id_; }
  std::string_view className() const { return className_; }
  // A disabled task is skipped by its parent; it may be set from the tree file or at run time
  // (a running task finishes its run first).
  bool disabled() const { return disabled_; }
  void SetDisabled(bool disabled) { disabled_ = disabled; }
  // Started and not yet ended.
  bool active() const { return active_; }
  // The status its last run ended with (inactive before the first end or after an abort).
  TaskStatus status() const { return status_; }
  TreeInstance& tree() const { return *tree_; }
  // The object that runs the tree; null when the tree has no owner (tools, tests).
  GameObject* owner() const;
  Task* parent() const { return parent_; }

  // Which run steps a class defines; the tree calls only those (a class registered by
  // TaskRegistry::Register has them found at compile time).
  static constexpr std::uint8_t kHookStart = 1, kHookEnd = 2, kAllHooks = 3;

 protected:
  explicit Task(TaskKind kind) : kind_(kind) {}

 private:
  friend class TreeInstance;
  friend class TreeBuilder;
  // What a tick reads first lies together at the front.
  TaskKind kind_;
  bool disabled_ = false;
  bool active_ = false;
  // A conditional, or instant decorators over one: its parent may test it again for aborts.
  bool testable_ = false;
  std::uint8_t hooks_ = kAllHooks;
  TaskStatus status_ = TaskStatus::Inactive;
  int id_ = 0;
  TreeInstance* tree_ = nullptr;
  Task* parent_ = nullptr;
  const char* className_ = "";
};

class Action : public Task {
 public:
  Action() : Task(TaskKind::Action) {}
};

// A test: its update reports success or failure. Conditionals under a composite with an abort
// type are updated again (without a new start) while a branch runs.
class Conditional : public Task {
 public:
  Conditional() : Task(TaskKind::Conditional) {}
};

class ParentTask : public Task {
 public:
  using Task::Task;
  std::span<Task* const> children() const { return {children_, static_cast<std::size_t>(childCount_)}; }
  int childCount() const { return childCount_; }

 private:
  friend class TreeInstance;
  friend class TreeBuilder;
  // Both arrays lie in the tree's own blocks, a parent's entries side by side.
  Task** children_ = nullptr;
  // Per child: the status it last ended with in this run, when it can be tested again
  // (conditional aborts), or its state in a parallel run; inactive otherwise.
  TaskStatus* childStatus_ = nullptr;
  int childCount_ = 0;
  TaskStatus lastChildStatus_ = TaskStatus::Inactive;
  int runningChild_ = -1;
  int runsThisTick_ = 0;
  std::uint32_t runsTick_ = 0;
};

// Runs its children one after another through a plug-in protocol, which the game's own
// selectors implement as well. Within a run the tree asks, in this order: `OnStart`; then, as
// long as `CanExecute` allows, `CurrentChildIndex` once per child run (an index outside the
// children ends the composite), the child runs, `OnChildExecuted` with its status (inactive
// for a disabled child, which is skipped); `OnConditionalAbort` when a tested conditional
// changed and the composite goes back to that child; `OnEnd`.
class Composite : public ParentTask {
 public:
  Composite() : ParentTask(TaskKind::Composite) {}
  AbortType abortType() const { return abort_; }

  virtual int CurrentChildIndex() = 0;
  virtual bool CanExecute() = 0;
  virtual void OnChildExecuted(int childIndex, TaskStatus childStatus) = 0;
  virtual void OnConditionalAbort(int /*childIndex*/) {}
  // The composite's result once it runs no more children, from the status of the last child
  // that ran (inactive when none ran).
  virtual TaskStatus OverrideStatus(TaskStatus lastChildStatus) { return lastChildStatus; }
  // A parallel composite runs all children at once; the protocol is then not asked.
  bool RunsChildrenTogether() const { return order_ == Order::Parallel; }

 protected:
  // The native composites name their class, so that the tree calls their rules directly.
  enum class Order : std::uint8_t { PlugIn, Sequence, Selector, Parallel };
  Order order_ = Order::PlugIn;

 private:
  friend class TreeInstance;
  friend class TreeBuilder;
  AbortType abort_ = AbortType::None;
  // The children that are composites watching lower priorities (LowerPriority or Both), in
  // order: while a later sibling runs, only their conditionals are tested again.
  const int* watchers_ = nullptr;
  int watcherCount_ = 0;
};

// Has one child and decides how often it runs and what its result becomes. A decorator
// iterates at most once per tick.
class Decorator : public ParentTask {
 public:
  Decorator() : ParentTask(TaskKind::Decorator) {}
  // Whether the child runs (again).
  virtual bool CanExecute() = 0;
  virtual void OnChildExecuted(TaskStatus childStatus) = 0;
  // The decorator's result from its child's last status.
  virtual TaskStatus Decorate(TaskStatus childStatus) { return childStatus; }
  // True when the result is a function of one child run (Inverter, ReturnSuccess, ...), so a
  // decorated conditional can be tested again for aborts.
  virtual bool Instant() const { return false; }
};

}  // namespace eng::bt

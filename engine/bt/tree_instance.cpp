// Building a tree instance from its asset, and running it.

#include "engine/bt/tree_instance.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/bt/composites.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/bt/tree_asset.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace eng::bt {

// Builds the tasks of one tree from its asset and runs them tick by tick. Creation plans a memory
// block, constructs the tasks in it parent first, links them and binds their parameters. A tick
// first lets changed conditionals cut the running branch, then descends from the root through Run,
// each parent acting on its child's status. Two flags guard this recursion: while ticking_ is set
// a stop is only noted, and halted_ keeps parents from choosing another child. A stop or an abort
// ends a branch children first.
GameObject* Task::owner() const { return tree_ ? tree_->owner() : nullptr; }

// Lays the tasks out in one block and makes them there, links them, then binds every
// parameter: references may name any node, so they are bound only once every task exists.
class TreeBuilder final : public ParamBinder {
 public:
  explicit TreeBuilder(TreeInstance& tree) : tree_(tree) {}

  void Build(const TreeNode& root, std::size_t nodeCount) {
    offsets_.reserve(nodeCount);
    // Plan and Make visit the nodes in the same order, parent before children, so the n-th offset
    // belongs to the n-th task made.
    Plan(root);
    // Each parent's statuses are padded to whole words, which a start clears at once.
    std::size_t statuses = 0;
    for (std::size_t n : childCounts_) statuses += PaddedStatuses(n);
    // After the tasks, every parent's children and child statuses: every node but the root is
    // one parent's child.
    const std::size_t links = nodeCount - 1;
    // Rounds up to pointer alignment: with 8-byte pointers, tasks ending at byte 100 put the links
    // at 104.
    const std::size_t linksAt = (size_ + alignof(Task*) - 1) / alignof(Task*) * alignof(Task*);
    const std::size_t statusesAt = linksAt + links * sizeof(Task*);
    tree_.blockSize_ = (statusesAt + statuses * sizeof(TaskStatus) + 7) / 8 * 8;
    tree_.block_ = {static_cast<std::byte*>(::operator new(tree_.blockSize_, std::align_val_t(align_))),
                    TreeInstance::FreeBlock{align_}};
    links_ = new (tree_.block_.get() + linksAt) Task*[links]();
    statuses_ = new (tree_.block_.get() + statusesAt) TaskStatus[statuses]();
    tree_.tasks_.reserve(nodeCount);
    nodes_.reserve(nodeCount);
    tree_.root_ = Make(root, nullptr);
    LinkWatchers();
  }

  // Stops at the first parameter that fails; the error pointer may be null. Tasks before it stay
  // bound, but Create then drops the whole tree.
  bool BindAll(ContentError* error) {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      const TreeNode& node = *nodes_[i];
      if (!node.params) continue;
      for (const auto& [name, value] : node.params->items()) {
        const ParamInfo* param = node.taskClass->FindParam(name);
        std::string problem;
        if (!param) problem = "unknown parameter '" + name + "' of " + node.taskClass->name;
        else if (param->bind(*tree_.tasks_[i], value, *this, problem)) continue;
        if (error) {
          error->where = "node " + std::to_string(node.id);
          error->problem = "parameter '" + name + "': " + problem;
        }
        return false;
      }
    }
    return true;
  }

  Variable* FindVariable(std::string_view name) override { return tree_.FindVariable(name); }
  Task* FindTask(int id) override { return tree_.FindTask(id); }

 private:
  // Gives each task the next offset that fits its alignment: with 40 bytes used and an alignment
  // of 16, it starts at 48. It also notes each parent's child count, from which Build sizes the
  // status array.
  void Plan(const TreeNode& node) {
    const TaskClass& cls = *node.taskClass;
    size_ = (size_ + cls.align - 1) / cls.align * cls.align;
    offsets_.push_back(size_);
    size_ += cls.size;
    align_ = std::max(align_, cls.align);
    if (cls.kind == TaskKind::Composite || cls.kind == TaskKind::Decorator) childCounts_.push_back(node.children.size());
    for (const TreeNode& child : node.children) Plan(child);
  }
  // Rounds up to a multiple of 8: 0 stays 0, 3 becomes 8, 9 becomes 16.
  static std::size_t PaddedStatuses(std::size_t n) { return (n + 7) / 8 * 8; }

  Task* Make(const TreeNode& node, ParentTask* parent) {
    const TaskClass& cls = *node.taskClass;
    Task* task = cls.construct(tree_.block_.get() + offsets_[tree_.tasks_.size()]);
    tree_.tasks_.push_back(task);
    nodes_.push_back(&node);
    task->tree_ = &tree_;
    task->parent_ = parent;
    task->className_ = cls.name.c_str();  // the asset keeps the class alive
    task->id_ = node.id;
    task->disabled_ = node.disabled;
    task->hooks_ = cls.hooks;
    if (auto* composite = dynamic_cast<Composite*>(task)) composite->abort_ = node.abort;
    if (auto* p = dynamic_cast<ParentTask*>(task)) {
      p->children_ = links_ + used_;
      p->childStatus_ = statuses_ + usedStatuses_;
      p->childCount_ = static_cast<int>(node.children.size());
      // Claims this parent's slots before its children claim theirs; otherwise a grandchild's
      // links would overwrite them.
      used_ += node.children.size();
      usedStatuses_ += PaddedStatuses(node.children.size());
      for (std::size_t i = 0; i < node.children.size(); ++i) p->children_[i] = Make(node.children[i], p);
    }
    // Worked out after the children exist, since an instant decorator takes over the flag of its
    // child, which it must have.
    task->testable_ = task->kind() == TaskKind::Conditional ||
                      (task->kind() == TaskKind::Decorator && static_cast<Decorator*>(task)->Instant() &&
                       static_cast<Decorator*>(task)->children().front()->testable_);
    return task;
  }

  static bool WatchesLowerPriority(const Task& t) {
    if (t.kind() != TaskKind::Composite) return false;
    const AbortType a = static_cast<const Composite&>(t).abortType();
    return a == AbortType::LowerPriority || a == AbortType::Both;
  }

  // The watcher lists are filled first and pointed at once the vector no longer grows.
  void LinkWatchers() {
    // Records where each task's part of the shared list begins, for tasks other than composites
    // too, so that the next entry marks its end. Starts of 0, 2, 2 give the first task entries 0
    // and 1 and the second none.
    std::vector<std::size_t> starts;
    for (Task* t : tree_.tasks_) {
      starts.push_back(tree_.watchers_.size());
      if (t->kind() != TaskKind::Composite) continue;
      auto& c = static_cast<Composite&>(*t);
      for (int i = 0; i < c.childCount(); ++i)
        if (WatchesLowerPriority(*c.children_[i])) tree_.watchers_.push_back(i);
    }
    for (std::size_t k = 0; k < tree_.tasks_.size(); ++k) {
      if (tree_.tasks_[k]->kind() != TaskKind::Composite) continue;
      auto& c = static_cast<Composite&>(*tree_.tasks_[k]);
      const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : tree_.watchers_.size();
      c.watchers_ = tree_.watchers_.data() + starts[k];
      c.watcherCount_ = static_cast<int>(end - starts[k]);
    }
  }

  TreeInstance& tree_;
  std::vector<const TreeNode*> nodes_;
  std::vector<std::size_t> offsets_;
  std::size_t size_ = 0;
  std::size_t align_ = alignof(Task);
  Task** links_ = nullptr;
  TaskStatus* statuses_ = nullptr;
  std::size_t used_ = 0, usedStatuses_ = 0;
  std::vector<std::size_t> childCounts_;
};

// The variables are copied, so writes by this tree's tasks leave the asset's initial values alone.
// They are read through asset_ because the parameter has already been moved from.
TreeInstance::TreeInstance(std::shared_ptr<const TreeAsset> asset)
    : asset_(std::move(asset)), variables_(asset_->variables()) {}

std::unique_ptr<TreeInstance> TreeInstance::Create(std::shared_ptr<const TreeAsset> asset, GameObject* owner,
                                                   ContentError* error) {
  std::unique_ptr<TreeInstance> tree(new TreeInstance(std::move(asset)));
  tree->owner_ = owner;
  // Remembered apart from the handle, which can read null later: OwnerActive must tell a lost
  // owner from none.
  tree->hasOwner_ = owner != nullptr;
  TreeBuilder builder(*tree);
  builder.Build(tree->asset_->root(), static_cast<std::size_t>(tree->asset_->nodeCount()));
  if (!builder.BindAll(error)) return nullptr;
  return tree;
}

// Runs the end steps while all tasks still exist, then destroys the tasks by hand, last made
// first, because they were constructed in place in the block.
TreeInstance::~TreeInstance() {
  StopNow();
  for (auto it = tasks_.rbegin(); it != tasks_.rend(); ++it) (*it)->~Task();
}

GameObject* TreeInstance::owner() const { return owner_.Get(); }

float TreeInstance::time() const { return Engine::HasCurrent() ? Engine::Current().time().time : 0.f; }

bool TreeInstance::running() const { return root().active(); }

Task* TreeInstance::FindTask(int id) const {
  for (Task* t : tasks_)
    if (t->id_ == id) return t;
  return nullptr;
}

Variable* TreeInstance::FindVariable(std::string_view name) {
  for (Variable& v : variables_)
    if (v.name == name) return &v;
  return nullptr;
}

const Variable* TreeInstance::FindVariable(std::string_view name) const {
  return const_cast<TreeInstance*>(this)->FindVariable(name);
}

bool TreeInstance::OwnerLeft() const {
  return tickOwner_ && (!tickOwner_->IsAlive() || !tickOwner_->activeInHierarchy());
}

// A tree made without an owner may run; one whose owner is lost or inactive may not, and its
// running tasks stay as they are.
bool TreeInstance::OwnerActive() const {
  if (!hasOwner_) return true;
  const GameObject* o = owner_.Get();
  return o && o->activeInHierarchy();
}

void TreeInstance::Awake() {
  if (awake_) return;
  // Set before the loop, so a nested call from an awake step returns at once.
  awake_ = true;
  for (const auto& t : tasks_) t->OnAwake();
}

void TreeInstance::Tick() {
  if (ticking_ || stopping_ || !OwnerActive()) return;
  Awake();
  Task& top = root();
  if (top.disabled_) return;
  ++tick_;
  ticking_ = true;
  tickOwner_ = owner_.Get();
  halted_ = false;
  // Aborts are settled before the run, so a redirected composite picks its new child in this same
  // tick.
  if (top.active_) CheckAborts(top);
  bool started = false;
  while (!halted_) {
    if (!top.active_) {
      // At most one run starts per tick. A run carried over from an earlier tick may finish and be
      // followed by a new one; a run started in this tick may not.
      if (started || (completed_ && !asset_->restartWhenComplete())) break;
      started = true;
    }
    const TaskStatus s = Run(top);
    if (s == TaskStatus::Running) break;
    completed_ = true;
    lastStatus_ = s;
  }
  ticking_ = false;
  tickOwner_ = nullptr;
  // Only now has the call stack left all tasks, so the noted stop can end them.
  if (stopPending_) {
    stopPending_ = false;
    StopNow();
  }
}

void TreeInstance::Stop() {
  if (ticking_) {
    stopPending_ = true;
    halted_ = true;
    return;
  }
  StopNow();
}

void TreeInstance::StopNow() {
  if (stopping_) return;  // an end step asked for a stop: this one ends everything
  stopping_ = true;
  if (!tasks_.empty()) EndSubtree(root());
  stopping_ = false;
  // Lets a tree that does not restart by itself run again after a stop.
  completed_ = false;
}

// A parent takes a child's inactive as failure; its own skip of a disabled child is the only
// inactive a parent hears of.
static TaskStatus AsChildResult(TaskStatus s) { return s == TaskStatus::Inactive ? TaskStatus::Failure : s; }

// Starts a task if needed and carries it on for this tick. The end step runs here unless the
// called function has already done it, as RunLeaf and the native sequence and selector do.
TaskStatus TreeInstance::Run(Task& task) {
  TaskStatus s;
  switch (task.kind()) {
    case TaskKind::Composite: {
      auto& c = static_cast<Composite&>(task);
      switch (c.order_) {
        // The native composites start and end themselves, without dispatch.
        case Composite::Order::Sequence: return RunInOrder(static_cast<Sequence&>(c));
        case Composite::Order::Selector: return RunInOrder(static_cast<Selector&>(c));
        case Composite::Order::Parallel:
          if (!task.active_) Start(task);
          s = RunParallel(c);
          break;
        case Composite::Order::PlugIn:
        default:
          if (!task.active_) Start(task);
          s = RunInOrder(c);
      }
      break;
    }
    case TaskKind::Decorator:
      if (!task.active_) Start(task);
      s = RunDecorator(static_cast<Decorator&>(task));
      break;
    default: return RunLeaf(task);
  }
  if (s != TaskStatus::Running) End(task, s);
  return s;
}

inline TaskStatus TreeInstance::RunLeaf(Task& task) {
  if (!task.active_) {
    task.active_ = true;
    if (task.hooks_ & Task::kHookStart) task.OnStart();
  }
  const TaskStatus s = task.OnUpdate();
  // The update may have removed or deactivated the owner. The leaf still finishes normally, but
  // its parents go no further in this tick.
  if (OwnerLeft()) halted_ = true;
  if (s != TaskStatus::Running) {
    task.active_ = false;
    task.status_ = s;
    if (task.hooks_ & Task::kHookEnd) task.OnEnd();
  }
  return s;
}

inline void TreeInstance::StartParent(ParentTask& p) {
  p.active_ = true;
  p.runningChild_ = -1;
  p.lastChildStatus_ = TaskStatus::Inactive;
  p.runsThisTick_ = 0;
  p.runsTick_ = 0;
  // The memcpy below writes zero bytes, which mean Inactive only while a status is one byte and
  // Inactive is 0.
  static_assert(sizeof(TaskStatus) == 1 && static_cast<int>(TaskStatus::Inactive) == 0);
  // The statuses are padded to whole words (see TreeBuilder).
  constexpr std::uint64_t kInactive = 0;
  // Clears eight statuses at a time: 3 children take one write and 9 take two, which run past the
  // last child into the padding.
  for (int i = 0; i < p.childCount_; i += 8) std::memcpy(p.childStatus_ + i, &kInactive, 8);
}

void TreeInstance::Start(Task& task) {
  if (task.kind() == TaskKind::Composite || task.kind() == TaskKind::Decorator) StartParent(static_cast<ParentTask&>(task));
  task.active_ = true;
  if (task.hooks_ & Task::kHookStart) task.OnStart();
}

void TreeInstance::End(Task& task, TaskStatus status) {
  task.active_ = false;
  task.status_ = status;
  if (task.hooks_ & Task::kHookEnd) task.OnEnd();
}

// Ends the active tasks of a branch, children first, and records Inactive as their status. Tasks
// that already ended are passed over, so their end step does not run twice.
void TreeInstance::EndSubtree(Task& task) {
  if (!task.active_) return;
  if (task.kind() == TaskKind::Composite || task.kind() == TaskKind::Decorator) {
    auto& p = static_cast<ParentTask&>(task);
    for (Task* child : p.children()) EndSubtree(*child);
    p.runningChild_ = -1;
  }
  End(task, TaskStatus::Inactive);
}

// Whether the child can be tested again now (a decorated conditional may have been disabled).
bool TreeInstance::Watchable(const Task& t) {
  if (t.disabled() || !t.testable_) return false;
  return t.kind() == TaskKind::Conditional || Watchable(*static_cast<const Decorator&>(t).children().front());
}

template <class C>
void TreeInstance::ChildEnded(C& c, int index, TaskStatus status) {
  const TaskStatus s = AsChildResult(status);
  c.lastChildStatus_ = s;
  const Task& child = *c.children_[static_cast<std::size_t>(index)];
  // Only a child that can be tested again keeps its result; the others stay Inactive, which
  // Changed takes as nothing to compare.
  c.childStatus_[static_cast<std::size_t>(index)] = child.testable_ && !child.disabled_ ? s : TaskStatus::Inactive;
  c.runningChild_ = -1;
  c.OnChildExecuted(index, s);
}

// A sequence or selector is started and ended here, as Run returns its result directly; for a
// plug-in composite Run does both.
template <class C>
TaskStatus TreeInstance::RunInOrder(C& c) {
  // The native composites' own index only grows within a run: they need no budget.
  constexpr bool kPlugIn = std::is_same_v<C, Composite>;
  if constexpr (!kPlugIn) {
    if (!c.active_) {
      StartParent(c);
      c.OnStart();
    }
    const TaskStatus s = RunChildrenInOrder(c);
    if (s != TaskStatus::Running) {
      c.active_ = false;
      c.status_ = s;
      if (c.hooks_ & Task::kHookEnd) c.OnEnd();
    }
    return s;
  } else {
    return RunChildrenInOrder(c);
  }
}

template <class C>
TaskStatus TreeInstance::RunChildrenInOrder(C& c) {
  constexpr bool kPlugIn = std::is_same_v<C, Composite>;
  if (kPlugIn && c.runsTick_ != tick_) {
    c.runsTick_ = tick_;
    c.runsThisTick_ = 0;
  }
  if (c.runningChild_ >= 0) {
    const int index = c.runningChild_;
    const TaskStatus s = Run(*c.children_[static_cast<std::size_t>(index)]);
    if (s == TaskStatus::Running) return s;
    ChildEnded(c, index, s);
    // Running here says that the composite is unfinished, not that a child runs: the child has
    // ended.
    if (halted_) return TaskStatus::Running;
  }
  // A plug-in composite that keeps asking for children gets a tick's worth of them; the rest
  // waits for the next tick.
  const int budget = 2 * c.childCount() + 2;
  while (c.CanExecute()) {
    // With 3 children the budget is 2 * 3 + 2 = 8, disabled children counted too. Without it a
    // composite whose CanExecute stays true over instant children would loop without end.
    if (kPlugIn && c.runsThisTick_ >= budget) return TaskStatus::Running;
    const int index = c.CurrentChildIndex();
    if (kPlugIn && (index < 0 || index >= c.childCount())) break;  // the native ones never leave it
    if constexpr (kPlugIn) ++c.runsThisTick_;
    Task& child = *c.children_[static_cast<std::size_t>(index)];
    if (child.disabled_) {
      c.childStatus_[static_cast<std::size_t>(index)] = TaskStatus::Inactive;
      // The last child status is left as it was, so when all children are disabled OverrideStatus
      // receives Inactive.
      c.OnChildExecuted(index, TaskStatus::Inactive);
      continue;
    }
    c.runningChild_ = index;
    const TaskStatus s = child.kind_ <= TaskKind::Conditional ? RunLeaf(child) : Run(child);
    if (s == TaskStatus::Running) return s;
    ChildEnded(c, index, s);
    if (halted_) return TaskStatus::Running;
  }
  return c.OverrideStatus(c.lastChildStatus_);
}

// Gives each unfinished child one run per tick, in order. The child statuses are the memory
// between ticks: Success or Failure marks a child done, Inactive or Running one still to run.
// Without children the result is Success at once.
TaskStatus TreeInstance::RunParallel(Composite& c) {
  bool anyRunning = false;
  bool failed = false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(c.childCount_) && !failed; ++i) {
    TaskStatus& state = c.childStatus_[i];
    if (state != TaskStatus::Inactive && state != TaskStatus::Running) continue;  // done in this run
    Task& child = *c.children_[i];
    if (child.disabled_) {
      state = TaskStatus::Success;  // skipped: it does not hold the others back
      // The composite hears Inactive, yet the stored Success keeps it from being told again on
      // later ticks.
      c.OnChildExecuted(static_cast<int>(i), TaskStatus::Inactive);
      continue;
    }
    const TaskStatus s = Run(child);
    if (s == TaskStatus::Running) {
      state = s;
      anyRunning = true;
    } else {
      state = AsChildResult(s);
      c.lastChildStatus_ = state;
      c.OnChildExecuted(static_cast<int>(i), state);
      failed = state == TaskStatus::Failure;
    }
    if (halted_) return TaskStatus::Running;
  }
  if (failed) {
    for (Task* child : c.children()) EndSubtree(*child);
    return TaskStatus::Failure;
  }
  return anyRunning ? TaskStatus::Running : TaskStatus::Success;
}

TaskStatus TreeInstance::RunDecorator(Decorator& d) {
  Task& child = *d.children_[0];
  if (d.runningChild_ == 0) {
    const TaskStatus s = Run(child);
    if (s == TaskStatus::Running) return s;
    d.runningChild_ = -1;
    d.lastChildStatus_ = AsChildResult(s);
    d.OnChildExecuted(d.lastChildStatus_);
    if (halted_) return TaskStatus::Running;
  }
  // A child started in tick 5 and done in tick 7 may run again in tick 7, as the last iteration
  // began in 5; if that run finishes at once, the next waits for tick 8.
  while (d.CanExecute()) {
    // runsThisTick_ counts the iterations of this run, runsTick_ is the tick of the last one.
    if (d.runsThisTick_ > 0 && d.runsTick_ == tick_) return TaskStatus::Running;
    ++d.runsThisTick_;
    d.runsTick_ = tick_;
    if (child.disabled_) {
      d.lastChildStatus_ = TaskStatus::Inactive;
      d.OnChildExecuted(TaskStatus::Inactive);
      continue;
    }
    d.runningChild_ = 0;
    const TaskStatus s = Run(child);
    if (s == TaskStatus::Running) return s;
    d.runningChild_ = -1;
    d.lastChildStatus_ = AsChildResult(s);
    d.OnChildExecuted(d.lastChildStatus_);
    if (halted_) return TaskStatus::Running;
  }
  return d.Decorate(d.lastChildStatus_);
}

// The status a watched child gives now, tested again without a new start.
static TaskStatus Retest(Task& t) {
  if (t.kind() == TaskKind::Conditional) return AsChildResult(t.OnUpdate());
  auto& d = static_cast<Decorator&>(t);
  return d.Decorate(Retest(*d.children().front()));
}

bool TreeInstance::Changed(Composite& c, int index) {
  const TaskStatus before = c.childStatus_[static_cast<std::size_t>(index)];
  if (before == TaskStatus::Inactive) return false;  // not tested in this run
  Task& child = *c.children_[static_cast<std::size_t>(index)];
  if (!Watchable(child)) return false;
  // The stored status is not updated: it stays the one the composite acted on, until an abort or a
  // new run replaces it.
  return Retest(child) != before;
}

// Sends a composite back to the child at the index, and needs a running child. The branch ends
// before the composite is told, and the composite itself stays active, so its start step does not
// run again.
void TreeInstance::AbortTo(Composite& c, int index) {
  EndSubtree(*c.children_[static_cast<std::size_t>(c.runningChild_)]);
  c.runningChild_ = -1;
  // Going back to child 1 of 4 keeps the status of child 0 and clears those of 1 to 3.
  std::fill(c.childStatus_ + index, c.childStatus_ + c.childCount_, TaskStatus::Inactive);
  c.OnConditionalAbort(index);
}

// A finished earlier sibling composite that watches lower priorities: whether one of its
// conditionals changed.
bool TreeInstance::WatchedSiblingChanged(Composite& c, int index) {
  // The sibling's child statuses outlive its run, since ending it does not clear them; that is
  // what makes this comparison possible.
  Task& earlier = *c.children_[index];
  if (earlier.kind() != TaskKind::Composite || earlier.disabled_) return false;
  auto& sibling = static_cast<Composite&>(earlier);
  if (sibling.abortType() != AbortType::LowerPriority && sibling.abortType() != AbortType::Both) return false;
  for (int j = 0; j < sibling.childCount(); ++j)
    if (Changed(sibling, j)) return true;
  return false;
}

// Looks for changed conditionals from the top down along the running branch and aborts at the
// highest composite that finds one, without looking below it. True when something was aborted.
bool TreeInstance::CheckAborts(Task& task) {
  if (task.kind() == TaskKind::Decorator) {
    auto& d = static_cast<Decorator&>(task);
    return d.runningChild_ == 0 && CheckAborts(*d.children_[0]);
  }
  if (task.kind() != TaskKind::Composite) return false;
  auto& c = static_cast<Composite&>(task);
  if (c.RunsChildrenTogether()) {
    bool aborted = false;
    // The call stands before the test of the flag, so each active child is checked even after
    // another has aborted.
    for (Task* child : c.children())
      if (child->active_) aborted = CheckAborts(*child) || aborted;
    return aborted;
  }
  const int running = c.runningChild_;
  if (running < 0) return false;
  const bool self = c.abortType() == AbortType::Self || c.abortType() == AbortType::Both;
  if (self) {
    for (int i = 0; i < c.childCount(); ++i) {
      if (i == running) continue;
      if (Changed(c, i)) {
        AbortTo(c, i);
        return true;
      }
      if (i < running && WatchedSiblingChanged(c, i)) {
        AbortTo(c, i);
        return true;
      }
    }
  } else {
    // Only the earlier siblings that watch lower priorities can cut the running branch.
    for (int w = 0; w < c.watcherCount_ && c.watchers_[w] < running; ++w)
      if (WatchedSiblingChanged(c, c.watchers_[w])) {
        AbortTo(c, c.watchers_[w]);
        return true;
      }
  }
  return CheckAborts(*c.children_[static_cast<std::size_t>(running)]);
}

}  // namespace eng::bt

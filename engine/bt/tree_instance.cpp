// Building a tree instance from its asset, and running it.

#include "engine/bt/tree_instance.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/bt/composites.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/bt/tree_asset.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace eng::bt {

GameObject* Task::owner() const { return tree_ ? tree_->owner() : nullptr; }

// Makes the tasks, links them, then binds every parameter: references may name any node, so
// they are bound only once every task exists.
class TreeBuilder final : public ParamBinder {
 public:
  explicit TreeBuilder(TreeInstance& tree) : tree_(tree) {}

  void Make(const TreeNode& node, ParentTask* parent) {
    std::unique_ptr<Task> task = node.taskClass->create();
    task->tree_ = &tree_;
    task->parent_ = parent;
    task->className_ = node.taskClass->name;
    task->id_ = node.id;
    task->disabled_ = node.disabled;
    if (auto* composite = dynamic_cast<Composite*>(task.get())) composite->abort_ = node.abort;
    Task* raw = task.get();
    tree_.tasks_.push_back(std::move(task));
    nodes_.push_back(&node);
    if (parent) parent->children_.push_back(raw);
    if (auto* p = dynamic_cast<ParentTask*>(raw)) {
      p->childStatus_.assign(node.children.size(), TaskStatus::Inactive);
      for (const TreeNode& child : node.children) Make(child, p);
    }
    raw->testable_ = raw->kind() == TaskKind::Conditional ||
                     (raw->kind() == TaskKind::Decorator && static_cast<Decorator*>(raw)->Instant() &&
                      static_cast<Decorator*>(raw)->children().front()->testable_);
  }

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
  TreeInstance& tree_;
  std::vector<const TreeNode*> nodes_;
};

TreeInstance::TreeInstance(std::shared_ptr<const TreeAsset> asset)
    : asset_(std::move(asset)), variables_(asset_->variables()) {}

std::unique_ptr<TreeInstance> TreeInstance::Create(std::shared_ptr<const TreeAsset> asset, GameObject* owner,
                                                   ContentError* error) {
  std::unique_ptr<TreeInstance> tree(new TreeInstance(std::move(asset)));
  tree->owner_ = owner;
  tree->hasOwner_ = owner != nullptr;
  tree->tasks_.reserve(static_cast<std::size_t>(tree->asset_->nodeCount()));
  TreeBuilder builder(*tree);
  builder.Make(tree->asset_->root(), nullptr);
  if (!builder.BindAll(error)) return nullptr;
  return tree;
}

TreeInstance::~TreeInstance() { StopNow(); }

GameObject* TreeInstance::owner() const { return owner_.Get(); }

float TreeInstance::time() const { return Engine::HasCurrent() ? Engine::Current().time().time : 0.f; }

bool TreeInstance::running() const { return root().active(); }

Task* TreeInstance::FindTask(int id) const {
  for (const auto& t : tasks_)
    if (t->id_ == id) return t.get();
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

bool TreeInstance::OwnerActive() const {
  if (!hasOwner_) return true;
  const GameObject* o = owner_.Get();
  return o && o->activeInHierarchy();
}

void TreeInstance::Awake() {
  if (awake_) return;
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
  if (top.active_) CheckAborts(top);
  bool started = false;
  while (!halted_) {
    if (!top.active_) {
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
  completed_ = false;
}

// A parent takes a child's inactive as failure; its own skip of a disabled child is the only
// inactive a parent hears of.
static TaskStatus AsChildResult(TaskStatus s) { return s == TaskStatus::Inactive ? TaskStatus::Failure : s; }

TaskStatus TreeInstance::Run(Task& task) {
  if (!task.active_) Start(task);
  TaskStatus s;
  switch (task.kind()) {
    case TaskKind::Composite: {
      auto& c = static_cast<Composite&>(task);
      s = c.RunsChildrenTogether() ? RunParallel(c) : RunComposite(c);
      break;
    }
    case TaskKind::Decorator: s = RunDecorator(static_cast<Decorator&>(task)); break;
    default: return RunLeaf(task);
  }
  if (s != TaskStatus::Running) End(task, s);
  return s;
}

inline TaskStatus TreeInstance::RunLeaf(Task& task) {
  if (!task.active_) Start(task);
  const TaskStatus s = task.OnUpdate();
  if (OwnerLeft()) halted_ = true;
  if (s != TaskStatus::Running) End(task, s);
  return s;
}

void TreeInstance::Start(Task& task) {
  task.active_ = true;
  if (task.kind() == TaskKind::Composite || task.kind() == TaskKind::Decorator) {
    auto& p = static_cast<ParentTask&>(task);
    p.runningChild_ = -1;
    p.lastChildStatus_ = TaskStatus::Inactive;
    p.runsThisTick_ = 0;
    p.runsTick_ = 0;
    std::fill(p.childStatus_.begin(), p.childStatus_.end(), TaskStatus::Inactive);
  }
  task.OnStart();
}

void TreeInstance::End(Task& task, TaskStatus status) {
  task.active_ = false;
  task.status_ = status;
  task.OnEnd();
}

void TreeInstance::EndSubtree(Task& task) {
  if (!task.active_) return;
  if (task.kind() == TaskKind::Composite || task.kind() == TaskKind::Decorator) {
    auto& p = static_cast<ParentTask&>(task);
    for (Task* child : p.children_) EndSubtree(*child);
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
  c.childStatus_[static_cast<std::size_t>(index)] = child.testable_ && !child.disabled_ ? s : TaskStatus::Inactive;
  c.runningChild_ = -1;
  c.OnChildExecuted(index, s);
}

TaskStatus TreeInstance::RunComposite(Composite& c) {
  switch (c.order_) {
    case Composite::Order::Sequence: return RunInOrder(static_cast<Sequence&>(c));
    case Composite::Order::Selector: return RunInOrder(static_cast<Selector&>(c));
    case Composite::Order::PlugIn:
    case Composite::Order::Parallel: break;
  }
  return RunInOrder(c);
}

template <class C>
TaskStatus TreeInstance::RunInOrder(C& c) {
  if (c.runsTick_ != tick_) {
    c.runsTick_ = tick_;
    c.runsThisTick_ = 0;
  }
  if (c.runningChild_ >= 0) {
    const int index = c.runningChild_;
    const TaskStatus s = Run(*c.children_[static_cast<std::size_t>(index)]);
    if (s == TaskStatus::Running) return s;
    ChildEnded(c, index, s);
    if (halted_) return TaskStatus::Running;
  }
  // A plug-in composite that keeps asking for children gets a tick's worth of them; the rest
  // waits for the next tick.
  const int budget = 2 * c.childCount() + 2;
  while (c.CanExecute()) {
    if (c.runsThisTick_ >= budget) return TaskStatus::Running;
    const int index = c.CurrentChildIndex();
    if (index < 0 || index >= c.childCount()) break;
    ++c.runsThisTick_;
    Task& child = *c.children_[static_cast<std::size_t>(index)];
    if (child.disabled_) {
      c.childStatus_[static_cast<std::size_t>(index)] = TaskStatus::Inactive;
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

TaskStatus TreeInstance::RunParallel(Composite& c) {
  bool anyRunning = false;
  bool failed = false;
  for (std::size_t i = 0; i < c.children_.size() && !failed; ++i) {
    TaskStatus& state = c.childStatus_[i];
    if (state != TaskStatus::Inactive && state != TaskStatus::Running) continue;  // done in this run
    Task& child = *c.children_[i];
    if (child.disabled_) {
      state = TaskStatus::Success;  // skipped: it does not hold the others back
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
    for (Task* child : c.children_) EndSubtree(*child);
    return TaskStatus::Failure;
  }
  return anyRunning ? TaskStatus::Running : TaskStatus::Success;
}

TaskStatus TreeInstance::RunDecorator(Decorator& d) {
  Task& child = *d.children_.front();
  if (d.runningChild_ == 0) {
    const TaskStatus s = Run(child);
    if (s == TaskStatus::Running) return s;
    d.runningChild_ = -1;
    d.lastChildStatus_ = AsChildResult(s);
    d.OnChildExecuted(d.lastChildStatus_);
    if (halted_) return TaskStatus::Running;
  }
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
  return Retest(child) != before;
}

void TreeInstance::AbortTo(Composite& c, int index) {
  EndSubtree(*c.children_[static_cast<std::size_t>(c.runningChild_)]);
  c.runningChild_ = -1;
  for (std::size_t i = static_cast<std::size_t>(index); i < c.childStatus_.size(); ++i)
    c.childStatus_[i] = TaskStatus::Inactive;
  c.OnConditionalAbort(index);
}

bool TreeInstance::CheckAborts(Task& task) {
  if (task.kind() == TaskKind::Decorator) {
    auto& d = static_cast<Decorator&>(task);
    return d.runningChild_ == 0 && CheckAborts(*d.children_.front());
  }
  if (task.kind() != TaskKind::Composite) return false;
  auto& c = static_cast<Composite&>(task);
  if (c.RunsChildrenTogether()) {
    bool aborted = false;
    for (Task* child : c.children_)
      if (child->active_) aborted = CheckAborts(*child) || aborted;
    return aborted;
  }
  const int running = c.runningChild_;
  if (running < 0) return false;
  const bool self = c.abortType() == AbortType::Self || c.abortType() == AbortType::Both;
  for (int i = 0; i < c.childCount(); ++i) {
    if (i == running) continue;
    if (self && Changed(c, i)) {
      AbortTo(c, i);
      return true;
    }
    // A finished earlier sibling composite that watches lower priorities: its conditionals.
    if (i > running) continue;
    Task& earlier = *c.children_[static_cast<std::size_t>(i)];
    if (earlier.kind() != TaskKind::Composite || earlier.disabled_) continue;
    auto& sibling = static_cast<Composite&>(earlier);
    if (sibling.abortType() != AbortType::LowerPriority && sibling.abortType() != AbortType::Both) continue;
    for (int j = 0; j < sibling.childCount(); ++j)
      if (Changed(sibling, j)) {
        AbortTo(c, i);
        return true;
      }
  }
  return CheckAborts(*c.children_[static_cast<std::size_t>(running)]);
}

}  // namespace eng::bt

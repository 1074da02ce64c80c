#pragma once
// One owner's run of a tree asset: its own tasks, built from the asset with every parameter,
// variable binding and task reference set, and its own shared variables. The owner ticks it on
// request; a tick resumes the running branch (testing the conditionals that aborts watch first),
// or starts the root when it is idle. Nothing here runs by itself.
//
// Loop guards: the root starts at most once per tick (a completed root waits for the next tick
// to restart) and a decorator starts its child at most once per tick, so a tree of instant
// tasks cannot spin within one tick. A tick stops as soon as the owner leaves the active
// hierarchy; the running tasks keep their state until the next tick or `Stop`.
//
// Every task that starts ends exactly once: on finishing, on an abort, when its parent ends,
// on `Stop` (restart, swap of the asset, return to a pool) and when the instance is destroyed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/shared_variable.h"
#include "engine/bt/task.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
struct ContentError;
}  // namespace eng

namespace eng::bt {

class TreeAsset;

class TreeInstance {
 public:
  // Null when the asset's parameters cannot be bound (only for an asset that did not come from
  // ReadTree); then `error`, when given, names the node and the problem.
  static std::unique_ptr<TreeInstance> Create(std::shared_ptr<const TreeAsset> asset, GameObject* owner = nullptr,
                                              ContentError* error = nullptr);
  ~TreeInstance();
  TreeInstance(const TreeInstance&) = delete;
  TreeInstance& operator=(const TreeInstance&) = delete;

  // Runs every task's awake, once; the first tick does it when nobody did before.
  void Awake();
  // One tick. Does nothing while the owner is inactive, the root is disabled, the tree has
  // completed without restarting, or from inside its own tick or stop. (Nor may a task destroy
  // the instance that runs it.)
  void Tick();
  // Ends the running tasks, innermost first; the next tick starts from the root. Asked during
  // a tick (by a task), it takes effect when the tick returns.
  void Stop();

  bool running() const;
  // True once the root has completed a run (until Stop).
  bool completed() const { return completed_; }
  // The status the root's last run ended with.
  TaskStatus lastStatus() const { return lastStatus_; }
  std::uint32_t tickCount() const { return tick_; }
  bool awake() const { return awake_; }

  const TreeAsset& asset() const { return *asset_; }
  const std::shared_ptr<const TreeAsset>& sharedAsset() const { return asset_; }
  GameObject* owner() const;
  // Game time in seconds, for timed tasks.
  float time() const;

  Task& root() const { return *root_; }
  Task* FindTask(int id) const;
  // Every task, parents before children.
  std::span<Task* const> tasks() const { return tasks_; }

  Variable* FindVariable(std::string_view name);
  const Variable* FindVariable(std::string_view name) const;
  // False when the tree has no variable of that name and type.
  bool SetVariable(std::string_view name, float value) { return Set<float>(name, value); }
  bool SetVariable(std::string_view name, int value) { return Set<int>(name, value); }
  bool SetVariable(std::string_view name, bool value) { return Set<bool>(name, value); }
  bool SetVariable(std::string_view name, std::string_view value) { return Set<std::string>(name, std::string(value)); }
  bool SetVariable(std::string_view name, const char* value) { return SetVariable(name, std::string_view(value)); }
  bool SetVariable(std::string_view name, const Vector3& value) { return Set<Vector3>(name, value); }
  // Null when the tree has no variable of that name and type.
  template <class T>
  const T* GetVariable(std::string_view name) const {
    const Variable* v = FindVariable(name);
    return v && v->type == VariableTypeOf<T>() ? &v->Ref<T>() : nullptr;
  }

 private:
  friend class TreeBuilder;
  explicit TreeInstance(std::shared_ptr<const TreeAsset> asset);

  template <class T>
  bool Set(std::string_view name, const T& value) {
    Variable* v = FindVariable(name);
    if (!v || v->type != VariableTypeOf<T>()) return false;
    v->Ref<T>() = value;
    return true;
  }

  bool OwnerActive() const;
  // Whether the owner left the active hierarchy during this tick.
  bool OwnerLeft() const;
  TaskStatus Run(Task& task);
  TaskStatus RunLeaf(Task& task);
  void Start(Task& task);
  void StartParent(ParentTask& parent);
  void End(Task& task, TaskStatus status);
  // Runs the children one after another through the composite's protocol; C is its class
  // when the tree knows it, so the calls need no dispatch (and it starts and ends itself).
  template <class C>
  TaskStatus RunInOrder(C& composite);
  template <class C>
  TaskStatus RunChildrenInOrder(C& composite);
  TaskStatus RunParallel(Composite& parallel);
  TaskStatus RunDecorator(Decorator& decorator);
  template <class C>
  void ChildEnded(C& composite, int index, TaskStatus status);
  // Ends the task and its active descendants, innermost first.
  void EndSubtree(Task& task);
  void StopNow();
  // Tests the conditionals that aborts watch along the running branch; true when one changed
  // and the branch below it was ended.
  bool CheckAborts(Task& task);
  bool Changed(Composite& composite, int index);
  bool WatchedSiblingChanged(Composite& composite, int index);
  static bool Watchable(const Task& task);
  void AbortTo(Composite& composite, int index);

  struct FreeBlock {
    std::size_t align;
    void operator()(std::byte* block) const { ::operator delete(block, std::align_val_t(align)); }
  };

  std::shared_ptr<const TreeAsset> asset_;
  // The tasks lie side by side in one block, in the order of `tasks_` (parents before
  // children, so a tick walks forward through it); the instance ends their lives itself.
  std::unique_ptr<std::byte, FreeBlock> block_{nullptr, FreeBlock{alignof(Task)}};
  std::vector<Task*> tasks_;
  Task* root_ = nullptr;
  // Then every parent's children and child statuses, each parent's side by side.
  std::size_t blockSize_ = 0;
  // Every composite's abort watchers, each composite's side by side.
  std::vector<int> watchers_;
  std::vector<Variable> variables_;  // never resized: shared parameters point into it
  Handle<GameObject> owner_;
  // The owner while a tick runs: its memory outlives the frame even when it is destroyed.
  GameObject* tickOwner_ = nullptr;
  bool hasOwner_ = false;
  bool awake_ = false;
  bool ticking_ = false;
  bool halted_ = false;       // the tick stops: the owner left the hierarchy, or Stop was asked
  bool stopPending_ = false;  // Stop asked during a tick
  bool stopping_ = false;     // the running tasks are being ended
  bool completed_ = false;
  TaskStatus lastStatus_ = TaskStatus::Inactive;
  std::uint32_t tick_ = 0;
};

}  // namespace eng::bt

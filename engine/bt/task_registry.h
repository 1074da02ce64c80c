#pragma once
// Task classes by name, so that tree files can name them, with their parameters
// (param_table.h). A class that declares `static void Describe(eng::bt::ParamTable&)` has its
// parameters listed when it is registered:
//
//   eng::bt::TaskRegistry::Instance().Register<WaitByAILevel>("WaitByAILevel");

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/bt/task.h"

namespace eng::bt {

class ParamTable;
struct ParamInfo;

struct TaskClass {
  std::string name;
  TaskKind kind = TaskKind::Action;
  // A tree instance keeps its tasks side by side in one block: each is made in place.
  std::size_t size = 0;
  std::size_t align = alignof(Task);
  Task* (*construct)(void* where) = nullptr;
  // The run steps the class defines itself (Task::kHook...); the tree skips the others' calls.
  std::uint8_t hooks = Task::kAllHooks;
  std::vector<ParamInfo> params;

  TaskClass();
  ~TaskClass();
  TaskClass(TaskClass&&) noexcept;
  TaskClass& operator=(TaskClass&&) noexcept;
  const ParamInfo* FindParam(std::string_view param) const;
};

class TaskRegistry {
 public:
  static TaskRegistry& Instance();

  template <class T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<Task, T> && std::is_default_constructible_v<T>,
                  "registered tasks are default-constructible task classes");
    TaskClass cls;
    cls.name = std::move(name);
    cls.size = sizeof(T);
    cls.align = alignof(T);
    cls.construct = [](void* where) -> Task* { return new (where) T(); };
    cls.hooks = HooksOf<T>();
    cls.kind = T().kind();
    if constexpr (requires(ParamTable& t) { T::Describe(t); }) Describe(cls, [](ParamTable& t) { T::Describe(t); });
    Add(std::move(cls));
  }
  // Registering a name again replaces the class (trees already loaded keep the old one alive).
  void Add(TaskClass cls);
  const TaskClass* Find(std::string_view name) const;
  std::shared_ptr<const TaskClass> Share(std::string_view name) const;
  // Every class, by name.
  std::vector<const TaskClass*> All() const;

 private:
  template <class T>
  static constexpr std::uint8_t HooksOf() {
    std::uint8_t hooks = 0;
    // A class that does not override a step names the base's own member.
    if constexpr (!std::is_same_v<decltype(&T::OnStart), void (Task::*)()>) hooks |= Task::kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::OnEnd), void (Task::*)()>) hooks |= Task::kHookEnd;
    return hooks;
  }
  static void Describe(TaskClass& cls, void (*describe)(ParamTable&));
  std::map<std::string, std::shared_ptr<const TaskClass>, std::less<>> classes_;
};

// The runtime's own tasks: Sequence, Selector, Parallel, Inverter, ReturnSuccess,
// ReturnFailure, Repeater, UntilFailure and Wait. Registering them again changes nothing.
void RegisterNativeTasks();

}  // namespace eng::bt

// Task classes by name.

#include "engine/bt/task_registry.h"

#include "engine/bt/param_table.h"

namespace eng::bt {

// Stores each task class under its name and hands it out as a plain or a shared pointer. The
// special members are defined here because the parameter vector needs the full ParamInfo, which
// the header only declares.
TaskClass::TaskClass() = default;
TaskClass::~TaskClass() = default;
TaskClass::TaskClass(TaskClass&&) noexcept = default;
TaskClass& TaskClass::operator=(TaskClass&&) noexcept = default;

const ParamInfo* TaskClass::FindParam(std::string_view param) const {
  for (const ParamInfo& p : params)
    if (p.name == param) return &p;
  return nullptr;
}

TaskRegistry& TaskRegistry::Instance() {
  static TaskRegistry registry;
  return registry;
}

void TaskRegistry::Describe(TaskClass& cls, void (*describe)(ParamTable&)) {
  ParamTable table(cls.params);
  describe(table);
}

void TaskRegistry::Add(TaskClass cls) {
  // The key is copied out first, because cls is moved from on the next line.
  std::string name = cls.name;
  classes_[std::move(name)] = std::make_shared<const TaskClass>(std::move(cls));
}

const TaskClass* TaskRegistry::Find(std::string_view name) const {
  const auto it = classes_.find(name);
  // This pointer lasts only while the class does: adding the name again can destroy it, unless
  // someone holds it through Share.
  return it == classes_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const TaskClass> TaskRegistry::Share(std::string_view name) const {
  const auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

std::vector<const TaskClass*> TaskRegistry::All() const {
  std::vector<const TaskClass*> all;
  all.reserve(classes_.size());
  for (const auto& [name, cls] : classes_) all.push_back(cls.get());
  return all;
}

}  // namespace eng::bt

// The runtime's own action, and the registration of every native task.

#include "engine/bt/actions.h"

#include "engine/bt/composites.h"
#include "engine/bt/decorators.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/bt/tree_instance.h"

namespace eng::bt {

void Wait::Describe(ParamTable& t) { t.Add("waitTime", &Wait::waitTime); }

// Taken anew on each start, so a Wait that is run again waits its full time.
void Wait::OnStart() { startTime_ = tree().time(); }

TaskStatus Wait::OnUpdate() {
  // Started at 2.0 with waitTime 1.5, it succeeds on the first update at 3.5 or later; a waitTime
  // of 0 succeeds on its first update.
  return tree().time() - startTime_ >= waitTime ? TaskStatus::Success : TaskStatus::Running;
}

void RegisterNativeTasks() {
  TaskRegistry& r = TaskRegistry::Instance();
  // Sequence stands for the whole set: once it is registered, a repeated call changes nothing.
  if (r.Find("Sequence")) return;
  r.Register<Sequence>("Sequence");
  r.Register<Selector>("Selector");
  r.Register<Parallel>("Parallel");
  r.Register<Inverter>("Inverter");
  r.Register<ReturnSuccess>("ReturnSuccess");
  r.Register<ReturnFailure>("ReturnFailure");
  r.Register<Repeater>("Repeater");
  r.Register<UntilFailure>("UntilFailure");
  r.Register<Wait>("Wait");
}

}  // namespace eng::bt

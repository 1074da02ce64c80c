// The AI's registrations: components by class name, task classes by name.
#include "ai/register.h"

#include "ai/actions/focus_actions.h"
#include "ai/actions/noise.h"
#include "ai/conditionals/ammo_conditionals.h"
#include "ai/conditionals/base_conditional.h"
#include "ai/conditionals/state_conditionals.h"
#include "ai/find_nearest_targets.h"
#include "ai/frame/base_action.h"
#include "ai/frame/behavior_tree_const.h"
#include "ai/selectors/random_selectors.h"
#include "ai/tasks/squad_tasks.h"
#include "ai/tasks/button_tasks.h"
#include "ai/tasks/large_map_tasks.h"
#include "ai/tasks/switch_tasks.h"
#include "engine/bt/task_registry.h"
#include "engine/core/component_registry.h"

namespace hw {

// The composites and the chance conditionals both arrive through RegisterRandomSelectorTasks, so
// the latter have no call of their own here.
void RegisterAITasks() {
  eng::bt::RegisterNativeTasks();
  RegisterFrameTasks();
  RegisterConditionalTasks();
  RegisterActionTasks();
  RegisterAmmoConditionals();
  RegisterSenseAndStateConditionals();
  RegisterButtonTasks();
  RegisterRandomSelectorTasks();
  RegisterSquadTasks();
  RegisterItemTasks();
  RegisterLargeMapTasks();
}

void RegisterAIComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  // The string is the name that content files use. It does not follow a renaming of the class, so
  // it has to stay the same for existing content.
  r.Register<FindNearestTargets>("FindNearestTargets");
  r.Register<BehaviorTreeConst>("BehaviorTreeConst");
  r.Register<Noise>("Noise");
  // Components and tasks live in separate registries; this call fills the second, so a host that
  // registers components needs no call of its own for the tasks.
  RegisterAITasks();
}

}  // namespace hw

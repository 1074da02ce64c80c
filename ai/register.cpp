#include "ai/register.h"

#include "ai/find_nearest_targets.h"
#include "engine/core/component_registry.h"

namespace hw {

void RegisterAIComponents() { eng::ComponentRegistry::Instance().Register<FindNearestTargets>("FindNearestTargets"); }

}  // namespace hw

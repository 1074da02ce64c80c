// Registration of the nav components for content files.
#include "engine/nav/nav_components.h"

#include "engine/core/component_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_link.h"
#include "engine/nav/nav_modifier_volume.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_patch.h"

namespace eng {

// Must run before content that names these components is read. The strings are the names the
// registry knows them by, so changing one breaks files that use it; a new nav component needs its
// own line.
void RegisterNavComponents() {
  ComponentRegistry& r = ComponentRegistry::Instance();
  r.Register<NavMeshObstacle>("NavMeshObstacle");
  r.Register<NavMeshLink>("NavMeshLink");
  r.Register<NavMeshAgent>("NavMeshAgent");
  r.Register<NavMeshModifierVolume>("NavMeshModifierVolume");
  r.Register<NavMeshPatch>("NavMeshPatch");
}

}  // namespace eng

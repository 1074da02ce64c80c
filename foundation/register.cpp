#include "foundation/register.h"

#include "engine/core/component_registry.h"
#include "foundation/pool/pool_units.h"

namespace hw {

void RegisterFoundationComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<AudioSourcePoolUnit>("AudioSourcePoolUnit");
  r.Register<ParticlePoolUnit>("ParticlePoolUnit");
}

}  // namespace hw

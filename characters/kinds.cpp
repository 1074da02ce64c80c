/*
 * Runs the third-person role's frame and registers the role and animal classes under the names
 * that content files use.
 */
#include "characters/kinds.h"

#include "characters/dog.h"
#include "engine/core/component_registry.h"

namespace hw {

void TPSRole::AllExecute() {
  Role::AllExecute();
  // Tested after the base frame, so a climb or a mount that begins in it already stops this
  // frame's turn.
  if (m_bIsClimb || LoseControl() || m_pDrivable.Get()) return;
  SetFacingWish();
  RotateHandle();
}

void RegisterRoleKinds() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<Animal>("Animal");
  r.Register<AnimalDrivable>("AnimalDrivable");
  r.Register<Dog>("Dog");
  r.Register<Horse>("Horse");
  r.Register<Crocodile>("Crocodile");
  r.Register<TPSRole>("TPSRole");
  r.Register<Villager>("Villager");
  r.Register<VillagerChild>("VillagerChild");
  r.Register<VillagerSpecial>("VillagerSpecial");
  r.Register<Zombie>("Zombie");
  r.Register<PlatformRole>("PlatformRole");
}

}  // namespace hw

// The least forms of the world objects characters meet.
#include "characters/world_objects.h"

#include "characters/character.h"

namespace hw {

void Point::OnCreate() {
  Unit::OnCreate();
  m_vCreatedLocalPosition = LocalPosCache();
}

bool IMountedWeapon::IsMountDeployed(const eng::Component* item, std::int32_t deployType) {
  const auto* mounted = dynamic_cast<const IMountedWeapon*>(item);
  return mounted && mounted->DeployType() == deployType && mounted->IsDeployed();
}

void SetTriggerFlag(Character& character, CharacterTrigger trigger, bool inside) {
  (trigger == CharacterTrigger::Jump ? character.m_bInJumpTrigger : character.m_bInWaitTrigger) = inside;
}

}  // namespace hw

// The least forms of the world objects characters meet.
#include "characters/world_objects.h"

#include "characters/character.h"
#include "characters/character_services.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"

namespace hw {

void DetachAndStore(Unit& unit) {
  eng::Transform& node = unit.transform();
  // Detaching comes first: once the parent is gone, the local position read below equals the world
  // position, which is what the cache must hold.
  if (node.parent()) node.SetParent(nullptr, true);
  unit.m_vLocalPosCache = node.localPosition();
  unit.m_iLocalPosFrameCount = GameManager::m_iTimeframeCount;
}

void Point::OnCreate() {
  Unit::OnCreate();
  DetachAndStore(*this);
}

void Interact::OnStart() {
  // With no match running, or a match without a list, the object joins nothing but is still
  // detached and its placement stored.
  if (IMatch* match = IMatch::Instance())
    if (std::vector<eng::Handle<Interact>>* list = match->InteractList()) list->emplace_back(this);
  DetachAndStore(*this);
}

void Interact::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_sName", &Interact::m_sName);
  t.Add("m_fSqrRadius", &Interact::m_fSqrRadius);
  t.Add("m_bInteractable", &Interact::m_bInteractable);
}

bool IMountedWeapon::IsMountDeployed(const eng::Component* item, std::int32_t deployType) {
  // A dynamic_cast of a null pointer gives null, so an empty item answers false by the same test
  // as an item of another kind.
  const auto* mounted = dynamic_cast<const IMountedWeapon*>(item);
  return mounted && mounted->DeployType() == deployType && mounted->IsDeployed();
}

void SetTriggerFlag(Character& character, CharacterTrigger trigger, bool inside) {
  (trigger == CharacterTrigger::Jump ? character.m_bInJumpTrigger : character.m_bInWaitTrigger) = inside;
}

}  // namespace hw

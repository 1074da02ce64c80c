#include "world/mounted_weapon.h"

#include "engine/core/field_table.h"

namespace hw {

bool MountedWeapon::IsMountDeployed(const Item* item, EMountedDeployType deployType) {
  const auto* mounted = dynamic_cast<const MountedWeapon*>(item);
  return mounted && mounted->m_eMountedDeployType == deployType && mounted->m_bIsDeployed;
}

void MountedWeapon::Reflect(eng::FieldTable& t) {
  GunWeapon::Reflect(t);
  t.Add("m_eMountedDeployType", &MountedWeapon::m_eMountedDeployType);
  t.Add("m_bIsDeployed", &MountedWeapon::m_bIsDeployed);
}

}  // namespace hw

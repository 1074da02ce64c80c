#pragma once
// A gun emplacement in its least form: a gun that the registry files by its user's team and that,
// once deployed in the hand, keeps the hand from switching. The emplacements' own trigger,
// recoil, switch and pick-up come with the vehicles.

#include <cstdint>

#include "combat/weapons/gun_weapon.h"

namespace eng {
class FieldTable;
}

namespace hw {

// How an emplacement is used: carried and set up in the hand (Equip) or standing in the map
// (Fixed).
enum class EMountedDeployType : std::int32_t { None = 0, Equip = 1, Fixed = 2 };

class MountedWeapon : public GunWeapon {
 public:
  bool IsMountedWeapon() const override { return true; }
  bool IsDeployedMountedWeapon() const override { return m_bIsDeployed; }
  // True when the item is a mounted weapon of the deploy type that is deployed; false for any
  // other item or none.
  static bool IsMountDeployed(const Item* item, EMountedDeployType deployType);

  EMountedDeployType m_eMountedDeployType = EMountedDeployType::None;
  bool m_bIsDeployed = false;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw

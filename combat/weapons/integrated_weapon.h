#pragma once
// A gun that is part of a creature's or machine's body: cannons in hands, feet, head, tail or
// mouth, rocket pods, flame and beam throwers. Taken into the hand, its bullet spawn points move
// onto the owner's body parts; a volley leaves from every spawn point at once. It never asks for
// ammunition, starts with a full magazine and has one muzzle light per muzzle.

#include <cstdint>
#include <vector>

#include "combat/weapons/gun_weapon.h"
#include "data/complex_param.h"

namespace eng {
class FieldTable;
class Light;
}  // namespace eng

namespace hw {

class IntegratedWeapon : public GunWeapon {
 public:
  // A due volley, the return of a weapon whose object went, then the attack motion.
  void OnUpdate() override;
  // The body part is never hidden for distance.
  void Optimize(bool /*visible*/) override {}
  void OnCharging() override;
  void ResetCurrentData() override;
  void InSlot() override;
  void OutSlot() override;
  void OnChargeStart() override;
  void FireOnce(float delay) override;
  void InitMuzzleLightAndRecoil() override;
  void VMOnSwitch(bool on) override;
  void ReleaseRecoil() override {}
  void VMBePickUp() override {}

  // One volley from every spawn point now; nothing without a living owner.
  void SpawnBullets();
  bool EnabledMuzzleflashLightArrayState() const { return m_bEnabledMuzzleflashLightArray; }
  void EnabledMuzzleflashLightArray(bool on);

  // The owner's body parts that carry the spawn points for a body part, in order.
  std::vector<eng::Handle<eng::GameObject>> OriginsOf(EBodyPart part) const;

  // ---- Fields, in declaration order -----------------------------------------------------------
  EBodyPart m_eBodyPart = EBodyPart::None;
  std::vector<eng::Handle<eng::Light>> m_pMuzzleflashLightArray;
  std::vector<eng::Handle<eng::GameObject>> m_pBulletSpawnPointArray;
  bool m_bEnabledMuzzleflashLightArray = false;

  static void Reflect(eng::FieldTable& t);
};

// Names the class for content files.
void RegisterIntegratedWeapons();

}  // namespace hw

#pragma once
// Gun emplacements. A machine gun or a mortar is carried in a backpack and set down on the ground
// by pressing fire; deployed, it is a drivable that a role operates from behind with both hands
// on it, and the operator's fire buttons fire it. A turret is fixed to a vehicle, which places it.
// The registry files a weapon under its operator's team and a free one under none. Deployable
// weapons are never reloaded by the role's reload button.

#include <cstdint>
#include <functional>
#include <vector>

#include "characters/drivable.h"
#include "characters/world_objects.h"
#include "combat/weapons/gun_weapon.h"

namespace eng {
class FieldTable;
class Renderer;
}  // namespace eng

namespace hw {

// How an emplacement is used: carried and set down (Equip) or standing in the map or on a
// vehicle (Fixed).
enum class EMountedDeployType : std::int32_t { None = 0, Equip = 1, Fixed = 2 };

class MountedWeapon : public GunWeapon, public IDrivable, public IMountedWeapon {
 public:
  // The registry's mounted-weapon list of a team, set by the running match; none outside one.
  using TeamListHook = std::function<std::vector<eng::Handle<MountedWeapon>>*(ETeam)>;
  static inline TeamListHook s_teamList;

  bool IsMountedWeapon() const override { return true; }
  bool IsDeployedMountedWeapon() const override { return m_bIsDeployed; }
  // True when the item is a mounted weapon of the deploy type that is deployed; false for any
  // other item or none.
  static bool IsMountDeployed(const Item* item, EMountedDeployType deployType);

  // IMountedWeapon
  bool IsDeployed() const override { return m_bIsDeployed; }
  std::int32_t DeployType() const override { return static_cast<std::int32_t>(m_eMountedDeployType); }

  // ---- The gun and the item --------------------------------------------------------------------
  void OnNewGameObject() override;
  void OnPush() override;
  void OnChargeStart() override;
  void OnCharging() override;
  void FireOnce(float delay) override;
  void OnSwitch(bool toHand) override;
  void VMOnSwitch(bool on) override;
  void ReleaseRecoil() override {}
  void VMBePickUp() override {}
  void ResetCurrentData() override;
  // A Fixed weapon is spent when its magazine is empty and nobody operates it.
  bool IsDie() const override;
  void OnUpdate() override;
  // Sets it down in front of its carrier, once.
  virtual void DoDeploy();

  // ---- IDrivable -------------------------------------------------------------------------------
  void Move(const eng::Vector3& /*target*/) override {}
  void StopMove() override {}
  void DriverEnter(Character& driver, bool keepTeam) override;
  void DriverExit(Character& driver) override;
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() const override { return !IsDie() && !Operator(); }
  bool OwnerIsHidden() const override { return false; }
  DrivableKind Kind() const override { return DrivableKind::MountedWeapon; }

  // The role that operates it now; none while carried or free.
  virtual Role* Operator() const;

  EMountedDeployType m_eMountedDeployType = EMountedDeployType::None;
  eng::Handle<eng::GameObject> m_pHorizontalAnchor, m_pVerticalAnchor;
  eng::Vector3 m_vItemScale{1.f};
  bool m_bIsDeployed = false;
  float m_fAngleLimitMaxX = 0.f, m_fAngleLimitMinX = 0.f;
  float m_fAngleLimitMaxY = 0.f, m_fAngleLimitMinY = 0.f;
  float m_fAngleSpeed = 1.f;  // radians per second
  ETeam m_eTeam = ETeam::None;
  std::int32_t m_iLayerCache = 0;
  std::int32_t m_iSlotIndexCache = Character::kNoWantedSlot;

  static constexpr float kOperatorBehind = 1.5f;
  static constexpr float kDeployAhead = 2.f;

  static void Reflect(eng::FieldTable& t);

 protected:
  void SetLayerCached(std::int32_t layer);
  void LeaveTeamList();
  void JoinTeamList();
  // The volley due from an earlier pull leaves.
  void ReleasePendingBullets();
  // Turns both anchors toward the operator's look-at point at the aiming rate; the yaw is
  // limited only when `limitYaw`, and the pitch anchor keeps its own yaw and roll when `keepYawRoll`.
  void AimAtLookPoint(bool limitYaw, bool keepYawRoll);
};

// The carried machine gun: counts as a primary weapon once deployed, and shows its renderers by
// detail.
class MachineGun : public MountedWeapon {
 public:
  void Optimize(bool visible) override;
  void DoDeploy() override;
  void OnPush() override;
  void OnUpdate() override;

  std::vector<eng::Handle<eng::Renderer>> m_pMeshRendererArray;

  static void Reflect(eng::FieldTable& t);

 private:
  bool m_bRenderersShown = true;
};

// A vehicle's gun: the vehicle places it; spent and left alone it falls off and goes.
class Turret : public MountedWeapon {
 public:
  void OnNewGameObject() override;
  void DoDeploy() override { m_bIsDeployed = true; }
  void SetToGroundActive() override { m_eCollectState = ECollectState::Active; }
  float Attack() const override;
  void OnUpdate() override;
  void SetToInactive() override;
  // Its vehicle's driver, who holds it as the weapon in hand.
  Role* Operator() const override;

  float m_fInactiveForce = 10.f;

  static void Reflect(eng::FieldTable& t);
};

class Mortar : public MountedWeapon {};

}  // namespace hw

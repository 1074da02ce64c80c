#pragma once
// A wheeled or flying vehicle: a unit with a rigid body, a navigation agent used only for its
// paths, two equal rows of wheels driven like a tracked machine (each side its own motor torque),
// a team flag, an engine sound, three damage effects and a run-over area at front and back. It
// holds one driver, hidden inside; a computer-controlled driver steers by the agent's path, the
// player by the stick's target. The registry files it under its driver's team, a free one under
// none. Its seats (world/drivable.h) are listed in the editor and never read when entering.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "characters/drivable.h"
#include "characters/world_objects.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"  // the wheels' ground hits name their collider
#include "engine/physics/wheel_collider.h"
#include "engine/render/renderer.h"
#include "foundation/clock.h"
#include "foundation/team.h"
#include "foundation/unit.h"

namespace eng {
class AudioSource;
class FieldTable;
class GameObject;
class NavMeshAgent;
class Rigidbody;
}  // namespace eng

namespace hw {

class Role;
class Seat;
class VehicleData;

class Vehicle : public Unit, public IDrivable, public IVehicle {
 public:
  Vehicle();
  ~Vehicle() override;

  // The registry's vehicle list of a team, set by the running match; none outside a match or for
  // a team outside none, A and B.
  using TeamListHook = std::function<std::vector<eng::Handle<Vehicle>>*(ETeam)>;
  static inline TeamListHook s_teamList;

  virtual void Init(std::int32_t id, EVehicleType type);
  virtual float MaxSpeed() const;
  virtual void ResetCurrentData();
  bool IsDie() const override;
  void SetToInactive() override;

  // IDrivable
  void Move(const eng::Vector3& target) override;
  void StopMove() override;
  void DriverEnter(Character& role, bool keepTeam) override;
  void DriverExit(Character& role) override;
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() const override;
  bool OwnerIsHidden() const override { return true; }
  DrivableKind Kind() const override { return DrivableKind::Vehicle; }
  EVehicleType VehicleType() const override { return m_eVehicleType; }

  // IVehicle
  eng::NavMeshAgent* VehicleAgent() override;
  eng::Transform* VehicleNode() override { return &transform(); }
  void BeHit(float damage) override;
  const Character* VehicleOwner() const override;

  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;

  // The flag's colour for a team (any but A and B is grey).
  void ColorFlag(ETeam team);

  std::shared_ptr<const VehicleData> m_pInitialData;
  std::shared_ptr<VehicleData> m_pCurrentData;
  EVehicleType m_eVehicleType{};
  eng::Handle<eng::Rigidbody> m_pRigidbody;
  eng::Handle<eng::NavMeshAgent> m_pNavMeshAgent;
  std::vector<eng::Handle<eng::WheelCollider>> m_pWheelCollidersLeft, m_pWheelCollidersRight;
  float m_fMaxTorque = 0.f;
  float m_fBrakeTorque = 0.f, m_fLeftMotorTorque = 0.f, m_fRightMotorTorque = 0.f;
  float m_fAppliedBrakeTorque = 0.f, m_fAppliedLeftMotorTorque = 0.f, m_fAppliedRightMotorTorque = 0.f;
  float m_fAppliedStiffness = 0.f;
  eng::WheelFrictionCurve m_pForwardFriction;
  eng::Handle<Character> m_pOwner;
  std::vector<eng::Handle<Seat>> m_pSeat;
  eng::Handle<eng::Renderer> m_pFlagMeshRenderer;
  std::unique_ptr<eng::MaterialPropertyBlock> m_pFlagPropertyBlock;  // made on first colouring
  float m_fInactiveForce = 10.f;
  std::vector<eng::Handle<eng::GameObject>> m_pDamageDegreeParticleSystemGoArray;  // three, lightest first
  ETeam m_eTeam = ETeam::None;
  eng::Handle<eng::GameObject> m_pFrontVehicleDamageArea, m_pBackVehicleDamageArea;
  eng::Handle<eng::AudioSource> m_pEngineSound;
  std::int32_t m_iWheelCount = 0;
  eng::Vector3 m_vEnterOffset{0.f};
  std::int32_t m_iMoveFrameSlot = 0;

  static void Reflect(eng::FieldTable& t);

 protected:
  // Each switches the engine object only when the value changes.
  void SetFrontAreaActive(bool on);
  void SetBackAreaActive(bool on);
  void SetAgentStopped(bool stopped);
  void SetAgentUpdatePosition(bool on);
  void LeaveTeamList();
  void JoinTeamList();

 private:
  bool m_bFrontAreaActive = false, m_bBackAreaActive = false, m_bAgentUpdatePosition = false, m_bAgentStopped = false;
};

// A trigger at the front or back of a vehicle that runs over the characters it meets, at most
// one hit a second and only while the vehicle has a driver.
class VehicleDamageArea : public eng::Component {
 public:
  eng::Handle<Vehicle> m_pVehicle;
  float m_fAttack = 1000.f;
  float m_fForce = 5000.f;
  Clock m_pClock{1.f};

  void OnTriggerEnter(eng::Collider& other) override;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw

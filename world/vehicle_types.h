#pragma once
// The two vehicle types. Each carries a turret that becomes its driver's weapon while it drives:
// the tank its cannon, set up at once, the helicopter its gun, set up on the first press. The
// tank rolls on its wheels with the base's steering and a low centre of mass; the helicopter
// flies on forces of its own, the jump and crouch buttons lifting and lowering it.

#include <cstdint>
#include <functional>

#include "world/vehicle.h"

namespace hw {

class Turret;

// The slot cache's value when the driver held nothing (the role's "no wanted slot").
inline constexpr std::int32_t kNoSlotHeld = -9999;

class Tank : public Vehicle {
 public:
  void Init(std::int32_t id, EVehicleType type) override;
  void DriverEnter(Character& role, bool keepTeam) override;
  void DriverExit(Character& role) override;
  void SetToInactive() override;
  void OnStart() override;

  eng::Handle<Turret> m_pTurret;
  // The backpack slot the driver held at entry, given back on leaving.
  std::int32_t m_iSlotIndexCache = kNoSlotHeld;

  static constexpr float kCenterOfMassDrop = 2.f;

  static void Reflect(eng::FieldTable& t);
};

class Helicopter : public Vehicle {
 public:
  // Switches the local player's buttons D and E between up and down (true) and jump and crouch;
  // unbound, nothing.
  static inline std::function<void(bool flying)> s_flightButtons;

  void Init(std::int32_t id, EVehicleType type) override;
  void DriverEnter(Character& role, bool keepTeam) override;
  void DriverExit(Character& role) override;
  void Move(const eng::Vector3& target) override;
  void SetToInactive() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;

  float RotorSpeed() const { return m_fRotorSpeed; }
  const eng::Vector3& LiftForce() const { return m_vLiftForce; }

  eng::Handle<Turret> m_pTurret;
  eng::Handle<eng::GameObject> m_pBladeMain;
  eng::Vector3 m_vToWardDir{0.f};
  // The backpack slot the driver held at entry, given back on leaving.
  std::int32_t m_iSlotIndexCache = kNoSlotHeld;

  static constexpr float kThrust = 10.f;
  static constexpr float kRotorRate = 0.3f;         // rotor speed per second, up and down
  static constexpr float kRotorDegrees = 1000.f;    // per second at full speed
  static constexpr float kForwardLift = 0.03f;

  static void Reflect(eng::FieldTable& t);

 private:
  float m_fRotorSpeed = 0.f;
  eng::Vector3 m_vLiftForce{0.f};
};

}  // namespace hw

#pragma once
// Drops that pop out of where they are launched, rise and fall back to their starting height over
// 1.5 s while spinning, and then fly to the player once it comes within their attraction radius;
// the player takes one within 1 m. Nothing launches them yet, and taking a gem or gold grants
// nothing.

#include <cstdint>

#include "engine/core/math.h"
#include "foundation/pool/pooled.h"

namespace eng {
class FieldTable;
}

namespace hw {

class MagnetUnit : public PoolUnitBase {
 public:
  static constexpr float kFlightSeconds = 1.5f, kRiseSeconds = 0.75f;
  static constexpr float kGravity = 9.8f, kLaunchSpeed = 7.35f;  // 9.8 × 0.75: up and down in 1.5 s
  static constexpr float kSpinDegreesPerSecond = 720.f, kPullRate = 5.f;

  // Squares the attraction radius.
  void OnCreate() override;
  // Launches the drop from the position with the velocity (its vertical part is not used).
  void Init(std::int32_t id, const eng::Vector3& position, const eng::Vector3& velocity);
  void OnUpdate() override;
  // The player reached the drop.
  virtual void PlayerGet() {}

  float m_fDistance = 5.f;  // attraction radius, metres (squared once created)
  float m_fFlightEndTime = 0.f, m_fRiseEndTime = 0.f;
  eng::Vector3 m_vPosition{0.f}, m_vVelocity{0.f};
  float m_fVerticalSpeed = 0.f;
  float m_fSpinAngle = 0.f;
  bool m_bLaunched = true;  // read by nothing

  static void Reflect(eng::FieldTable& t);
};

class DropGem : public MagnetUnit {};
class DropGold : public MagnetUnit {};

}  // namespace hw

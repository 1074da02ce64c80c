#pragma once
// The barrage's missile: it leaves upward in a random fan about the shooter's forward axis and
// bends toward its aim each frame, hitting like a bullet with the attack its shot captured.

#include "characters/magic_cast.h"
#include "combat/projectiles/projectile.h"

namespace hw {

class Missile : public Projectile, public IMagicUnit {
 public:
  const char* KindName() const override { return "Missile"; }
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnUpdate() override;
  void CastDamage(const MagicCastArgs& args) override;

  static constexpr float kSpeed = 20.f;
  static constexpr float kFanDegrees = 90.f;
  static constexpr float kMinTurnRate = 15.f, kMaxTurnRate = 20.f;

  eng::Vector3 m_vTargetDirection{0.f};
  float m_fTurnRate = 0.f;  // per second: the share of the way to the aim taken per second
};

}  // namespace hw

// The missile's launch fan and its bending flight.
#include "combat/projectiles/missile.h"

#include <algorithm>

#include "characters/role.h"
#include "combat/projectiles/complex_projectile.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"

namespace hw {

void Missile::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  m_vTargetDirection = direction;
  // The attack is the weapon's at the shot: the item may be gone by the impact.
  Projectile::Shot(shooter, start, direction);
  eng::Random& random = eng::GetEngine().random();
  const float lean = random.Range(-kFanDegrees, kFanDegrees);
  m_vDirection = shooter.transform().rotation() * (eng::AngleAxis(lean, StaticInfo::m_vForward) * eng::vec3::up);
  m_fSpeed = kSpeed;
  transform().SetPositionAndRotation(start, eng::FromToRotation(StaticInfo::m_vForward, m_vDirection));
  m_fTurnRate = random.Range(kMinTurnRate, kMaxTurnRate);
}

void Missile::OnUpdate() {
  if (GameManager::m_fTime >= m_fCollectTime) {
    Collect();
    return;
  }
  const float dt = GameManager::m_fDeltaTime;
  const eng::Vector3 old = m_vFlightPosition;
  m_vFlightPosition += m_vDirection * (dt * kSpeed);
  // A linear blend, not renormalised: the path bends and slows a little in the turn.
  m_vDirection += (m_vTargetDirection - m_vDirection) * std::clamp(dt * m_fTurnRate, 0.f, 1.f);
  transform().SetPositionAndRotation(m_vFlightPosition, eng::FromToRotation(StaticInfo::m_vForward, m_vDirection));
  if (eng::Physics::Linecast(old, m_vFlightPosition, m_vRaycastHit, m_iCommonLayer)) OnImpact();
}

void Missile::CastDamage(const MagicCastArgs& args) { ShotFromCast(*this, args); }

}  // namespace hw

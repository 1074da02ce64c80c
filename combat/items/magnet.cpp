/*
 * Moves a drop through its launch arc and then draws it to the player. Init sets the end times and
 * the starting speed, and OnUpdate reads them against the game time each frame. After the flight
 * it collects, waits or pulls.
 */
#include "combat/items/magnet.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/character_services.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"

namespace hw {

void MagnetUnit::OnCreate() {
  PoolUnitBase::OnCreate();
  // OnUpdate compares squared distances, so 5 m becomes 25. A second run on the same object would
  // square it again, to 625.
  m_fDistance *= m_fDistance;
}

void MagnetUnit::Init(std::int32_t id, const eng::Vector3& position, const eng::Vector3& velocity) {
  m_iId = id;
  m_eCollectState = ECollectState::Active;
  const float now = GameManager::m_fTime;
  m_fFlightEndTime = now + kFlightSeconds;
  m_fRiseEndTime = now + kRiseSeconds + 2.f * GameManager::m_fDeltaTime;
  m_fVerticalSpeed = kLaunchSpeed;
  m_vPosition = position;
  m_vVelocity = velocity;
  m_bLaunched = true;
  transform().SetPosition(position);
}

void MagnetUnit::OnUpdate() {
  const float now = GameManager::m_fTime;
  const float dt = GameManager::m_fDeltaTime;
  eng::Transform& t = transform();
  if (now < m_fFlightEndTime) {
    m_vPosition.x += dt * m_vVelocity.x;
    m_vPosition.z += dt * m_vVelocity.z;
    if (now < m_fRiseEndTime) {
      m_fVerticalSpeed -= kGravity * dt;
      m_vPosition.y += dt * m_fVerticalSpeed;
    } else {
      // From here the speed counts downwards, so it grows with gravity and is subtracted from the
      // height.
      m_fVerticalSpeed += kGravity * dt;
      m_vPosition.y -= dt * m_fVerticalSpeed;
    }
    m_fSpinAngle += kSpinDegreesPerSecond * dt;
    t.SetPositionAndRotation(m_vPosition, eng::AngleAxis(m_fSpinAngle, eng::vec3::right));
    return;
  }
  // Expiry is tested only after the flight, so a drop always finishes its arc.
  if (m_fCollectTime < now) {
    Collect();
    return;
  }
  const IMatch* match = IMatch::Instance();
  const Character* player = match ? match->m_pPlayer.Get() : nullptr;
  if (!player) return;
  const eng::Vector3 target = player->transform().position();
  const float sqr = eng::SqrDistance(target, m_vPosition);
  if (sqr >= m_fDistance) return;
  if (sqr < 1.f) {
    PlayerGet();
    Collect();
    return;
  }
  // The clamp keeps a long frame from overshooting: 0.25 s would give 1.25.
  m_vPosition = eng::Lerp(m_vPosition, target, std::clamp(dt * kPullRate, 0.f, 1.f));
  t.SetPosition(m_vPosition);
}

void MagnetUnit::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_fDistance", &MagnetUnit::m_fDistance);
}

}  // namespace hw

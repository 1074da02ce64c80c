// The thrown item's flight cast.
#include "combat/projectiles/projectile_item.h"

#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace hw {

void ProjectileItem::OnUpdate() {
  Item::OnUpdate();
  if (!m_bThrown || !m_bActiveGo) return;
  // The expiry test comes before the cast, so on the frame the clock runs out the item is
  // collected and its last stretch of flight is not tested for a hit.
  if (m_pFrequencyClock.ConsumeUp()) {
    Collect();
    return;
  }
  const eng::Rigidbody* body = m_pRigidbody.Get();
  const eng::Vector3 now = body ? body->transform().position() : transform().position();
  if (eng::Physics::Linecast(m_vFlightPosition, now, m_vRaycastHit, m_iCastLayerMask)) OnImpact();
  // Stored on a hit too, so the next frame's line starts where this one ended.
  m_vFlightPosition = now;
}

void ProjectileItem::Reflect(eng::FieldTable& t) {
  Item::Reflect(t);
  t.Add("m_bThrown", &ProjectileItem::m_bThrown);
  t.Add("m_iCastLayerMask", &ProjectileItem::m_iCastLayerMask);
}

}  // namespace hw

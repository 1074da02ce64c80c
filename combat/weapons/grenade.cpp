// The grenade's throw, its fuse and its blast.
#include "combat/weapons/grenade.h"

#include "characters/role.h"
#include "combat/projectiles/explosion.h"
#include "combat/projectiles/projectile_pools.h"
#include "combat/weapons/throw_item.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace hw {

void Grenade::OnChargeStart() { ThrownChargeStart(*this); }
void Grenade::ResetCurrentData() { ThrownResetCurrentData(*this); }

float Grenade::Attack() const { return ThrownAttack(*this); }
int Grenade::MagazineSize() const { return kThrownMagazine; }

void Grenade::OnDamage() {
  Role* owner = Owner();
  if (!owner) return;
  Item::OnDamage();
  ProjectilePools::DamageUnit(*this, true);
  m_bThrown = true;
  gameObject().SetLayer(StaticInfo::ObstacleLayer);
  m_pFrequencyClock.Restart();
  const std::int32_t slot = m_pStackItem ? m_pStackItem->m_iIndex : -1;
  const eng::Vector3 forward = owner->ForwardCache();
  const eng::Vector3 at = transform().position() + forward * 0.3f;
  const eng::Vector3 to = owner->m_vLookAtPos - at;
  const float length = eng::Magnitude(to);
  // A look-at point on the start gives no direction; the thrower's forward stands in for it.
  const eng::Vector3 direction = length > 1e-5f ? to / length : forward;
  InViewBeThrow(direction * m_pCurrentData->m_fBoltFlySpeed, 1);
  // Armed, it is nobody's to pick up.
  RemoveFromOwnerlessSet();
  Optimize(true);
  if (!owner->IsDie() && slot >= 0) owner->m_pReloadSlotActionClock.Arm(kRefillSeconds, 1, slot);
  if (owner->IsLocalPlayer()) owner->RefreshHudInfo();
}

void Grenade::OnUpdate() {
  Item::OnUpdate();
  if (!m_bThrown || !m_bActiveGo || !m_pFrequencyClock.ConsumeUp()) return;
  // The fuse is spent: nothing reads it again before the next reset makes a new one.
  m_pFrequencyClock.Stop();
  const eng::Vector3 at = transform().position();
  if (Role* thrower = m_pPreOwner.Get())
    if (Explosion* blast = TakeExplosion(ExplosionPool::Explosion, kExplosionSeconds)) {
      blast->transform().SetPosition(at);
      blast->m_sCause = "Grenade";
      blast->CastDamage(*thrower, at, Attack(), m_fExplosionRadius, m_eAmmoPenetrationGrade);
    }
  ProjectilePools::DamageUnit(*this, false);
  Collect();
}

void Grenade::OnPush() {
  Item::OnPush();
  ProjectilePools::DamageUnit(*this, false);
  m_bThrown = false;
  gameObject().SetLayer(StaticInfo::ItemLayer);
}

void Grenade::Reflect(eng::FieldTable& t) {
  Item::Reflect(t);
  t.Add("m_fExplosionRadius", &Grenade::m_fExplosionRadius);
}

}  // namespace hw

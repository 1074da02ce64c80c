// The flashbang's throw, its burst and its filing among the damaging and the magic's units.
#include "combat/projectiles/skill_flashbang.h"

#include <algorithm>
#include <vector>

#include "characters/character.h"
#include "combat/projectiles/flash_explosion.h"
#include "combat/projectiles/projectile_pools.h"
#include "data/magic/magic.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace hw {
namespace {

// The null test comes first because the other two read the character; it also covers a handle that
// no longer leads to one.
bool Gone(const Character* c) { return !c || c->IsDie() || !c->m_bActiveGo; }

}  // namespace

void SkillFlashbang::CastDamage(const MagicCastArgs& args) {
  Character* caster = args.caster;
  if (!caster) {
    Collect();
    return;
  }
  m_pShooter = caster;
  m_pMagic = args.slot;
  if (m_pMagic) {
    // The list does not exist until the first unit files itself, so it is created on demand.
    if (!m_pMagic->m_pMagicUnitList) m_pMagic->m_pMagicUnitList.emplace();
    m_pMagic->m_pMagicUnitList->emplace_back(this);
  }
  const eng::Vector3 start = caster->OffsetHipPos() + caster->ForwardCache() * kAhead;
  transform().SetPosition(start);
  if (eng::Rigidbody* body = m_pRigidbody.Get()) {
    // The grenade is pooled, so motion left from its last flight has to be cleared or it would add
    // to the new push.
    body->SetVelocity(eng::vec3::zero);
    body->SetAngularVelocity(eng::vec3::zero);
    const eng::Vector3 toward = caster->m_vLookAtPos - start;
    // A look-at point within 0.0001 of the start gives no usable direction, so the caster's
    // forward is used.
    const eng::Vector3 dir = eng::SqrMagnitude(toward) > 1e-8f ? eng::Normalized(toward) : caster->ForwardCache();
    body->AddForce(dir * kThrowForce);
  }
  ProjectilePools::DamageUnit(*this, true);
  m_bFiled = true;
  m_pBurstClock.Restart();
}

// The caster is tested before the clock, so if both end on the same frame there is no flash. The
// test also makes the dereference of the caster below valid.
void SkillFlashbang::OnUpdate() {
  Character* caster = m_pShooter.Get();
  if (Gone(caster)) {
    Collect();
    return;
  }
  if (!m_pBurstClock.ConsumeUp()) return;
  if (FlashExplosion* flash = TakeFlashExplosion()) {
    flash->transform().SetPosition(transform().position());
    flash->CastDamage(*caster);
  }
  Leave();
  Collect();
}

void SkillFlashbang::OnPush() {
  // Has to run before the resets: it reaches the magic's list through m_pMagic. After a burst it
  // has already run, and m_bFiled makes the second call do nothing.
  Leave();
  m_pShooter.Reset();
  m_pMagic.reset();
}

void SkillFlashbang::Leave() {
  if (!m_bFiled) return;
  m_bFiled = false;
  ProjectilePools::DamageUnit(*this, false);
  // Besides this grenade's own entry, handles that lead to nothing any more are swept out.
  if (m_pMagic && m_pMagic->m_pMagicUnitList)
    std::erase_if(*m_pMagic->m_pMagicUnitList,
                  [this](const eng::Handle<PoolUnitBase>& h) { return !h.Get() || h.Get() == this; });
}

void SkillFlashbang::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_pRigidbody", &SkillFlashbang::m_pRigidbody);
}

}  // namespace hw

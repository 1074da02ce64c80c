// The buff units' shared step and the heal, stun-star and level-up units.
#include "combat/magic/buff_units.h"

#include <algorithm>

#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "foundation/optimize_group.h"

namespace hw {
namespace {

void Park(PoolUnitBase& unit) { unit.transform().SetPosition(StaticInfo::InvalidPos); }

// Effects are parked rather than switched off while their character is hidden.
void ShowOrPark(PoolUnitBase& unit, bool& cached, bool visible) {
  if (visible == cached) return;
  cached = visible;
  if (!visible) Park(unit);
}

// The pooled lifetime check, then: a dead character ends the unit (the rest of this frame's
// step still runs once); visibility; while visible the unit stands at the character's point.
void FollowStep(PoolUnitBase& unit, Character* character, bool& visible, FollowPoint point) {
  unit.PoolUnitBase::OnUpdate();
  if (!character) return;
  if (character->IsDie()) unit.Collect();
  ShowOrPark(unit, visible, character->m_bIsVisable);
  if (!visible) return;
  switch (point) {
    case FollowPoint::Feet: unit.transform().SetPosition(character->LocalPosCache()); break;
    case FollowPoint::Hip: unit.transform().SetPosition(character->OffsetHipPos()); break;
    case FollowPoint::Head: unit.transform().SetPosition(character->OffsetHeadPos()); break;
  }
}

}  // namespace

float ScaledEffectDistance(float d) {
  const IMatch* match = IMatch::Instance();
  const float fps = match ? match->m_fFPS : 60.f;
  const float far = d * 10000.f;
  // A full share at 60 frames a second exactly, so that the distance is then the plain one.
  return far + (d - far) * std::clamp(fps / 60.f, 0.f, 1.f);
}

void BuffUnitBase::OnNewGameObject() { Park(*this); }

void BuffUnitBase::SetVisible(bool visible) { ShowOrPark(*this, m_bVisible, visible); }

void BuffUnitBase::StartOn(Character& owner) {
  m_pOwner = &owner;
  owner.m_pPlayingBuffHashSet.insert(Kind());
}

void BuffUnitBase::OnUpdate() { StandardStep(); }

void BuffUnitBase::StandardStep() { FollowStep(*this, m_pOwner.Get(), m_bVisible, Follows()); }

void BuffUnitBase::OnPush() {
  if (Character* owner = m_pOwner.Get()) owner->m_pPlayingBuffHashSet.erase(Kind());
}

void BuffUnitBase::Reflect(eng::FieldTable& t) { PoolUnitBase::Reflect(t); }

void HealBuff::CastDamage(Character& owner, float interval, std::int32_t ticks, float amount, bool alwaysShown) {
  StartOn(owner);
  owner.StartHealOrInjury(interval, ticks, amount);
  if (OptimizeGroup* group = m_pOptimizeGroup.Get())
    group->PlayByDistance(alwaysShown ? 0.f : ScaledEffectDistance(owner.m_fCameraSqrDistance));
}

void HealBuff::CastDamage(const MagicCastArgs& args) {
  if (args.caster) CastDamage(*args.caster, args.interval, args.count, args.amount, args.shownAlways);
}

void HealBuff::Reflect(eng::FieldTable& t) {
  BuffUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &HealBuff::m_pOptimizeGroup);
}

void StunStar::CastDamage(Character& owner) { StartOn(owner); }

void LevelUp::OnNewGameObject() { Park(*this); }

void LevelUp::CastDamage(Character& character) {
  m_pShooter = &character;
  if (OptimizeGroup* group = m_pOptimizeGroup.Get()) group->PlayByDistance(character.m_fCameraSqrDistance);
}

void LevelUp::SetVisible(bool visible) { ShowOrPark(*this, m_bVisible, visible); }

void LevelUp::OnUpdate() { FollowStep(*this, m_pShooter.Get(), m_bVisible, FollowPoint::Feet); }

void LevelUp::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &LevelUp::m_pOptimizeGroup);
}

}  // namespace hw

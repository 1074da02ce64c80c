// The buff units' shared step and the heal, stun-star and level-up units.
#include "combat/magic/buff_units.h"

#include <algorithm>

#include "characters/character_trace.h"
#include "data/asset_path_tool.h"
#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/optimize_group.h"
#include "foundation/pool/pools.h"
#include "foundation/trace.h"

namespace hw {

namespace buff_detail {

void Park(PoolUnitBase& unit) { unit.transform().SetPosition(StaticInfo::InvalidPos); }

void ShowOrPark(PoolUnitBase& unit, bool& cached, bool visible) {
  if (visible == cached) return;
  cached = visible;
  if (!visible) Park(unit);
}

void Follow(PoolUnitBase& unit, Character& character, bool& visible, FollowPoint point) {
  ShowOrPark(unit, visible, character.m_bIsVisable);
  if (!visible) return;
  switch (point) {
    case FollowPoint::Feet: unit.transform().SetPosition(character.LocalPosCache()); break;
    case FollowPoint::Hip: unit.transform().SetPosition(character.OffsetHipPos()); break;
    case FollowPoint::Head: unit.transform().SetPosition(character.OffsetHeadPos()); break;
    case FollowPoint::HeadRaised:
      unit.transform().SetPosition(character.OffsetHeadPos() + eng::Vector3(0.f, 0.25f, 0.f));
      break;
    case FollowPoint::NotPlaced: break;
  }
}

}  // namespace buff_detail

namespace {

using buff_detail::Park;
using buff_detail::ShowOrPark;

// The pooled lifetime check, then: a dead character ends the unit (the rest of this frame's
// step still runs once); visibility; while visible the unit stands at the character's point.
void FollowStep(PoolUnitBase& unit, Character* character, bool& visible, FollowPoint point) {
  unit.PoolUnitBase::OnUpdate();
  if (!character) return;
  if (character->IsDie()) unit.Collect();
  buff_detail::Follow(unit, *character, visible, point);
}

}  // namespace

PoolUnitBase* TakePoolUnit(const std::string& path, float lifetime) {
  IMatch* match = IMatch::Instance();
  UnitPool<PoolUnitBase>* pool = match ? match->PoolOf(path) : nullptr;
  return pool ? pool->Get(lifetime) : nullptr;
}

std::string BuffPoolPath(std::string_view poolName) { return AssetPathTool::GetProjectilePath(poolName); }

float ScaledEffectDistance(float d) {
  const IMatch* match = IMatch::Instance();
  const float fps = match ? match->m_fFPS : 60.f;
  const float far = d * 10000.f;
  // The share reaches 1 just above 60 frames a second.
  return far + (d - far) * std::clamp(fps * 0.01666f, 0.f, 1.f);
}

void BuffUnitBase::OnNewGameObject() { Park(*this); }

void BuffUnitBase::SetVisible(bool visible) { ShowOrPark(*this, m_bVisible, visible); }

float BuffUnitBase::Remaining() const { return m_fCollectTime - GameManager::m_fTime; }

bool BuffUnitBase::StartOn(Character& owner) {
  m_pOwner = &owner;
  const BuffType kind = Kind();
  if (kind != BuffType::None) {
    if (owner.m_pPlayingBuffHashSet.contains(kind)) {
      m_pOwner.Reset();
      Collect();
      return false;
    }
    owner.m_pPlayingBuffHashSet.insert(kind);
    m_bMarked = true;
  }
  if (TraceOn(TraceKind::Buffs))
    TraceLine("buff")
        .Key("kind", EnumName(kind))
        .Key("on", TraceWho(owner))
        .Key("id", static_cast<std::int64_t>(handleId().index))
        .Time("until", m_fCollectTime);
  return true;
}

void BuffUnitBase::OnUpdate() { StandardStep(); }

void BuffUnitBase::StandardStep() { FollowStep(*this, m_pOwner.Get(), m_bVisible, Follows()); }

void BuffUnitBase::FollowOwner() {
  if (Character* owner = m_pOwner.Get()) buff_detail::Follow(*this, *owner, m_bVisible, Follows());
}

void BuffUnitBase::PlayGroup(OptimizeGroup* group, const Character& owner, EffectDistance rule, bool alwaysShown) {
  if (!group || rule == EffectDistance::None) return;
  const float d = owner.m_fCameraSqrDistance;
  group->PlayByDistance(alwaysShown ? 0.f : rule == EffectDistance::Scaled ? ScaledEffectDistance(d) : d);
}

void BuffUnitBase::OnPush() {
  Character* owner = m_pOwner.Get();
  if (owner && m_bMarked) {
    owner->m_pPlayingBuffHashSet.erase(Kind());
    if (TraceOn(TraceKind::Buffs))
      TraceLine("buff-end")
          .Key("kind", EnumName(Kind()))
          .Key("on", TraceWho(*owner))
          .Key("id", static_cast<std::int64_t>(handleId().index));
  }
  m_bMarked = false;
  Undo(owner);
}

void BuffUnitBase::Reflect(eng::FieldTable& t) { PoolUnitBase::Reflect(t); }

void HealBuff::CastDamage(Character& owner, float interval, std::int32_t ticks, float amount, bool alwaysShown) {
  if (!StartOn(owner)) return;
  owner.StartHealOrInjury(interval, ticks, amount);
  PlayGroup(m_pOptimizeGroup.Get(), owner, EffectDistance::Scaled, alwaysShown);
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

// The buff units' shared step and the heal, stun-star and level-up units.
#include "combat/magic/buff_units.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "characters/character_trace.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/optimize_group.h"
#include "foundation/pool/pools.h"
#include "foundation/trace.h"

namespace hw {

namespace {

// Effects are parked rather than switched off while their character is hidden.
void Park(PoolUnitBase& unit, PlacedAt& placed) {
  unit.transform().SetPosition(StaticInfo::InvalidPos);
  placed.known = false;
}

[[gnu::noinline]] void ShowOrPark(PoolUnitBase& unit, PlacedAt& placed, bool& cached, bool visible) {
  if (visible == cached) return;
  cached = visible;
  if (!visible) Park(unit, placed);
}

// The rare turns of a step, kept out of its straight line.
[[gnu::noinline, gnu::cold]] void CollectNow(PoolUnitBase& unit) { unit.Collect(); }

[[gnu::noinline]] void Write(PoolUnitBase& unit, PlacedAt& placed, const eng::Vector3& position) {
  unit.transform().SetPosition(position);
  placed.position = position;
  placed.known = true;
}

// The same bits, component by component (in registers, where a byte compare of the whole
// vector goes through memory).
inline bool SameBits(const eng::Vector3& a, const eng::Vector3& b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
         std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

// Most effects stand still between frames with their character: an unchanged place is not
// written again, which spares marking the node and its children stale. The bits are compared,
// so a place that only reads as equal (minus and plus zero) is still written.
inline bool PlacedThere(const PlacedAt& placed, const eng::Vector3& position) {
  return placed.known && SameBits(placed.position, position);
}

inline void Place(PoolUnitBase& unit, PlacedAt& placed, const eng::Vector3& position) {
  if (PlacedThere(placed, position)) [[likely]]
    return;
  Write(unit, placed, position);
}

// The character's point a unit stands at; false for a unit that is not placed.
inline bool PointOn(Character& character, FollowPoint point, eng::Vector3& at) {
  switch (point) {
    case FollowPoint::Feet: at = character.LocalPosCache(); return true;
    case FollowPoint::Hip: at = character.OffsetHipPos(); return true;
    case FollowPoint::Head: at = character.OffsetHeadPos(); return true;
    case FollowPoint::HeadRaised: at = character.OffsetHeadPos() + eng::Vector3(0.f, 0.25f, 0.f); return true;
    case FollowPoint::NotPlaced: break;
  }
  return false;
}

// Places the unit at the character's point while visible.
inline void Follow(PoolUnitBase& unit, PlacedAt& placed, Character& character, bool& visible, FollowPoint point) {
  if (character.m_bIsVisable != visible) [[unlikely]]
    ShowOrPark(unit, placed, visible, character.m_bIsVisable);
  if (!visible) return;
  if (eng::Vector3 at; PointOn(character, point, at)) Place(unit, placed, at);
}

// Character::IsDie, read from the flag the health record keeps beside the character's position.
// No kind of character has a death test of its own, and the step runs for every buff every
// frame: the record itself lies elsewhere in memory, a load the flag spares. The flag reads
// dead while no record is named to it; the record named is always the current one.
inline bool DeadNow(Character& character) {
  if (!character.m_bDeadCache) [[likely]]
    return false;
  return character.m_pDeathRecord || character.LinkDeathRecord(character.m_pCurrentData.get());
}

// The pooled lifetime check, then: a dead character ends the unit (the rest of this frame's
// step still runs once); visibility; while visible the unit stands at the character's point.
inline void FollowStep(PoolUnitBase& unit, PlacedAt& placed, Character* character, bool& visible, FollowPoint point) {
  if (unit.m_fCollectTime < GameManager::m_fTime) [[unlikely]]
    CollectNow(unit);
  if (!character) return;
  if (DeadNow(*character)) [[unlikely]]
    CollectNow(unit);
  Follow(unit, placed, *character, visible, point);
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

void BuffUnitBase::OnNewGameObject() { Park(*this, m_placedAt); }

void BuffUnitBase::SetVisible(bool visible) { ShowOrPark(*this, m_placedAt, m_bVisible, visible); }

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
  if (kind != BuffType::None && TraceOn(TraceKind::Buffs))
    TraceLine("buff")
        .Key("kind", EnumName(kind))
        .Key("on", TraceWho(owner))
        .Key("id", static_cast<std::int64_t>(handleId().index))
        .Time("until", m_fCollectTime);
  return true;
}

FollowPoint BuffUnitBase::FollowPointOnce() {
  if (m_uFollowPoint == kFollowUnknown) m_uFollowPoint = static_cast<std::uint8_t>(Follows());
  return static_cast<FollowPoint>(m_uFollowPoint);
}

[[gnu::noinline]] void BuffUnitBase::StandardStep() {
  FollowStep(*this, m_placedAt, Owner(), m_bVisible, FollowPointOnce());
}

// Most buffs stand on a character that stands, living and seen, for frames on end: their step
// only has to see that nothing changed, without a call or a write. False whenever anything may
// have (the time up, another character or one released, a death, the visibility, a place not
// read this frame or moved, the follow point not yet asked), and the whole step runs.
inline bool BuffUnitBase::Unchanged() const {
  if (m_fCollectTime < GameManager::m_fTime) return false;
  Character* character = m_owner.Held(m_pOwner);
  if (!character || character->m_bDeadCache || character->m_bIsVisable != m_bVisible) return false;
  const auto point = static_cast<FollowPoint>(m_uFollowPoint);
  if (!m_bVisible || point == FollowPoint::NotPlaced) return true;
  eng::Vector3 at;
  return character->LocalPosFresh() && PointOn(*character, point, at) && PlacedThere(m_placedAt, at);
}

void BuffUnitBase::OnUpdate() {
  if (Unchanged()) [[likely]]
    return;
  StandardStep();
}

void BuffUnitBase::FollowOwner() {
  if (Character* owner = Owner()) Follow(*this, m_placedAt, *owner, m_bVisible, FollowPointOnce());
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

void LevelUp::OnNewGameObject() { Park(*this, m_placedAt); }

void LevelUp::CastDamage(Character& character) {
  m_pShooter = &character;
  if (OptimizeGroup* group = m_pOptimizeGroup.Get()) group->PlayByDistance(character.m_fCameraSqrDistance);
}

void LevelUp::SetVisible(bool visible) { ShowOrPark(*this, m_placedAt, m_bVisible, visible); }

void LevelUp::OnUpdate() { FollowStep(*this, m_placedAt, m_shooter.Get(m_pShooter), m_bVisible, FollowPoint::Feet); }

void LevelUp::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &LevelUp::m_pOptimizeGroup);
}

}  // namespace hw

// The role's magic casts: the cast trigger (the cool-down and the kinds that act at once), the
// cast animation's frame (the other kinds), the placement of each kind's unit, and the timed
// skills (barrage, phantom step, time bomb, meteor shower) on the match's action clocks.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "characters/character_trace.h"
#include "characters/magic_cast.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/enums/character_types.h"
#include "data/magic/magic.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/pool/pooled.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/trace.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

// Seconds after the last hit in which FlashBack's heal fades to nothing. A hit 4 seconds ago
// leaves 1 - 4 / 10, so 60 percent of m_fHeal.
constexpr float kFlashBackFullSeconds = 10.f;
constexpr float kParticleLife = 3.f;
// A plain distance that MateNearestLookLine squares itself, unlike the two Sqr constants below,
// which are compared with SqrDistance as they stand.
constexpr float kSupportReach = 900.f;
// 100 is a reach of 10 metres. The pop-up of the TrackHeal case prints that 10 as a literal, so
// the two must change together.
constexpr float kTrackHealSqrReach = 100.f;
constexpr float kDisarmSqrReach = 2.25f;
constexpr float kDisarmForce = 300.f;
constexpr float kBlinkMetres = 8.f;
// The far portal's ray, the search for ground below that ray's end, and the longest distance at
// which the guard is placed.
constexpr float kPortalReach = 100.f, kPortalDrop = 30.f, kGuardReach = 8.f;

// Gives null when there is no match, no pool name or no such pool. Callers that touch the unit
// themselves must check for it.
PoolUnitBase* TakeUnit(const char* poolName, float life) {
  IMatch* match = IMatch::Instance();
  if (!match || !poolName) return nullptr;
  UnitPool<PoolUnitBase>* pool = match->PoolOf(MagicPoolPath(poolName));
  return pool ? pool->Get(life) : nullptr;
}

// A unit without the cast interface (its class has not landed) lives out its lifetime unstarted.
void Start(PoolUnitBase* unit, const MagicCastArgs& args) {
  // dynamic_cast of a null pointer gives null, so a failed TakeUnit can be passed in without a
  // check.
  if (auto* magicUnit = dynamic_cast<IMagicUnit*>(unit)) magicUnit->CastDamage(args);
}

void TakeAndStart(const char* poolName, float life, const MagicCastArgs& args) {
  Start(TakeUnit(poolName, life), args);
}

// A particle of the pool at the point.
void MarkAt(const char* poolName, const eng::Vector3& point) {
  // The unit is only placed and gets no cast arguments.
  if (PoolUnitBase* unit = TakeUnit(poolName, kParticleLife)) unit->transform().SetPosition(point);
}

// Two points closer than 0.1 millimetre have no usable direction, and normalizing their difference
// would divide by almost zero. The fallback, mostly the role's facing, stands in.
eng::Vector3 Toward(const eng::Vector3& from, const eng::Vector3& to, const eng::Vector3& fallback) {
  const eng::Vector3 d = to - from;
  return eng::SqrMagnitude(d) > 1e-8f ? eng::Normalized(d) : fallback;
}

// Accepts null, so the loops over the match's character handles can pass the result of Get()
// straight in.
bool Usable(const Character* c) { return c && !c->IsDie() && c->gameObject().activeInHierarchy(); }

}  // namespace

// ---- The trigger and the frame ------------------------------------------------------------------

void Role::CastMagicTrigger(std::int32_t magicKey) {
  // A number that names no held magic misses in the dictionary and ends the cast below.
  const auto key = static_cast<EMagicType>(magicKey);
  const auto held = m_pCurrentMagicDict.find(key);
  // A magic the role does not hold starts nothing: no cool-down, no unit.
  if (!m_bHaveMagic || held == m_pCurrentMagicDict.end() || !held->second) return;
  // The template is looked up before any field changes, so a magic without one leaves the previous
  // cast's slot and template in place as a matching pair.
  const auto* found = StaticInfo::Instance().m_pMagicInitialData.Find(held->second->m_eMagic);
  if (!found || !*found) return;
  // The slot and the template carry the cast forward: MagicAnimEvent, StartCastRow and the timed
  // steps read these fields instead of taking parameters.
  m_pCurrentMagic = held->second;
  m_pInitialMagic = *found;
  // A point in game time, not a remainder: a cast at 100 seconds with a cool-down of 8 stores 108.
  // It is set at the trigger, so a magic of the Event stage has spent its cool-down even if the
  // animation never reaches its frame.
  m_pCurrentMagic->m_fCD = GameManager::m_fTime + m_pInitialMagic->m_fCD;
  if (TraceOn(TraceKind::Casts))
    TraceLine("cast")
        .Key("magic", EnumName(m_pInitialMagic->m_eAssetMagicType))
        .Key("caster", TraceWho(*this))
        .Key("slot", m_pCurrentMagic->m_iIndex)
        .Time("ready", m_pCurrentMagic->m_fCD);
  // The row's stage decides who starts the unit: Trigger rows start here, Event rows wait for
  // MagicAnimEvent. A magic without a row only starts its cool-down.
  const MagicCastRow* row = FindMagicCastRow(m_pInitialMagic->m_eAssetMagicType);
  if (row && row->stage == CastStage::Trigger) StartCastRow(*row);
}

void Role::MagicAnimEvent() {
  // The animation can reach its frame after the role has died, or with no cast stored.
  if (IsDie() || !m_pInitialMagic || !m_pCurrentMagic) return;
  // The slot must still hold the magic cast (a replacing grant may have refilled it).
  const auto held = m_pCurrentMagicDict.find(m_pInitialMagic->m_eAssetMagicType);
  // Pointers are compared, not magic types: another slot object under the same type is another
  // grant, and the earlier cast's frame must not fire for it.
  if (held == m_pCurrentMagicDict.end() || held->second != m_pCurrentMagic) return;
  const MagicCastRow* row = FindMagicCastRow(m_pInitialMagic->m_eAssetMagicType);
  if (row && row->stage == CastStage::Event) StartCastRow(*row);
}

// Needs m_pInitialMagic and m_pCurrentMagic set, which both callers see to. The arguments start as
// the caster's own position, facing and rotation, and each placement overwrites only what differs.
void Role::StartCastRow(const MagicCastRow& row) {
  const Magic& tmpl = *m_pInitialMagic;
  // A cast refused here has already started its cool-down in CastMagicTrigger.
  if (row.unlessBuff && m_pPlayingBuffHashSet.contains(row.buff)) return;
  // kTemplateDuration is a marker in the row, not a length of time. It must be replaced here
  // before the life reaches the pool.
  const float life = row.life == kTemplateDuration ? tmpl.m_fDuration : row.life;
  const eng::Vector3 position = LocalPosCache();
  const eng::Vector3 forward = ForwardCache();
  const eng::Vector3 hip = OffsetHipPos();
  const eng::Vector3 head = OffsetHeadPos();
  MagicCastArgs args;
  args.caster = this;
  args.slot = m_pCurrentMagic;
  args.position = position;
  args.direction = forward;
  args.rotation = LocalQuaternionCache();

  switch (row.place) {
    case CastPlace::Caster:
    case CastPlace::CasterSlot:
      TakeAndStart(row.pool, life, args);
      return;
    case CastPlace::HealBuff:
      args.interval = 0.5f;
      args.count = 4;
      args.amount = tmpl.m_fHeal;
      TakeAndStart(row.pool, life, args);
      return;
    case CastPlace::HipBolt:
      args.position = hip;
      // Aimed from the hip at the look point, so the line passes through what the role looks at
      // instead of running parallel to its facing.
      args.direction = Toward(hip, m_vLookAtPos, forward);
      TakeAndStart(row.pool, life, args);
      return;
    case CastPlace::AheadShot:
      args.position = hip + forward * row.ahead;
      // Measured from the hip, not from the shifted start. With a look point 1 metre away and
      // row.ahead at 2, measuring from the start would turn the shot back toward the caster.
      args.direction = Toward(hip, m_vLookAtPos, forward);
      TakeAndStart(row.pool, life, args);
      return;
    case CastPlace::ForwardShot:
      // The defaults are enough: the shot follows the facing and ignores the look point.
      TakeAndStart(row.pool, life, args);
      return;
    case CastPlace::Daggers: {
      args.position = head + eng::Vector3(0.f, 0.2f, 0.f);
      // Found once from the raised start. The loop then turns it about the world's up axis, so all
      // five daggers keep the same pitch and fan out 20 degrees apart, 40 to each side. Each one
      // takes its own unit from the pool.
      const eng::Vector3 straight = Toward(args.position, m_vLookAtPos, forward);
      for (float degrees : {0.f, -20.f, -40.f, 20.f, 40.f}) {
        args.direction = eng::AngleAxis(degrees, eng::vec3::up) * straight;
        TakeAndStart(row.pool, life, args);
      }
      return;
    }
    case CastPlace::MortarShot: {
      args.position = hip + forward;
      const float c = std::cos(eng::kDeg2Rad * 45.f), s = std::sin(eng::kDeg2Rad * 45.f);
      // Height is dropped from the facing so that the climb is 45 degrees whatever the role's
      // pitch. A facing of (0, 0, 1) gives about (0, 0.71, 0.71). A facing straight up or down
      // leaves no flat part, and the world's forward is used.
      const eng::Vector3 flat = Toward(eng::vec3::zero, eng::Vector3(forward.x, 0.f, forward.z), eng::vec3::forward);
      args.direction = flat * c + eng::vec3::up * s;
      TakeAndStart(row.pool, life, args);
      return;
    }
    case CastPlace::Summon:
      args.summon = ECharacterType::Zombie;
      TakeAndStart(row.pool, life, args);
      return;
    case CastPlace::Clone:
      args.count = tmpl.m_iMaxUnitCount;
      TakeAndStart(row.pool, life, args);
      return;
    case CastPlace::Landmine: {
      args.position = position + forward;
      eng::RaycastHit hit;
      // The ray starts half a metre above the spot and runs 2 metres, so it finds ground from 0.5
      // above to 1.5 below. Only the normal is taken from the hit; the position stays 1 metre
      // ahead of the caster.
      const bool ground = eng::Physics::Raycast(args.position + eng::Vector3(0.f, 0.5f, 0.f), eng::vec3::down, hit, 2.f,
                                                StaticInfo::GroundWholeBodyObstaclePropLadderLayerMask);
      args.normal = ground ? hit.normal : eng::vec3::up;
      TakeAndStart(row.pool, life, args);
      return;
    }
    case CastPlace::Portal:
      CastPortals(row, life);
      return;
    case CastPlace::Guard: {
      const eng::Vector3 dir = Toward(head, m_vLookAtPos, forward);
      eng::RaycastHit hit;
      // On a hit the guard stands 0.1 off the surface along its normal, so that it does not start
      // inside the wall. Otherwise it stands at full reach, which may be in mid-air.
      args.position = eng::Physics::Raycast(head, dir, hit, kGuardReach, StaticInfo::GroundLayerMask)
                          ? hit.point + hit.normal * 0.1f
                          : head + dir * kGuardReach;
      TakeAndStart(row.pool, life, args);
      return;
    }
    case CastPlace::Ahead5:
      args.position = position + forward * 5.f;
      TakeAndStart(row.pool, life, args);
      return;
    case CastPlace::Stone:
      args.position = head + eng::vec3::up * 2.f;
      // Aimed from the raised start rather than the head, so that the line still meets the look
      // point.
      args.direction = Toward(args.position, m_vLookAtPos, forward);
      TakeAndStart(row.pool, life, args);
      return;
    case CastPlace::SelfExplosion:
      if (PoolUnitBase* unit = TakeUnit(row.pool, life)) {
        // The unit is moved before it starts, so a start that reads its own transform finds the
        // caster's spot.
        unit->transform().SetPosition(position);
        args.amount = m_pCurrentMagic->m_fAttack;
        args.radius = 5.f;
        Start(unit, args);
      }
      return;
    case CastPlace::TrackHeal: {
      // NearestOf leaves the caster out, so this never heals the role itself. With nobody near
      // enough the player gets the message, and the cool-down stays spent.
      Character* mate = NearestOf(m_eTeam, true);
      if (mate && eng::SqrDistance(mate->LocalPosCache(), position) < kTrackHealSqrReach) {
        args.target = mate;
        TakeAndStart(row.pool, life, args);
      } else {
        PopToPlayer(FormatText(TextTable::Text_NoTeammatesWithinFormat(), 10), UIManager::kPopMessageSeconds, false);
      }
      return;
    }
    case CastPlace::RoleStep:
      CastRoleStep(row, life);
      return;
  }
}

// The magics that act on the role itself, on its rivals or through a clock, chosen by the row's
// magic. A row with any other magic does nothing.
void Role::CastRoleStep(const MagicCastRow& row, float life) {
  const eng::Vector3 position = LocalPosCache();
  const eng::Vector3 forward = ForwardCache();
  switch (row.magic) {
    case EMagicType::FlashBack: {
      const float since = GameManager::m_fTime - m_fBeAttackedTime;
      // With m_fHeal at 40, a hit 2.5 seconds ago gives 40 * 0.75 = 30. From 10 seconds on, min
      // holds the fraction at 1 and the heal is exactly 0, which the test below relies on.
      const float heal = m_pInitialMagic->m_fHeal * (1.f - std::min(since / kFlashBackFullSeconds, 1.f));
      if (heal != 0.f) {
        // A heal already playing is not stacked. The step back still follows, as it does when
        // there is nothing to heal.
        if (!m_pPlayingBuffHashSet.contains(BuffType::Heal)) {
          MagicCastArgs args;
          args.caster = this;
          args.slot = m_pCurrentMagic;
          args.interval = 0.01f;
          args.count = 1;
          args.amount = heal;
          TakeAndStart(row.pool, life, args);
        }
      } else {
        PopToPlayer(TextTable::Text_NotAttackedNoRecovery(), UIManager::kPopMessageSeconds, false);
      }
      MarkAt("FlashBack", position);
      eng::NavMeshHit hit;
      const eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
      const eng::Vector3 lift(0.f, 5.f, 0.f);
      // Tries 10 metres back, then 5, each from a point raised by 5 so that higher ground behind
      // the role can be found. The second sample runs only if the first fails. If both fail, the
      // role stays where it is and only the departure mark shows.
      if (nav.SamplePosition(position - forward * 10.f + lift, hit, 30.f) ||
          nav.SamplePosition(position - forward * 5.f + lift, hit, 30.f)) {
        DrivableOrSelfSetPos(hit.position);
        MarkAt("FlashBack", hit.position);
      }
      return;
    }
    case EMagicType::SupportTeleportation: {
      MarkAt(row.pool, position);
      Character* mate = MateNearestLookLine();
      if (!mate) {
        PopToPlayer(TextTable::Text_TooFarAway(), UIManager::kPopMessageSeconds, false);
        return;
      }
      const eng::Vector3 at = mate->LocalPosCache();
      // Points from the mate back to the caster, so the role lands 2 metres short of the mate on
      // the side it came from: from x = 0 to a mate at x = 10, it lands at x = 8.
      const eng::Vector3 away = position - at;
      // A mate on the caster's own spot gives no offset.
      const eng::Vector3 target = eng::SqrMagnitude(away) > 1e-8f ? at + eng::Normalized(away) * 2.f : at;
      DrivableOrSelfSetPos(target);
      MarkAt(row.pool, target);
      return;
    }
    case EMagicType::Barrage:
      // Barrage, PhantomStep and TimeBomb differ only in their clock, their stored life and the
      // step the clock calls.
      ArmTimed(m_pBarrageActionClock, m_iBarrageLife, &Role::FireTimedMissile, row);
      return;
    case EMagicType::PhantomStep:
      ArmTimed(m_pPhantomStepActionClock, m_iPhantomStepLife, &Role::BlinkStep, row);
      return;
    case EMagicType::TimeBomb:
      ArmTimed(m_pTimeBombActionClock, m_iTimeBombLife, &Role::ThrowTimedBomb, row);
      return;
    case EMagicType::MeteoriteFall:
      // This clock hands a point to its step, so it can't go through ArmTimed. It is made once and
      // reused; the lambda holds the address of a member of the same role that owns the clock.
      if (!m_pMeteoriteActionClock)
        m_pMeteoriteActionClock = std::make_unique<ActionClock1<eng::Vector3>>(
            [step = &m_pMeteorShowerStep](eng::Vector3 p) { step->DropAt(p); }, this);
      // Refreshed at each cast, because the reused clock keeps calling the same step object. The
      // shower's radius comes from the slot's m_fHeal.
      m_pMeteorShowerStep.caster = this;
      m_pMeteorShowerStep.radius = m_pCurrentMagic->m_fHeal;
      m_pMeteorShowerStep.life = m_iMagicLife;
      // The position at the cast goes along with the clock, so the shower stays there when the
      // role walks away.
      m_pMeteoriteActionClock->Arm(row.interval, row.firings, position);
      return;
    case EMagicType::Disarm: {
      Character* rival = NearestOf(m_eTeam, false);
      if (!rival || eng::SqrDistance(rival->LocalPosCache(), position) >= kDisarmSqrReach) {
        PopToPlayer(FormatText(TextTable::Text_DistanceExceededFormat(), 2), UIManager::kPopMessageSeconds, false);
        return;
      }
      // Both hooks may be unbound, and the rival's hand may be empty. In each of these cases
      // nothing happens.
      IRoleItem* item = s_itemInHand ? s_itemInHand(*rival) : nullptr;
      if (item && s_knockOutOfHand) s_knockOutOfHand(*rival, *item, eng::vec3::up * kDisarmForce);
      return;
    }
    case EMagicType::ThunderRolling: {
      IMatch* match = IMatch::Instance();
      if (!match) return;
      for (std::size_t team = 0; team < match->m_pAllCharacterDict.size(); ++team) {
        // The dictionary is indexed by team, so this skips the caster's whole side. The other
        // teams have no distance limit: each usable rival whose invincibility has run out gets its
        // own bolt from 4 metres above.
        if (team == static_cast<std::size_t>(m_eTeam)) continue;
        for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[team]) {
          Character* rival = h.Get();
          if (!Usable(rival) || !rival->m_pInvincibleClock.IsUp()) continue;
          MagicCastArgs args;
          args.caster = this;
          args.slot = m_pCurrentMagic;
          args.position = rival->LocalPosCache() + eng::vec3::up * 4.f;
          args.direction = eng::vec3::down;
          TakeAndStart(row.pool, life, args);
        }
      }
      return;
    }
    default:
      return;
  }
}

// ---- Placements ----------------------------------------------------------------------------------

void Role::CastPortals(const MagicCastRow& row, float life) {
  // The old pair goes back first; each unit leaves the list as it returns, so walk a copy.
  if (m_pCurrentMagic->m_pMagicUnitList) {
    const std::vector<eng::Handle<PoolUnitBase>> old = *m_pCurrentMagic->m_pMagicUnitList;
    for (const eng::Handle<PoolUnitBase>& h : old)
      if (PoolUnitBase* unit = h.Get()) unit->Collect();
    // Handles whose unit is already gone were skipped by the loop and would otherwise stay in the
    // list.
    m_pCurrentMagic->m_pMagicUnitList->clear();
  }
  const eng::Vector3 forward = ForwardCache();
  const eng::Vector3 head = OffsetHeadPos();
  const eng::Vector3 dir = Toward(head, m_vLookAtPos, forward);
  eng::Vector3 far;
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(head, dir, hit, kPortalReach, StaticInfo::GroundLayerMask)) {
    far = hit.point;
  } else {
    // Nothing was hit along the look direction, so the far portal goes to the ray's end and down
    // to ground within 30 metres. Without ground there it stays in the air.
    far = head + dir * kPortalReach;
    if (eng::Physics::Raycast(far, eng::vec3::down, hit, kPortalDrop, StaticInfo::GroundLayerMask)) far = hit.point;
  }
  // Both units are taken before either starts, because each must be told its partner. If the pool
  // gives only one, that one starts with a null pair.
  PoolUnitBase* a = TakeUnit(row.pool, life);
  PoolUnitBase* b = TakeUnit(row.pool, life);
  MagicCastArgs args;
  args.caster = this;
  args.slot = m_pCurrentMagic;
  args.rotation = LocalQuaternionCache();
  args.pair = b;
  args.position = LocalPosCache() + forward;
  Start(a, args);
  args.pair = a;
  args.position = far;
  Start(b, args);
}

// With mates true only the given team's list is searched, with false every other list. The role
// itself is never returned; null means nobody usable.
Character* Role::NearestOf(ETeam team, bool mates) {
  IMatch* match = IMatch::Instance();
  if (!match) return nullptr;
  const eng::Vector3 at = LocalPosCache();
  Character* best = nullptr;
  float bestSqr = 0.f;
  for (std::size_t t = 0; t < match->m_pAllCharacterDict.size(); ++t) {
    if ((t == static_cast<std::size_t>(team)) != mates) continue;
    for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[t]) {
      Character* c = h.Get();
      if (c == this || !Usable(c)) continue;
      const float d = eng::SqrDistance(c->LocalPosCache(), at);
      // Testing best for null lets the first candidate in without a made-up starting distance. On
      // a tie the earlier one stays.
      if (!best || d < bestSqr) best = c, bestSqr = d;
    }
  }
  return best;
}

// Among the mates within reach, the one nearest the line the role looks along.
Character* Role::MateNearestLookLine() {
  IMatch* match = IMatch::Instance();
  // The team is used as an index below, so a value outside the dictionary must stop here.
  if (!match || static_cast<std::size_t>(m_eTeam) >= match->m_pAllCharacterDict.size()) return nullptr;
  const eng::Vector3 from = OffsetHeadPos();
  const eng::Vector3 dir = Toward(from, m_vLookAtPos, ForwardCache());
  Character* best = nullptr;
  float bestSqr = 0.f;
  for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[static_cast<std::size_t>(m_eTeam)]) {
    Character* c = h.Get();
    if (c == this || !Usable(c)) continue;
    const eng::Vector3 to = c->LocalPosCache() - from;
    if (eng::SqrMagnitude(to) > kSupportReach * kSupportReach) continue;
    // Clamped at 0 so that a mate behind is measured from the head, not from the line drawn
    // backwards. Looking along z, a mate at (3, 0, 4) scores 9 and one at (0, 0, -5) scores 25;
    // unclamped, the one behind would score 0 and win.
    const float along = std::max(eng::Dot(to, dir), 0.f);
    const float off = eng::SqrMagnitude(to - dir * along);
    if (!best || off < bestSqr) best = c, bestSqr = off;
  }
  return best;
}

// ---- Timed skills --------------------------------------------------------------------------------

void Role::ArmTimed(std::unique_ptr<ActionClock>& clock, std::uint32_t& life, void (Role::*step)(),
                    const MagicCastRow& row) {
  if (!clock) clock = std::make_unique<ActionClock>(this, step);
  // Stamps the clock with the life it was armed in. EndTimedSkills raises m_iMagicLife, and the
  // steps compare the two.
  life = m_iMagicLife;
  clock->Arm(row.interval, row.firings);
}

// Each timed step asks this first. A dead or inactive role, or a stamp from an earlier life,
// clears the clock, so the remaining firings are dropped too.
bool Role::TimedStepGoesOn(ActionClockBase& clock, std::uint32_t life) {
  if (!IsDie() && m_bActiveGo && life == m_iMagicLife) return true;
  clock.Clear();
  return false;
}

void Role::FireTimedMissile() {
  if (!m_pBarrageActionClock || !TimedStepGoesOn(*m_pBarrageActionClock, m_iBarrageLife)) return;
  const MagicCastRow* row = FindMagicCastRow(EMagicType::Barrage);
  MagicCastArgs args;
  args.caster = this;
  args.slot = m_pCurrentMagic;
  args.position = OffsetHipPos() - ForwardCache() * 0.5f;
  args.direction = Toward(args.position, m_vLookAtPos, ForwardCache());
  // The row's life goes to the pool as it is. kTemplateDuration is resolved only in StartCastRow,
  // so the rows of timed skills need a real number.
  TakeAndStart(row->pool, row->life, args);
}

void Role::BlinkStep() {
  if (!m_pPhantomStepActionClock || !TimedStepGoesOn(*m_pPhantomStepActionClock, m_iPhantomStepLife)) return;
  // The count left alternates between odd and even, and each turn is relative to the facing the
  // last one set. From 0 degrees an odd step goes to 45 and the next returns to 0, so the role
  // zigzags along its course in legs of 8 metres.
  const float degrees = m_pPhantomStepActionClock->RemainingCount() % 2 != 0 ? 45.f : -45.f;
  const eng::Vector3 dir = eng::AngleAxis(degrees, eng::vec3::up) * ForwardCache();
  DrivableOrSelfSetPos(LocalPosCache() + dir * kBlinkMetres);
  SetForwardCache(dir);
  m_iLocalPosFrameCount = kStaleFrame;
}

void Role::ThrowTimedBomb() {
  if (!m_pTimeBombActionClock || !TimedStepGoesOn(*m_pTimeBombActionClock, m_iTimeBombLife)) return;
  const MagicCastRow* row = FindMagicCastRow(EMagicType::TimeBomb);
  const eng::Vector3 hip = OffsetHipPos();
  MagicCastArgs args;
  args.caster = this;
  args.slot = m_pCurrentMagic;
  args.position = hip + ForwardCache();
  // Position and aim are read anew at each firing, so the bombs follow the role as it moves and
  // looks around.
  args.direction = Toward(hip, m_vLookAtPos, ForwardCache());
  TakeAndStart(row->pool, row->life, args);
}

void Role::MeteorShowerStep::DropAt(eng::Vector3 point) {
  // The handle may have lost its character since the cast; the cast then gives null and nothing
  // drops.
  auto* role = dynamic_cast<Role*>(caster.Get());
  if (!role || !role->m_pMeteoriteActionClock) return;
  if (!role->TimedStepGoesOn(*role->m_pMeteoriteActionClock, life)) return;
  const MagicCastRow* row = FindMagicCastRow(EMagicType::MeteoriteFall);
  // A random point in the circle, laid flat: the disc's y becomes the world's z. A disc of (3, -2)
  // drops the meteor 3 along x and -2 along z from the cast point, at the height of fallHeight.y.
  const eng::Vector2 disc = eng::GetEngine().random().InsideUnitCircle() * radius;
  MagicCastArgs args;
  args.caster = role;
  args.slot = role->m_pCurrentMagic;
  args.position = point + eng::Vector3(disc.x, fallHeight.y, disc.y);
  args.direction = eng::vec3::down;
  TakeAndStart(row->pool, row->life, args);
}

void Role::EndTimedSkills() {
  // The new life number makes every stamp taken so far out of date. The clocks are emptied but
  // kept, for the next cast to arm again.
  ++m_iMagicLife;
  for (ActionClock* clock : {m_pBarrageActionClock.get(), m_pPhantomStepActionClock.get(), m_pTimeBombActionClock.get()})
    if (clock) clock->Clear();
  if (m_pMeteoriteActionClock) m_pMeteoriteActionClock->Clear();
}

}  // namespace hw

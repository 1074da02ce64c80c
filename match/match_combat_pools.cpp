// The running match's pools and drop-thing set as the combat classes reach them.
#include "match/match_pools.h"

#include "characters/character_trace.h"
#include "characters/role.h"
#include "characters/role_interaction.h"
#include "combat/items/treasure_box.h"
#include "combat/magic/area_magic.h"
#include "combat/magic/buff_presentation.h"
#include "combat/magic/placed_magic.h"
#include "combat/projectiles/drop_thing.h"
#include "combat/projectiles/projectile_pools.h"
#include "match/match.h"
#include "foundation/trace.h"
#include "world/prop.h"

namespace hw {
namespace {

// The table's pool of each projectile pool, in ProjectilePool's order.
constexpr MatchPoolId kProjectilePoolIds[kProjectilePoolCount] = {
    MatchPoolId::Bullet, MatchPoolId::EnergyBullet, MatchPoolId::GammaBullet, MatchPoolId::Arrow,
    MatchPoolId::Rocket, MatchPoolId::EnergyRocket, MatchPoolId::Beam,        MatchPoolId::FlameThrower};

// Null has two causes here: the match has no pool of class T under this id, or the pool had no
// unit to give.
template <class T>
Projectile* TakeFrom(Match& match, MatchPoolId id, float lifetime) {
  UnitPool<T>* pool = match.PoolAs<T>(id);
  return pool ? pool->Get(lifetime) : nullptr;
}

}  // namespace

// Only the hooks named here are assigned, one by one, so other fields of the same hook sets keep
// their values. Those that need the match fetch it when called, not when bound, so they follow
// whichever match is running then.
void BindCombatPools() {
  ProjectilePools::s_hooks.take = [](ProjectilePool kind, float lifetime) -> Projectile* {
    Match* match = Match::Instance();
    if (!match) return nullptr;
    // The enumerator is used directly as the index, so the array must keep ProjectilePool's order:
    // value 3 picks Arrow, whose table row pools base projectiles and so is served by the second
    // TakeFrom.
    const MatchPoolId id = kProjectilePoolIds[static_cast<std::size_t>(kind)];
    // The bullet pools hold bullets, the others base projectiles (the table's class column).
    if (Projectile* p = TakeFrom<Bullet>(*match, id, lifetime)) return p;
    return TakeFrom<Projectile>(*match, id, lifetime);
  };
  ProjectilePools::s_hooks.takeImpactEffect = [](float lifetime) -> ImpactEffect* {
    Match* match = Match::Instance();
    // The class asked for has to agree with the table's class column, where ImpactConcrete is the
    // row that pools ImpactEffect.
    UnitPool<ImpactEffect>* pool = match ? match->PoolAs<ImpactEffect>(MatchPoolId::ImpactConcrete) : nullptr;
    return pool ? pool->Get(lifetime) : nullptr;
  };
  ProjectilePools::s_hooks.damageUnit = [](Unit& unit, bool joins) {
    Match* match = Match::Instance();
    if (!match) return;
    const eng::Handle<Unit> handle(&unit);
    if (joins)
      match->m_pAllDamageUnitHashSet.Add(handle);
    else
      match->m_pAllDamageUnitHashSet.Remove(handle);
  };
  // A blinded player's listener goes quiet for the blindness.
  BuffPresentation::s_hooks.mute = [](float seconds) {
    if (Match* match = Match::Instance()) match->StartRoutine(match->Mute(seconds));
  };
  // Reads a static member, so unlike its neighbours it needs no running match; the result is null
  // while that pointer is empty.
  DropThing::s_allDropThings = []() -> HandleSet<Unit>* { return Match::m_pAllDropThingList.get(); };
  // The prop nearest to a role, for its pick-all and its AI's interaction.
  RoleInteraction::s_world.nearestProp = [](Role& role) -> eng::Component* {
    Match* match = Match::Instance();
    if (!match) return nullptr;
    Prop* best = nullptr;
    float bestSqr = 0.f;
    for (const eng::Handle<Prop>& h : match->m_pAllPropList) {
      Prop* prop = h.Get();
      if (!prop) continue;
      const float sqr = eng::SqrDistance(prop->LocalPosCache(), role.LocalPosCache());
      // Testing best first lets the first live prop win whatever bestSqr starts at. The comparison
      // is strict, so ties keep the earlier prop: squared distances 9, 4, 4 give the second.
      // Squares order the same way as distances, so no root is needed.
      if (!best || sqr < bestSqr) {
        best = prop;
        bestSqr = sqr;
      }
    }
    return best;
  };
  // A dying role's loot: a box copying its backpack.
  Role::s_dropTreasureBox = [](Role& owner, std::int32_t id, const std::vector<StackItem>& slots,
                               const eng::Vector3& position, float lifetime) {
    Match* match = Match::Instance();
    UnitPool<TreasureBox>* pool = match ? match->PoolAs<TreasureBox>(MatchPoolId::TreasureBox) : nullptr;
    TreasureBox* box = pool ? pool->Get(lifetime) : nullptr;
    // Without a match, a pool or a unit the loot is skipped, and no trace line is written either.
    if (!box) return;
    box->Init(id, slots, position, -1.f);
    if (!TraceOn(TraceKind::Items)) return;
    // Counted from the box after Init, so the trace shows what the box holds, not what was passed
    // in.
    const auto size = static_cast<std::int64_t>(box->m_pStackItemList.size());
    TraceLine("box-drop").Key("box", id).Key("owner", TraceWho(owner)).Key("slots", size);
  };
  AreaMagicUnit::s_hooks.rangeCharacters = [](const eng::Vector3& centre, ETeam team, bool mates, float range,
                                               std::vector<Character*>& out) {
    Match* match = Match::Instance();
    if (!match) return;
    // The last argument is the one nearestCached fills with keepInvisible; passing true here keeps
    // invisible characters in the area's reach. With no match, out is left untouched, so the
    // caller must start it in a known state.
    MatchBase::GetRangeUnit(centre, match->RefreshUsableCharacterList(team, mates, true), range, out);
  };
  AreaMagicUnit::s_hooks.damageUnits = []() -> HandleSet<Unit>* {
    Match* match = Match::Instance();
    return match ? &match->m_pAllDamageUnitHashSet : nullptr;
  };
  SlotMagicUnit::s_hooks.nearestCached = [](Unit& from, ETeam team, bool mates, bool keepInvisible,
                                             eng::Handle<Character>& cache, float& time, float maxAge) -> Character* {
    Match* match = Match::Instance();
    if (!match) return nullptr;
    // The cache handle and its time are the caller's, passed by reference, so each caller keeps
    // its own remembered target and the hook holds no state.
    return MatchBase::GetNearestUnitCache(from, match->RefreshUsableCharacterList(team, mates, keepInvisible), cache,
                                          time, maxAge);
  };
  SlotMagicUnit::s_hooks.nearestCharacter = [](Character& of, bool mate) -> Character* {
    Match* match = Match::Instance();
    if (!match) return nullptr;
    // A role goes to the overload that takes it directly, which needs no cache argument.
    if (auto* role = dynamic_cast<Role*>(&of)) return match->GetNearestCharacter(*role, mate);
    // A body without the role's caches searches afresh.
    struct {
      // These two names must match the members GetNearestCharacter reads from its third argument,
      // which accepts this unnamed type. The handles start empty and vanish on return, so nothing
      // carries over to the next call.
      eng::Handle<Character> m_pNearestMateCharacter, m_pNearestRivalCharacter;
    } fresh;
    return match->GetNearestCharacter(of, mate, fresh);
  };
}

}  // namespace hw
